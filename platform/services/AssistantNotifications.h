/*
 * Holds the exact strings by which observers and posters of the assistant services' notifications
 * find each other, grouped by the center that carries them. Delivery matches on the text, so an
 * altered value stops notifications arriving without any compile error. Being inline, each
 * constant is one object shared by all source files that include the header.
 */
#pragma once

#include <string>

namespace platform::services {

// The names of the notifications the assistant services post.
struct NotificationName {
    // Local center.
    static inline const std::string kxPreferencesDidChange = "KXPreferencesDidChangeNotification";
    static inline const std::string kxLanguageCodeDidChange = "KXLanguageCodeDidChangeNotification";
    static inline const std::string kxOutputVoiceDidChange = "KXOutputVoiceDidChangeNotification";
    // The prefix differs from the names above, so a value cannot be derived from its constant's
    // name.
    static inline const std::string deviceLidDidOpen = "EVFClamshellStateNotifierDidOpenDeviceLid";
    static inline const std::string deviceLidDidClose =
        "EVFClamshellStateNotifierDidCloseDeviceLid";
    static inline const std::string bluetoothDeviceConnectSuccess =
        "BluetoothDeviceConnectSuccessNotification";
    static inline const std::string bluetoothDeviceDisconnectSuccess =
        "BluetoothDeviceDisconnectSuccessNotification";
    // Distributed center.
    static inline const std::string statusMenuVisibilityChanged =
        "com.ostrel.Elvo.StatusMenuVisibilityChanged";
    static inline const std::string userDidSwitchOnVoiceTrigger =
        "com.ostrel.Elvo.ElvoUserDidSwitchOnVoiceTrigger";
    static inline const std::string keyboardShortcutChanged =
        "com.ostrel.Elvo.KeyboardShortcutChanged";
    // Unlike the other distributed names, this one has no reverse-domain prefix.
    static inline const std::string profilePreferencesChanged =
        "RZProfilePreferencesChangedNotification";
};

// The user-information key of a configuration-profile change and the payload type of the
// application-access settings.
inline const std::string kProfileTypesKey = "ProfileTypes";
inline const std::string kApplicationAccessProfileType = "com.ostrel.applicationaccess";

}  // namespace platform::services
