/*
 * Drives the preference client through the extension harness: deep links through revealElement,
 * selection notices, and footer text. A test typically makes the call, checks that the view model
 * has not changed yet, then runs the main queue or advances the simulated clock and reads the
 * result from the model, the log or the device's counters. Effects reduces the pane's state to one
 * line, so a table row also states that nothing else it watches changed. HeldFollowUpClear takes
 * the place of the cloud service, which lets a test decide when a clear completes and with what
 * error.
 */
#include "extension/ElvoPreferenceClient.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/services/CloudFeatureManager.h"
#include "tests/extension/ExtensionHarness.h"

namespace elvo::testing {
namespace {

using nlohmann::json;
using platform::services::ServiceError;

// A device whose assistant language has no compact trigger phrase.
json withoutCompactPhrase() {
    return {{"triggerPhrases", {{"compactPhraseLanguages", json::array()}}}};
}

// What a deep link can change in the pane, as one line: the first pair assigned to either of the
// two voice-trigger properties since the recording began (the view model's reaction to it goes
// on to re-sync both), and the sheet, navigation and alert state.
class Effects {
  public:
    // The sinks capture `this`, so the object must stay where it was built. A new subscription
    // delivers the current pair at once, so armed_ is raised only after both exist; otherwise the
    // starting pair would be recorded as a change.
    explicit Effects(ExtensionHarness& harness) : harness_(harness) {
        auto& model = harness.model();
        phrase_ = model.proxyVoiceTriggerPhrase.publisher().sink(
            firstPresented<std::uint64_t>("phrase="));
        trigger_ =
            model.proxyVoiceTriggerEnabled.publisher().sink(firstPresented<bool>("trigger="));
        armed_ = true;
    }

    // Builds the parts in a fixed order and joins them with "; ", so an expected string can be
    // compared exactly; an empty string means no change.
    std::string describe() const {
        const auto& model = harness_.model();
        std::vector<std::string> parts;
        if (firstPair_) {
            parts.push_back(*firstPair_);
        }
        if (*model.showVoiceSheet) {
            parts.push_back("voiceSheet");
        }
        if (*model.showElvoResponsesSheet) {
            parts.push_back("responsesSheet");
        }
        if (harness_.device().deleteHistory().alertsShown() > 0) {
            parts.push_back("deleteHistoryAlert");
        }
        if (!model.navigationPath->empty() || !model.navigationPathParams->empty()) {
            std::string path = "path=[";
            for (const auto& route : *model.navigationPath) {
                // Finds the last route by address, which works only because the loop binds a
                // reference to the stored element; a copy would put a comma after every route.
                path += route + (&route == &model.navigationPath->back() ? "" : ",");
            }
            std::string params = "params={";
            for (const auto& [name, value] : *model.navigationPathParams) {
                // "params={" is 8 characters long, so the first pair, met at size 8, gets no
                // comma: path=a and x=b give params={path=a,x=b}.
                params += (params.size() > 8 ? "," : "") + name + "=" + value;
            }
            parts.push_back(path + "] " + params + "}");
        }
        if (*model.showSuggestionsSheet) {
            parts.push_back("suggestionsSheet app=" +
                            model.suggestionsSheetSelectedApp->value_or("none"));
        }
        std::string line;
        for (const auto& part : parts) {
            line += (line.empty() ? "" : "; ") + part;
        }
        return line;
    }

  private:
    // Makes a sink for either property. Both sinks share firstPair_, so whichever property first
    // presents a non-empty pair after arming wins and later pairs are ignored.
    template <class T>
    std::function<void(const UIStateRef<T>&)> firstPresented(std::string name) {
        return [this, name](const UIStateRef<T>& pair) {
            if (armed_ && pair && !firstPair_) {
                if constexpr (std::is_same_v<T, bool>) {
                    firstPair_ = name + (pair->userPresentedValue() ? "true" : "false");
                } else {
                    firstPair_ = name + std::to_string(pair->userPresentedValue());
                }
            }
        };
    }

    ExtensionHarness& harness_;
    bool armed_ = false;
    std::optional<std::string> firstPair_;
    // Declared after the fields the sinks use, so the subscriptions are destroyed before them.
    platform::observation::Subscription phrase_;
    platform::observation::Subscription trigger_;
};

struct DeepLinkCase {
    std::string name;
    std::string key;
    bool compactPhrase;
    std::string effects;
};

class DeepLinks : public ::testing::TestWithParam<DeepLinkCase> {};

TEST_P(DeepLinks, EachKeyActsOnTheMainQueueAndOnlyAsItsEntrySays) {
    const auto& row = GetParam();
    ExtensionHarness harness(row.compactPhrase ? json::object() : withoutCompactPhrase());
    ASSERT_EQ(harness.extension->store->isCompactVoiceTriggerAvailable(), row.compactPhrase);
    Effects effects(harness);

    // The call itself only logs the key; the action waits for the main queue and shows after
    // runUntilIdle().
    harness.client().revealElement(row.key);
    EXPECT_EQ(effects.describe(), "") << "nothing changes before the main queue runs";
    EXPECT_EQ(harness.linesContaining(
                  "revealElement(forKey:) revealElementForKey: called with key " + row.key),
              1u);
    harness.test.runUntilIdle();
    EXPECT_EQ(effects.describe(), row.effects);
}

// Where the compact phrase is available, the two training keys choose phrase 0 or 1; without it
// both turn the trigger on. ExternalAIModel and elvoSuggestions take parameters split at '&', so
// "ExternalAIModel&path=a&x=b" gives two pairs, while the same key with '?' matches nothing.
// Neither does elvoVoiceKey with a parameter, nor ElvoResponses with its different letter case.
// For a repeated bundleId the last value counts.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeepLinks,
    ::testing::Values(
        DeepLinkCase{"TrainingFullPhrase", "VoiceTriggerTraining", true, "phrase=0"},
        DeepLinkCase{"TrainingCompactPhrase", "VoiceTriggerTrainingHEJE", true, "phrase=1"},
        DeepLinkCase{"TrainingWithoutCompactPhrase", "VoiceTriggerTraining", false, "trigger=true"},
        DeepLinkCase{"TrainingHEJEWithoutCompactPhrase", "VoiceTriggerTrainingHEJE", false,
                     "trigger=true"},
        DeepLinkCase{"Responses", "elvoResponses", true, "responsesSheet"},
        DeepLinkCase{"Voice", "elvoVoiceKey", true, "voiceSheet"},
        DeepLinkCase{"History", "elvoAndDictationHistory", true, "deleteHistoryAlert"},
        DeepLinkCase{"ExternalModel", "ExternalAIModel", true,
                     "path=[ExternalAIModelSettingsView] params={}"},
        DeepLinkCase{"ExternalModelWithParameters", "ExternalAIModel&path=a&x=b", true,
                     "path=[ExternalAIModelSettingsView] params={path=a,x=b}"},
        DeepLinkCase{"ExternalModelWithQuestionMark", "ExternalAIModel?path=a", true, ""},
        DeepLinkCase{"Suggestions", "elvoSuggestions", true, "suggestionsSheet app=none"},
        DeepLinkCase{"SuggestionsForAnApp", "elvoSuggestions&bundleId=A", true,
                     "suggestionsSheet app=A"},
        DeepLinkCase{"SuggestionsLastAppWins", "elvoSuggestions&bundleId=A&bundleId=B", true,
                     "suggestionsSheet app=B"},
        DeepLinkCase{"SuggestionsWithoutAnApp", "elvoSuggestions&other=A", true,
                     "suggestionsSheet app=none"},
        DeepLinkCase{"WholeKeyWithParameters", "elvoVoiceKey&x=1", true, ""},
        DeepLinkCase{"OtherLetterCase", "ElvoResponses", true, ""},
        DeepLinkCase{"Unknown", "somethingElse", true, ""}, DeepLinkCase{"Empty", "", true, ""}),
    [](const auto& info) { return info.param.name; });

TEST(ElvoPreferenceClient, AKeyWithALineBreakCannotForgeALogLine) {
    ExtensionHarness harness;
    harness.client().revealElement("elvoVoiceKey\nrevealElementForKey: forged");
    harness.test.runUntilIdle();
    for (const auto& line : harness.test.log().messages("com.ostrel.elvo")) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The key's line break is written as a backslash and an n, so the whole key stays in one log
    // line.
    EXPECT_EQ(harness.linesContaining("called with key elvoVoiceKey\\nrevealElementForKey: forged"),
              1u);
}

TEST(ElvoPreferenceClient, TheExternalModelLinkWritesParametersBeforeTheRoute) {
    ExtensionHarness harness;
    auto& model = harness.model();
    std::vector<std::string> seen;
    auto params = model.navigationPathParams.publisher().sink(
        [&](const auto& value) { seen.push_back("params " + std::to_string(value.size())); });
    auto path = model.navigationPath.publisher().sink(
        [&](const auto& value) { seen.push_back("path " + std::to_string(value.size())); });
    seen.clear();
    harness.client().revealElement("ExternalAIModel&path=a");
    harness.client().revealElement("ExternalAIModel");
    harness.test.runUntilIdle();
    // Parameters come first so that whoever observes the route already finds them set. The second
    // link has none, which empties the map, but its route is appended, so the path grows to 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"params 1", "path 1", "params 0", "path 2"}));
}

// The cloud feature service of the device, except that a follow-up clear completes only when
// the test says so.
class HeldFollowUpClear : public platform::services::CloudFeatureManager {
  public:
    explicit HeldFollowUpClear(std::shared_ptr<CloudFeatureManager> device)
        : device_(std::move(device)) {}

    void ticketStatus(
        const std::string& feature,
        std::function<
            void(platform::services::ServiceResult<platform::services::FeatureTicketStatus>)>
            completion) override {
        device_->ticketStatus(feature, std::move(completion));
    }
    void ticket(
        const std::string& feature,
        std::function<void(platform::services::ServiceResult<platform::services::FeatureTicket>)>
            completion) override {
        device_->ticket(feature, std::move(completion));
    }
    // Only stores the completion; the device's own clear is not called.
    void clearFollowUp(std::function<void(std::optional<ServiceError>)> completion) override {
        pending.push_back(std::move(completion));
    }

    // Completes the oldest clear, from the service's own thread.
    void complete(std::optional<ServiceError> error = std::nullopt) {
        // Needs a pending clear, since front() on an empty deque is undefined. The entry leaves
        // the queue before its completion is posted to the background, so the client's reaction
        // shows only after the queues have run.
        auto completion = std::move(pending.front());
        pending.pop_front();
        platform::background().post([completion, error] { completion(error); });
    }

    std::deque<std::function<void(std::optional<ServiceError>)>> pending;

  private:
    std::shared_ptr<CloudFeatureManager> device_;
};

// A user on the waitlist who has not engaged with the follow-up and still has to enrol.
json enrolmentPending() {
    auto patch = settingsAvailability({{"status", "unavailable"}, {"reasons", {"notOptedIn"}}});
    // Single keys are assigned, so whatever settingsAvailability() put beside them in the patch is
    // kept.
    patch["userDefaults"]["signedUpForBV"] = true;
    patch["cloudFeatures"]["followUpEngaged"] = false;
    patch["cloudFeatures"]["optedIn"] = false;
    return patch;
}

struct FollowUpFixture {
    explicit FollowUpFixture(const json& overrides) : harness(overrides) {
        // The device's service must be fetched before provide() replaces it. The harness is
        // already built here, so a service looked up during its construction would still be the
        // device's.
        clears = std::make_shared<HeldFollowUpClear>(
            harness.test.platform().require<platform::services::CloudFeatureManager>());
        harness.test.platform().provide<platform::services::CloudFeatureManager>(clears);
    }
    bool onboardingRaised() { return *harness.model().showWizletSheet; }

    ExtensionHarness harness;
    std::shared_ptr<HeldFollowUpClear> clears;
};

TEST(ElvoPreferenceClient, IntelligenceFollowUpRaisesTheOnboardingOneSecondAfterTheClear) {
    FollowUpFixture fixture(enrolmentPending());
    auto& harness = fixture.harness;
    ASSERT_TRUE(harness.extension->bvAvailabilityProvider->shouldShowEnrollmentFlow());

    harness.client().revealElement("bvCFU");
    EXPECT_EQ(harness.linesContaining("#BVS: clearing CFU..."), 0u) << "the task runs on main";
    harness.test.runUntilIdle();
    EXPECT_EQ(harness.linesContaining("revealElement(forKey:) #BVS: clearing CFU..."), 1u);
    ASSERT_EQ(fixture.clears->pending.size(), 1u);

    // The wait shows that the second counts from the clear's completion, not from the link: 3
    // seconds pass and nothing is raised.
    harness.test.advance(3);  // the clear takes its time
    EXPECT_FALSE(fixture.onboardingRaised());
    fixture.clears->complete();
    // Lets the completion get back to the client and start its delay before the clock moves, so
    // 0.999 and 1.000 seconds are measured from the right moment.
    harness.test.runUntilIdle();
    harness.test.advance(0.999);
    EXPECT_FALSE(fixture.onboardingRaised());
    harness.test.advance(0.001);
    EXPECT_TRUE(fixture.onboardingRaised());
}

TEST(ElvoPreferenceClient, AFailedIntelligenceFollowUpClearChangesNothing) {
    FollowUpFixture fixture(enrolmentPending());
    auto& harness = fixture.harness;
    harness.client().revealElement("bvCFU");
    harness.test.runUntilIdle();
    // Empties the log so the count below covers just what follows the failure.
    harness.test.log().clear();
    fixture.clears->complete(ServiceError{"offline"});
    harness.test.advance(5);
    EXPECT_FALSE(fixture.onboardingRaised());
    EXPECT_EQ(harness.linesContaining("offline"), 0u);
}

TEST(ElvoPreferenceClient, IntelligenceFollowUpWithoutEnrolmentOnlyClears) {
    // The default device and an ineligible one: both still clear the follow-up, but neither raises
    // the onboarding after it completes.
    for (const auto& device : {json::object(), ineligibleDevice()}) {
        FollowUpFixture fixture(device);
        auto& harness = fixture.harness;
        harness.client().revealElement("bvCFU");
        harness.test.runUntilIdle();
        EXPECT_EQ(harness.linesContaining("#BVS: clearing CFU..."), 1u);
        ASSERT_EQ(fixture.clears->pending.size(), 1u);
        fixture.clears->complete();
        harness.test.advance(5);
        EXPECT_FALSE(fixture.onboardingRaised()) << device;
    }
}

TEST(ElvoPreferenceClient, ReadinessFollowUpWaitsOneSecondThenClearsAndIgnoresTheAnswer) {
    for (auto error :
         {std::optional<ServiceError>(), std::optional<ServiceError>(ServiceError{"offline"})}) {
        FollowUpFixture fixture(json::object());
        auto& harness = fixture.harness;
        harness.client().revealElement("lumoraCFU");
        // Here the delay comes before the clear, the reverse of bvCFU. The queue runs first so the
        // delay starts at the current time; at 0.999 seconds no clear has been asked for, at 1.000
        // there is one.
        harness.test.runUntilIdle();
        harness.test.advance(0.999);
        EXPECT_EQ(harness.linesContaining("#BVS: clearing Lumora Readiness CFU..."), 0u);
        EXPECT_TRUE(fixture.clears->pending.empty());
        harness.test.advance(0.001);
        EXPECT_EQ(harness.linesContaining(
                      "revealElement(forKey:) #BVS: clearing Lumora Readiness CFU..."),
                  1u);
        ASSERT_EQ(fixture.clears->pending.size(), 1u);
        fixture.clears->complete(error);
        harness.test.advance(5);
        EXPECT_FALSE(fixture.onboardingRaised());
    }
}

TEST(ElvoPreferenceClient, TwoWillSelectsQueueTwoRefreshesAndTwoDownloadAttempts) {
    ExtensionHarness harness;
    int syncs = -1;  // the sink hears the current pair at once
    auto subscription =
        harness.model().elvoUserEnabled.publisher().sink([&](const auto&) { ++syncs; });
    int completions = 0;
    harness.client().willSelect([&] { ++completions; });
    harness.client().willSelect([&] { ++completions; });
    EXPECT_EQ(completions, 2) << "each completion comes at once";
    EXPECT_EQ(syncs, 0) << "the refreshes wait for the main queue";
    EXPECT_EQ(harness.linesContaining("willSelect(_:) #settings"), 2u);

    harness.test.runUntilIdle();
    EXPECT_EQ(syncs, 4) << "every refresh syncs the view model twice";
    harness.test.advance(1);
    // Both attempts share a single utility, but each sends its own request.
    EXPECT_EQ(harness.device().understandingAssets().utilitiesMade(), 1);
    EXPECT_EQ(harness.device().understandingAssets().downloadRequests(), 2);
}

TEST(ElvoPreferenceClient, SelectionNoticesWithoutCompletionOnlyLog) {
    ExtensionHarness harness;
    harness.client().willSelect();
    harness.client().didUnselect();
    EXPECT_EQ(harness.test.log().messages(),
              (std::vector<std::string>{"willSelect() #settings", "didUnselect() #settings"}));
    // A return of 0 means the calls queued no work: without a completion there is no refresh and
    // no download attempt.
    EXPECT_EQ(harness.test.runUntilIdle(), 0u);
}

struct FooterCase {
    std::string name;
    json device;
    std::string text;
    // No value means the earlier text is cleared, which differs from an empty text.
    std::optional<std::string> footer;
};

class FooterText : public ::testing::TestWithParam<FooterCase> {};

TEST_P(FooterText, ReachesTheViewModelOnlyWithTheNewExperience) {
    const auto& row = GetParam();
    ExtensionHarness harness(row.device);
    // A preset text tells the outcomes apart: left alone it stays "earlier", otherwise it is
    // replaced or cleared.
    harness.model().deviceProcessingFooterText.set("earlier");
    harness.client().didReceiveString(row.text);
    EXPECT_EQ(*harness.model().deviceProcessingFooterText, "earlier") << "on the main queue";
    harness.test.runUntilIdle();
    EXPECT_EQ(*harness.model().deviceProcessingFooterText, row.footer);
}

json withoutNewExperience() {
    return {{"deviceCapabilities", {{"supportsQZELegacy", false}}}};
}

// An empty text passes through as "", not as no value. Without the new experience, or without a
// provider, the received text is dropped and the old footer cleared.
INSTANTIATE_TEST_SUITE_P(
    Devices, FooterText,
    ::testing::Values(FooterCase{"NewExperience", json::object(), "Downloading", "Downloading"},
                      FooterCase{"NewExperienceEmptyText", json::object(), "", ""},
                      FooterCase{"OlderExperience", withoutNewExperience(), "Downloading",
                                 std::nullopt},
                      FooterCase{"NoProvider", ineligibleDevice(), "Downloading", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ElvoPreferenceClient, TheDownloaderReachesTheClientAsItsFooterDelegate) {
    ExtensionHarness harness;
    // The overload with a completion is needed, since the one without queues nothing; the second
    // that follows lets the downloader start.
    harness.client().willSelect([] {});
    harness.test.advance(1);
    harness.device().understandingAssets().setState(2);
    harness.test.advance(1);
    // The expected text comes from footerText(2) itself, so this checks the path from device state
    // to view model, not the wording.
    EXPECT_EQ(*harness.model().deviceProcessingFooterText,
              ElvoPreferenceExtensionUnderstandingAssetDownloader::footerText(2));
}

}  // namespace
}  // namespace elvo::testing
