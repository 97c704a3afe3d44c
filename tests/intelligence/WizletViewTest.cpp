/*
 * Drives the sheet's native container through its three buttons and through direct calls on its
 * coordinator, then checks what reaches the simulated device: the sheet flag, action codes, log
 * lines, preferences and service calls. The fixture mounts one view and takes the container and
 * the coordinator from its native host. A click runs the button's action at once, and the harness
 * run after it lets queued work, such as a ticket reply, arrive. The waitlist tests ask for a
 * feature ticket, while the onboarding tests step through the pages of the simulated controller.
 */
#include "intelligence/WizletView.h"

#include <gtest/gtest.h>

#include "intelligence/WizletViewCoordinator.h"
#include "platform/services/OnboardingTemplateContainer.h"
#include "platform/ui/Binding.h"
#include "tests/intelligence/ViewHarness.h"

namespace elvo::testing {
namespace {

using platform::services::AssistantVoice;
using platform::services::FeatureTicketStatus;
using platform::services::OnboardingTemplateContainer;
using platform::services::ServiceError;
using platform::sim::SimOnboardingController;
using Coordinator = WizletView::Coordinator;
using Json = nlohmann::json;

// A WizletView of one type shown in the pane's window, with its sheet flag raised, over a
// provider on the default device.
class Wizlet {
  public:
    // The provider is started and the flag raised before mounting, so the view binds to a sheet
    // that is already open. The log is cleared last, so later counts cover what the test itself
    // causes and not the setup.
    explicit Wizlet(WizletType type, const Json& overrides = Json::object()) : harness(overrides) {
        harness.start();
        // The onboarding type is presented by showWizletSheet and the other types by showBVSheet.
        // Keeping the choice as a pointer to member makes the binding given to the view and
        // presented() read the same flag.
        flag = type == WizletType::bvOnboarding ? &PreferencesViewModel::showWizletSheet
                                                : &PreferencesViewModel::showBVSheet;
        ((*harness.viewModel).*flag).set(true);
        harness.mount(WizletView(ui::bind(harness.viewModel, flag), type, harness.provider));
        // The native view and the coordinator come from the mounted tree, so they can be fetched
        // only after mount. Both are kept as shared pointers, so a test can still query them after
        // the sheet has closed.
        auto host = harness.find(ui::Query::kind(ui::Kind::nativeHost));
        container = host->nativeView<OnboardingTemplateContainer>();
        coordinator = host->coordinator<Coordinator>();
        harness.testPlatform.log().clear();
    }

    bool presented() const { return ((*harness.viewModel).*flag).get(); }
    // Asks the device for its latest controller at each call instead of storing one at
    // construction.
    std::shared_ptr<SimOnboardingController> controller() {
        return harness.device().onboardingFlows().lastController();
    }
    void next() { click(container->firstButton()); }
    void previous() { click(container->secondButton()); }
    void alternate() { click(container->linkButton()); }
    // The action runs inside performClick, and run() then lets the work it queued finish. State
    // read after next(), previous() or alternate() is therefore settled; a test that needs the
    // moment in between has to call performClick itself.
    void click(const std::shared_ptr<platform::window::NativeButton>& button) {
        button->performClick();
        harness.run();
    }
    bool signedUp() { return harness.device().assistantUserDefaults().userSignedUpForBV(); }

    ViewHarness harness;
    platform::observation::Published<bool> PreferencesViewModel::*flag;
    // Declared after harness, so these two references are released before the harness and its
    // device are destroyed.
    std::shared_ptr<OnboardingTemplateContainer> container;
    std::shared_ptr<Coordinator> coordinator;
};

// Starts the device as not signed up, so that a later true from signedUp() comes from the join
// under test. An empty cloudFeatures adds no key, which leaves that part of the device at its
// defaults.
Json waitlistDevice(Json cloudFeatures = Json::object()) {
    Json patch = {{"userDefaults", {{"signedUpForBV", false}}}};
    if (!cloudFeatures.empty()) {
        patch["cloudFeatures"] = std::move(cloudFeatures);
    }
    return patch;
}

TEST(WizletViewTest, TheContainerCarriesTheFlowsPageAndTheThreeButtons) {
    Wizlet wizlet(WizletType::bvOnboarding);
    ASSERT_TRUE(wizlet.container);
    ASSERT_TRUE(wizlet.coordinator);
    // The coordinator holds the container weakly, so lock() has to give back the very object the
    // host shows.
    EXPECT_EQ(wizlet.coordinator->pxTemplateContainerViewController.lock(), wizlet.container);
    EXPECT_EQ(wizlet.container->templateView(), wizlet.controller()->templateView());
    EXPECT_TRUE(wizlet.container->templateView()->needsExtraWideContent());
    EXPECT_EQ(wizlet.container->templateView()->title(), "Meet Lumora");

    auto first = wizlet.container->firstButton();
    EXPECT_EQ(first->title(), "Continue");
    EXPECT_TRUE(first->isHighlighted());
    // A carriage return as the key equivalent lets the Return key press Continue.
    EXPECT_EQ(first->keyEquivalent(), "\r");
    EXPECT_EQ(first->accessibilityIdentifier(), "wizlet_view_continue_button");
    EXPECT_EQ(wizlet.container->secondButton()->title(), "Not Now");
    EXPECT_EQ(wizlet.container->secondButton()->accessibilityIdentifier(),
              "wizlet_view_previous_button");
    EXPECT_TRUE(wizlet.container->linkButton()->hasTarget());
    // The notification model is made for the intelligence onboarding only.
    EXPECT_EQ(wizlet.controller()->notificationModel(),
              wizlet.coordinator->notificationOnboardingViewModel);
    // The comparison above would also hold if both models were null, so presence is checked
    // separately.
    EXPECT_TRUE(wizlet.coordinator->notificationOnboardingViewModel);
}

TEST(WizletViewTest, WaitlistWithoutNetworkClosesTheSheetAndRaisesTheDialogWithoutARequest) {
    Wizlet wizlet(WizletType::joinWaitlist, waitlistDevice());
    // The network goes away after the sheet is mounted, and the run gives that change time to
    // arrive before the click.
    wizlet.harness.device().network().setNetworkAvailable(false);
    wizlet.harness.run();
    wizlet.next();
    EXPECT_FALSE(wizlet.presented());
    EXPECT_TRUE(wizlet.harness.provider->joinWaitlistFailedAlert());
    // No ticket request and no action code together show that the network is checked before either
    // goes out. Code 4 belongs to a join that is really attempted.
    EXPECT_EQ(wizlet.harness.device().cloudFeatures().ticketRequests(), 0u);
    EXPECT_TRUE(wizlet.harness.codesSent().empty());
}

// The parameter is the ticket status in the spelling of the device configuration, which differs
// from the logged one for notYetQueued.
class WizletJoinTicket : public ::testing::TestWithParam<const char*> {};

TEST_P(WizletJoinTicket, AnEnqueuedOrActiveTicketRecordsTheJoinAfterCode4) {
    Wizlet wizlet(WizletType::joinWaitlist,
                  waitlistDevice({{"tickets", {{"cloud.llm", GetParam()}}}}));
    // Pressed directly and not through next(), because next() would also run the harness and
    // deliver the ticket before the two checks below could see the state without it.
    wizlet.container->firstButton()->performClick();
    // The sheet closes and code 4 goes out before the ticket arrives.
    EXPECT_FALSE(wizlet.presented());
    EXPECT_FALSE(wizlet.signedUp());
    wizlet.harness.run();
    EXPECT_TRUE(wizlet.signedUp());
    EXPECT_FALSE(wizlet.harness.provider->joinWaitlistFailedAlert());
    EXPECT_EQ(wizlet.harness.codesSent(), std::vector<std::int64_t>{4});
    // A configured notYetQueued is expected in the log as enqueued, while active keeps its name.
    // GetParam() is a C string, so it is compared with a std::string; comparing two pointers would
    // not compare the text.
    EXPECT_EQ(wizlet.harness.count(
                  "joinWaitlistButtonTapped(sender:) #settings Result ticket "
                  "<FeatureTicket feature: cloud.llm, status: " +
                  std::string(GetParam() == std::string("active") ? "active" : "enqueued") + ">"),
              1u);
}

INSTANTIATE_TEST_SUITE_P(WizletViewTest, WizletJoinTicket,
                         ::testing::Values("notYetQueued", "active"));

// In both blocks the request is made but brings no usable ticket, so the dialog is raised and the
// sign-up default keeps the false it started with. The first block answers with a status the join
// does not accept, the second with an error.
TEST(WizletViewTest, AnUnexpectedTicketOrAnErrorRaisesTheDialogAndLeavesTheSignUp) {
    {
        Wizlet wizlet(WizletType::joinWaitlist, waitlistDevice());
        // Status 7 is neither of the two outcomes the join accepts, so it takes the unexpected
        // branch although the request itself succeeded.
        wizlet.harness.device().cloudFeatures().setTicketStatus("cloud.llm",
                                                                FeatureTicketStatus{7});
        wizlet.next();
        EXPECT_TRUE(wizlet.harness.provider->joinWaitlistFailedAlert());
        EXPECT_FALSE(wizlet.signedUp());
        EXPECT_EQ(wizlet.harness.count("#BVWizlet: unexpected sign up status"), 1u);
    }
    {
        Wizlet wizlet(WizletType::joinWaitlist, waitlistDevice());
        wizlet.harness.device().cloudFeatures().setTicketError(ServiceError{"offline"});
        wizlet.next();
        EXPECT_TRUE(wizlet.harness.provider->joinWaitlistFailedAlert());
        EXPECT_FALSE(wizlet.signedUp());
        EXPECT_EQ(wizlet.harness.count("joinWaitlistButtonTapped(sender:) #settings #BVWizlet: "
                                       "exception sigining up for BV: offline"),
                  1u);
        // Code 4 is sent even though the request fails, because it goes out before the reply is
        // known.
        EXPECT_EQ(wizlet.harness.codesSent(), std::vector<std::int64_t>{4});
    }
}

TEST(WizletViewTest, DecliningTheWaitlistSendsCode5AndTheFlowsOwnActionsDoNothing) {
    Wizlet wizlet(WizletType::joinWaitlist, waitlistDevice());
    bool ran = false;
    // Both actions raise the same variable, so one false at the end shows that neither was run, by
    // the alternate click or by the decline.
    wizlet.coordinator->setAssistantNextButtonAction([&] { ran = true; });
    wizlet.coordinator->setAssistantAlternateButtonAction([&] { ran = true; });
    // Read before the controller finishes, so the comparison below shows that finish(false) left
    // the opt-in alone. In the onboarding flow the same call would set it to false.
    const auto toggle = wizlet.harness.provider->bvOptedInToggleValue();
    wizlet.alternate();
    wizlet.controller()->finish(false);
    wizlet.harness.run();
    // Neither the link button nor the finish may close the waitlist sheet; it stays up until the
    // second button declines.
    EXPECT_TRUE(wizlet.presented());
    EXPECT_EQ(wizlet.harness.provider->bvOptedInToggleValue(), toggle);
    wizlet.previous();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(wizlet.presented());
    EXPECT_EQ(wizlet.harness.codesSent(), std::vector<std::int64_t>{5});
    EXPECT_EQ(wizlet.harness.count("#BVWizlet: declined BV waitlist"), 1u);
}

// Steps the intelligence onboarding to its end: welcome, language, then the voice page when the
// enablement policy asks for one.
void finishOnboarding(Wizlet& wizlet) {
    wizlet.next();  // welcome -> language
    wizlet.next();  // language -> voice, or the finish
    // The page is read after two steps because the voice page appears only for some languages.
    // With fr-FR as the sole voice selection language, choosing fr-FR takes three clicks and
    // choosing en-US takes two.
    if (wizlet.controller()->page() == SimOnboardingController::Page::voice) {
        wizlet.next();
    }
}

// success picks the way out of the flow: true steps to the end, false leaves from the language
// page. language and voice are the choices handed to the simulated flow, and an empty optional
// stands for no choice.
struct FinishCase {
    const char* name;
    bool success;
    std::optional<std::string> language;
    std::optional<AssistantVoice> voice;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to be in the namespace of
// FinishCase. Failure messages then show the case name instead of the bytes of the struct.
void PrintTo(const FinishCase& finish, std::ostream* out) {
    *out << finish.name;
}

class WizletOnboardingFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(WizletOnboardingFinish, PassesTheOutcomeOnWritesTheChoicesAndClosesTheSheet) {
    const auto& param = GetParam();
    // Only fr-FR asks for a voice page here. The en-US case therefore carries a voice choice but
    // has no page on which to make it.
    Wizlet wizlet(WizletType::bvOnboarding,
                  {{"assistantOnboarding",
                    {{"languageCodes", {"en-US", "fr-FR"}}, {"enableAssistant", false}}},
                   {"enablementFlow", {{"voiceSelectionLanguages", {"fr-FR"}}}}});
    auto& flows = wizlet.harness.device().onboardingFlows();
    // The choices have to be in place before the first click, since the language and voice pages
    // use them as the flow moves on.
    flows.languageChoice = param.language;
    flows.voiceChoice = param.voice;
    auto& assistant = wizlet.harness.device().assistantPreferences();
    // Taken before the flow runs, for the case without a chosen language: its language and voice
    // must still equal these afterwards.
    const auto languageBefore = assistant.languageCode();
    const auto voiceBefore = assistant.outputVoice();

    if (param.success) {
        finishOnboarding(wizlet);
    } else {
        // One step leads to the language page, and the link button leaves from there. The language
        // has not been confirmed yet, so the fr-FR this case carries must not be written.
        wizlet.next();
        wizlet.alternate();  // "Set Up Later"
    }
    // The opt-in toggle takes the outcome of the flow, true or false. The assistant's own switch
    // follows enableAssistant from the device configuration instead, so it is false even when the
    // flow succeeds.
    EXPECT_EQ(wizlet.harness.provider->bvOptedInToggleValue(), std::optional<bool>(param.success));
    EXPECT_EQ(wizlet.harness.device().firstRunPreferences().assistantEnabled(),
              std::optional<bool>(false));
    // The two successful cases with a language take the first branch and expect it in both stores.
    // NotSuccessful takes the second and expects no first-run language; NoLanguageNoVoice takes
    // the last and expects the old one.
    if (param.language && param.success) {
        EXPECT_EQ(assistant.languageCode(), param.language);
        EXPECT_EQ(wizlet.harness.device().firstRunPreferences().languageCode(), param.language);
    } else if (!param.success) {
        EXPECT_EQ(wizlet.harness.device().firstRunPreferences().languageCode(), std::nullopt);
    } else {
        EXPECT_EQ(assistant.languageCode(), languageBefore);
    }
    // For LanguageAndVoice the flow passes the voice page, so the chosen voice must be stored.
    // NoLanguageNoVoice takes the other branch and must keep the voice from before.
    if (param.success && param.voice && param.language == std::optional<std::string>("fr-FR")) {
        EXPECT_EQ(assistant.outputVoice(), param.voice);
    } else if (!param.language) {
        EXPECT_EQ(assistant.outputVoice(), voiceBefore);
    }
    // The sheet closes on either outcome, and the log tells the two apart by the success value.
    EXPECT_FALSE(wizlet.presented());
    EXPECT_EQ(wizlet.harness.count("controllerDidFinish(_:successfully:) #BVWizlet: Completed BV "
                                   "onboarding successfully: " +
                                   std::string(param.success ? "true" : "false")),
              1u);
    EXPECT_EQ(wizlet.harness.count("dismissed bv onboarding flow"), 1u);
}

// The last argument names each instance after its case. GoogleTest requires such names to be
// unique and made of letters, digits and underscores, so a new case needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    WizletViewTest, WizletOnboardingFinish,
    ::testing::Values(
        FinishCase{"LanguageAndVoice", true, "fr-FR", AssistantVoice{"Amélie", "fr-FR"}},
        FinishCase{"LanguageWithoutVoicePage", true, "en-US", AssistantVoice{"Aaron", "en-US"}},
        FinishCase{"NoLanguageNoVoice", true, std::nullopt, std::nullopt},
        FinishCase{"NotSuccessful", false, "fr-FR", AssistantVoice{"Amélie", "fr-FR"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Complements the NotSuccessful case above, which leaves before the language is confirmed. Here
// the language page is already behind, so the language is written although the opt-in ends as
// false.
TEST(WizletViewTest, FinishingWithoutSuccessStillWritesWhatTheControllerChose) {
    Wizlet wizlet(WizletType::bvOnboarding);
    wizlet.harness.device().onboardingFlows().enableAssistant = true;
    wizlet.next();
    wizlet.next();  // en-US is chosen, the voice page follows
    ASSERT_EQ(wizlet.controller()->page(), SimOnboardingController::Page::voice);
    // Ends the flow from the voice page as unsuccessful by calling the controller, as neither
    // next() nor a successful finish would give this combination.
    wizlet.controller()->finish(false);
    wizlet.harness.run();
    EXPECT_EQ(wizlet.harness.provider->bvOptedInToggleValue(), std::optional<bool>(false));
    EXPECT_EQ(wizlet.harness.device().firstRunPreferences().languageCode(),
              std::optional<std::string>("en-US"));
    EXPECT_FALSE(wizlet.presented());
}

// Both rounds finish the same flow with en-US as the best supported language and differ only in
// the enrolled languages. With en-US enrolled the disclosure is marked as presented; with an empty
// list it stays unmarked.
TEST(WizletViewTest, TheCompactPhraseDisclosureIsMarkedOnlyWithEnrolmentInTheBestLanguage) {
    for (bool enrolled : {true, false}) {
        Wizlet wizlet(
            WizletType::bvOnboarding,
            {{"assistant", {{"bestSupportedLanguage", "en-US"}}},
             {"voiceTrigger",
              {{"enrolledLanguages", enrolled ? Json::array({"en-US"}) : Json::array()}}}});
        // Confirms that the configuration gave the intended enrolment, so a failure further down
        // concerns the marking and not the setup.
        ASSERT_EQ(wizlet.harness.device().voiceTriggerPreferences().isSpeakerEnrolled("en-US"),
                  enrolled);
        finishOnboarding(wizlet);
        EXPECT_EQ(wizlet.harness.device().assistantPreferences().compactPhraseDisclosurePresented(),
                  enrolled);
    }
}

// What the second button does depends on the page and on the action handed over. On the first page
// without an action it cancels, switches the opt-in off, closes the sheet and sends code 8. On a
// later page without one it changes nothing, and a given action takes its place.
TEST(WizletViewTest, CancellingOnTheFirstPageSwitchesTheOptInOffAndLaterPagesDoNothing) {
    Wizlet wizlet(WizletType::bvOnboarding);
    auto& cloud = wizlet.harness.device().cloudFeatures();
    // On a later page the wrapper of an absent action does nothing.
    wizlet.next();
    wizlet.coordinator->setAssistantPreviousButtonAction(nullptr);
    wizlet.previous();
    EXPECT_TRUE(cloud.isOptedIn());
    EXPECT_TRUE(wizlet.presented());
    EXPECT_TRUE(wizlet.harness.codesSent().empty());

    // A given action runs in place of the cancellation, on any page.
    bool ran = false;
    wizlet.coordinator->setAssistantCancelButtonAction([&] { ran = true; });
    wizlet.previous();
    EXPECT_TRUE(ran);

    // A new sheet is needed, because the one above has left its first page and holds an action
    // that would run instead of the cancellation.
    Wizlet first(WizletType::bvOnboarding);
    first.previous();
    EXPECT_FALSE(first.harness.device().cloudFeatures().isOptedIn());
    EXPECT_FALSE(first.presented());
    EXPECT_EQ(first.harness.codesSent(), std::vector<std::int64_t>{8});
    EXPECT_EQ(first.harness.count("#BVWizlet - canceling intelligence acceptance"), 1u);
}

// The cancel setters act on the container's second button: hidden shows up as that button being
// disabled, and the title replaces its own.
TEST(WizletViewTest, TheCancelButtonIsTheSecondButtonAndTheSpinnerFollowsTheController) {
    Wizlet wizlet(WizletType::bvOnboarding);
    wizlet.coordinator->setAssistantCancelButtonHidden(true);
    EXPECT_FALSE(wizlet.container->secondButton()->isEnabled());
    wizlet.coordinator->setAssistantCancelButtonHidden(false);
    EXPECT_TRUE(wizlet.container->secondButton()->isEnabled());
    wizlet.coordinator->setAssistantCancelButtonTitle("Later");
    EXPECT_EQ(wizlet.container->secondButton()->title(), "Later");

    // The spinner and the controls are opposites. Showing the spinner disables the controls so
    // that nothing can be pressed while loading, and hiding it enables them again.
    wizlet.coordinator->setLoadingSpinnerHidden(false);
    EXPECT_FALSE(wizlet.container->controlsEnabled());
    EXPECT_TRUE(wizlet.container->spinnerShown());
    wizlet.coordinator->setLoadingSpinnerHidden(true);
    EXPECT_TRUE(wizlet.container->controlsEnabled());
    EXPECT_FALSE(wizlet.container->spinnerShown());
    EXPECT_TRUE(wizlet.coordinator->controlsEnabled);
}

TEST(WizletViewTest, ANewTemplateReplacesThePageInTheContainer) {
    Wizlet wizlet(WizletType::bvOnboarding);
    // Kept so that the page after the step can be compared with it by identity and not by content.
    auto welcome = wizlet.container->templateView();
    wizlet.next();
    auto language = wizlet.container->templateView();
    EXPECT_NE(language, welcome);
    EXPECT_EQ(language, wizlet.controller()->templateView());
    EXPECT_EQ(language->templateType(), 3);
    // The page and the controller's view are laid out by constraints. If either turned its
    // autoresizing mask into constraints as well, those could conflict with the container's own.
    EXPECT_FALSE(language->translatesAutoresizingMaskIntoConstraints());
    EXPECT_FALSE(wizlet.controller()->view()->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(language->title(), "Choose a language");
}

TEST(WizletViewTest, VoiceQuestionsBeforeTheLanguageCodesAnswerFalseUntilTheCodesArrive) {
    Wizlet wizlet(WizletType::bvOnboarding);
    auto& controller = *wizlet.controller();
    // Asked straight after mounting, before the controller has been given any language codes. Both
    // questions have to answer false instead of failing, and the one with a language code logs
    // why.
    EXPECT_FALSE(wizlet.coordinator->getRequiresVoiceSelectionForLanguageCode(controller, "en-US"));
    EXPECT_FALSE(wizlet.coordinator->getAllowRandomVoiceSelection());
    EXPECT_EQ(wizlet.harness.count("controller(_:getRequiresVoiceSelectionForLanguageCode:) "
                                   "#settings Failed getRequiresVoiceSelectionForLanguageCode due "
                                   "to uninitialized elvoEnablementLanguageCodes"),
              1u);
    // The configuration is made once the codes exist, and then follows them.
    wizlet.coordinator->setElvoEnablementLanguageCodes(controller, {"en-US"});
    EXPECT_TRUE(wizlet.coordinator->getRequiresVoiceSelectionForLanguageCode(controller, "en-US"));
    // With the codes {"en-US"} the answer for en-US is true; after they are replaced by {"fr-FR"}
    // the same question gives false, so an answer must not be cached across a change of codes.
    wizlet.coordinator->setElvoEnablementLanguageCodes(controller, {"fr-FR"});
    EXPECT_FALSE(wizlet.coordinator->getRequiresVoiceSelectionForLanguageCode(controller, "en-US"));
    EXPECT_EQ(wizlet.coordinator->enablementFlowConfigurationProvider()->flow(), 1);
}

TEST(WizletViewTest, NotificationSummariesSaveOneForOnAndTwoForOff) {
    Wizlet wizlet(WizletType::bvOnboarding);
    wizlet.coordinator->userEnabledNotificationSummarization(true);
    wizlet.coordinator->userEnabledNotificationSummarization(false);
    using Saved = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Each call adds a pair and the order is kept, so on followed by off gives a 1 and then a 2 in
    // second place. An implementation that overwrote the last choice would leave one pair.
    EXPECT_EQ(wizlet.harness.device().notificationOnboarding().saved(), (Saved{{0, 1}, {0, 2}}));
    EXPECT_EQ(wizlet.harness.count("userEnabledNotificationSummarization(_:) #BVWizlet: "
                                   "notification summarization enabled: false"),
              1u);

    // The waitlist type has no notification model, so the call may only log that and must save
    // nothing.
    Wizlet waitlist(WizletType::joinWaitlist);
    waitlist.coordinator->userEnabledNotificationSummarization(true);
    EXPECT_EQ(waitlist.harness.count("#BVWizlet: view model nil"), 1u);
    EXPECT_TRUE(waitlist.harness.device().notificationOnboarding().saved().empty());
}

TEST(WizletViewTest, TheInfoSheetIsTheUnifiedAboutSheetOverTheViewsWindow) {
    Wizlet wizlet(WizletType::bvOnboarding);
    wizlet.alternate();  // "About Lumora & Privacy"
    auto sheets = wizlet.harness.device().onboardingKit().sheets();
    // Asserted and not just expected, because the lines below index the first sheet.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].identifiers, Coordinator::infoSheetIdentifiers());
    // The sheet refers to its window weakly. It must be the window that hosts the view, so that
    // the sheet is attached to the pane.
    EXPECT_EQ(sheets[0].window.lock(), wizlet.harness.window);
}

// Calls the delegate methods directly, without stepping through pages, and reads each value back
// from the service that should have received it.
TEST(WizletViewTest, TheDelegatesWritesReachTheSpeakerAndAssistantServices) {
    Wizlet wizlet(WizletType::bvOnboarding);
    auto& controller = *wizlet.controller();
    auto& coordinator = *wizlet.coordinator;
    platform::services::VoiceProfile profile{"p1", "en-US"};
    coordinator.addUtterance(controller, {1, 2, 3}, profile);
    coordinator.markSATEnrollmentSuccess(controller, profile);
    // The discard names the profile by its id and language as two strings. The service must still
    // end up with a profile equal to the whole one, {"p1", "en-US"}.
    coordinator.discardElvoEnrollment(controller, "p1", "en-US");
    // The value is read back below with the same number 4 it is written with.
    coordinator.setVoiceTriggerUserEnabled(controller, true, 4);
    coordinator.setDataSharingOptInStatus(controller, 1);
    auto& speaker = wizlet.harness.device().speakerRecognition();
    EXPECT_EQ(speaker.utterances().size(), 1u);
    EXPECT_EQ(speaker.succeeded(), std::vector{profile});
    EXPECT_EQ(speaker.discarded(), std::vector{profile});
    EXPECT_EQ(wizlet.harness.device().voiceTriggerPreferences().userEnabled(4),
              std::optional<bool>(true));
    auto write = wizlet.harness.device().assistantPreferences().lastDataSharingWrite();
    ASSERT_TRUE(write);
    EXPECT_EQ(write->status, 1);
    EXPECT_FALSE(write->propagateToHomeAccessories);
    EXPECT_EQ(write->source, 1);
    EXPECT_EQ(write->reason, "Initial setup");
    std::optional<std::int64_t> status;
    // The answer comes through a callback and nothing is run in between. status starts empty, so
    // the check also fails if the callback is not called before the method returns.
    coordinator.getDataSharingOptInStatus(controller, [&](std::int64_t value) { status = value; });
    EXPECT_EQ(status, std::optional<std::int64_t>(1));
}

}  // namespace
}  // namespace elvo::testing
