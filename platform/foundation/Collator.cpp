#include "platform/foundation/Collator.h"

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

  private:
    std::unique_ptr<icu::Collator> collator_;
};

Collator::Collator(const Locale& locale, Options options)
    : impl_(std::make_shared<const Impl>(locale, options)) {}

Collator Collator::forCurrentLocale(Options options) {
    return Collator(Locale::current(), options);
}

std::weak_ordering Collator::compare(std::string_view a, std::string_view b) const {
    return impl_->compare(a, b);
}

}  // namespace platform::foundation
