#include "platform/foundation/DisplayNames.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <unicode/locdspnm.h>

#include "platform/foundation/IcuSupport.h"

namespace platform::foundation {

namespace {

UDisplayContext icuCapitalization(DisplayCapitalization capitalization) {
    switch (capitalization) {
        case DisplayCapitalization::beginningOfSentence:
            return UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE;
        case DisplayCapitalization::middleOfSentence:
            return UDISPCTX_CAPITALIZATION_FOR_MIDDLE_OF_SENTENCE;
        case DisplayCapitalization::listOrMenu:
            return UDISPCTX_CAPITALIZATION_FOR_UI_LIST_OR_MENU;
        case DisplayCapitalization::standalone:
            return UDISPCTX_CAPITALIZATION_FOR_STANDALONE;
        case DisplayCapitalization::asIs:
            break;
    }
    return UDISPCTX_CAPITALIZATION_NONE;
}

// Names by display locale and capitalisation. ICU takes microseconds to make a name formatter
// and again to make a name, and a sort asks for two names per comparison, so both are kept; a
// name depends on nothing but its display locale, capitalisation and code. Calls are serialised
// since ICU does not promise that a formatter is safe to share between threads.
class DisplayNamesCache {
  public:
    // `ask` fills the name of `code` from a formatter; `kind` keeps language and region codes
    // apart.
    template <class Ask>
    std::optional<std::string> name(const Locale& displayLocale,
                                    DisplayCapitalization capitalization, char kind,
                                    const std::string& code, Ask ask) {
        std::lock_guard lock(mutex_);
        Formatter& formatter = formatterFor(displayLocale, capitalization);
        std::string key = kind + code;
        if (auto known = formatter.names.find(key); known != formatter.names.end()) {
            return known->second;
        }
        std::optional<std::string> result;
        if (formatter.names.size() >= maxNames) {
            formatter.names.clear();
        }
        if (formatter.icu) {
            icu::UnicodeString name;
            ask(*formatter.icu, name);
            if (!name.isBogus() && !name.isEmpty()) {
                result = icu_support::utf8(name);
            }
        }
        formatter.names.emplace(std::move(key), result);
        return result;
    }

  private:
    static constexpr std::size_t maxFormatters = 32;
    static constexpr std::size_t maxNames = 4096;

    struct Formatter {
        std::unique_ptr<icu::LocaleDisplayNames> icu;
        std::map<std::string, std::optional<std::string>> names;
    };

    Formatter& formatterFor(const Locale& displayLocale, DisplayCapitalization capitalization) {
        auto key = std::make_pair(displayLocale.identifier, capitalization);
        auto it = formatters_.find(key);
        if (it == formatters_.end()) {
            if (formatters_.size() >= maxFormatters) {
                formatters_.clear();
            }
            it = formatters_.emplace(key, Formatter{make(displayLocale, capitalization), {}}).first;
        }
        return it->second;
    }

    // Names without a fallback: a code the data does not know gives nothing, not the code itself.
    static std::unique_ptr<icu::LocaleDisplayNames> make(const Locale& displayLocale,
                                                         DisplayCapitalization capitalization) {
        UDisplayContext contexts[] = {UDISPCTX_STANDARD_NAMES, icuCapitalization(capitalization),
                                      UDISPCTX_LENGTH_FULL, UDISPCTX_NO_SUBSTITUTE};
        return std::unique_ptr<icu::LocaleDisplayNames>(icu::LocaleDisplayNames::createInstance(
            icu_support::icuLocale(displayLocale), contexts, 4));
    }

    std::mutex mutex_;
    std::map<std::pair<std::string, DisplayCapitalization>, Formatter> formatters_;
};

DisplayNamesCache& cache() {
    static DisplayNamesCache instance;
    return instance;
}

}  // namespace

std::optional<std::string> languageDisplayName(std::string_view languageCode,
                                               const Locale& displayLocale,
                                               DisplayCapitalization capitalization) {
    auto language = Locale::fromIdentifier(languageCode);
    if (!language) {
        return std::nullopt;
    }
    return cache().name(displayLocale, capitalization, 'L', language->identifier,
                        [&](const icu::LocaleDisplayNames& names, icu::UnicodeString& name) {
                            names.localeDisplayName(icu_support::icuLocale(*language), name);
                        });
}

std::optional<std::string> languageDisplayName(std::string_view languageCode) {
    return languageDisplayName(languageCode, Locale::current());
}

std::optional<std::string> regionDisplayName(std::string_view regionCode,
                                             const Locale& displayLocale) {
    if (regionCode.find_first_of("_-") != std::string_view::npos) {
        return std::nullopt;
    }
    // A region code is what follows the language in a locale identifier.
    auto probe = Locale::fromIdentifier("und_" + std::string(regionCode));
    if (!probe || !probe->regionCode) {
        return std::nullopt;
    }
    return cache().name(displayLocale, DisplayCapitalization::asIs, 'R', *probe->regionCode,
                        [&](const icu::LocaleDisplayNames& names, icu::UnicodeString& name) {
                            names.regionDisplayName(probe->regionCode->c_str(), name);
                        });
}

std::optional<std::string> regionDisplayName(std::string_view regionCode) {
    return regionDisplayName(regionCode, Locale::current());
}

}  // namespace platform::foundation
