// Block lists from outside: another process may store any property-list value under either key.
// Arbitrary values, then a run of reads and writes through the block-list functions and the
// per-app setting objects, checking after each write that the stored list is an array of texts
// that blocks exactly what was asked and keeps the other texts in their order. Nothing may
// crash, trip a sanitizer or break those rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/services/SuggestionsDomain.h"
#include "suggestions/BlockLists.h"
#include "suggestions/NormalAppSetting.h"
#include "suggestions/SuggestionsClientAppSetting.h"
#include "tests/support/TestPlatform.h"

namespace {

namespace plist = platform::plist;
namespace suggestions = platform::services::suggestions;

// Few identifiers, so that values and writes meet: two built-in apps, a case variant, an empty one.
const char* const kBundleIds[] = {"com.ostrel.Folkar", "com.ostrel.Jotwell", "COM.OSTREL.FOLKAR",
                                  ""};

std::string bundleId(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return kBundleIds[in.ConsumeIntegralInRange<std::size_t>(0, 3)];
    }
    return in.ConsumeRandomLengthString(12);
}

// What an outside writer might store: mostly arrays of identifiers, with other values among
// them or in their place.
plist::Value element(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return plist::Value(in.ConsumeIntegral<std::int64_t>());
        case 1:
            return plist::Value(in.ConsumeBool());
        case 2:
            return plist::Value(plist::Array{plist::Value(bundleId(in))});
        default:
            return plist::Value(bundleId(in));
    }
}

std::optional<plist::Value> storedValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return std::nullopt;
        case 1:
            return element(in);
        case 2:
            return plist::Value(plist::Dictionary{{bundleId(in), element(in)}});
        default: {
            plist::Array array;
            auto count = in.ConsumeIntegralInRange(0, 8);
            for (int i = 0; i < count; ++i) {
                array.push_back(element(in));
            }
            return plist::Value(std::move(array));
        }
    }
}

std::vector<std::string> texts(const std::optional<plist::Value>& value) {
    std::vector<std::string> result;
    if (value && value->array()) {
        for (const auto& item : *value->array()) {
            if (item.string()) {
                result.push_back(*item.string());
            }
        }
    }
    return result;
}

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "block-list rule broken: %s\n", what);
        std::abort();
    }
}

void write(const std::string& key, const std::string& id, bool allowed) {
    auto& domains = *platform::service<platform::foundation::PreferenceDomains>();
    auto before = texts(domains.copyValue(key, suggestions::domain));
    if (key == suggestions::learnBlockListKey) {
        elvo::setCanLearnFromApp(id, allowed);
    } else {
        elvo::setCanShowSuggestionsInApp(id, allowed);
    }
    auto after = domains.copyValue(key, suggestions::domain);
    check(after && after->array(), "a write stores an array");
    check(texts(after).size() == after->array()->size(), "a write stores only texts");
    auto list = texts(after);
    // Blocking appends the app only when the list does not hold it yet; copies an outside
    // writer stored stay until the app is allowed again.
    auto copiesBefore = std::count(before.begin(), before.end(), id);
    auto copies = std::count(list.begin(), list.end(), id);
    check(copies == (allowed ? 0 : std::max<std::ptrdiff_t>(copiesBefore, 1)),
          "the app is blocked exactly when asked, and added at most once");
    std::erase(before, id);
    std::erase(list, id);
    check(before == list, "other identifiers keep their order");
    bool readBack = key == suggestions::learnBlockListKey ? elvo::canLearnFromApp(id)
                                                          : elvo::canShowSuggestionsInApp(id);
    check(readBack == allowed, "a read answers what was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Current for the whole run. The log capture and the notify center's record of posted names
    // grow with every input, so each input starts them afresh.
    static elvo::testing::TestPlatform test;
    test.log().clear();
    test.platform().provide(std::make_shared<platform::foundation::SystemNotifyCenter>());
    FuzzedDataProvider in(data, size);
    auto& domains = *test.device().preferenceDomains();
    for (const auto& key : {suggestions::learnBlockListKey, suggestions::showBlockListKey}) {
        domains.setValue(key, storedValue(in), suggestions::domain);
    }

    elvo::NormalAppSetting learnOnly(bundleId(in), "App", {"icon"});
    elvo::SuggestionsClientAppSetting client(bundleId(in), "App", {"icon"});
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0:
                write(suggestions::learnBlockListKey, bundleId(in), in.ConsumeBool());
                break;
            case 1:
                write(suggestions::showBlockListKey, bundleId(in), in.ConsumeBool());
                break;
            case 2:
                (void)elvo::canLearnFromApp(bundleId(in));
                (void)elvo::canShowSuggestionsInApp(bundleId(in));
                break;
            case 3:
                (void)learnOnly.orderedSettings();
                learnOnly.modifySettings(
                    [allowed = in.ConsumeBool()](elvo::SuggestionsAppSettings& settings) {
                        settings[elvo::SuggestionsAppSettingLabel::learnFromApp] = allowed;
                    });
                break;
            default:
                (void)client.orderedSettings();
                client.modifySettings([&in, &client](elvo::SuggestionsAppSettings& settings) {
                    settings[in.ConsumeBool() ? client.showLabel()
                                              : elvo::SuggestionsAppSettingLabel::learnFromApp] =
                        in.ConsumeBool();
                });
                break;
        }
    }
    return 0;
}
