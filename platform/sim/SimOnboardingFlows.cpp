/*
 * Plays the part of an onboarding wizard, with the user's choices scripted in advance. The flows
 * object reads those choices from the profile and creates controllers; each controller tracks its
 * current page and tells the host which titles, buttons and actions to show. Pressing a host
 * button runs an action that moves to another page or finishes. The usual path goes from welcome
 * to language, then to voice if the delegate requires it, then through a spinner to the finish,
 * which is reported to the delegate.
 */
#include "platform/sim/SimOnboardingFlows.h"

#include "platform/Platform.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

SimOnboardingFlows::SimOnboardingFlows(const ProfileSection& profile)
    : languageCodes(profile.texts("languageCodes", {"en-US"})),
      enableAssistant(profile.boolean("enableAssistant", true)),
      notificationSummaries(profile.boolean("notificationSummaries", true)) {
    // The first listed code stands for the user's pick: with fr-FR and en-US listed, fr-FR is
    // chosen. An empty list assigns nothing here.
    if (!languageCodes.empty()) {
        languageChoice = languageCodes.front();
    }
    // The presence of the section is what counts: without it no voice is assigned here, while a
    // section lacking a name or language still makes a choice with that part unset.
    if (profile.has("voice")) {
        auto voice = profile.section("voice");
        voiceChoice =
            services::AssistantVoice{voice.optionalText("name"), voice.optionalText("language")};
    }
}

// The controller must be created through a shared_ptr, because its button actions and its delayed
// finish take weak references to itself.
std::shared_ptr<services::AssistantOnboardingController> SimOnboardingFlows::makeController(
    std::weak_ptr<services::AssistantOnboardingHost> host, bool bvOnboardingFlow,
    bool /*waitlistFlow*/) {
    recordServiceCall("AssistantOnboardingFlows", "makeController", bvOnboardingFlow);
    auto controller =
        std::make_shared<SimOnboardingController>(*this, std::move(host), bvOnboardingFlow);
    lastController_ = controller;
    ++controllersMade_;
    return controller;
}

// Sets only the starting page and an empty template. The host receives nothing until
// updateTemplate() runs.
SimOnboardingController::SimOnboardingController(
    const SimOnboardingFlows& flows, std::weak_ptr<services::AssistantOnboardingHost> host,
    bool bvOnboardingFlow)
    : flows_(flows),
      host_(std::move(host)),
      view_(window::NativeView::make(window::Rect{{0, 0}, {480, 560}})),
      page_(bvOnboardingFlow ? Page::welcome : Page::splash) {
    templateView_ = services::OnboardingTemplateView::make();
    view_->addSubview(templateView_);
}

// Wraps a page action for the host to keep. It captures the controller weakly, so a stored action
// does not keep the controller alive and does nothing once the controller is gone.
services::OnboardingAction SimOnboardingController::step(
    std::function<void(SimOnboardingController&)> body) {
    return [weak = weak_from_this(), body = std::move(body)] {
        if (auto self = weak.lock()) {
            body(*self);
        }
    };
}

// Describes the current page to the host, and does nothing if the host is gone. Each case sends
// only the controls it lists and leaves the rest to the host.
void SimOnboardingController::updateTemplate() {
    recordServiceCall("AssistantOnboardingController", "updateTemplate");
    auto host = host_.lock();
    if (!host) {
        return;
    }
    switch (page_) {
        // No button action is set for this page, so it offers no step to another one.
        case Page::splash:
            host->setAssistantWindowTitle("Join the Lumora waitlist");
            host->setAssistantWindowDescription("You will be told when Lumora is ready for you.");
            return;
        case Page::welcome:
            host->setAssistantWindowTitle("Meet Lumora");
            host->setAssistantWindowDescription(
                "Lumora helps you write, work and express yourself.");
            host->setAssistantNextButtonTitle("Continue");
            host->setAssistantNextButtonEnabled(true);
            host->setAssistantNextButtonAction(
                step([](SimOnboardingController& self) { self.show(Page::language); }));
            host->setAssistantCancelButtonTitle("Not Now");
            host->setAssistantCancelButtonHidden(false);
            // The first page has no cancel action of its own: the host decides what leaving means.
            host->setAssistantCancelButtonAction(nullptr);
            host->setAssistantAlternateButtonTitle("About Lumora & Privacy");
            host->setAssistantAlternateButtonHidden(false);
            host->setAssistantAlternateButtonAction(step([](SimOnboardingController& self) {
                if (auto delegate = self.delegate()) {
                    delegate->showInfoSheet("LumoraAbout", "AssistantUI");
                }
            }));
            return;
        case Page::language:
            host->setAssistantWindowTitle("Choose a language");
            host->setAssistantNextButtonAction(step(&SimOnboardingController::leaveLanguagePage));
            host->setAssistantPreviousButtonTitle("Back");
            host->setAssistantPreviousButtonAction(
                step([](SimOnboardingController& self) { self.show(Page::welcome); }));
            host->setAssistantAlternateButtonTitle("Set Up Later");
            // Postponing goes through the same spinner as a full setup but reports false, and it
            // records neither a language nor a voice.
            host->setAssistantAlternateButtonAction(
                step([](SimOnboardingController& self) { self.finishAfterSpinner(false); }));
            return;
        case Page::voice:
            host->setAssistantWindowTitle("Choose a voice");
            host->setAssistantNextButtonAction(step([](SimOnboardingController& self) {
                // The voice is recorded only when Next is pressed, so going back from this page
                // records none.
                self.chosenVoice_ = self.flows_.voiceChoice;
                self.finishAfterSpinner(true);
            }));
            host->setAssistantPreviousButtonAction(
                step([](SimOnboardingController& self) { self.show(Page::language); }));
            host->setAssistantAlternateButtonHidden(true);
            return;
        case Page::finishing:
        case Page::finished:
            host->setAssistantNextButtonEnabled(false);
            return;
    }
}

void SimOnboardingController::show(Page page) {
    // Must be worked out before page_ is overwritten. Only the step from welcome to language sends
    // the choices below: going back to welcome and continuing sends them again, while returning
    // from the voice page does not.
    const bool fromWelcome = page_ == Page::welcome && page == Page::language;
    page_ = page;
    if (fromWelcome) {
        if (auto delegate = this->delegate()) {
            delegate->setElvoEnablementLanguageCodes(*this, flows_.languageCodes);
            // The summaries choice is passed on only when a notification model is present.
            if (notificationModel_) {
                delegate->userEnabledNotificationSummarization(flows_.notificationSummaries);
            }
        }
    }
    // Each page gets a new template view. It is in place before the delegate hears of it, and the
    // host's titles and buttons are updated last.
    templateView_ = services::OnboardingTemplateView::make();
    view_->addSubview(templateView_);
    if (auto delegate = this->delegate()) {
        delegate->secondPartyHasNewTemplate();
    }
    updateTemplate();
}

// Records the language, then decides whether a voice page is needed. Without a delegate or a
// chosen language the question is not asked and the flow goes straight to finishing.
void SimOnboardingController::leaveLanguagePage() {
    chosenLanguage_ = flows_.languageChoice;
    auto delegate = this->delegate();
    const bool needsVoice =
        delegate && chosenLanguage_ &&
        delegate->getRequiresVoiceSelectionForLanguageCode(*this, *chosenLanguage_);
    if (needsVoice) {
        show(Page::voice);
        return;
    }
    // With no voice page to show, the scripted voice stands in for a random pick, but only if the
    // delegate allows one.
    if (delegate && delegate->getAllowRandomVoiceSelection()) {
        chosenVoice_ = flows_.voiceChoice;
    }
    finishAfterSpinner(true);
}

// Shows the spinner now and finishes on a later main-queue turn, so the caller returns before the
// delegate learns of the finish. The assistant setting is copied on both outcomes.
void SimOnboardingController::finishAfterSpinner(bool successfully) {
    page_ = Page::finishing;
    enableAssistant_ = flows_.enableAssistant;
    if (auto delegate = this->delegate()) {
        delegate->setLoadingSpinnerHidden(false);
    }
    // The weak reference means that a controller released while the spinner shows reports no
    // finish.
    platform::mainQueue().async([weak = weak_from_this(), successfully] {
        if (auto self = weak.lock()) {
            if (auto delegate = self->delegate()) {
                delegate->setLoadingSpinnerHidden(true);
            }
            self->finish(successfully);
        }
    });
}

void SimOnboardingController::finish(bool successfully) {
    // Set before the delegate is called, so the page is already final if the delegate calls back
    // into the controller.
    page_ = Page::finished;
    if (auto delegate = this->delegate()) {
        delegate->controllerDidFinish(*this, successfully);
    }
}

}  // namespace platform::sim
