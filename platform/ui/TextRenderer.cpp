/*
 * Walks an element tree depth first and appends one line per shown element to a single string.
 * Renderer::render decides what gets a line, how deep it sits and which selection applies, line()
 * writes the words of that line, and state() adds the part that depends on the element's
 * behaviour. The slot helpers split an element's parts into those joined to its line, those
 * printed before its children and those printed after them. The current selection travels down as
 * an argument, so a tagged row can be marked without looking up its owner.
 */
#include "platform/ui/TextRenderer.h"

#include "platform/ui/OutlineFormat.h"

namespace platform::ui {

namespace {

// True for parts printed before the children. A slot not listed here counts as leading, so a new
// trailing slot has to be added to the list.
bool isLeading(Slot slot) {
    switch (slot) {
        case Slot::footer:
        case Slot::actions:
        case Slot::overlay:
        case Slot::background:
            return false;
        default:
            return true;
    }
}

// Only these kinds get the word "disabled"; a disabled text or stack shows no mark of its own.
bool isControl(Kind kind) {
    switch (kind) {
        case Kind::toggle:
        case Kind::picker:
        case Kind::list:
        case Kind::button:
        case Kind::helpButton:
        case Kind::linkText:
        case Kind::nativeHost:
            return true;
        default:
            return false;
    }
}

// A part that reads as a plain text can stand on its owner's line.
bool isPlainText(const Element& element) {
    // Joining the owner's line keeps nothing but the text, so a single attribute, identifier, tag
    // or attachment forces a separate line where it can be shown.
    return element.kind() == Kind::text && element.data().attributes.empty() &&
           element.accessibilityIdentifier().empty() && !element.tag() &&
           element.attachments().empty();
}

// render() and line() both ask this, and their answers must agree: a part is either written on the
// owner's line or rendered below it, so it appears neither twice nor not at all.
bool inlines(Slot slot, const Element& element) {
    switch (slot) {
        case Slot::label:
        case Slot::title:
        case Slot::header:
        case Slot::footer:
        case Slot::value:
        case Slot::message:
            return isPlainText(element);
        default:
            return false;
    }
}

std::string linkTextSource(const Element& element) {
    // Relies on a linkText element holding AttributedText as its behaviour, as the Text
    // constructor sets it; std::get throws for another alternative.
    const auto& text = std::get<AttributedText>(element.data().behaviour);
    std::string out;
    for (const auto& run : text.runs) {
        // Puts links back into Markdown form: the run "See " followed by "help" linked to "x"
        // gives "See [help](x)".
        out += run.link ? "[" + run.text + "](" + *run.link + ")" : run.text;
    }
    return out;
}

const char* describe(ImageSource source) {
    switch (source) {
        case ImageSource::asset:
            return "asset";
        case ImageSource::system:
            return "system";
        case ImageSource::platform:
            return "platform";
    }
    return "?";
}

class Renderer {
  public:
    // Moves the buffer out, so it is called once, after rendering is done.
    std::string take() { return std::move(out_); }

    void render(const Element& element, int depth, const std::optional<Tag>& selection,
                std::string_view role = {}) {
        // Hiding an element drops its whole subtree, attachments included.
        if (!element.isVisible()) {
            return;
        }
        // These kinds have no line, so their children take over the depth, selection and role. A
        // title wrapped in a group thus still gets its role prefix, and with several children each
        // one gets it. Attachments follow without the role.
        if (element.kind() == Kind::empty || isTransparent(element.kind())) {
            for (const auto& child : element.children()) {
                render(*child, depth, selection, role);
            }
            renderAttachments(element, depth, selection);
            return;
        }
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
        if (!role.empty()) {
            out_ += role;
            out_ += ": ";
        }
        // Uses the outer selection, because a picker's or list's own tag is an option of whatever
        // encloses it.
        line(element, selection);
        out_ += '\n';

        // Below a picker or list only its own selection counts. It replaces the outer one even
        // when it is empty, so rows of a list without a selection are not marked by an enclosing
        // list.
        auto inner = selection;
        if (auto own = element.selection();
            element.kind() == Kind::picker || element.kind() == Kind::list) {
            inner = own;
        }
        for (const auto& [slot, part] : element.slots()) {
            if (isLeading(slot) && !inlines(slot, *part)) {
                render(*part, depth + 1, inner, slotName(slot));
            }
        }
        for (const auto& child : element.children()) {
            render(*child, depth + 1, inner);
        }
        // Second pass over the same slots, so a section's footer comes after its rows while its
        // header comes before them.
        for (const auto& [slot, part] : element.slots()) {
            if (!isLeading(slot) && !inlines(slot, *part)) {
                render(*part, depth + 1, inner, slotName(slot));
            }
        }
        renderAttachments(element, depth + 1, inner);
    }

  private:
    void renderAttachments(const Element& element, int depth, const std::optional<Tag>& selection) {
        for (const auto& attachment : element.attachments()) {
            render(*attachment, depth, selection);
        }
    }

    void line(const Element& element, const std::optional<Tag>& selection) {
        const auto& data = element.data();
        out_ += kindName(element.kind());
        switch (element.kind()) {
            case Kind::text:
            case Kind::shape:
            case Kind::nativeHost:
                word(quotedText(element.text()));
                break;
            case Kind::linkText:
                word(quotedText(linkTextSource(element)));
                break;
            case Kind::image:
                word(quotedText(element.text()));
                field("source", describe(std::get<ImageSource>(data.behaviour)));
                break;
            default:
                break;
        }
        // Labels and titles stand as bare quoted text; the other joined parts carry their slot
        // name, since several can share the line.
        for (const auto& [slot, part] : element.slots()) {
            if (inlines(slot, *part)) {
                bool primary = slot == Slot::label || slot == Slot::title;
                if (primary) {
                    word(quotedText(part->text()));
                } else {
                    field(slotName(slot), quotedText(part->text()));
                }
            }
        }
        state(element);
        if (element.tag()) {
            field("tag", element.tag()->description());
            // Tag equality includes the type, so an int 1 is not marked when the selection holds
            // an unsigned 1.
            if (selection && *selection == *element.tag()) {
                word("selected");
            }
        }
        if (!element.accessibilityIdentifier().empty()) {
            field("id", element.accessibilityIdentifier());
        }
        if (isControl(element.kind()) && !element.isEnabled()) {
            word("disabled");
        }
        // The focus binding is optional, so its presence is tested before it is read.
        if (data.focus && data.focus->get()) {
            word("focused");
        }
        if (data.shortcut) {
            word("shortcut=defaultAction");
        }
        for (const auto& [name, value] : data.attributes) {
            field(name, value);
        }
    }

    // The behaviour holds one alternative at a time, so at most one branch writes. The navigation
    // stack is recognised by kind instead, as its routes come from element.path().
    void state(const Element& element) {
        const auto& behaviour = element.data().behaviour;
        if (auto* toggle = std::get_if<ToggleBehaviour>(&behaviour)) {
            word(toggle->isOn.get() ? "on" : "off");
            if (toggle->isOn.writeAnimation()) {
                field("animation", "default");
            }
        } else if (auto* selection = std::get_if<Selection>(&behaviour)) {
            auto current = selection->current();
            field("selection", current ? current->description() : std::string("none"));
        } else if (auto* button = std::get_if<ButtonBehaviour>(&behaviour)) {
            if (button->role != ButtonRole::none) {
                field("role", ui::describe(button->role));
            }
        } else if (auto* progress = std::get_if<ProgressBehaviour>(&behaviour)) {
            // Without a value the total is dropped too, as it says nothing alone.
            if (progress->value) {
                field("value", formatReal(*progress->value));
                field("total", formatReal(progress->total));
            } else {
                word("indeterminate");
            }
        } else if (auto* help = std::get_if<HelpBehaviour>(&behaviour)) {
            field("anchor", quotedText(help->anchor));
            field("book", quotedText(help->book));
        } else if (element.kind() == Kind::navigationStack) {
            // Routes "a" and "b" give path=["a","b"]; an empty path gives path=[].
            std::string path = "path=[";
            auto routes = element.path();
            for (std::size_t i = 0; i < routes.size(); ++i) {
                if (i > 0) {
                    path += ',';
                }
                path += quotedText(routes[i]);
            }
            word(path + "]");
        }
    }

    // Brings its own leading space, so line() has to write the kind name first and needs no
    // trimming at the end.
    void word(std::string_view text) {
        out_ += ' ';
        out_ += text;
    }
    void field(std::string_view name, std::string_view value) {
        out_ += ' ';
        out_ += name;
        out_ += '=';
        out_ += value;
    }

    std::string out_;
};

}  // namespace

std::string renderText(const Element& root) {
    // Each call starts with an empty buffer at depth 0 and with no selection, so a tag outside a
    // picker or list is not marked as selected.
    Renderer renderer;
    renderer.render(root, 0, std::nullopt);
    return renderer.take();
}

}  // namespace platform::ui
