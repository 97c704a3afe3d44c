#pragma once

#include <concepts>
#include <mutex>
#include <utility>

namespace platform::sim {

// One value of the simulated device's state, safe to read and write from any thread: the
// services answer completions and notifications on threads of their own.
template <class T>
class SimValue {
  public:
    explicit SimValue(T value = T{}) : value_(std::move(value)) {}
    SimValue(const SimValue&) = delete;
    SimValue& operator=(const SimValue&) = delete;

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    // Runs `read` on the value under the lock and returns what it returns.
    template <class Read>
    auto read(Read&& read) const {
        std::lock_guard lock(mutex_);
        return std::forward<Read>(read)(static_cast<const T&>(value_));
    }
    // Runs `change` on the value under the lock and returns what it returns.
    template <class Change>
    auto modify(Change&& change) {
        std::lock_guard lock(mutex_);
        return std::forward<Change>(change)(value_);
    }

    // Counters: adds one and returns the new count.
    T increment() requires std::integral<T> {
        std::lock_guard lock(mutex_);
        return ++value_;
    }

  private:
    mutable std::mutex mutex_;
    T value_;
};

}  // namespace platform::sim
