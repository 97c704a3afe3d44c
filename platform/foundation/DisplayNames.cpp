#include "platform/foundation/DisplayNames.h"

#include <deque>
#include <functional>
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
// name depends on nothing but its display locale, capitalisation and code. A known name is found
// without allocating: formatters are few and searched in place, names are looked up by the code
// as given. Calls are serialised since ICU does not promise that a formatter is safe to share
// between threads.
class DisplayNamesCache {
  public:
    enum class Kind { language, region };

    // `ask` fills the name of `code` from a formatter.
    template <class Ask>
    std::optional<std::string> name(const Locale& displayLocale,
                                    DisplayCapitalization capitalization, Kind kind,
                                    std::string_view code, Ask ask) {
        std::lock_guard lock(mutex_);
        Formatter& formatter = formatterFor(displayLocale, capitalization);
        auto& names = kind == Kind::language ? formatter.languages : formatter.regions;
        if (auto known = names.find(code); known != names.end()) {
            return known->second;
        }
        std::optional<std::string> result;
        if (names.size() >= maxNames) {
            names.clear();
        }
        if (formatter.icu) {
            icu::UnicodeString name;
            ask(*formatter.icu, name);
            if (!name.isBogus() && !name.isEmpty()) {
                result = icu_support::utf8(name);
            }
        }
        names.emplace(std::string(code), result);
        return result;
    }

  private:
    static constexpr std::size_t maxFormatters = 32;
    static constexpr std::size_t maxNames = 4096;

    using Names = std::map<std::string, std::optional<std::string>, std::less<>>;
    struct Formatter {
        std::string localeIdentifier;
        DisplayCapitalization capitalization;
        std::unique_ptr<icu::LocaleDisplayNames> icu;
        Names languages;
        Names regions;
    };

    Formatter& formatterFor(const Locale& displayLocale, DisplayCapitalization capitalization) {
        for (auto& formatter : formatters_) {
            if (formatter.capitalization == capitalization &&
                formatter.localeIdentifier == displayLocale.identifier) {
                return formatter;
            }
        }
        if (formatters_.size() >= maxFormatters) {
            formatters_.clear();
        }
        formatters_.push_back({displayLocale.identifier,
                               capitalization,
                               make(displayLocale, capitalization),
                               {},
                               {}});
        return formatters_.back();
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
    // A deque keeps the formatters in place as more are made.
    std::deque<Formatter> formatters_;
};

DisplayNamesCache& cache() {
    static DisplayNamesCache instance;
    return instance;
}

}  // namespace

std::optional<std::string> languageDisplayName(std::string_view languageCode,
                                               const Locale& displayLocale,
                                               DisplayCapitalization capitalization) {
    // Kept under the code as given: a known name is found without parsing the code again.
    return cache().name(displayLocale, capitalization, DisplayNamesCache::Kind::language,
                        languageCode,
                        [&](const icu::LocaleDisplayNames& names, icu::UnicodeString& name) {
                            if (auto language = Locale::fromIdentifier(languageCode)) {
                                names.localeDisplayName(icu_support::icuLocale(*language), name);
                            }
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
    return cache().name(displayLocale, DisplayCapitalization::asIs, DisplayNamesCache::Kind::region,
                        *probe->regionCode,
                        [&](const icu::LocaleDisplayNames& names, icu::UnicodeString& name) {
                            names.regionDisplayName(probe->regionCode->c_str(), name);
                        });
}

std::optional<std::string> regionDisplayName(std::string_view regionCode) {
    return regionDisplayName(regionCode, Locale::current());
}

}  // namespace platform::foundation
