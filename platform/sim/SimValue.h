#pragma once

#include <concepts>
#include <functional>
#include <mutex>
#include <utility>

namespace platform::sim {

// One value of the simulated device's state, safe to read and write from any thread: the
// services answer completions and notifications on threads of their own. A lasting value has a
// change hook (the state file's save), run after every set() and modify(), outside the lock.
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
        {
            std::lock_guard lock(mutex_);
            value_ = std::move(value);
        }
        changed();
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
        struct AfterUnlock {
            const SimValue& value;
            ~AfterUnlock() { value.changed(); }
        } after{*this};
        std::lock_guard lock(mutex_);
        return std::forward<Change>(change)(value_);
    }

    // Set once, while the device is built, before any other thread sees the value.
    void onChange(std::function<void()> hook) { onChange_ = std::move(hook); }

    // Counters: adds one and returns the new count.
    T increment() requires std::integral<T> {
        std::lock_guard lock(mutex_);
        return ++value_;
    }

  private:
    void changed() const {
        if (onChange_) {
            onChange_();
        }
    }

    mutable std::mutex mutex_;
    T value_;
    std::function<void()> onChange_;
};

}  // namespace platform::sim
