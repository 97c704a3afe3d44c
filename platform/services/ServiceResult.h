#pragma once

#include <utility>
#include <variant>

#include "platform/services/ServiceError.h"

namespace platform::services {

// A value, or the error a service reports in its place.
template <class T>
class ServiceResult {
  public:
    ServiceResult(T value) : storage_(std::move(value)) {}
    ServiceResult(ServiceError error) : storage_(std::move(error)) {}

    const T* value() const { return std::get_if<T>(&storage_); }
    T* value() { return std::get_if<T>(&storage_); }
    const ServiceError* error() const { return std::get_if<ServiceError>(&storage_); }

  private:
    std::variant<T, ServiceError> storage_;
};

}  // namespace platform::services
