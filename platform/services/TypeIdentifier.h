#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The system's registry of uniform type identifiers.
class TypeIdentifierRegistry {
  public:
    virtual ~TypeIdentifierRegistry() = default;
    virtual bool isDeclared(const std::string& identifier) const = 0;
};

// A type identifier the system knows ("com.ostrel.graphic-icon.no-connection").
class TypeIdentifier {
  public:
    // Nothing when the system does not know the identifier.
    static std::optional<TypeIdentifier> fromString(const std::string& identifier) {
        if (!platform::service<TypeIdentifierRegistry>()->isDeclared(identifier)) {
            return std::nullopt;
        }
        return TypeIdentifier(identifier);
    }
    const std::string& identifier() const { return identifier_; }

  private:
    explicit TypeIdentifier(std::string identifier) : identifier_(std::move(identifier)) {}
    std::string identifier_;
};

}  // namespace platform::services
