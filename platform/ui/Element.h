#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Environment.h"
#include "platform/ui/NativeHost.h"
#include "platform/ui/Node.h"
#include "platform/ui/Tag.h"

namespace platform::ui {

class Element;
using ElementRef = std::shared_ptr<const Element>;

// One node as the runtime shows it: views, state and environment readers resolved, texts
// looked up, presentations and toolbars attached. The two readers of the screen (the text
// renderer and the test helpers) read elements, never nodes.
class Element {
  public:
    Kind kind() const { return node_.kind(); }
    const Node& node() const { return node_; }
    const NodeData& data() const { return node_.data(); }

    // Where the element is: its position in the tree, stable across renders while the element
    // stays in place.
    const std::string& identity() const { return identity_; }
    // The identity of the sheet, alert or dialog the element is shown in; empty for the pane.
    const std::string& layer() const { return layer_; }
    // False for a page of a navigation stack that another page covers.
    bool isVisible() const { return visible_; }

    const Environment& environment() const { return environment_; }
    bool isEnabled() const;

    // A text's content (looked up when localized), an image's or a host's name.
    const std::string& text() const { return text_; }
    // What a person reads as the element's name: a text's content; a control's, label's,
    // labelled row's, section's or dialog's first text of its label, title or header.
    std::string label() const;
    const std::string& accessibilityIdentifier() const { return data().accessibilityIdentifier; }
    const std::optional<Tag>& tag() const { return data().tag; }

    const std::vector<std::shared_ptr<Element>>& children() const { return children_; }
    const std::vector<std::pair<Slot, std::shared_ptr<Element>>>& slots() const { return slots_; }
    ElementRef slot(Slot slot) const;
    // Toolbars, sheets, alerts and dialogs attached to this element, in that order.
    const std::vector<std::shared_ptr<Element>>& attachments() const { return attachments_; }

    // Control state, read now through the control's binding.
    std::optional<bool> isOn() const;
    std::optional<Tag> selection() const;
    std::vector<std::string> path() const;

    // The native object made for a native host, or nothing (another type, or not made yet).
    template <class View>
    std::shared_ptr<View> nativeView() const {
        return native_ ? native_->view<View>() : nullptr;
    }
    template <class Coordinator>
    std::shared_ptr<Coordinator> coordinator() const {
        return native_ ? native_->coordinator<Coordinator>() : nullptr;
    }

    // For a sheet, alert or dialog: the flag that presents it.
    const std::optional<Binding<bool>>& presentedBy() const { return presentedBy_; }

  private:
    friend class Runtime;

    Node node_;
    std::string identity_;
    std::string layer_;
    bool visible_ = true;
    // What the element was given, before its own environment changes.
    Environment inherited_;
    Environment environment_;
    // Everything here and below follows from the node, the environment given and the place: no
    // view, state, reader, native host, observation, presentation, task or appear action. Such
    // a subtree stands as it is when the same node comes again in the same place.
    bool settled_ = false;
    std::string text_;
    std::vector<std::shared_ptr<Element>> children_;
    std::vector<std::pair<Slot, std::shared_ptr<Element>>> slots_;
    std::vector<std::shared_ptr<Element>> attachments_;
    std::shared_ptr<NativeSlot> native_;
    std::optional<Binding<bool>> presentedBy_;
    std::function<void()> onDismiss_;
};

// Visits an element and what is below it in reading order: its parts, its children, then its
// attachments; with `onScreenOnly`, not the pages a navigation stack covers. Stops as soon as
// `visit` returns false; returns false when it stopped.
template <class AnyElement, class Visit>
bool visitTree(const std::shared_ptr<AnyElement>& element, const Visit& visit,
               bool onScreenOnly = true) {
    if (onScreenOnly && !element->isVisible()) {
        return true;
    }
    if (!visit(element)) {
        return false;
    }
    for (const auto& [role, slot] : element->slots()) {
        if (!visitTree(slot, visit, onScreenOnly)) {
            return false;
        }
    }
    for (const auto& child : element->children()) {
        if (!visitTree(child, visit, onScreenOnly)) {
            return false;
        }
    }
    for (const auto& attachment : element->attachments()) {
        if (!visitTree(attachment, visit, onScreenOnly)) {
            return false;
        }
    }
    return true;
}

// The first text below an element, in reading order.
std::string firstText(const Element& element);

// Kinds that never show themselves: their children stand in their place.
bool isTransparent(Kind kind);

}  // namespace platform::ui
