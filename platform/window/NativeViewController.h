#pragma once

#include <memory>

#include "platform/window/NativeView.h"

namespace platform::window {

// A native view controller: owns a view, made on first request.
class NativeViewController {
  public:
    virtual ~NativeViewController() = default;
    std::shared_ptr<NativeView> view() {
        if (!view_) {
            view_ = loadView();
        }
        return view_;
    }

  protected:
    virtual std::shared_ptr<NativeView> loadView() { return NativeView::make(); }

  private:
    std::shared_ptr<NativeView> view_;
};

}  // namespace platform::window
