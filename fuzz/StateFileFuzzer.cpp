// State files from arbitrary bytes: a state file is either refused with an error or restored,
// and what was restored is written back out so that it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/SimDevice.h"

namespace {

std::shared_ptr<platform::sim::SimDevice> freshDevice() {
    static const std::string profile =
        R"({"preferences": {"com.ostrel.suggestions": {"ElvoCanLearnFromAppBlacklist": ["a"]}},
            "managedPreferences": {"com.ostrel.applicationaccess": {"_isLumoraRestricted": true}}})";
    auto result = platform::sim::SimDevice::fromJson(profile, "fuzz.json");
    if (!result.device) {
        std::abort();
    }
    return result.device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto device = freshDevice();
    auto before = device->preferenceDomains()->userValues();
    std::string error = device->stateFile()->restore(text, "fuzz-state.json");
    if (!error.empty()) {
        if (error.rfind("state file 'fuzz-state.json': ", 0) != 0 ||
            device->preferenceDomains()->userValues() != before) {
            std::abort();  // a refused file changes nothing
        }
        return 0;
    }
    std::string saved = device->stateFile()->serialize();
    auto again = freshDevice();
    if (!again->stateFile()->restore(saved, "saved.json").empty() ||
        again->stateFile()->serialize() != saved) {
        std::abort();
    }
    return 0;
}
