// Hot-key dictionaries from outside (preferences another process wrote): arbitrary property-list
// values through the menu-entry and display-text readers, and arbitrary recordings through the
// custom-shortcut conversion. Nothing may crash or trip a sanitizer.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/Describe.h"
#include "core/ElvoUIHotKeyUtilities.h"
#include "core/PVKeyMenuEntriesDescription.h"
#include "platform/Platform.h"
#include "platform/dispatch/ManualDispatch.h"
#include "platform/sim/SimDevice.h"
#include "tests/support/TestPlatform.h"

namespace {

namespace plist = platform::plist;
using elvo::ElvoUIHotKeyUtilities;

// A simulated device of the default profile with its own keyboard, one for each kind of device
// the readers tell apart.
struct KeyboardPlatform {
    // One manual dispatch object fills all three dispatch roles of the platform. A profile that
    // fails to load aborts at once, since the fault then lies in this setup and not in the fuzz
    // input.
    KeyboardPlatform(bool microphoneKey, bool globeKey, bool qze)
        : dispatch(std::make_shared<platform::dispatch::ManualDispatch>()),
          platform(dispatch, dispatch, dispatch) {
        auto profile = elvo::testing::TestPlatform::defaultProfile();
        profile["keyboard"] = {
            {"hasMicrophoneKey", microphoneKey}, {"hasGlobeKey", globeKey}, {"supportsQZE", qze}};
        auto loaded = platform::sim::SimDevice::fromJson(profile, "fuzz.json");
        if (!loaded.device) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            std::abort();
        }
        device = loaded.device;
        device->install(platform);
    }
    // Has to be declared before platform, whose initialiser reads it: members are built in
    // declaration order.
    std::shared_ptr<platform::dispatch::ManualDispatch> dispatch;
    platform::Platform platform;
    std::shared_ptr<platform::sim::SimDevice> device;
};

// makeKey draws from these about half the time, so that names repeat across dictionaries and
// inputs. Its index range, 0 to 3, must follow the length of this array.
const char* const kKeys[] = {"enabled", "value", "parameters", "type"};

// Declared ahead because makeDictionary and makeValue call each other.
plist::Value makeValue(FuzzedDataProvider& in, int depth);

std::string makeKey(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return kKeys[in.ConsumeIntegralInRange<std::size_t>(0, 3)];
    }
    return in.ConsumeRandomLengthString(8);
}

plist::Dictionary makeDictionary(FuzzedDataProvider& in, int depth) {
    plist::Dictionary dictionary;
    auto count = in.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < count; ++i) {
        std::string key = makeKey(in);
        // A repeated key replaces the earlier value, so the dictionary can end up with fewer
        // entries than count.
        dictionary[key] = makeValue(in, depth - 1);
    }
    return dictionary;
}

plist::Value makeValue(FuzzedDataProvider& in, int depth) {
    // Arrays and dictionaries are offered only while depth is above 0, and each level passes on
    // depth - 1, which ends the recursion. From makeDictionary(in, 4) the values start at depth 3,
    // so containers nest four deep in all, and depth 0 yields plain values only.
    switch (in.ConsumeIntegralInRange<int>(0, depth > 0 ? 7 : 5)) {
        case 0:
            return plist::Value(in.ConsumeBool());
        case 1:
            return plist::Value(in.ConsumeIntegral<std::int64_t>());
        case 2:
            return plist::Value(in.ConsumeIntegral<std::uint64_t>());
        case 3:  // every bit pattern: NaNs, infinities, denormals
            return plist::Value(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
        case 4:
            return plist::Value(in.ConsumeRandomLengthString(8));
        case 5:
            return plist::Value(in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 8)));
        case 6: {
            plist::Array array;
            auto count = in.ConsumeIntegralInRange<int>(0, 5);
            for (int i = 0; i < count; ++i) {
                array.push_back(makeValue(in, depth - 1));
            }
            return plist::Value(std::move(array));
        }
        default:
            return plist::Value(makeDictionary(in, depth));
    }
}

// Tries both qze values whatever the current device supports, and feeds each menu entry to its
// description as well. The results are dropped: only a crash or a sanitizer report counts here.
void readHotKey(const std::optional<elvo::HotKey>& hotKey) {
    for (bool qze : {false, true}) {
        auto entry = ElvoUIHotKeyUtilities::getMenuEntryForSelectedHotKey(hotKey, qze);
        (void)elvo::description(entry);
    }
    (void)ElvoUIHotKeyUtilities::getcustomizedHotKeyString(hotKey);
    // The other readers take the optional itself; this one needs a dictionary, so an absent hot
    // key skips it.
    if (hotKey) {
        (void)elvo::describe(*hotKey);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and reused by later inputs. The arguments are microphone key, globe key and QZE
    // support, in that order; the index range used to pick a device must match the number of
    // entries.
    static KeyboardPlatform devices[] = {
        KeyboardPlatform(true, true, true), KeyboardPlatform(false, false, false),
        KeyboardPlatform(true, false, false), KeyboardPlatform(false, true, true)};
    FuzzedDataProvider in(data, size);
    // Lives until the function returns, so every read below runs under the chosen device.
    platform::PlatformScope scope(devices[in.ConsumeIntegralInRange(0, 3)].platform);

    if (in.ConsumeBool()) {
        readHotKey(std::nullopt);
    }
    readHotKey(makeDictionary(in, 4));

    platform::keyboard::ShortcutKeyEditor editor;
    editor.record(in.ConsumeRandomLengthString(8), in.ConsumeIntegral<std::int64_t>(),
                  in.ConsumeIntegral<std::uint64_t>());
    // The converted recording goes through the same readers as a stored dictionary, so what the
    // conversion produces is also shown to be readable.
    readHotKey(ElvoUIHotKeyUtilities::getcustomizedHotKeyFromConfigEditor(editor));
    return 0;
}
