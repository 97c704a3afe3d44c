// State files from arbitrary bytes, attached and saved on a real temporary file: a file is either
// refused with an error, and then never written over, or restored, and then what is saved reads
// back the same on a fresh device.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sim/SimDevice.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestPlatform.h"

namespace {

std::shared_ptr<platform::sim::SimDevice> freshDevice() {
    static const std::string profile =
        R"({"preferences": {"com.ostrel.suggestions": {"ElvoCanLearnFromAppBlacklist": ["a"]}},
            "managedPreferences": {"com.ostrel.applicationaccess": {"_isLumoraRestricted": true}},
            "assistant": {"language": "en-US"}})";
    auto result = platform::sim::SimDevice::fromJson(profile, "fuzz.json");
    if (!result.device) {
        std::abort();
    }
    return result.device;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static elvo::testing::TestPlatform test;  // where refused saves are logged
    static const elvo::testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "state.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    auto device = freshDevice();
    const std::string before = device->stateFile()->serialize();
    std::string error = device->attachStateFile(file);
    if (!error.empty()) {
        // A refused file changes nothing and is never written over.
        if (error.rfind("state file '" + file.string() + "': ", 0) != 0 ||
            device->stateFile()->serialize() != before || device->saveState().empty() ||
            contents(file) != text) {
            std::abort();
        }
        test.log().clear();
        return 0;
    }
    auto& defaults = device->assistantUserDefaults();
    defaults.setUserSignedUpForBV(!defaults.userSignedUpForBV());
    if (!device->saveState().empty()) {
        std::abort();
    }
    const std::string saved = contents(file);
    auto again = freshDevice();
    if (!again->attachStateFile(file).empty() || again->stateFile()->serialize() != saved) {
        std::abort();
    }
    return 0;
}
