/*
 * Keeps the user defaults read from a profile, with two shortcut sets, standard and qze, chosen by
 * a flag on each call. The current shortcuts and the most recent custom ones share a structure but
 * treat absence differently: a current one falls back to a disabled hot key, a recent one may stay
 * empty. Changes to the status menu and the current shortcuts are announced by distributed
 * notifications, the lock-screen switch by a local one, and recent shortcuts by none.
 */
#include "platform/sim/SimAssistantUserDefaults.h"

#include "platform/services/AssistantNotifications.h"
#include "platform/sim/ServiceJournal.h"

namespace platform::sim {

using services::NotificationName;

namespace {

// Gives nothing both for a missing key and for a value that is not a dictionary, but only the
// second is reported to the profile section as rejected.
std::optional<keyboard::HotKey> readHotKey(const ProfileSection& sets, const char* key) {
    auto value = sets.propertyList(key);
    if (!value) {
        return std::nullopt;
    }
    if (const auto* dictionary = value->dictionary()) {
        return *dictionary;
    }
    sets.reject(key, "a hot-key dictionary");
    return std::nullopt;
}

}  // namespace

keyboard::HotKey SimAssistantUserDefaults::disabledHotKey() {
    return {{keyboard::hotKeyKey::enabled, false}};
}

SimAssistantUserDefaults::SimAssistantUserDefaults(const ProfileSection& profile,
                                                   std::shared_ptr<SimNotifier> notifier)
    : notifier_(std::move(notifier)) {
    auto section = profile.section("userDefaults");
    lockScreenEnabled_.set(section.boolean("lockScreenEnabled", true));
    statusMenuVisible_.set(section.boolean("statusMenuVisible", true));
    microphoneInternal_.set(section.boolean("effectiveMicrophoneInternal", true));
    signedUpForBV_.set(section.boolean("signedUpForBV", false));
    confirmEitherCommand_.set(section.boolean("confirmInvokedViaEitherCommandTwice", true));

    auto current = section.section("keyboardShortcut");
    // The fallback is applied to each set separately, so a profile with only "standard" still
    // yields a disabled qze shortcut.
    shortcuts_.set({readHotKey(current, "standard").value_or(disabledHotKey()),
                    readHotKey(current, "qze").value_or(disabledHotKey())});
    auto recent = section.section("mostRecentCustomShortcut");
    // No fallback here: an empty value means that no custom shortcut is known.
    mostRecentCustom_.set({readHotKey(recent, "standard"), readHotKey(recent, "qze")});
    // The microphone setting is not registered, so it is not among the saved fields.
    lasting_.add("lockScreenEnabled", lockScreenEnabled_)
        .add("statusMenuVisible", statusMenuVisible_)
        .add("signedUpForBV", signedUpForBV_)
        .add("confirmInvokedViaEitherCommandTwice", confirmEitherCommand_)
        .add("keyboardShortcut", shortcuts_)
        .add("mostRecentCustomShortcut", mostRecentCustom_);
}

void SimAssistantUserDefaults::updateStatusMenuVisibility(bool enabled) {
    recordServiceCall("AssistantUserDefaults", "updateStatusMenuVisibility", enabled);
    notifier_->writeDistributed(statusMenuVisible_, enabled,
                                NotificationName::statusMenuVisibilityChanged);
}

void SimAssistantUserDefaults::setLockScreenEnabled(bool enabled) {
    recordServiceCall("AssistantUserDefaults", "setLockScreenEnabled", enabled);
    notifier_->writeLocal(lockScreenEnabled_, enabled, NotificationName::kxPreferencesDidChange);
}

std::optional<keyboard::HotKey> SimAssistantUserDefaults::keyboardShortcut(bool qzeEnabled) const {
    recordServiceCall("AssistantUserDefaults", "keyboardShortcut", qzeEnabled);
    return shortcuts_.read([&](const ShortcutSets& sets) { return sets.of(qzeEnabled); });
}

void SimAssistantUserDefaults::setKeyboardShortcut(const std::optional<keyboard::HotKey>& shortcut,
                                                   bool qzeEnabled) {
    recordServiceCall("AssistantUserDefaults", "setKeyboardShortcut", shortcut, qzeEnabled);
    // Changes the chosen set in place and leaves the other alone. Writing nothing with qzeEnabled
    // true stores {"enabled": false} in qze, while standard keeps its hot key.
    shortcuts_.modify([&](ShortcutSets& sets) {
        return sets.of(qzeEnabled) = shortcut.value_or(disabledHotKey());
    });
    // Posted after the change, so a receiver that reads the shortcut back gets the new one. It is
    // posted even when the same shortcut is written again.
    notifier_->postDistributed(NotificationName::keyboardShortcutChanged);
}

// Empties the set instead of storing a disabled hot key, so keyboardShortcut() then returns no
// value at all, a state that setKeyboardShortcut() cannot produce.
void SimAssistantUserDefaults::removeKeyboardShortcut(bool qzeEnabled) {
    shortcuts_.modify([&](ShortcutSets& sets) { return sets.of(qzeEnabled).reset(); });
    notifier_->postDistributed(NotificationName::keyboardShortcutChanged);
}

std::optional<keyboard::HotKey> SimAssistantUserDefaults::mostRecentCustomShortcut(
    bool qzeEnabled) const {
    recordServiceCall("AssistantUserDefaults", "mostRecentCustomShortcut", qzeEnabled);
    return mostRecentCustom_.read([&](const ShortcutSets& sets) { return sets.of(qzeEnabled); });
}

void SimAssistantUserDefaults::setMostRecentCustomShortcut(
    const std::optional<keyboard::HotKey>& shortcut, bool qzeEnabled) {
    recordServiceCall("AssistantUserDefaults", "setMostRecentCustomShortcut", shortcut, qzeEnabled);
    // Stored exactly as given, so writing nothing clears the set.
    mostRecentCustom_.modify([&](ShortcutSets& sets) { return sets.of(qzeEnabled) = shortcut; });
}

}  // namespace platform::sim
