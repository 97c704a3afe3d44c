#pragma once

#include <utility>

#include "core/UIState.h"
#include "platform/ui/Binding.h"

namespace elvo {

// A control's binding to the presented value of a pair property: a write changes the presented
// value in place and stores the same pair back through `pair`, so the property's hook runs.
template <class T>
platform::ui::Binding<T> userPresentedValue(const platform::ui::Binding<UIStateRef<T>>& pair) {
    return pair.template projecting<T>(
        [](const UIStateRef<T>& state) { return state->userPresentedValue(); },
        [](UIStateRef<T>& state, T value) { state->setUserPresentedValue(std::move(value)); });
}

// A pair read in a body, or a new pair of `fallback` when it is absent (a switch that has not
// been read yet counts as off).
template <class T>
UIStateRef<T> pairOr(UIStateRef<T> pair, T fallback) {
    return pair ? std::move(pair) : UIState<T>::make(std::move(fallback));
}

}  // namespace elvo
