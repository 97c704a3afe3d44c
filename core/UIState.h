#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/Describe.h"

namespace elvo {

// A setting as a control shows it (userPresentedValue) and as last applied (committedValue), in
// one shared object that every holder sees change at once. Changing a field publishes nothing.
template <class T>
class UIState {
  public:
    explicit UIState(T value) : userPresentedValue_(value), committedValue_(std::move(value)) {}
    UIState(T committedValue, T userPresentedValue)
        : userPresentedValue_(std::move(userPresentedValue)),
          committedValue_(std::move(committedValue)) {}
    virtual ~UIState() = default;

    static std::shared_ptr<UIState> make(T value) {
        return std::make_shared<UIState>(std::move(value));
    }
    static std::shared_ptr<UIState> make(T committedValue, T userPresentedValue) {
        return std::make_shared<UIState>(std::move(committedValue), std::move(userPresentedValue));
    }

    virtual T userPresentedValue() const { return userPresentedValue_; }
    virtual void setUserPresentedValue(T value) { userPresentedValue_ = std::move(value); }
    virtual T committedValue() const { return committedValue_; }
    virtual void setCommittedValue(T value) { committedValue_ = std::move(value); }

    virtual void revert() { setUserPresentedValue(committedValue()); }
    virtual void commit() { setCommittedValue(userPresentedValue()); }

    virtual std::string description() const {
        return "[Commited: " + describe(committedValue()) +
               ", user presented:" + describe(userPresentedValue()) + "]";
    }

  private:
    T userPresentedValue_;
    T committedValue_;
};

// The optional pairs the view model publishes.
template <class T>
using UIStateRef = std::shared_ptr<UIState<T>>;

}  // namespace elvo
