#pragma once

#include <ostream>
#include <string>

#include "platform/ui/Element.h"
#include "platform/ui/Query.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/Tag.h"

namespace platform::ui {

// What a person does to the screen, for tests and the host program. Each act checks what a
// person could do: the element is on screen, in the topmost sheet or dialog when one is shown,
// enabled, and of the right kind; otherwise it changes nothing and says why. An act writes
// through the control's binding; the screen re-renders on a later main-queue turn, as it would
// after a click.
struct ActionResult {
    std::string error;  // empty when the act was done

    static ActionResult done() { return {}; }
    static ActionResult failed(std::string why) { return {std::move(why)}; }
    explicit operator bool() const { return error.empty(); }
    friend std::ostream& operator<<(std::ostream& out, const ActionResult& result) {
        return out << (result.error.empty() ? "done" : result.error);
    }
};

// Turns a toggle over.
ActionResult flip(const Runtime& runtime, const ElementRef& toggle);
// Chooses the option (of a picker) or row (of a list) tagged with the value.
ActionResult pickTag(const Runtime& runtime, const ElementRef& control, const Tag& tag);
template <class T>
ActionResult pick(const Runtime& runtime, const ElementRef& control, T value) {
    return pickTag(runtime, control, Tag::of(std::move(value)));
}
// Clears a list's selection.
ActionResult clearSelection(const Runtime& runtime, const ElementRef& list);
// Clicks a button (in an alert or dialog: closes it, then runs the button's action) or the
// help button.
ActionResult tap(const Runtime& runtime, const ElementRef& button);
// Presses a button of the topmost alert or dialog by its title.
ActionResult pressAlertButton(const Runtime& runtime, const std::string& title);
// Closes the topmost sheet, alert or dialog without a button (Escape): writes false into its
// flag; a dialog also runs its cancel-role button's action.
ActionResult dismiss(const Runtime& runtime);
// Follows a link of a text (the one with this text, or the first): the environment's openURL
// action receives its destination.
ActionResult followLink(const Runtime& runtime, const ElementRef& text,
                        const std::string& linkText = {});
// The back control of the innermost navigation stack that has pushed a page.
ActionResult goBack(const Runtime& runtime);
// The Return key: the enabled button marked as the default action.
ActionResult pressDefaultAction(const Runtime& runtime);
// Gives keyboard focus to an element that has a focus binding (and takes it from the others).
ActionResult focus(const Runtime& runtime, const ElementRef& element);

// The same acts on the first element that matches a query.
ActionResult flip(const Runtime& runtime, const Query& query);
ActionResult tap(const Runtime& runtime, const Query& query);
template <class T>
ActionResult pick(const Runtime& runtime, const Query& query, T value) {
    auto control = find(runtime, query);
    if (!control) {
        return ActionResult::failed("nothing on screen matches " + query.description());
    }
    return pick(runtime, control, std::move(value));
}

}  // namespace platform::ui
