#pragma once

namespace elvo {

// The flow a WizletView runs; the raw value is the case index.
enum class WizletType {
    joinWaitlist = 0,  // the waitlist splash: join or decline
    bvOnboarding = 1,  // the intelligence onboarding
};

}  // namespace elvo
