// What a person does in the pane, and what the settings host does to it.

#include <memory>

#include "app/HostSession.h"
#include "app/KeyCombination.h"
#include "app/OnboardingPages.h"
#include "platform/keyboard/ShortcutKeyEditor.h"
#include "platform/ui/Interaction.h"
#include "platform/window/NativeTextField.h"

namespace elvo::host {

namespace ui = platform::ui;

namespace {

// Turns an action's outcome into a command's result, where an empty string means success and any
// other text is the error to report.
std::string failure(const ui::ActionResult& result) {
    return result ? std::string() : result.error;
}

// The option of a picker, or the row of a list, that a person means by `option`: its text, or
// its tag as the outline prints it.
ui::ElementRef findOption(const ui::ElementRef& control, const std::string& option) {
    // A match by text beats a match by tag, wherever the two stand in the tree, and within each
    // kind the first one found is kept. With a row tagged `b` and labelled "a" before a row tagged
    // `a` and labelled "b", asking for "a" gives the first row, by its text.
    ui::ElementRef byText;
    ui::ElementRef byTag;
    ui::visitTree(control, [&](const ui::ElementRef& element) {
        // The control itself is left out, so that its own label or tag can't pass for one of its
        // options. Elements without a tag are skipped too, which lets pick() dereference the tag
        // of whatever is returned.
        if (element != control && element->tag()) {
            if (!byText && element->label() == option) {
                byText = element;
            }
            if (!byTag && element->tag()->description() == option) {
                byTag = element;
            }
        }
        return true;
    });
    // Decided only after the walk, since an element that matches by text may come after one that
    // matched by tag. Both are null when nothing matches, and the caller then reports the unknown
    // option.
    return byText ? byText : byTag;
}

}  // namespace

std::string HostSession::show(const Arguments&, std::ostream& out) {
    out << screen();
    return {};
}

std::string HostSession::toggle(const Arguments& arguments, std::ostream&) {
    std::string error;
    // The error from the lookup is returned only when no element was found; otherwise the result
    // of the flip decides.
    auto element = findTarget(arguments[0], {ui::Kind::toggle}, error);
    return element ? failure(ui::flip(*host_->pane(), element)) : error;
}

std::string HostSession::pick(const Arguments& arguments, std::ostream&) {
    std::string error;
    auto control = findTarget(arguments[0], {ui::Kind::picker, ui::Kind::list}, error);
    if (!control) {
        return error;
    }
    auto option = findOption(control, arguments[1]);
    if (!option) {
        return "\"" + arguments[0] + "\" has no option \"" + arguments[1] +
               "\"; expected an option's text or tag as `show` prints it";
    }
    return failure(ui::pickTag(*host_->pane(), control, *option->tag()));
}

std::string HostSession::tap(const Arguments& arguments, std::ostream&) {
    std::string error;
    // An onboarding page is shown in a sheet, over everything else.
    if (const auto* runtime = pane(error)) {
        if (auto button = findOnboardingButton(*runtime, arguments[0])) {
            // A disabled onboarding button ends the command here. Falling through would search the
            // pane for a control of the same name, although the sheet covers it.
            if (!button->isEnabled()) {
                return "the button \"" + button->title() + "\" is disabled";
            }
            button->performClick();
            return {};
        }
    }
    // Reached when there is no pane or no onboarding button of that name. An error left by pane()
    // above is not returned there, so this lookup has to supply the message.
    auto element = findTarget(arguments[0], {ui::Kind::button, ui::Kind::helpButton}, error);
    return element ? failure(ui::tap(*host_->pane(), element)) : error;
}

std::string HostSession::follow(const Arguments& arguments, std::ostream&) {
    std::string error;
    auto element = findTarget(arguments[0], {ui::Kind::linkText}, error);
    if (!element) {
        return error;
    }
    return failure(
        ui::followLink(*host_->pane(), element, arguments.size() > 1 ? arguments[1] : ""));
}

std::string HostSession::press(const Arguments& arguments, std::ostream&) {
    std::string error;
    const auto* runtime = pane(error);
    return runtime ? failure(ui::pressAlertButton(*runtime, arguments[0])) : error;
}

std::string HostSession::dismiss(const Arguments&, std::ostream&) {
    std::string error;
    const auto* runtime = pane(error);
    return runtime ? failure(ui::dismiss(*runtime)) : error;
}

std::string HostSession::back(const Arguments&, std::ostream&) {
    std::string error;
    const auto* runtime = pane(error);
    return runtime ? failure(ui::goBack(*runtime)) : error;
}

std::string HostSession::record(const Arguments& arguments, std::ostream&) {
    auto parsed = parseKeyCombination(arguments[0]);
    // The combination is checked before the focus, so a mistyped one is reported whether or not a
    // field is being edited.
    if (!parsed.keys) {
        return parsed.error;
    }
    // A cast of a null pointer gives null, so a window without a first responder and one whose
    // responder is another kind of view both end in the error below.
    auto field = std::dynamic_pointer_cast<platform::window::NativeTextField>(
        host_->window()->firstResponder());
    auto editor = field ? std::dynamic_pointer_cast<platform::keyboard::ShortcutKeyEditor>(
                              field->currentEditor())
                        : nullptr;
    if (!editor) {
        return "no key-recording field is being edited; expected the custom shortcut field to "
               "have the keyboard focus";
    }
    // Escape alone ends the recording without a shortcut, as in any key-recording field.
    if (parsed.keys->keyCode == escapeKeyCode && parsed.keys->modifierFlags == 0) {
        editor->cancelEditing();
    } else {
        editor->press(parsed.keys->characters, parsed.keys->keyCode, parsed.keys->modifierFlags);
    }
    return {};
}

std::string HostSession::undo(const Arguments&, std::ostream& out) {
    // Read before the undo, because afterwards the proxy no longer describes the action that was
    // just undone. It is dereferenced only once undo() has reported success.
    auto title = host_->undoProxy()->undoActionTitle();
    if (!host_->undo()) {
        return "there is nothing to undo";
    }
    out << "Undid " << device_->strings()->localizedString(*title) << "\n";
    return {};
}

std::string HostSession::select(const Arguments&, std::ostream&) {
    if (host_->isSelected()) {
        return "the pane is selected already";
    }
    host_->select();
    return {};
}

std::string HostSession::unselect(const Arguments&, std::ostream&) {
    if (!host_->isSelected()) {
        return "the pane is not selected";
    }
    host_->unselect();
    return {};
}

std::string HostSession::reveal(const Arguments& arguments, std::ostream&) {
    // Nothing comes back from this call to report, so the command succeeds whatever name it is
    // given.
    host_->revealElement(arguments[0]);
    return {};
}

}  // namespace elvo::host
