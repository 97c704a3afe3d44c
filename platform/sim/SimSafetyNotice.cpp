/*
 * Starts from the built-in default address, so a profile text that does not parse is rejected and
 * leaves that default standing.
 */
#include "platform/sim/SimSafetyNotice.h"

namespace platform::sim {

SimSafetyNotice::SimSafetyNotice(const ProfileSection& profile)
    : address_(*web::URL::parse(defaultAddress)) {
    auto text = profile.text("address", defaultAddress);
    if (auto address = web::URL::parse(text)) {
        address_ = *address;
    } else {
        profile.reject("address", "an absolute https address");
    }
}

}  // namespace platform::sim
