/*
 * Builds a PreferencesViewModel over simulated device services and checks what its observable
 * properties hold after construction, after a store refresh and after device callbacks. Values
 * travel from the device through the store into the model, and a JSON profile handed to the
 * harness changes what the device reports at the start. Notifications and posted work take effect
 * once the test calls runUntilIdle, while a direct refreshPreferences shows its result at once.
 * The property sinks tag their log lines with #viewModel, so the captured log shows which
 * properties changed value and in what order. One case uses a second factory that starts from
 * given arguments instead of the store.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PreferencesViewModel.h"
#include "platform/foundation/Locale.h"
#include "platform/services/AssistantNotifications.h"
#include "tests/core/ViewModelHarness.h"

namespace {

using elvo::PreferencesViewModel;
using elvo::UIState;
using elvo::testing::sinkLine;
using elvo::testing::ViewModelHarness;
using nlohmann::json;
using platform::keyboard::PVKeyMenuEntries;
using platform::services::AssistantVoice;
using platform::services::KXUseDeviceSpeakerForTTS;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

const std::string kDisplayA = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";

// Picks the sinks' output out of the captured log by its tag, leaving aside the #settings lines of
// the store and the model. The construction test relies on the lines coming back in the order they
// were logged.
std::vector<std::string> sinkLines(ViewModelHarness& harness) {
    return harness.linesContaining("#viewModel");
}

// No profile is given, so the defaults of the simulated device decide every expected value here.
// Changing one of those defaults fails this test just as a broken sync step would.
TEST(ViewModelConstruction, SyncsEveryStoreBackedPropertyAndOpensTheRemoteDisplayBrowser) {
    ViewModelHarness harness;
    auto& model = *harness.model;

    EXPECT_TRUE(model.hasSyncedPreferences());
    // The store's delegate and the model's coordinator are both weak pointers, hence the lock()
    // calls. The harness's own pointers are what keep these objects alive during a test.
    EXPECT_EQ(harness.store->delegate.lock().get(), &model);
    EXPECT_EQ(model.preferencesCoordinator.lock(), harness.coordinator);
    ASSERT_TRUE(model.remoteDeviceBrowser());
    EXPECT_EQ(model.remoteDeviceBrowser()->deviceType(), 11);
    EXPECT_FALSE(model.qzeEnabled());

    // The default 1 gives way to the store's reason.
    EXPECT_EQ(model.assistantIsRestricted.get(), 0);
    // Paired properties hold a pointer that is null until the first sync assigns it, so this must
    // stop the test before the next line dereferences it.
    ASSERT_TRUE(model.elvoUserEnabled.get());
    EXPECT_TRUE(model.elvoUserEnabled.get()->committedValue());
    EXPECT_EQ(model.dictationEnabled.get(), true);
    EXPECT_EQ(model.deviceVoiceTriggerAvailable.get(), true);
    EXPECT_EQ(model.pairedVoiceTriggerCapableHeadphone.get(), false);
    EXPECT_EQ(model.isInClamshellMode(), false);
    EXPECT_TRUE(model.voiceTriggerEnabledWhileLocked.get()->userPresentedValue());
    EXPECT_FALSE(model.remoteDisplayVoiceTriggerEnabled.get()->userPresentedValue());
    EXPECT_EQ(model.selectedElvoResponse.get()->userPresentedValue(),
              KXUseDeviceSpeakerForTTS::automatic);
    EXPECT_EQ(model.selectedLanguageCode.get()->committedValue(), "en-US");
    EXPECT_EQ(model.satEnrolledForCurrentLanguage.get(), true);
    // By English display name: English (United Kingdom), English (United States), French, German,
    // Spanish.
    EXPECT_EQ(model.supportedLanguageCodes.get(),
              (std::vector<std::string>{"en-GB", "en-US", "fr-FR", "de-DE", "es-ES"}));
    // Both voices are en-US and therefore form one variety. Aaron stands for that variety because
    // it is the selected voice, so the variety list has one entry while the voice list has two.
    const AssistantVoice aaron{"Aaron", "en-US"};
    const AssistantVoice nicky{"Nicky", "en-US"};
    EXPECT_EQ(model.selectedVoiceInfo.get()->userPresentedValue(), aaron);
    EXPECT_EQ(model.selectedVarietyInfo.get()->committedValue(), aaron);
    EXPECT_EQ(model.availableUniqueVarietiesForLanguage.get(), std::vector<AssistantVoice>{aaron});
    EXPECT_EQ(model.availableUniqueVoicesForVariety.get(),
              (std::vector<AssistantVoice>{aaron, nicky}));
    EXPECT_EQ(model.alwaysPrintElvoResponseEnabled.get(), false);
    EXPECT_EQ(model.alwaysShowRecognizedSpeechEnabled.get(), false);
    EXPECT_EQ(model.selectedVoiceFeedback.get(), KXUseDeviceSpeakerForTTS::automatic);
    // The order is part of the expectation: 2 (prefer spoken responses), 1 (automatic), 3 (prefer
    // silent responses), going by the localization keys the model gives these raw values. Sorting
    // the options numerically would break it.
    EXPECT_EQ(model.voiceFeedbackOptions.get(),
              (std::vector<KXUseDeviceSpeakerForTTS>{KXUseDeviceSpeakerForTTS(2),
                                                     KXUseDeviceSpeakerForTTS(1),
                                                     KXUseDeviceSpeakerForTTS(3)}));
    EXPECT_EQ(model.proxyVoiceTriggerPhrase.get()->userPresentedValue(), 0u);
    EXPECT_TRUE(model.proxyVoiceTriggerEnabled.get()->userPresentedValue());
    // Built without a provider: the standard set's hold-Command-Space preset.
    EXPECT_EQ(model.selectedKeyboardShortcutMenuEntry.get()->userPresentedValue(),
              PVKeyMenuEntries::holdCommandSpace);
    EXPECT_FALSE(model.customizedKeyboardShortcut.get());

    // What nothing assigns, and what only the browser changes.
    EXPECT_FALSE(model.selectedRemoteDisplayVoiceTriggerPhrase.get());
    EXPECT_FALSE(model.showPhraseSheet.get());
    EXPECT_FALSE(model.showThirdPartyAIPrivacySheet.get());
    EXPECT_THAT(model.connectedRemoteDisplayIdentifiers.get(), IsEmpty());
    EXPECT_FALSE(model.remoteDisplayEverConnected.get());
    EXPECT_FALSE(model.deviceProcessingFooterText.get());
}

// The default profile leaves this property false, so only a stored true can show that the value is
// really copied from the store.
TEST(ViewModelConstruction, RemoteDisplayEverConnectedComesFromTheStore) {
    ViewModelHarness harness(json{{"voiceTrigger", {{"remoteDisplayEverConnected", true}}}});
    EXPECT_TRUE(harness.model->remoteDisplayEverConnected.get());
}

// The harness is left unbuilt so that the log can be cleared after the store and coordinator exist
// but before the model does. Each sink logs once when it is attached and again when the first sync
// gives its property a different value, so the log splits into 16 initial lines and the lines of
// the sync.
TEST(ViewModelConstruction, TheSinksLogEveryInitialValueThenOnlyWhatTheFirstSyncChanged) {
    ViewModelHarness harness(ViewModelHarness::unbuilt, json::object());
    harness.coordinator = elvo::PreferencesCoordinator::create();
    harness.store = elvo::PreferencesStore::create();
    harness.test.log().clear();
    harness.model = PreferencesViewModel::create(harness.store, harness.coordinator);

    auto lines = sinkLines(harness);
    // The iterator arithmetic below needs at least 16 lines, since begin() + 16 past the end is
    // undefined behaviour. A new sink in the model means changing this number in all its places
    // along with the list.
    ASSERT_GE(lines.size(), 16u);
    std::vector<std::string> initial(lines.begin(), lines.begin() + 16);
    // The attaching order is not promised.
    EXPECT_THAT(initial,
                UnorderedElementsAreArray({
                    sinkLine("Elvo User Enabled", "nil"),
                    sinkLine("Dictation Enabled", "nil"),
                    sinkLine("Selected Language", "nil"),
                    sinkLine("HE available on device", "nil"),
                    sinkLine("HE capable Headphones connected", "nil"),
                    sinkLine("SAT enrolled for language", "nil"),
                    sinkLine("Proxy Voice Trigger enabled", "nil"),
                    sinkLine("Voice Trigger enabled on Remote Display", "nil"),
                    sinkLine("Elvo on Lock Screen", "nil"),
                    sinkLine("Ever Connected to remote display", "false"),
                    sinkLine("Connected Remote Display identifiers", "[]"),
                    sinkLine("Show Elvo Training", "false"),
                    sinkLine("Show Clamshell Alert", "false"),
                    sinkLine("Confirm Language will Disable HE Alert", "nil"),
                    sinkLine("Confirm Language will Disable HE Alert For Remote Display", "nil"),
                    sinkLine("Confirm Language will Disable Tunebay MU", "nil"),
                }));
    // The spelling "Commited" is the one UIState's description produces, and it has to match
    // letter for letter.
    const std::string on = "[Commited: true, user presented:true]";
    const std::string off = "[Commited: false, user presented:false]";
    // Order counts here, unlike for the initial lines, so moving a step within the sync changes
    // this list. Nine of the sixteen properties appear; the other seven keep the value they have
    // already logged, such as "Ever Connected to remote display", which stays false.
    std::vector<std::string> firstSync(lines.begin() + 16, lines.end());
    EXPECT_THAT(
        firstSync,
        ElementsAre(sinkLine("Elvo User Enabled", on), sinkLine("Dictation Enabled", "true"),
                    sinkLine("HE available on device", "true"),
                    sinkLine("HE capable Headphones connected", "false"),
                    sinkLine("Elvo on Lock Screen", on),
                    sinkLine("Voice Trigger enabled on Remote Display", off),
                    sinkLine("SAT enrolled for language", "true"),
                    sinkLine("Selected Language", "[Commited: en-US, user presented:en-US]"),
                    sinkLine("Proxy Voice Trigger enabled", on)));

    // Every line of the sinks is an info line.
    for (const auto& entry : harness.test.log().entries()) {
        if (entry.message.find("#viewModel") != std::string::npos) {
            EXPECT_EQ(entry.level, platform::log::Level::Info);
        }
    }
}

// One notification leads to two passes through the store's change callback, and each pass also
// updates the keyboard shortcuts once, which accounts for both counts of 2. Announcing and logging
// differ: an assignment announces even when the value is the same, but a sink logs only a value
// that differs from its last.
TEST(ViewModelRefresh, ARefreshThatChangesNothingSyncsTwiceAndNeitherLogsValuesNorWrites) {
    ViewModelHarness harness;
    int announcements = 0;
    auto counting = harness.model->objectWillChange.connect([&] { ++announcements; });

    // A notification-driven refresh, as after another process's write.
    harness.device().localCenter()->post(
        platform::services::NotificationName::kxPreferencesDidChange);
    harness.test.runUntilIdle();

    EXPECT_EQ(harness
                  .linesContaining("PreferencesDidChange(_:) #settings Preference Store "
                                   "detected a change")
                  .size(),
              2u);
    EXPECT_EQ(harness.linesContaining("#HotKey: updating keyboard shortcuts").size(), 2u);
    EXPECT_THAT(sinkLines(harness), IsEmpty());
    // A higher count would mean that the refresh wrote something back, and such a write could set
    // off the next refresh.
    EXPECT_EQ(harness.posted, 1);  // the notification itself
    EXPECT_GT(announcements, 0);   // every assignment publishes, changed or not
    EXPECT_TRUE(harness.model->hasSyncedPreferences());
}

// An edit that was never applied does not survive a refresh: it is dropped without being written
// to the device, as the count of zero posts shows.
TEST(ViewModelRefresh, APresentedChangeNotYetAppliedIsReplacedByTheStoredValue) {
    ViewModelHarness harness;
    auto pending = harness.model->selectedLanguageCode.get();
    // This edits the pair in place instead of assigning the property, so the model still holds
    // this very object when the refresh comes.
    pending->setUserPresentedValue("fr-FR");

    harness.store->refreshPreferences();

    auto replaced = harness.model->selectedLanguageCode.get();
    // The refresh assigns a new pair and does not touch up the old one. Code that keeps the
    // earlier pointer across a refresh is no longer looking at what the model shows.
    EXPECT_NE(replaced, pending);
    EXPECT_EQ(replaced->userPresentedValue(), "en-US");
    EXPECT_EQ(replaced->committedValue(), "en-US");
    EXPECT_EQ(harness.posted, 0);
}

TEST(ViewModelRefresh, CallbacksDeliveredOnABackgroundThreadReachTheModelOnTheMainThread) {
    ViewModelHarness harness;
    harness.device().notifier().setDelivery(
        platform::sim::SimNotifier::Delivery::onBackgroundThread);
    // Records the thread of each announcement, because the final value alone would also be right
    // if the property had been assigned on the background thread.
    std::vector<bool> onMain;
    auto recording = harness.model->objectWillChange.connect(
        [&] { onMain.push_back(platform::mainQueue().isCurrent()); });

    harness.device().assistantPreferences().setDictationEnabled(false);
    harness.test.runUntilIdle();

    EXPECT_EQ(harness.model->dictationEnabled.get(), false);
    // Each(true) also holds for an empty list, so without this check a model that never announced
    // anything would pass.
    ASSERT_FALSE(onMain.empty());
    EXPECT_THAT(onMain, ::testing::Each(true));
}

// The properties stay unset, which is not the same as holding an empty list. A reader of these
// properties has to allow for both states.
TEST(ViewModelRefresh, WithoutALanguageTheLanguageAndVoiceStepsLeaveTheirPropertiesAlone) {
    ViewModelHarness harness(json{{"assistant", {{"language", nullptr}}}});
    auto& model = *harness.model;
    EXPECT_FALSE(model.selectedLanguageCode.get());
    EXPECT_FALSE(model.satEnrolledForCurrentLanguage.get());
    EXPECT_FALSE(model.supportedLanguageCodes.get());
    // No language, so no voice list either.
    EXPECT_FALSE(model.selectedVarietyInfo.get());
    EXPECT_FALSE(model.availableUniqueVoicesForVariety.get());
}

TEST(ViewModelRefresh, LanguagesSortByTheirNamesInTheCurrentLocaleAndTiesKeepTheStoresOrder) {
    // "en_GB" and "en-GB" name the same language; in French "éwé" sorts before "finnois" by
    // collation although its first byte sorts after.
    ViewModelHarness english(
        json{{"capabilities", {{"supportedLanguages", {"fr-FR", "en_GB", "de-DE", "en-GB"}}}}});
    // By name the input reads French, English (United Kingdom), German, English (United Kingdom).
    // The two equal names keep their incoming order, en_GB from index 1 before en-GB from index 3,
    // which an unstable sort would not guarantee.
    EXPECT_EQ(english.model->supportedLanguageCodes.get(),
              (std::vector<std::string>{"en_GB", "en-GB", "fr-FR", "de-DE"}));

    ViewModelHarness french(
        json{{"locale", {{"identifier", "fr_FR"}}},
             {"capabilities", {{"supportedLanguages", {"fi", "ee", "en-US"}}}}});
    EXPECT_EQ(french.model->getLocalizedStringForLanguage("ee"), "éwé");
    // The French name of en-US begins with "anglais" and comes first. Comparing bytes would give
    // en-US, fi, ee instead, because é starts with 0xC3 in UTF-8 and f is 0x66.
    EXPECT_EQ(french.model->supportedLanguageCodes.get(),
              (std::vector<std::string>{"en-US", "ee", "fi"}));
}

TEST(ViewModelCallbacks, TheLidOpeningSyncsWithTheLidOpenThenClearsTheClamshellAlert) {
    ViewModelHarness harness(json{{"lid", {{"closed", true}}}});
    // The alert is raised by hand while the lid is closed, so that opening the lid has something
    // to clear.
    harness.model->showClamshellAlert.set(true);
    harness.settle();

    harness.device().clamshell().setLidClosed(false);
    harness.test.runUntilIdle();

    EXPECT_FALSE(harness.model->showClamshellAlert.get());
    EXPECT_EQ(harness.model->isInClamshellMode(), false);
    auto lines = harness.lines();
    auto sync = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Preference Store detected a change") != std::string::npos;
    });
    auto cleared = std::find(lines.begin(), lines.end(), sinkLine("Show Clamshell Alert", "false"));
    // Both searches must succeed before the positions are compared. A missing "cleared" line would
    // give end(), which lies after any found sync line, and the comparison would then pass without
    // proof.
    ASSERT_NE(sync, lines.end());
    ASSERT_NE(cleared, lines.end());
    EXPECT_LT(sync, cleared);
}

TEST(ViewModelCallbacks, AProfileChangeOnlyLogs) {
    ViewModelHarness harness;
    int announcements = 0;
    auto counting = harness.model->objectWillChange.connect([&] { ++announcements; });

    platform::plist::Dictionary info{{platform::services::kProfileTypesKey,
                                      platform::plist::Array{platform::plist::Value(
                                          platform::services::kApplicationAccessProfileType)}}};
    harness.device().postProfileChange(info);
    harness.test.runUntilIdle();

    EXPECT_EQ(harness
                  .linesContaining("profilePreferencesDidChange(_:) #settings profile preference "
                                   "change detected, updating external intelligence "
                                   "availability.")
                  .size(),
              1u);
    // The callback's log line speaks of an update, but no announcement arrives, so no published
    // property was assigned.
    EXPECT_EQ(announcements, 0);
}

// The handler posts each report to the queue instead of changing the map directly, so the map is
// still empty right after the first call. Entries are keyed by the voice's name without its
// language. A number sets the entry, and nullopt, which marks the end of the download, erases it.
TEST(ViewModelDownloadProgress, ReportsReachTheMapOnALaterTurnAndTheEndRemovesTheEntry) {
    ViewModelHarness harness;
    auto& model = *harness.model;
    auto handler = model.downloadProgressHandler(AssistantVoice{"Nicky", "en-US"});
    using Progress = std::map<std::string, float>;

    handler(0.25f);
    EXPECT_THAT(model.voiceDownloadProgress.get(), IsEmpty());
    harness.test.runUntilIdle();
    // Exact comparison works because 0.25 and 0.5 have exact binary float representations; a value
    // such as 0.1 would need more care.
    EXPECT_EQ(model.voiceDownloadProgress.get(), (Progress{{"Nicky", 0.25f}}));

    handler(0.5f);
    harness.test.runUntilIdle();
    EXPECT_EQ(model.voiceDownloadProgress.get(), (Progress{{"Nicky", 0.5f}}));

    handler(std::nullopt);
    harness.test.runUntilIdle();
    EXPECT_THAT(model.voiceDownloadProgress.get(), IsEmpty());

    // A report that arrives after the model is gone is dropped.
    handler(0.75f);
    // The report is already queued when the references to the model go, and it runs only
    // afterwards, so the queued work must cope with a missing model. Nothing is asserted: reaching
    // the end is the result. The local reference named model dangles from here on and must not be
    // used.
    harness.model.reset();
    harness.store->delegate.reset();
    harness.test.runUntilIdle();
}

// The model asks the provider on each call, so flipping the provider's field shows at once, with
// no refresh in between.
TEST(ViewModelComputed, QzeFollowsTheProviderAndIsFalseWithoutOne) {
    ViewModelHarness harness;
    EXPECT_FALSE(harness.model->qzeEnabled());
    harness.giveProvider(/*qze=*/true);
    EXPECT_TRUE(harness.model->qzeEnabled());
    harness.provider->qze = false;
    EXPECT_FALSE(harness.model->qzeEnabled());
    // Set back to true so that the false below can come only from the provider being gone, which
    // also shows that the model does not keep it alive.
    harness.provider->qze = true;
    harness.provider.reset();
    EXPECT_FALSE(harness.model->qzeEnabled());
}

// Values outside the usual range, such as -1, count as not opted out. The model is asked right
// after the device changes, without draining the queue or refreshing the store.
TEST(ViewModelComputed, DataSharingIsOptedOutForStatusTwoOnly) {
    ViewModelHarness harness;
    for (std::int64_t status : {0, 1, 2, 3, -1}) {
        harness.device().assistantPreferences().setDataSharingOptInStatus(status);
        EXPECT_EQ(harness.model->isElvoDataSharingOptedOut(), status == 2) << status;
    }
}

// cy_GB shows that the language plays no part, and en that an identifier without a region counts
// as not GB.
TEST(RegionTest, IsGBOnlyForTheRegionGB) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"en_GB", true}, {"cy_GB", true}, {"en_US", false}, {"en", false}};
    // One platform serves all the cases and only its locale changes, so a region remembered from
    // the first case would fail at the third.
    elvo::testing::TestPlatform test;
    for (const auto& [identifier, expected] : cases) {
        test.device().locale()->setCurrentLocale(
            *platform::foundation::Locale::fromIdentifier(identifier));
        EXPECT_EQ(elvo::isCurrentRegionGB(), expected) << identifier;
        EXPECT_EQ(PreferencesViewModel::isCurrentRegionGB(), expected) << identifier;
    }
}

// This factory runs no first sync, opens no remote display browser and attaches no log sinks, so
// properties without an argument stay unset. The model is still the store's delegate, which is how
// the refresh further down reaches it.
TEST(ViewModelPreview, ShowsItsArgumentsUntilTheStoresFirstRefresh) {
    ViewModelHarness harness(ViewModelHarness::unbuilt, json::object());
    auto store = elvo::PreferencesStore::create();
    auto coordinator = elvo::PreferencesCoordinator::create();
    harness.test.log().clear();
    auto model =
        PreferencesViewModel::create(/*elvoUserEnabled=*/true, /*dictationEnabled=*/false,
                                     /*proxyVoiceTriggerEnabled=*/false,
                                     /*deviceVoiceTriggerAvailable=*/false, store, coordinator);

    EXPECT_TRUE(model->elvoUserEnabled.get()->userPresentedValue());
    EXPECT_EQ(model->dictationEnabled.get(), false);
    EXPECT_FALSE(model->proxyVoiceTriggerEnabled.get()->userPresentedValue());
    EXPECT_EQ(model->deviceVoiceTriggerAvailable.get(), false);
    EXPECT_FALSE(model->hasSyncedPreferences());
    EXPECT_FALSE(model->remoteDeviceBrowser());
    EXPECT_FALSE(model->selectedLanguageCode.get());
    EXPECT_THAT(sinkLines(harness), IsEmpty());
    EXPECT_THAT(harness.linesContaining("Validating voice trigger"), IsEmpty());

    // The arguments have no lasting hold: dictation, the device voice trigger and the proxy voice
    // trigger all go from false to the store's true.
    store->refreshPreferences();
    EXPECT_TRUE(model->hasSyncedPreferences());
    EXPECT_EQ(model->dictationEnabled.get(), true);
    EXPECT_EQ(model->deviceVoiceTriggerAvailable.get(), true);
    EXPECT_TRUE(model->proxyVoiceTriggerEnabled.get()->userPresentedValue());
    EXPECT_EQ(model->selectedLanguageCode.get()->committedValue(), "en-US");
    // The sync has just changed several values that a sink would log, so the empty result shows
    // that the sinks are absent, not merely quiet.
    EXPECT_THAT(sinkLines(harness), IsEmpty());
}

}  // namespace
