// Deep-link keys from outside (the settings host passes on whatever a link held): arbitrary
// bytes, alone or after one of the keys the dispatcher knows, through the whole dispatcher with
// every action it schedules, and through the query-parameter reader. Nothing may crash or trip a
// sanitizer, every parameter read must stand in the text as one name=value piece, and no log line
// may carry a raw line break.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "extension/ElvoPreferenceExtension.h"
#include "extension/QueryParameters.h"
#include "tests/support/TestPlatform.h"

namespace {

constexpr std::array<std::string_view, 9> knownKeys{
    "VoiceTriggerTraining", "VoiceTriggerTrainingHEJE", "elvoResponses", "elvoAndDictationHistory",
    "elvoVoiceKey",         "elvoSuggestions",          "bvCFU",         "lumoraCFU",
    "ExternalAIModel"};
constexpr std::array<std::string_view, 4> separators{"", "&", "?", "&bundleId="};

// The key: the raw bytes, or a known key, a separator and the rest of the bytes.
std::string keyFrom(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return {};
    }
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::uint8_t choice = data[0];
    if (choice % 4 == 0) {
        return std::string(rest);
    }
    std::string key(knownKeys[(choice / 4) % knownKeys.size()]);
    key += separators[(choice / 64) % separators.size()];
    key += rest;
    return key;
}

bool standsInText(const std::string& text, const std::string& name, const std::string& value) {
    return text.find(name + "=" + value) != std::string::npos;
}

struct Pane {
    elvo::testing::TestPlatform test;
    elvo::ElvoPreferenceExtension extension;

    // Puts back what a link opened, so that one input's state does not pile up in the next.
    void reset() {
        auto& model = *extension.preferencesViewModel;
        model.navigationPath.set({});
        model.navigationPathParams.set({});
        model.showVoiceSheet.set(false);
        model.showElvoResponsesSheet.set(false);
        model.showSuggestionsSheet.set(false);
        model.suggestionsSheetSelectedApp.set(std::nullopt);
        model.showWizletSheet.set(false);
        test.runUntilIdle();
        test.log().clear();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Pane pane;
    const std::string key = keyFrom(data, size);

    for (const auto& [name, value] : elvo::queryParameters(key)) {
        if (!standsInText(key, name, value) || name.find('&') != std::string::npos ||
            value.find('&') != std::string::npos || value.find('=') != std::string::npos) {
            std::abort();
        }
    }

    pane.extension.preferenceClient->revealElement(key);
    pane.test.runUntilIdle();
    pane.test.advance(1.5);  // the follow-up tasks' sleeps
    // The key reaches log lines escaped: it can never start a line of its own.
    for (const auto& line : pane.test.log().messages("com.ostrel.elvo")) {
        if (line.find_first_of("\n\r") != std::string::npos) {
            std::abort();
        }
    }
    pane.reset();
    return 0;
}
