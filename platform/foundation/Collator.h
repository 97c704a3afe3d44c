#pragma once

#include <compare>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Locale.h"

namespace platform::foundation {

struct CollationOptions {
    // Upper and lower case compare equal; accents still count.
    bool caseInsensitive = false;
    // Runs of digits compare by their value ("2" before "10").
    bool numeric = false;
};

// Locale-aware ordering of texts, as a person of that locale expects it ("ä" beside "a" in
// German, after "z" in Swedish). Cheap to copy, so it can be handed to std::stable_sort; safe to
// use from several threads at once.
class Collator {
  public:
    using Options = CollationOptions;
    // The ordering a file browser uses for names: case-insensitive, numbers by value.
    static constexpr Options standard{.caseInsensitive = true, .numeric = true};

    // Case-sensitive, digits as text, whole strings: the platform's plain locale-aware comparison.
    explicit Collator(const Locale& locale, Options options = {});
    // A collator for the user's current locale at the time of the call.
    static Collator forCurrentLocale(Options options = {});

    std::weak_ordering compare(std::string_view a, std::string_view b) const;
    // Strict weak "a before b", for sorting.
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }
    // A key whose byte order is this collator's order of the texts, so that a long list is
    // collated once per text rather than once per comparison.
    std::string sortKey(std::string_view text) const;

  private:
    class Impl;
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform::foundation
