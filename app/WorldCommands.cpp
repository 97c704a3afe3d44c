// What the world does to the device: time, hardware, the network, other processes, and the
// answers a person gives to the platform's own sheets.

#include <charconv>
#include <cmath>

#include "app/HostSession.h"
#include "platform/foundation/Uuid.h"
#include "platform/services/ModelUseCase.h"
#include "platform/sim/ProfileReader.h"

namespace elvo::host {

namespace {

using DialogKind = platform::sim::SimAssistantSetupDialogs::Kind;

// The suggestion settings' block lists, as another process keeps them.
constexpr const char* suggestionsDomain = "com.ostrel.suggestions";
// Sent along with each write that blocklist() makes, in the same call.
constexpr const char* suggestionsChanged = "com.ostrel.suggestions.settingsChanged";
// The first key is chosen by the word `learn`, the second by `suggest`.
constexpr const char* learnBlockList = "ElvoCanLearnFromAppBlacklist";
constexpr const char* suggestBlockList = "AppCanShowElvoSuggestionsBlacklist";

// The longest wait one command takes: a day.
constexpr double longestWait = 24 * 60 * 60;

// Three outcomes: true, false, or nothing for an unknown word. Callers test the optional for a bad
// word and dereference it for the answer: choice("no", "yes", "no") holds false, so `!answer` is
// false and `*answer` is false.
std::optional<bool> choice(const std::string& word, const char* yes, const char* no) {
    if (word == yes) {
        return true;
    }
    if (word == no) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::string HostSession::confirm(const Arguments& arguments, std::ostream&) {
    std::optional<DialogKind> kind;
    if (arguments[0] == "enable") {
        kind = DialogKind::enable;
    } else if (arguments[0] == "disable") {
        kind = DialogKind::disable;
    } else if (arguments[0] == "improve") {
        kind = DialogKind::improve;
    }
    auto answer = choice(arguments[1], "yes", "no");
    // Both words are checked before the device is asked, so a typo leaves a waiting confirmation
    // unanswered.
    if (!kind || !answer) {
        return "expected confirm enable|disable|improve yes|no";
    }
    // answer() returns false when no confirmation of this kind is waiting, which is an error here
    // and not a silent success.
    if (!device_->setupDialogs().answer(*kind, *answer)) {
        return "no " + arguments[0] + " confirmation waits";
    }
    return {};
}

std::string HostSession::training(const Arguments& arguments, std::ostream&) {
    auto succeeded = choice(arguments[0], "done", "failed");
    if (!succeeded) {
        return "expected training done|failed";
    }
    for (const auto& controller : device_->voiceTriggerTraining().controllers()) {
        // Only the first running controller is finished. If two are running, the command has to be
        // given twice.
        if (controller->isRunning()) {
            controller->finishRun(*succeeded);
            return {};
        }
    }
    return "no voice training runs";
}

std::string HostSession::history(const Arguments& arguments, std::ostream&) {
    std::int64_t response = 0;
    const auto& text = arguments[0];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), response);
    // The number must take up the whole word: "1000x" parses as 1000 but stops before the end, so
    // it is refused. An empty word or one too large for 64 bits sets the error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        return "\"" + text + "\" is not a response; expected a button's response code (1000)";
    }
    bool succeeds = true;
    if (arguments.size() > 1) {
        if (arguments[1] != "failing") {
            return "expected history RESPONSE [failing]";
        }
        succeeds = false;
    }
    // The second word only changes whether the deletion succeeds; the response code is delivered
    // the same way in both cases.
    if (!device_->deleteHistory().respond(response, succeeds)) {
        return "no delete-history alert waits";
    }
    return {};
}

std::string HostSession::wait(const Arguments& arguments, std::ostream&) {
    const auto& text = arguments[0];
    // Starts below the valid range, so it can't pass for a time unless the parse replaces it.
    double seconds = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Fractions and exponents are accepted, so "1.5" and "1e3" are valid times, while "5s" is
    // refused for its leftover letter. The finite check is needed because "nan" parses as a number
    // and both range comparisons are false for it. The two ends, 0 and 86400, are allowed.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0 || seconds > longestWait) {
        return "\"" + text + "\" is not a time; expected a number of seconds from 0 to 86400";
    }
    // Moves the session's own dispatch clock forward by this amount instead of sleeping.
    dispatch_->advance(seconds);
    return {};
}

std::string HostSession::lid(const Arguments& arguments, std::ostream&) {
    // True stands for closed, to match setLidClosed, although the usage text names `open` first.
    auto closed = choice(arguments[0], "closed", "open");
    if (!closed) {
        return "expected lid open|closed";
    }
    device_->clamshell().setLidClosed(*closed);
    return {};
}

std::string HostSession::headphones(const Arguments& arguments, std::ostream&) {
    // `disconnect` takes no name, so with a further word it falls through to the usage error
    // below.
    if (arguments[0] == "disconnect" && arguments.size() == 1) {
        device_->voiceTriggerDevices().disconnect();
        return {};
    }
    if (arguments[0] != "connect" || arguments.size() < 2 ||
        (arguments.size() == 3 && arguments[2] != "compact")) {
        return "expected headphones connect NAME [compact] | headphones disconnect";
    }
    platform::sim::SimVoiceTriggerDevices::Headphones headphones;
    // The identifier is derived from the name, so connecting the same name again gives the same
    // one: "Pods" becomes "headphones:Pods".
    headphones.device.identifier = "headphones:" + arguments[1];
    headphones.device.name = arguments[1];
    // The check above lets a third word through only if it is `compact`, so the count alone tells.
    headphones.supportsCompactPhrase = arguments.size() == 3;
    device_->voiceTriggerDevices().connect(headphones);
    return {};
}

std::string HostSession::display(const Arguments& arguments, std::ostream&) {
    bool connecting = arguments[0] == "connect";
    // Disconnecting needs exactly the UUID, so `compact` is refused there. When connecting it may
    // follow as the third word.
    if ((!connecting && arguments[0] != "disconnect") || (!connecting && arguments.size() != 2) ||
        (arguments.size() == 3 && arguments[2] != "compact")) {
        return "expected display connect UUID [compact] | display disconnect UUID";
    }
    auto identifier = platform::foundation::Uuid::parse(arguments[1]);
    if (!identifier) {
        return "\"" + arguments[1] + "\" is not a display identifier; expected a UUID";
    }
    if (connecting) {
        // As with headphones, a third word can only be `compact` by now, so the count sets the
        // flag.
        device_->remoteDisplays().connect({*identifier, arguments.size() == 3});
    } else {
        device_->remoteDisplays().disconnect(*identifier);
    }
    return {};
}

std::string HostSession::network(const Arguments& arguments, std::ostream&) {
    auto up = choice(arguments[0], "up", "down");
    if (!up) {
        return "expected network up|down";
    }
    device_->network().setNetworkAvailable(*up);
    return {};
}

std::string HostSession::write(const Arguments& arguments, std::ostream&) {
    std::string error;
    auto json = platform::sim::parseJson(arguments[2], error);
    // An empty result means the text did not parse. A JSON null does parse and gives a value that
    // is_null() recognizes, so the two cases stay apart.
    if (!json) {
        return "the value is " + error + "; expected a JSON value (null removes the preference)";
    }
    // Stays empty for a JSON null, and writing an empty value removes the preference. A null
    // nested inside an array or object can't be converted and is an error instead.
    std::optional<platform::plist::Value> value;
    if (!json->is_null()) {
        value = platform::sim::propertyListFromJson(*json);
        if (!value) {
            return "the value holds null or nests too deeply; expected a JSON value that a "
                   "preference can hold";
        }
    }
    auto saved = device_->writePreferenceFromOutside(arguments[0], arguments[1], std::move(value));
    // An empty text from the device means the write was saved; any other text is the reason the
    // state file was not written.
    return saved.empty() ? std::string() : "the state file was not written: " + saved;
}

std::string HostSession::notify(const Arguments& arguments, std::ostream&) {
    // Posts the bare name with no further data. Nothing is written to the preferences, so a change
    // that observers should read has to be made with `write` first.
    platform::sim::SimDevice::postLater(device_->distributedCenter(),
                                        {arguments[0], {}, std::nullopt});
    return {};
}

std::string HostSession::availability(const Arguments& arguments, std::ostream&) {
    // Points at one of the two use cases, or is null for an unknown word, which is refused before
    // the JSON is parsed.
    const platform::services::ModelUseCase* useCase =
        arguments[0] == "settings" ? &platform::services::ModelUseCase::settingsLumora
        : arguments[0] == "image-creation"
            ? &platform::services::ModelUseCase::settingsLumoraDiffusion
            : nullptr;
    if (!useCase) {
        return "expected availability settings|image-creation JSON";
    }
    std::string error;
    auto json = platform::sim::parseJson(arguments[1], error);
    if (!json) {
        return "the availability is " + error + "; expected a JSON object as in a profile";
    }
    // Shared with the section below, so that problems found while reading the status are collected
    // here and can be reported in full.
    auto errors = std::make_shared<platform::sim::ProfileErrors>("availability", "command");
    auto status = platform::sim::SimModelAvailability::statusFromProfile(
        platform::sim::ProfileSection(&*json, "", errors));
    // Both are checked because a status may come back along with recorded errors, and it must not
    // be applied then. Recorded errors give the more exact message, so they are preferred to the
    // general one.
    if (!status || errors->failed()) {
        return errors->failed() ? errors->message()
                                : "expected {\"status\": \"available\"|\"restricted\"|"
                                  "\"unavailable\", \"reasons\": [...]}";
    }
    device_->modelAvailability().setAvailability(useCase->id, *status);
    return {};
}

std::string HostSession::blocklist(const Arguments& arguments, std::ostream&) {
    const char* key = arguments[0] == "learn"     ? learnBlockList
                      : arguments[0] == "suggest" ? suggestBlockList
                                                  : nullptr;
    if (!key) {
        return "expected blocklist learn|suggest [BUNDLE-ID...]";
    }
    // The words after the first become the whole new list, replacing the old one instead of adding
    // to it. `blocklist learn` alone writes an empty array, which differs from removing the
    // preference.
    platform::plist::Array bundles(arguments.begin() + 1, arguments.end());
    auto saved = device_->writePreferenceFromOutside(suggestionsDomain, key,
                                                     platform::plist::Value(std::move(bundles)),
                                                     {{suggestionsChanged, {}, std::nullopt}});
    return saved.empty() ? std::string() : "the state file was not written: " + saved;
}

std::string HostSession::profileChange(const Arguments& arguments, std::ostream&) {
    if (arguments.empty()) {
        // Without an argument the change is posted with no user information at all, which is
        // distinct from `{}`, an empty dictionary.
        device_->postProfileChange(std::nullopt);
        return {};
    }
    std::string error;
    auto json = platform::sim::parseJson(arguments[0], error);
    if (!json) {
        return "the user information is " + error + "; expected a JSON object";
    }
    // Only an object is converted. An array or a number gives an empty value and so ends in the
    // same error as an object that holds null.
    auto value = json->is_object() ? platform::sim::propertyListFromJson(*json) : std::nullopt;
    if (!value || !value->dictionary()) {
        return "expected a JSON object without null for the user information";
    }
    device_->postProfileChange(*value->dictionary());
    return {};
}

}  // namespace elvo::host
