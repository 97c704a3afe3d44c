#pragma once

#include <functional>
#include <utility>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/ValueStream.h"

namespace platform::observation {

// A published property. Every assignment, equal or not, and every in-place modification:
// announces the change to the owner, stores the value, sends it on the change stream, then runs
// the owner's hook. Nothing compares old and new values; the hook decides what a change means.
template <class T>
class Published {
  public:
    using Hook = std::function<void()>;

    Published(ObservableObject& owner, T initial)
        : owner_(owner),
          value_(std::move(initial)),
          stream_([this]() -> const T& { return value_; }) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    void set(T value) {
        owner_.objectWillChange.emit();
        value_ = std::move(value);
        didChange();
    }

    template <class Modify>
    void modify(Modify&& modify) {
        owner_.objectWillChange.emit();
        std::forward<Modify>(modify)(value_);
        didChange();
    }

    // Stores without announcing or running the hook: for an owner's construction, before anyone
    // can observe it.
    void initialize(T value) { value_ = std::move(value); }

    void setHook(Hook hook) { hook_ = std::move(hook); }
    ValueStream<T>& publisher() { return stream_; }

  private:
    void didChange() {
        stream_.send(value_);
        if (hook_) {
            hook_();
        }
    }

    ObservableObject& owner_;
    T value_;
    ValueStream<T> stream_;
    Hook hook_;
};

}  // namespace platform::observation
