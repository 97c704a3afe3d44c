#include <algorithm>

#include "core/PreferencesViewModel.h"
#include "platform/Platform.h"
#include "platform/services/SpeechSynthesisPreferences.h"

namespace elvo {

// A pick is not written at once: first the flags say what the change would switch off, and an
// alert asks when it would switch off anything.
void PreferencesViewModel::evaluateLanguageChange() {
    auto pair = selectedLanguageCode.get();
    if (!pair) {
        return;
    }
    const std::string picked = pair->userPresentedValue();
    auto store = preferencesStore;
    // The store's own language: what every sync assigns.
    if (store->selectedLanguageCode == picked) {
        return;
    }
    const auto deviceAvailable = store->deviceVoiceTriggerAvailable;
    const auto userEnabled = store->userVoiceTriggerEnabled;
    if (!deviceAvailable || !userEnabled) {
        return;
    }
    const bool enrolledForPicked = store->isSATEnrolled(picked);
    const bool headphones = pairedVoiceTriggerCapableHeadphone.get() == true &&
                            store->hasConnectedVoiceTriggerHeadphones();
    const bool remoteDisplay =
        remoteDisplayEverConnected.get() || !connectedRemoteDisplayIdentifiers->empty();
    const bool remoteEnabled = store->isVoiceTriggerEnabledOnRemoteDisplay();
    const bool ownMicrophone = store->voiceTriggerAvailableOrInternalMicrophone();
    const bool enrolledForLeft = store->isSATEnrolled(pair->committedValue());

    confirmLanguageChangeWillDisableHeyElvo.set((*deviceAvailable || remoteDisplay || headphones) &&
                                                *userEnabled && !enrolledForPicked);
    // The enrolment that a remote display would lose is that of the language being left.
    confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay.set(remoteDisplay && !ownMicrophone &&
                                                               remoteEnabled && enrolledForLeft);

    // The multi-user check runs off the main thread. It takes the picked code with it rather than
    // reading the pair there, which the main thread may change in place meanwhile.
    auto finish = [weak = weak_from_this()](bool multiUser, bool supported) {
        platform::mainQueue().async([weak, multiUser, supported] {
            if (auto model = weak.lock()) {
                model->confirmLanguageChangeWillDisableTunebayMultiUser.set(multiUser &&
                                                                            !supported);
                model->presentLanguageAlertIfNeeded();
            }
        });
    };
    store->fetchMultiUserVoiceIdentificationSetting(
        [model = shared_from_this(), store, picked, finish](bool multiUser) {
            if (!multiUser) {
                finish(false, false);
                return;
            }
            store->fetchSupportedMultiUserLanguageCodes(
                [model, picked, finish](std::vector<std::string> codes) {
                    finish(true, std::find(codes.begin(), codes.end(), picked) != codes.end());
                });
        });
}

// Acts on whatever pair the property holds now: a sync since the pick may have replaced it.
void PreferencesViewModel::presentLanguageAlertIfNeeded() {
    if (!selectedLanguageCode.get()) {
        return;
    }
    const auto multiUser = confirmLanguageChangeWillDisableTunebayMultiUser.get();
    const auto heyElvo = confirmLanguageChangeWillDisableHeyElvo.get();
    const auto remoteDisplay = confirmLanguageChangeWillDisableHeyElvoOnRemoteDisplay.get();
    if (multiUser && heyElvo && remoteDisplay && (*multiUser || *heyElvo || *remoteDisplay)) {
        showLanguageAlert.set(true);
    } else {
        applyLanguageChange();
    }
}

// Whichever flag raised the alert, continuing switches voice activation off.
void PreferencesViewModel::confirmLanguageChange() {
    applyLanguageChange();
    showLanguageAlert.set(false);
    applyVoiceTriggerSettings(false);
}

void PreferencesViewModel::cancelLanguageChange() {
    showLanguageAlert.set(false);
    if (auto pair = selectedLanguageCode.get()) {
        pair->revert();
    }
}

void PreferencesViewModel::applyLanguageChange() {
    auto pair = selectedLanguageCode.get();
    if (!pair) {
        return;
    }
    preferencesStore->setLanguageCode(pair->userPresentedValue());
    pair->commit();
    // A language without a chosen voice opens the voice sheet.
    if (platform::services::SpeechSynthesisPreferences::shared()->firstTimeAssistantLanguage(
            pair->committedValue())) {
        showVoiceSheet.set(true);
    }
}

}  // namespace elvo
