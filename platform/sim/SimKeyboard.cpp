/*
 * Copies three keyboard flags out of the profile once, at construction; each one missing there
 * becomes false.
 */
#include "platform/sim/SimKeyboard.h"

namespace platform::sim {

SimKeyboard::SimKeyboard(const ProfileSection& keyboard)
    : hasMicrophoneKey_(keyboard.boolean("hasMicrophoneKey", false)),
      hasGlobeKey_(keyboard.boolean("hasGlobeKey", false)),
      supportsQZE_(keyboard.boolean("supportsQZE", false)) {}

}  // namespace platform::sim
