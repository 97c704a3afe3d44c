#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform::ui {

// How the view changes that follow a write are animated: the toolkit's default animation.
enum class Animation { standard };

// A two-way connection between a control and the value it edits. The control never owns the
// value: it reads through the getter and writes through the setter, so a binding to a
// view-model property runs that property's setter (and its hook) on every write.
template <class T>
class Binding {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    Binding(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}

    // A binding whose writes go nowhere: for previews and fixed controls.
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](T) {});
    }

    T get() const { return get_(); }
    void set(T value) const { set_(std::move(value)); }

    // The same binding, its writes animating the view changes they cause. The toolkit draws
    // nothing, so the animation is recorded for the outline of the control that holds it.
    Binding animation(Animation animation = Animation::standard) const {
        Binding copy = *this;
        copy.animation_ = animation;
        return copy;
    }
    const std::optional<Animation>& writeAnimation() const { return animation_; }

    // A binding to a part of the value. A write changes the part on the current value and
    // writes the whole value back through this binding: for a shared object (a presented and
    // committed pair) that stores the same object again, so the owner's setter runs.
    template <class U, class Read, class Assign>
    Binding<U> projecting(Read read, Assign assign) const {
        auto self = *this;
        return Binding<U>([self, read] { return U(read(self.get())); },
                          [self, assign](U part) {
                              T whole = self.get();
                              assign(whole, std::move(part));
                              self.set(std::move(whole));
                          });
    }

    // The same for a data member of a struct value, such as a field of a view's local state.
    template <class U, class Owner = T>
    Binding<U> member(U Owner::*field) const {
        return projecting<U>([field](const T& whole) { return whole.*field; },
                             [field](T& whole, U part) { whole.*field = std::move(part); });
    }

  private:
    Getter get_;
    Setter set_;
    std::optional<Animation> animation_;
};

// A binding to a property of a shared owner (`Published<T>` or `Observed<T>`: anything with
// get() and set()). The binding keeps the owner alive for as long as a control holds it.
template <class Owner, class Property>
auto bind(std::shared_ptr<Owner> owner, Property Owner::*property) {
    using T = std::decay_t<decltype((owner.get()->*property).get())>;
    return Binding<T>(
        [owner, property] { return T((owner.get()->*property).get()); },
        [owner, property](T value) { (owner.get()->*property).set(std::move(value)); });
}

// A binding to a property held through a weak reference (a back reference such as the view
// model's coordinator): reads give the object while it lives, writes replace the reference.
template <class Owner, class T>
Binding<std::shared_ptr<T>> bind(std::shared_ptr<Owner> owner, std::weak_ptr<T> Owner::*property) {
    return Binding<std::shared_ptr<T>>(
        [owner, property] { return (owner.get()->*property).lock(); },
        [owner, property](std::shared_ptr<T> value) { owner.get()->*property = value; });
}

// A binding to a present optional value, or nothing when the value is absent now. Should the
// value go away later, reads return the last present value rather than failing.
template <class T>
std::optional<Binding<T>> unwrap(const Binding<std::optional<T>>& binding) {
    auto current = binding.get();
    if (!current) {
        return std::nullopt;
    }
    auto last = std::make_shared<T>(*current);
    return Binding<T>(
        [binding, last] {
            if (auto value = binding.get()) {
                *last = *value;
            }
            return *last;
        },
        [binding, last](T value) {
            *last = value;
            binding.set(std::optional<T>(std::move(value)));
        });
}

// The same for a shared object that may be absent (an empty pointer counts as absent).
template <class T>
std::optional<Binding<std::shared_ptr<T>>> unwrap(const Binding<std::shared_ptr<T>>& binding) {
    auto current = binding.get();
    if (!current) {
        return std::nullopt;
    }
    auto last = std::make_shared<std::shared_ptr<T>>(current);
    return Binding<std::shared_ptr<T>>(
        [binding, last] {
            if (auto value = binding.get()) {
                *last = value;
            }
            return *last;
        },
        [binding, last](std::shared_ptr<T> value) {
            *last = value;
            binding.set(std::move(value));
        });
}

}  // namespace platform::ui
