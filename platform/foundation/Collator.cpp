#include "platform/foundation/Collator.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include <unicode/coll.h>

#include "platform/foundation/IcuSupport.h"

namespace platform::foundation {

class Collator::Impl {
  public:
    Impl(const Locale& locale, Options options) {
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(icu_support::icuLocale(locale), status));
        if (U_FAILURE(status)) {
            collator_.reset();
            return;
        }
        if (options.caseInsensitive) {
            collator_->setStrength(icu::Collator::SECONDARY);
        }
        if (options.numeric) {
            collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        }
        if (U_FAILURE(status)) {
            collator_.reset();
        }
    }

    std::weak_ordering compare(std::string_view a, std::string_view b) const {
        if (collator_) {
            UErrorCode status = U_ZERO_ERROR;
            UCollationResult result = collator_->compareUTF8(
                icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
            if (U_SUCCESS(status)) {
                return result == UCOL_LESS      ? std::weak_ordering::less
                       : result == UCOL_GREATER ? std::weak_ordering::greater
                                                : std::weak_ordering::equivalent;
            }
        }
        // Without collation data, UTF-8 byte order is code-point order: still a total order.
        return a <=> b;
    }

    std::string sortKey(std::string_view text) const {
        if (collator_) {
            auto unicode = icu_support::unicode(text);
            std::string key(static_cast<std::size_t>(unicode.length()) * 4 + 16, '\0');
            for (int attempt = 0; attempt < 2; ++attempt) {
                auto size = collator_->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                                  static_cast<int32_t>(key.size()));
                if (size <= 0) {
                    break;
                }
                if (static_cast<std::size_t>(size) <= key.size()) {
                    // The key ends with its terminating zero byte, which orders nothing.
                    key.resize(static_cast<std::size_t>(size) - 1);
                    return key;
                }
                key.resize(static_cast<std::size_t>(size));
            }
        }
        // The same fallback order as compare(): the text's own bytes.
        return std::string(text);
    }

  private:
    std::unique_ptr<icu::Collator> collator_;
};

namespace {

// ICU takes microseconds to open a collator, and a sort, a list or every sync of the pane asks
// for one; an opened collator is only read, so one per locale and options serves every caller.
template <class Impl>
std::shared_ptr<const Impl> sharedCollator(const Locale& locale, CollationOptions options) {
    static constexpr std::size_t maxCollators = 16;
    static std::mutex mutex;
    static std::map<std::tuple<std::string, bool, bool>, std::shared_ptr<const Impl>> opened;
    auto key = std::make_tuple(locale.identifier, options.caseInsensitive, options.numeric);
    std::lock_guard lock(mutex);
    if (auto known = opened.find(key); known != opened.end()) {
        return known->second;
    }
    if (opened.size() >= maxCollators) {
        opened.clear();
    }
    return opened.emplace(std::move(key), std::make_shared<const Impl>(locale, options))
        .first->second;
}

}  // namespace

Collator::Collator(const Locale& locale, Options options)
    : impl_(sharedCollator<Impl>(locale, options)) {}

Collator Collator::forCurrentLocale(Options options) {
    return Collator(Locale::current(), options);
}

std::weak_ordering Collator::compare(std::string_view a, std::string_view b) const {
    return impl_->compare(a, b);
}

std::string Collator::sortKey(std::string_view text) const {
    return impl_->sortKey(text);
}

}  // namespace platform::foundation
