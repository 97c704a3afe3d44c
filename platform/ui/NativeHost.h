#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/ui/Environment.h"
#include "platform/window/NativeView.h"
#include "platform/window/NativeViewController.h"

namespace platform::ui {

// The object as a T when it was stored as one, else nothing.
template <class T>
std::shared_ptr<T> typedPointer(const std::shared_ptr<void>& object, std::type_index type) {
    return type == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
}

// What a native host's make and update closures see: the environment at the host and the
// coordinator the toolkit made for this identity (made first, before the native object).
class NativeContext {
  public:
    NativeContext(const Environment& environment, std::shared_ptr<void> coordinator,
                  std::type_index coordinatorType)
        : environment_(environment),
          coordinator_(std::move(coordinator)),
          coordinatorType_(coordinatorType) {}

    const Environment& environment() const { return environment_; }

    template <class Coordinator>
    std::shared_ptr<Coordinator> coordinator() const {
        return coordinatorType_ == typeid(Coordinator)
                   ? std::static_pointer_cast<Coordinator>(coordinator_)
                   : nullptr;
    }

  private:
    const Environment& environment_;
    std::shared_ptr<void> coordinator_;
    std::type_index coordinatorType_;
};

// The recipe of a native host: the toolkit runs makeCoordinator and make once per identity
// (when the host enters the tree) and update on that first render and on every later one. The
// native object is opaque to the toolkit; tests reach it through Element::nativeView<View>().
// A native view, or a view controller's view, is placed in the environment's hosting view once
// made (so it is in the pane's window from then on) and taken out when the host leaves the tree.
template <class View, class Coordinator = void>
struct NativeHostSpec {
    std::string name = {};  // shown in the outline and part of the host's identity
    std::function<std::shared_ptr<View>(const NativeContext&)> make = {};
    std::function<void(View&, const NativeContext&)> update = {};
    std::function<std::shared_ptr<Coordinator>()> makeCoordinator = {};
};

// A native object the runtime holds for one identity.
class NativeSlot {
  public:
    bool made() const { return made_; }

    template <class View>
    std::shared_ptr<View> view() const {
        return typedPointer<View>(view_, viewType_);
    }
    template <class Coordinator>
    std::shared_ptr<Coordinator> coordinator() const {
        return typedPointer<Coordinator>(coordinator_, coordinatorType_);
    }

  private:
    friend class Runtime;
    bool made_ = false;
    std::shared_ptr<window::NativeView> placed_;
    std::weak_ptr<window::NativeView> container_;
    std::shared_ptr<void> view_;
    std::type_index viewType_ = typeid(void);
    std::shared_ptr<void> coordinator_;
    std::type_index coordinatorType_ = typeid(void);
};

// The type-erased recipe the node carries.
struct NativeHostRecipe {
    std::string name;
    std::type_index viewType = typeid(void);
    std::type_index coordinatorType = typeid(void);
    std::function<std::shared_ptr<void>()> makeCoordinator;
    std::function<std::shared_ptr<void>(const NativeContext&)> make;
    std::function<void(const std::shared_ptr<void>&, const NativeContext&)> update;
    // The native view to place in the window, for native views and view controllers.
    std::function<std::shared_ptr<window::NativeView>(const std::shared_ptr<void>&)> nativeView;

    template <class View, class Coordinator>
    static NativeHostRecipe from(NativeHostSpec<View, Coordinator> spec) {
        NativeHostRecipe recipe;
        recipe.name = std::move(spec.name);
        recipe.viewType = typeid(View);
        recipe.coordinatorType = typeid(Coordinator);
        if (spec.makeCoordinator) {
            recipe.makeCoordinator = [make = std::move(spec.makeCoordinator)] {
                return std::static_pointer_cast<void>(make());
            };
        }
        recipe.make = [make = std::move(spec.make)](const NativeContext& context) {
            return std::static_pointer_cast<void>(make(context));
        };
        if (spec.update) {
            recipe.update = [update = std::move(spec.update)](const std::shared_ptr<void>& view,
                                                              const NativeContext& context) {
                update(*static_cast<View*>(view.get()), context);
            };
        }
        if constexpr (std::is_base_of_v<window::NativeView, View>) {
            recipe.nativeView = [](const std::shared_ptr<void>& view) {
                return std::static_pointer_cast<window::NativeView>(
                    std::static_pointer_cast<View>(view));
            };
        } else if constexpr (std::is_base_of_v<window::NativeViewController, View>) {
            recipe.nativeView = [](const std::shared_ptr<void>& controller) {
                return std::static_pointer_cast<View>(controller)->view();
            };
        }
        return recipe;
    }
};

}  // namespace platform::ui
