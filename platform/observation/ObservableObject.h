#pragma once

#include "platform/observation/Signal.h"

namespace platform::observation {

// An object whose published state drives views: objectWillChange fires before every change of a
// published property; the view runtime re-renders once per main-queue turn after it fires.
class ObservableObject {
  public:
    virtual ~ObservableObject() = default;
    Signal<> objectWillChange;
};

}  // namespace platform::observation
