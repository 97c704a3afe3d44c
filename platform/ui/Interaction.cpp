/*
 * Carries out a person's actions on the rendered tree and reports each outcome as an ActionResult.
 * Actions on a given element first go through reach, which finds its current counterpart and
 * checks that it can be used; then they write through that element's binding or call its handler.
 * Dismissing and going back start from the topmost presentation instead, and the alert and default
 * buttons are looked up and then handed to tap. Elements are only read here: changes go into the
 * bindings and handlers behind them.
 */
#include "platform/ui/Interaction.h"

#include "platform/ui/EnvironmentValues.h"

namespace platform::ui {

namespace {

// Names the element in failure messages: the kind's name, then the label in quotes and the
// identifier in brackets, each left out when empty.
std::string describeElement(const Element& element) {
    std::string text(kindName(element.kind()));
    if (auto label = element.label(); !label.empty()) {
        text += " \"" + label + "\"";
    }
    if (!element.accessibilityIdentifier().empty()) {
        text += " (" + element.accessibilityIdentifier() + ")";
    }
    return text;
}

// Visits every element on screen.
template <class Visit>
void visitOnScreen(const ElementRef& root, const Visit& visit) {
    // Returning true keeps the walk going to the end, so callers that want the first match must
    // guard against later ones themselves.
    visitTree(root, [&](const ElementRef& element) {
        visit(element);
        return true;
    });
}

// The last presentation in the runtime's list counts as the one in front; null means only the pane
// is shown.
ElementRef topmost(const Runtime& runtime) {
    auto shown = runtime.presentations();
    return shown.empty() ? nullptr : shown.back();
}

bool isDialog(const ElementRef& element) {
    return element &&
           (element->kind() == Kind::alert || element->kind() == Kind::confirmationDialog);
}

// The element as it is on screen now (an element kept from an earlier render may have been
// replaced or gone), if a person can reach it: not behind a sheet or dialog, and enabled.
struct Reached {
    // Null exactly when the result is a failure, so callers test this and pass the result on.
    ElementRef element;
    ActionResult result;
};

// Checks in a fixed order: on screen, in the front layer, enabled. The first check that fails
// decides the message, so a disabled control behind a sheet is reported as behind it.
Reached reach(const Runtime& runtime, const ElementRef& element) {
    if (!element) {
        return {nullptr, ActionResult::failed("no element")};
    }
    ElementRef current;
    visitOnScreen(runtime.root(), [&](const ElementRef& candidate) {
        // Matched by identity, not by pointer, since a render may have put a new element in the
        // same place.
        if (!current && candidate->identity() == element->identity()) {
            current = candidate;
        }
    });
    if (!current) {
        return {nullptr, ActionResult::failed(describeElement(*element) + " is not on screen")};
    }
    auto top = topmost(runtime);
    // The pane's layer is the empty text, which is also what is compared when nothing is
    // presented. With an alert over a sheet, a control in the sheet carries the sheet's identity,
    // not the alert's, and so counts as covered.
    if (current->layer() != (top ? top->identity() : std::string())) {
        auto cover = top ? std::string(kindName(top->kind())) : std::string("pane");
        return {nullptr,
                ActionResult::failed(describeElement(*current) + " is behind the " + cover)};
    }
    if (!current->isEnabled()) {
        return {nullptr, ActionResult::failed(describeElement(*current) + " is disabled")};
    }
    return {current, ActionResult::done()};
}

ElementRef firstIn(const ElementRef& root, const std::function<bool(const Element&)>& test) {
    ElementRef found;
    visitOnScreen(root, [&](const ElementRef& element) {
        if (!found && test(*element)) {
            found = element;
        }
    });
    return found;
}

// The option or row tagged so, not looking into nested pickers and lists.
ElementRef option(const ElementRef& control, const Tag& tag) {
    for (const auto& child : control->children()) {
        if (child->tag() && *child->tag() == tag) {
            return child;
        }
        // A nested picker or list can itself match by its tag, but its rows belong to its own
        // selection and must not count as options of this control.
        if (child->kind() != Kind::picker && child->kind() != Kind::list) {
            if (auto found = option(child, tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Shared by pickTag and clearSelection. No tag means clear, which skips the search for an option;
// whether the selection accepts the empty value is left to its select call.
ActionResult select(const Runtime& runtime, const ElementRef& control,
                    const std::optional<Tag>& tag) {
    auto reached = reach(runtime, control);
    if (!reached.element) {
        return reached.result;
    }
    const auto& current = reached.element;
    auto* selection = std::get_if<Selection>(&current->data().behaviour);
    if (!selection) {
        return ActionResult::failed(describeElement(*current) + " has no selection");
    }
    // Only a tag that is on offer can be chosen, as a person can pick only what is shown.
    if (tag && !option(current, *tag)) {
        return ActionResult::failed(describeElement(*current) + " has no option tagged " +
                                    tag->description());
    }
    if (!selection->select(tag)) {
        return ActionResult::failed(describeElement(*current) + " selects values of type " +
                                    selection->typeName + ", not this tag");
    }
    return ActionResult::done();
}

}  // namespace

ActionResult flip(const Runtime& runtime, const ElementRef& toggle) {
    auto reached = reach(runtime, toggle);
    if (!reached.element) {
        return reached.result;
    }
    const auto& current = reached.element;
    auto* behaviour = std::get_if<ToggleBehaviour>(&current->data().behaviour);
    if (!behaviour) {
        return ActionResult::failed(describeElement(*current) + " is not a toggle");
    }
    // The new value comes from the binding as it is now, so two flips in a row restore the first
    // value even without a render between them.
    behaviour->isOn.set(!behaviour->isOn.get());
    return ActionResult::done();
}

ActionResult pickTag(const Runtime& runtime, const ElementRef& control, const Tag& tag) {
    return select(runtime, control, tag);
}

ActionResult clearSelection(const Runtime& runtime, const ElementRef& list) {
    return select(runtime, list, std::nullopt);
}

ActionResult tap(const Runtime& runtime, const ElementRef& button) {
    auto reached = reach(runtime, button);
    if (!reached.element) {
        return reached.result;
    }
    const auto& current = reached.element;
    // Help buttons carry their own behaviour and must be handled before the test for a button,
    // which they would fail. Without a help handler the tap still succeeds and does nothing.
    if (auto* help = std::get_if<HelpBehaviour>(&current->data().behaviour)) {
        if (const auto& open = current->environment()[env::openHelp]) {
            open(help->anchor, help->book);
        }
        return ActionResult::done();
    }
    auto* behaviour = std::get_if<ButtonBehaviour>(&current->data().behaviour);
    if (!behaviour) {
        return ActionResult::failed(describeElement(*current) + " is not a button");
    }
    // Any button in an alert or dialog closes it. The flag is lowered before the action runs, so
    // an action that raises it again has the last word.
    auto top = topmost(runtime);
    if (isDialog(top) && current->layer() == top->identity()) {
        top->presentedBy()->set(false);
    }
    if (behaviour->action) {
        behaviour->action();
    }
    return ActionResult::done();
}

ActionResult pressAlertButton(const Runtime& runtime, const std::string& title) {
    auto top = topmost(runtime);
    if (!isDialog(top)) {
        return ActionResult::failed("no alert or dialog is shown");
    }
    // The title must match the whole label. Disabled buttons are found too, so that tap can report
    // them as disabled.
    auto button = firstIn(top, [&](const Element& element) {
        return element.kind() == Kind::button && element.label() == title;
    });
    if (!button) {
        return ActionResult::failed(describeElement(*top) + " has no button \"" + title + "\"");
    }
    return tap(runtime, button);
}

// A sheet only has its flag lowered. An alert or dialog also runs the action of its first cancel
// button, if it has one, after the flag is lowered, in the same order as in tap.
ActionResult dismiss(const Runtime& runtime) {
    auto top = topmost(runtime);
    if (!top) {
        return ActionResult::failed("nothing is presented");
    }
    top->presentedBy()->set(false);
    if (isDialog(top)) {
        auto cancel = firstIn(top, [](const Element& element) {
            auto* button = std::get_if<ButtonBehaviour>(&element.data().behaviour);
            return button && button->role == ButtonRole::cancel;
        });
        if (cancel) {
            // A reference into the element; cancel keeps that element alive while the action runs.
            const auto& action = std::get<ButtonBehaviour>(cancel->data().behaviour).action;
            if (action) {
                action();
            }
        }
    }
    return ActionResult::done();
}

ActionResult followLink(const Runtime& runtime, const ElementRef& text,
                        const std::string& linkText) {
    auto reached = reach(runtime, text);
    if (!reached.element) {
        return reached.result;
    }
    const auto& current = reached.element;
    auto* attributed = std::get_if<AttributedText>(&current->data().behaviour);
    if (!attributed) {
        return ActionResult::failed(describeElement(*current) + " has no links");
    }
    for (const auto& run : attributed->runs) {
        // An empty link text takes the first link; otherwise the run's whole text must match, and
        // the first such link is followed.
        if (run.link && (linkText.empty() || run.text == linkText)) {
            if (const auto& open = current->environment()[env::openURL]) {
                open(*run.link);
            }
            return ActionResult::done();
        }
    }
    return ActionResult::failed(describeElement(*current) + " has no link \"" + linkText + "\"");
}

ActionResult goBack(const Runtime& runtime) {
    auto top = topmost(runtime);
    std::string layer = top ? top->identity() : std::string();
    ElementRef stack;
    // Later matches replace earlier ones on purpose: an inner stack is visited after the one
    // around it, so the innermost open page is the one left. Stacks in a covered layer are passed
    // over.
    visitOnScreen(runtime.root(), [&](const ElementRef& element) {
        if (element->kind() == Kind::navigationStack && element->layer() == layer &&
            !element->path().empty()) {
            stack = element;
        }
    });
    if (!stack) {
        return ActionResult::failed("no page to go back from");
    }
    // The search took only stacks with a non-empty path, so there is a last route to remove: {"a",
    // "b"} becomes {"a"}. This is a copy; the stack changes only when it is written back.
    auto path = stack->path();
    path.pop_back();
    std::get<NavigationBehaviour>(stack->data().behaviour).path.set(std::move(path));
    return ActionResult::done();
}

ActionResult pressDefaultAction(const Runtime& runtime) {
    auto top = topmost(runtime);
    std::string layer = top ? top->identity() : std::string();
    // Being enabled is part of the search, so a disabled default button does not hide an enabled
    // one after it. The layer test keeps a sheet's default button from losing to one in the pane
    // behind it.
    auto button = firstIn(runtime.root(), [&](const Element& element) {
        return element.kind() == Kind::button && element.layer() == layer &&
               element.data().shortcut == KeyboardShortcut::defaultAction && element.isEnabled();
    });
    if (!button) {
        return ActionResult::failed("no enabled default button");
    }
    return tap(runtime, button);
}

ActionResult focus(const Runtime& runtime, const ElementRef& element) {
    auto reached = reach(runtime, element);
    if (!reached.element) {
        return reached.result;
    }
    const auto& current = reached.element;
    if (!current->data().focus) {
        return ActionResult::failed(describeElement(*current) + " cannot take focus");
    }
    // Focus is taken from the others first, in whatever layer they are, so the write that grants
    // it comes last. Only bindings that read true are written, which spares the rest a needless
    // setter call.
    visitOnScreen(runtime.root(), [&](const ElementRef& other) {
        const auto& binding = other->data().focus;
        if (binding && other->identity() != current->identity() && binding->get()) {
            binding->set(false);
        }
    });
    current->data().focus->set(true);
    return ActionResult::done();
}

// Looks the element up first, then acts on it like the overload above; a query without a match
// fails with its description.
ActionResult flip(const Runtime& runtime, const Query& query) {
    auto toggle = find(runtime, query);
    return toggle ? flip(runtime, toggle)
                  : ActionResult::failed("nothing on screen matches " + query.description());
}

ActionResult tap(const Runtime& runtime, const Query& query) {
    auto button = find(runtime, query);
    return button ? tap(runtime, button)
                  : ActionResult::failed("nothing on screen matches " + query.description());
}

}  // namespace platform::ui
