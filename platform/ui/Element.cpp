/*
 * Answers questions about a rendered element. Names come from the stored text or from the first
 * text found in a part of the element, while control state is read through the binding in the
 * node's behaviour, so it is current even when the element is from an earlier render. An element
 * of another kind gives an empty result, not an error.
 */
#include "platform/ui/Element.h"

#include "platform/ui/EnvironmentValues.h"

namespace platform::ui {

bool Element::isEnabled() const {
    return environment_[env::isEnabled];
}

// The first part with the role wins; a missing one gives null, which label() tests before it
// dereferences.
ElementRef Element::slot(Slot slot) const {
    for (const auto& [role, element] : slots_) {
        if (role == slot) {
            return element;
        }
    }
    return nullptr;
}

std::string Element::label() const {
    switch (kind()) {
        case Kind::text:
        case Kind::linkText:
            return text_;
        case Kind::toggle:
        case Kind::picker:
        case Kind::button:
            return slot(Slot::label) ? firstText(*slot(Slot::label)) : std::string();
        case Kind::label:
        case Kind::labeledContent:
        case Kind::alert:
        case Kind::confirmationDialog:
            return slot(Slot::title) ? firstText(*slot(Slot::title)) : std::string();
        case Kind::section:
            return slot(Slot::header) ? firstText(*slot(Slot::header)) : std::string();
        default:
            return {};
    }
}

std::optional<bool> Element::isOn() const {
    if (auto* toggle = std::get_if<ToggleBehaviour>(&data().behaviour)) {
        return toggle->isOn.get();
    }
    return std::nullopt;
}

std::optional<Tag> Element::selection() const {
    if (auto* selection = std::get_if<Selection>(&data().behaviour)) {
        return selection->current();
    }
    return std::nullopt;
}

// Empty both for a stack showing its root page and for an element that is no navigation stack.
std::vector<std::string> Element::path() const {
    if (auto* navigation = std::get_if<NavigationBehaviour>(&data().behaviour)) {
        return navigation->path.get();
    }
    return {};
}

// Searches depth first, parts before children, and passes over empty texts. Attachments are left
// out, so the text of an attached sheet or alert never names the element it hangs on.
std::string firstText(const Element& element) {
    if (element.kind() == Kind::text || element.kind() == Kind::linkText) {
        return element.text();
    }
    for (const auto& [role, slot] : element.slots()) {
        if (auto text = firstText(*slot); !text.empty()) {
            return text;
        }
    }
    for (const auto& child : element.children()) {
        if (auto text = firstText(*child); !text.empty()) {
            return text;
        }
    }
    return {};
}

bool isTransparent(Kind kind) {
    return kind == Kind::view || kind == Kind::state || kind == Kind::environmentReader;
}

}  // namespace platform::ui
