#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/ui/OutlineFormat.h"

namespace platform::ui {

// How a tag value reads in the outline. A type of the pane's own shows itself through a
// `description()` member; numbers, enumerations, texts and optionals need nothing.
template <class T>
std::string describeTag(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return quotedText(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return formatNumber(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return formatNumber(value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? describeTag(*value) : std::string("nil");
    } else if constexpr (requires {
                             { value.description() } -> std::convertible_to<std::string>;
                         }) {
        return value.description();
    } else {
        static_assert(sizeof(T) == 0, "give the tag type a description() member");
    }
}

// A picker option's or a list row's value, of any type with equality. Tags of different types
// are never equal: a picker over unsigned integers matches only unsigned-integer tags.
class Tag {
  public:
    template <std::equality_comparable T>
    static Tag of(T value) {
        Tag tag;
        tag.impl_ = std::make_shared<const Model<T>>(std::move(value));
        return tag;
    }

    template <class T>
    const T* as() const {
        return impl_->type() == typeid(T) ? &static_cast<const Model<T>&>(*impl_).value : nullptr;
    }

    std::type_index type() const { return impl_->type(); }
    std::string description() const { return impl_->description(); }

    friend bool operator==(const Tag& a, const Tag& b) { return a.impl_->equals(*b.impl_); }

  private:
    struct Concept {
        virtual ~Concept() = default;
        virtual std::type_index type() const = 0;
        virtual bool equals(const Concept& other) const = 0;
        virtual std::string description() const = 0;
    };
    template <class T>
    struct Model final : Concept {
        explicit Model(T v) : value(std::move(v)) {}
        std::type_index type() const override { return typeid(T); }
        bool equals(const Concept& other) const override {
            return other.type() == typeid(T) && static_cast<const Model&>(other).value == value;
        }
        std::string description() const override { return describeTag(value); }
        T value;
    };

    Tag() = default;
    std::shared_ptr<const Concept> impl_;
};

}  // namespace platform::ui
