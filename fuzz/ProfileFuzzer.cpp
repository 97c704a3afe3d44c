// Device profiles from arbitrary bytes: a profile either loads or gives an error naming it, and
// every value a loaded device holds can be read and written back out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sim/SimDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto result = platform::sim::SimDevice::fromJson(text, "fuzz.json");
    if ((result.device == nullptr) == result.error.empty()) {
        std::abort();
    }
    if (result.error.rfind("profile 'fuzz.json': ", 0) != 0 &&
        result.error.rfind("string table ", 0) != 0 && !result.error.empty()) {
        std::abort();
    }
    if (!result.device) {
        return 0;
    }
    const auto& device = *result.device;
    if (device.locale()->currentLocale().languageCode.empty()) {
        std::abort();
    }
    for (const auto& [domain, values] : device.preferenceDomains()->userValues()) {
        for (const auto& [key, value] : values) {
            (void)device.preferenceDomains()->isForced(key, domain);
            (void)value.description();
        }
    }
    (void)device.stateFile()->serialize();
    return 0;
}
