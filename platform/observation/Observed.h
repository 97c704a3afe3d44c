#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/observation/ObservableObject.h"

namespace platform::observation {

// A value-comparing observed property: a write of a different value tells the owner's observers;
// every write, changed or not, stores the value and then runs the reactions.
template <class T>
class Observed {
  public:
    using Reaction = std::function<void()>;

    Observed(ObservableObject& owner, T initial) : owner_(owner), value_(std::move(initial)) {}
    Observed(const Observed&) = delete;
    Observed& operator=(const Observed&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }

    void set(T value) {
        if (!(value == value_)) {
            owner_.objectWillChange.emit();
        }
        value_ = std::move(value);
        for (const auto& reaction : reactions_) {
            reaction();
        }
    }

    void addReaction(Reaction reaction) { reactions_.push_back(std::move(reaction)); }

  private:
    ObservableObject& owner_;
    T value_;
    std::vector<Reaction> reactions_;
};

}  // namespace platform::observation
