#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// An absolute web address. Only a secure address with a host is one: "https://host/path".
class URL {
  public:
    // The address, or nothing when the text is not an absolute https address with a host and
    // without spaces or control characters.
    static std::optional<URL> parse(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    friend bool operator==(const URL&, const URL&) = default;

  private:
    explicit URL(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace platform::web
