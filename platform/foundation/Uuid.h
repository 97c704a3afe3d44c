#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// A universally unique identifier (RFC 4122). Random identifiers come from the system's
// generator; the text form is the standard upper-case one with hyphens.
class Uuid {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    // The nil identifier (all zero).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    static Uuid random();
    // Reads the 36-character text form in either case; nothing for anything else.
    static std::optional<Uuid> parse(std::string_view text);

    // "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"
    std::string uuidString() const;
    std::string description() const { return uuidString(); }
    const Bytes& bytes() const { return bytes_; }
    bool isNil() const;

    auto operator<=>(const Uuid&) const = default;

  private:
    Bytes bytes_{};
};

}  // namespace platform::foundation

template <>
struct std::hash<platform::foundation::Uuid> {
    std::size_t operator()(const platform::foundation::Uuid& uuid) const noexcept;
};
