#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace platform::services {

// The error a platform service reports through a completion: never thrown.
struct ServiceError {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;

    // Error Domain=com.ostrel.cloud Code=3 "The network is offline."
    std::string description() const {
        return "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" +
               localizedDescription + "\"";
    }
    bool operator==(const ServiceError&) const = default;
};

// A value or the error that took its place.
template <class T>
class ServiceResult {
  public:
    ServiceResult(T value) : storage_(std::move(value)) {}
    ServiceResult(ServiceError error) : storage_(std::move(error)) {}

    bool hasValue() const { return std::holds_alternative<T>(storage_); }
    const T* value() const { return std::get_if<T>(&storage_); }
    T* value() { return std::get_if<T>(&storage_); }
    const ServiceError* error() const { return std::get_if<ServiceError>(&storage_); }

  private:
    std::variant<T, ServiceError> storage_;
};

}  // namespace platform::services
