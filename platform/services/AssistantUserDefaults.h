#pragma once

#include <memory>
#include <optional>

#include "platform/Platform.h"
#include "platform/keyboard/HotKey.h"

namespace platform::services {

// The assistant's user defaults: keyboard shortcuts (hot-key dictionaries, one set for devices with
// the new assistant experience and one for the others; the presets are keyboard::HotKeyPresets),
// the lock-screen and status-menu settings, the intelligence waitlist sign-up and the microphone in
// use.
class AssistantUserDefaults {
  public:
    virtual ~AssistantUserDefaults() = default;

    virtual void updateStatusMenuVisibility(bool enabled) = 0;
    virtual bool isLockScreenEnabled() const = 0;
    virtual void setLockScreenEnabled(bool enabled) = 0;
    virtual bool isEffectiveMicrophoneInternal() const = 0;
    // Safe to read and write from any thread.
    virtual bool userSignedUpForBV() const = 0;
    virtual void setUserSignedUpForBV(bool signedUp) = 0;

    // A cleared shortcut reads back as a disabled hot key ("enabled" false), never as nothing.
    virtual std::optional<keyboard::HotKey> keyboardShortcut(bool qzeEnabled) const = 0;
    virtual void setKeyboardShortcut(const std::optional<keyboard::HotKey>& shortcut,
                                     bool qzeEnabled) = 0;
    virtual std::optional<keyboard::HotKey> mostRecentCustomShortcut(bool qzeEnabled) const = 0;
    virtual void setMostRecentCustomShortcut(const std::optional<keyboard::HotKey>& shortcut,
                                             bool qzeEnabled) = 0;
    virtual void setConfirmInvokedViaEitherCommandTwice(bool confirm) = 0;

    static std::shared_ptr<AssistantUserDefaults> shared() {
        return platform::service<AssistantUserDefaults>();
    }
};

}  // namespace platform::services
