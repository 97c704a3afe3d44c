#pragma once

#include <memory>
#include <optional>

#include "platform/services/AssistantUserDefaults.h"
#include "platform/sim/ProfileReader.h"
#include "platform/sim/ServiceJournal.h"
#include "platform/sim/SimNotifier.h"
#include "platform/sim/SimStateFields.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

// The assistant user defaults, from the profile's "userDefaults":
//   {"lockScreenEnabled": true, "statusMenuVisible": true, "effectiveMicrophoneInternal": true,
//    "signedUpForBV": false, "confirmInvokedViaEitherCommandTwice": true,
//    "keyboardShortcut": {"standard": {hot key}, "qze": {hot key}},
//    "mostRecentCustomShortcut": {"standard": {hot key}, "qze": {hot key}}}
// Each set always holds a shortcut: a set the profile leaves out, or one cleared by a write of
// nothing, holds a disabled hot key ({"enabled": false}).
class SimAssistantUserDefaults : public services::AssistantUserDefaults {
  public:
    SimAssistantUserDefaults(const ProfileSection& profile, std::shared_ptr<SimNotifier> notifier);

    void updateStatusMenuVisibility(bool enabled) override;
    bool isLockScreenEnabled() const override {
        recordServiceCall("AssistantUserDefaults", "isLockScreenEnabled");
        return lockScreenEnabled_.get();
    }
    void setLockScreenEnabled(bool enabled) override;
    bool isEffectiveMicrophoneInternal() const override {
        recordServiceCall("AssistantUserDefaults", "isEffectiveMicrophoneInternal");
        return microphoneInternal_.get();
    }
    bool userSignedUpForBV() const override {
        recordServiceCall("AssistantUserDefaults", "userSignedUpForBV");
        return signedUpForBV_.get();
    }
    void setUserSignedUpForBV(bool signedUp) override {
        recordServiceCall("AssistantUserDefaults", "setUserSignedUpForBV", signedUp);
        signedUpForBV_.set(signedUp);
    }

    std::optional<keyboard::HotKey> keyboardShortcut(bool qzeEnabled) const override;
    void setKeyboardShortcut(const std::optional<keyboard::HotKey>& shortcut,
                             bool qzeEnabled) override;
    std::optional<keyboard::HotKey> mostRecentCustomShortcut(bool qzeEnabled) const override;
    void setMostRecentCustomShortcut(const std::optional<keyboard::HotKey>& shortcut,
                                     bool qzeEnabled) override;
    void setConfirmInvokedViaEitherCommandTwice(bool confirm) override {
        recordServiceCall("AssistantUserDefaults", "setConfirmInvokedViaEitherCommandTwice",
                          confirm);
        confirmEitherCommand_.set(confirm);
    }

    bool isStatusMenuVisible() const { return statusMenuVisible_.get(); }
    bool confirmInvokedViaEitherCommandTwice() const { return confirmEitherCommand_.get(); }

    // Outside changes.
    void setEffectiveMicrophoneInternal(bool internal) { microphoneInternal_.set(internal); }
    // Leaves a set without any stored shortcut, as before the first start of the assistant.
    void removeKeyboardShortcut(bool qzeEnabled);

    // A shortcut that is no shortcut.
    static keyboard::HotKey disabledHotKey();

    // The values this service keeps in the state file.
    SimPersistentFacility& lastingState() { return lasting_; }

  private:
    struct ShortcutSets {
        std::optional<keyboard::HotKey> standard;
        std::optional<keyboard::HotKey> qze;
        std::optional<keyboard::HotKey>& of(bool qzeEnabled) { return qzeEnabled ? qze : standard; }
        const std::optional<keyboard::HotKey>& of(bool qzeEnabled) const {
            return qzeEnabled ? qze : standard;
        }
        friend plist::Value toStateValue(const ShortcutSets& sets) {
            return plist::Dictionary{{"standard", toStateValue(sets.standard)},
                                     {"qze", toStateValue(sets.qze)}};
        }
        friend bool fromStateValue(const plist::Value& stored, ShortcutSets& sets) {
            const auto* standard = stored.find("standard");
            const auto* qze = stored.find("qze");
            return standard && qze && fromStateValue(*standard, sets.standard) &&
                   fromStateValue(*qze, sets.qze);
        }
    };

    std::shared_ptr<SimNotifier> notifier_;
    SimValue<bool> lockScreenEnabled_;
    SimValue<bool> statusMenuVisible_;
    SimValue<bool> microphoneInternal_;
    SimValue<bool> signedUpForBV_;
    SimValue<bool> confirmEitherCommand_;
    SimValue<ShortcutSets> shortcuts_;
    SimValue<ShortcutSets> mostRecentCustom_;
    SimStateFields lasting_{"userDefaults"};
};

}  // namespace platform::sim
