/*
 * Implements the modifiers that build up a Node, a handle on shared NodeData that is copied on
 * write. Each modifier is a pair: the const& overload copies the handle and forwards to the &&
 * overload, which gives changed a callback that edits the data. Looks such as fonts and frames are
 * stored as named text attributes, while content, bindings and actions go into typed fields and
 * lists. Nothing stored is run here. The functions at the end turn enum values into names.
 */
#include "platform/ui/Node.h"

#include "platform/ui/OutlineFormat.h"

#include "platform/ui/EnvironmentValues.h"

namespace platform::ui {

namespace {

// Shared by every empty node (an element's before it is filled, an absent body): the static
// reference keeps it shared, so mutate() always copies it first.
const std::shared_ptr<NodeData>& emptyNodeData() {
    static const auto empty = std::make_shared<NodeData>();
    return empty;
}

}  // namespace

// Allocates nothing: the node points at the shared empty data until it is first changed.
Node::Node() : data_(emptyNodeData()) {}

Node::Node(Kind kind) : data_(std::make_shared<NodeData>()) {
    data_->kind = kind;
}

Kind Node::kind() const {
    return data_->kind;
}

// Gives data that no other node shares, copying it first if needed. Don't keep the reference while
// the node is copied: both nodes would then share the data, and a write through it would show in
// both.
NodeData& Node::mutate() {
    // For an empty node the static pointer holds one reference and the node another, so the count
    // is at least 2 and the shared empty data is never written to.
    if (data_.use_count() > 1) {
        data_ = std::make_shared<NodeData>(*data_);
    }
    return *data_;
}

namespace {

// Keeps names unique: a repeated name gets the new value but holds its first position. Setting
// font, frame, then font again leaves two attributes, font first, with the second font's value.
void setAttribute(NodeData& data, std::string name, std::string value) {
    for (auto& [existing, current] : data.attributes) {
        if (existing == name) {
            current = std::move(value);
            return;
        }
    }
    data.attributes.emplace_back(std::move(name), std::move(value));
}

}  // namespace

// Node(*this) is a temporary, so the call picks the && overload rather than calling itself. The
// original node keeps its data unchanged, and the other const& overloads work the same way.
Node Node::id(std::string identity) const& {
    return Node(*this).id(std::move(identity));
}

// The callback captures the parameter by reference and moves from it, so changed has to run it
// before returning, and no more than once. The same holds for the other modifiers that move a
// parameter into the data.
Node Node::id(std::string identity) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.explicitIdentity = std::move(identity); });
}

Node Node::accessibilityIdentifier(std::string identifier) const& {
    return Node(*this).accessibilityIdentifier(std::move(identifier));
}

Node Node::accessibilityIdentifier(std::string identifier) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.accessibilityIdentifier = std::move(identifier); });
}

Node Node::disabled(bool isDisabled) const& {
    return Node(*this).disabled(isDisabled);
}

// Disabling adds up: once true, a later disabled(false) on the same node doesn't enable it again.
Node Node::disabled(bool isDisabled) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.disabled = data.disabled || isDisabled; });
}

Node Node::font(const Font& font) const& {
    return Node(*this).font(font);
}

// Stores the font's description rather than the Font, so two fonts with equal descriptions can't
// be told apart in the node.
Node Node::font(const Font& font) && {
    return std::move(*this).attribute("font", font.description());
}

Node Node::foregroundStyle(const Color& color) const& {
    return Node(*this).foregroundStyle(color);
}

Node Node::foregroundStyle(const Color& color) && {
    return std::move(*this).attribute("foreground", color.description());
}

Node Node::lineLimit(std::optional<int> lines) const& {
    return Node(*this).lineLimit(lines);
}

// No limit is written out as "none" rather than left out, so it replaces a limit set earlier on
// the same node.
Node Node::lineLimit(std::optional<int> lines) && {
    return std::move(*this).attribute("lineLimit", lines ? std::to_string(*lines) : "none");
}

Node Node::frame(double width, double height) const& {
    return Node(*this).frame(width, height);
}

// Goes through the Frame overload, so both forms write the one "frame" attribute and the later
// call replaces the earlier one whole. A second call doesn't merge its width or height with the
// first.
Node Node::frame(double width, double height) && {
    return std::move(*this).frame(Frame{.width = width, .height = height});
}

Node Node::frame(const Frame& frame) const& {
    return Node(*this).frame(frame);
}

Node Node::frame(const Frame& frame) && {
    return std::move(*this).attribute("frame", frame.description());
}

Node Node::padding(Edge edges, double amount) const& {
    return Node(*this).padding(edges, amount);
}

// There is one "padding" attribute for the node, so padding a second edge in a separate call
// replaces the first. Pass the edges together to keep both.
Node Node::padding(Edge edges, double amount) && {
    return std::move(*this).attribute("padding", describe(edges) + ":" + formatReal(amount));
}

Node Node::formStyle(FormStyle style) const& {
    return Node(*this).formStyle(style);
}

Node Node::formStyle(FormStyle style) && {
    return std::move(*this).attribute("formStyle", describe(style));
}

Node Node::listStyle(ListStyle style) const& {
    return Node(*this).listStyle(style);
}

Node Node::listStyle(ListStyle style) && {
    return std::move(*this).attribute("listStyle", describe(style));
}

Node Node::stroke(const Color& color, const StrokeStyle& style) const& {
    return Node(*this).stroke(color, style);
}

Node Node::stroke(const Color& color, const StrokeStyle& style) && {
    return std::move(*this).attribute("stroke", color.description() + " " + style.description());
}

Node Node::trim(double from, double to) const& {
    return Node(*this).trim(from, to);
}

// The two ends are written as given, with no clamping or ordering.
Node Node::trim(double from, double to) && {
    return std::move(*this).attribute("trim", formatReal(from) + "..." + formatReal(to));
}

Node Node::rotationEffect(double degrees) const& {
    return Node(*this).rotationEffect(degrees);
}

Node Node::rotationEffect(double degrees) && {
    return std::move(*this).attribute("rotation", formatReal(degrees) + "°");
}

Node Node::resizable(EdgeInsets capInsets, ResizingMode resizingMode) const& {
    return Node(*this).resizable(capInsets, resizingMode);
}

// The value starts with the resizing mode. Cap insets follow in the order top, leading, bottom,
// trailing, and are left out when they equal a default EdgeInsets.
Node Node::resizable(EdgeInsets capInsets, ResizingMode resizingMode) && {
    std::string value = describe(resizingMode);
    if (capInsets != EdgeInsets{}) {
        value += " capInsets:" + formatReal(capInsets.top) + "," + formatReal(capInsets.leading) +
                 "," + formatReal(capInsets.bottom) + "," + formatReal(capInsets.trailing);
    }
    return std::move(*this).attribute("resizable", value);
}

Node Node::aspectRatio(ContentMode contentMode) const& {
    return Node(*this).aspectRatio(contentMode);
}

Node Node::aspectRatio(ContentMode contentMode) && {
    return std::move(*this).attribute("aspectRatio", describe(contentMode));
}

Node Node::attribute(std::string name, std::string value) const& {
    return Node(*this).attribute(std::move(name), std::move(value));
}

// The modifiers that store text end here, so a caller who passes a name such as "font" overwrites
// what the matching modifier wrote.
Node Node::attribute(std::string name, std::string value) && {
    return std::move(*this).changed(
        [&](NodeData& data) { setAttribute(data, std::move(name), std::move(value)); });
}

Node Node::overlay(Node content, Alignment alignment) const& {
    return Node(*this).overlay(std::move(content), alignment);
}

// Repeated overlays add up in call order, since each call appends a slot.
Node Node::overlay(Node content, Alignment alignment) && {
    // The alignment is written on the content, not on this node. Center counts as the default and
    // writes nothing, so an "alignment" attribute the content already has stays in place.
    if (alignment != Alignment::center) {
        content = content.attribute("alignment", describe(alignment));
    }
    return std::move(*this).changed(
        [&](NodeData& data) { data.slots.emplace_back(Slot::overlay, content); });
}

Node Node::background(Node content, Alignment alignment) const& {
    return Node(*this).background(std::move(content), alignment);
}

// Follows the same rules as overlay: slots are appended, and an alignment other than center is
// recorded on the content. Both kinds share the slots list and differ by their Slot value.
Node Node::background(Node content, Alignment alignment) && {
    if (alignment != Alignment::center) {
        content = content.attribute("alignment", describe(alignment));
    }
    return std::move(*this).changed(
        [&](NodeData& data) { data.slots.emplace_back(Slot::background, content); });
}

Node Node::sectionActions(Node actions) const& {
    return Node(*this).sectionActions(std::move(actions));
}

// Appends an actions slot, so a second call adds to the first instead of replacing it.
Node Node::sectionActions(Node actions) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.slots.emplace_back(Slot::actions, actions); });
}

Node Node::toolbar(std::vector<ToolbarItem> items) const& {
    return Node(*this).toolbar(std::move(items));
}

// Adds to the items of earlier calls and keeps their order. An empty vector changes no items.
Node Node::toolbar(std::vector<ToolbarItem> items) && {
    return std::move(*this).changed([&](NodeData& data) {
        for (auto& item : items) {
            data.toolbar.push_back(std::move(item));
        }
    });
}

Node Node::keyboardShortcut(KeyboardShortcut shortcut) const& {
    return Node(*this).keyboardShortcut(shortcut);
}

// A node holds one shortcut, and the last call wins.
Node Node::keyboardShortcut(KeyboardShortcut shortcut) && {
    return std::move(*this).changed([&](NodeData& data) { data.shortcut = shortcut; });
}

Node Node::focused(Binding<bool> isFocused) const& {
    return Node(*this).focused(std::move(isFocused));
}

// A node holds one focus binding, so a second call replaces the first, unlike sheets and tasks,
// which pile up.
Node Node::focused(Binding<bool> isFocused) && {
    return std::move(*this).changed([&](NodeData& data) { data.focus = std::move(isFocused); });
}

Node Node::sheet(Binding<bool> isPresented, std::function<Node()> content,
                 std::function<void()> onDismiss) const& {
    return Node(*this).sheet(std::move(isPresented), std::move(content), std::move(onDismiss));
}

// Keeps the content as a function, so the sheet's nodes aren't built by this call. A node can
// carry several sheets, each with its own binding.
Node Node::sheet(Binding<bool> isPresented, std::function<Node()> content,
                 std::function<void()> onDismiss) && {
    return std::move(*this).changed([&](NodeData& data) {
        data.sheets.push_back({std::move(isPresented), std::move(content), std::move(onDismiss)});
    });
}

Node Node::alert(Binding<bool> isPresented, Node title, Node actions,
                 std::optional<Node> message) const& {
    return Node(*this).alert(std::move(isPresented), std::move(title), std::move(actions),
                             std::move(message));
}

// Alerts and confirmation dialogs share the dialogs list, in call order, and are told apart by the
// Kind stored first. An alert has no visibility parameter and records its title as visible.
Node Node::alert(Binding<bool> isPresented, Node title, Node actions,
                 std::optional<Node> message) && {
    return std::move(*this).changed([&](NodeData& data) {
        data.dialogs.push_back({Kind::alert, std::move(isPresented), std::move(title),
                                TitleVisibility::visible, std::move(actions), std::move(message)});
    });
}

Node Node::confirmationDialog(Binding<bool> isPresented, Node title, TitleVisibility visibility,
                              Node actions, std::optional<Node> message) const& {
    return Node(*this).confirmationDialog(std::move(isPresented), std::move(title), visibility,
                                          std::move(actions), std::move(message));
}

// Differs from alert in the stored Kind and in letting the caller choose whether the title shows.
// The title, actions and message are finished nodes here, not functions as for a sheet.
Node Node::confirmationDialog(Binding<bool> isPresented, Node title, TitleVisibility visibility,
                              Node actions, std::optional<Node> message) && {
    return std::move(*this).changed([&](NodeData& data) {
        data.dialogs.push_back({Kind::confirmationDialog, std::move(isPresented), std::move(title),
                                visibility, std::move(actions), std::move(message)});
    });
}

Node Node::dialogIcon(Node image) const& {
    return Node(*this).dialogIcon(std::move(image));
}

// Goes through the environment under the env::dialogIcon key instead of a NodeData field of its
// own. The image is wrapped in an optional Node, so a reader has to unwrap it.
Node Node::dialogIcon(Node image) && {
    return std::move(*this).environment(env::dialogIcon, std::optional<Node>(std::move(image)));
}

Node Node::task(TaskBody body, TaskPriority priority) const& {
    return Node(*this).task(std::move(body), priority);
}

// Records the body with its priority and doesn't start it. Further calls add more tasks to the
// node.
Node Node::task(TaskBody body, TaskPriority priority) && {
    return std::move(*this).changed([&](NodeData& data) {
        data.tasks.push_back({std::move(body), priority});
    });
}

Node Node::onAppear(std::function<void()> action) const& {
    return Node(*this).onAppear(std::move(action));
}

// Appended, so several actions can be set on one node and are kept in call order.
Node Node::onAppear(std::function<void()> action) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.appearActions.push_back(std::move(action)); });
}

Node Node::navigationDestination(std::function<Node(const std::string&)> destination) const& {
    return Node(*this).navigationDestination(destination);
}

// Stores the function that makes a page from a string, without calling it. A node has one, so a
// later call replaces it.
Node Node::navigationDestination(std::function<Node(const std::string&)> destination) && {
    return std::move(*this).changed(
        [&](NodeData& data) { data.destination = std::move(destination); });
}

// The switch has no default, so a compiler with switch warnings on can point out a Kind added
// without a name. The "?" after it covers values outside the listed cases. The returned views
// refer to string literals and stay valid for the whole run.
std::string_view kindName(Kind kind) {
    switch (kind) {
        case Kind::empty:
            return "Empty";
        case Kind::group:
            return "Group";
        case Kind::form:
            return "Form";
        case Kind::section:
            return "Section";
        case Kind::vstack:
            return "VStack";
        case Kind::hstack:
            return "HStack";
        case Kind::zstack:
            return "ZStack";
        case Kind::spacer:
            return "Spacer";
        case Kind::text:
            return "Text";
        case Kind::linkText:
            return "LinkText";
        case Kind::label:
            return "Label";
        case Kind::labeledContent:
            return "LabeledContent";
        case Kind::image:
            return "Image";
        case Kind::shape:
            return "Shape";
        case Kind::toggle:
            return "Toggle";
        case Kind::picker:
            return "Picker";
        case Kind::list:
            return "List";
        case Kind::button:
            return "Button";
        case Kind::progressView:
            return "ProgressView";
        case Kind::helpButton:
            return "HelpButton";
        case Kind::navigationStack:
            return "NavigationStack";
        case Kind::splitView:
            return "SplitView";
        case Kind::nativeHost:
            return "NativeHost";
        case Kind::toolbar:
            return "Toolbar";
        case Kind::sheet:
            return "Sheet";
        case Kind::alert:
            return "Alert";
        case Kind::confirmationDialog:
            return "ConfirmationDialog";
        case Kind::view:
            return "View";
        case Kind::state:
            return "State";
        case Kind::environmentReader:
            return "EnvironmentReader";
    }
    return "?";
}

// Slot names are in lower case, while kindName capitalizes its names, so the two look different
// when printed side by side. A new Slot needs a case here, or it comes out as "?".
std::string_view slotName(Slot slot) {
    switch (slot) {
        case Slot::label:
            return "label";
        case Slot::icon:
            return "icon";
        case Slot::value:
            return "value";
        case Slot::header:
            return "header";
        case Slot::footer:
            return "footer";
        case Slot::actions:
            return "actions";
        case Slot::sidebar:
            return "sidebar";
        case Slot::detail:
            return "detail";
        case Slot::overlay:
            return "overlay";
        case Slot::background:
            return "background";
        case Slot::style:
            return "style";
        case Slot::title:
            return "title";
        case Slot::message:
            return "message";
    }
    return "?";
}

// A button without a role still gets a word, "none", not an empty string.
std::string_view describe(ButtonRole role) {
    switch (role) {
        case ButtonRole::none:
            return "none";
        case ButtonRole::cancel:
            return "cancel";
        case ButtonRole::destructive:
            return "destructive";
    }
    return "?";
}

// Returns the enumerator's own spelling, with "?" for a value outside the four cases.
std::string_view describe(ToolbarPlacement placement) {
    switch (placement) {
        case ToolbarPlacement::automatic:
            return "automatic";
        case ToolbarPlacement::cancellationAction:
            return "cancellationAction";
        case ToolbarPlacement::confirmationAction:
            return "confirmationAction";
        case ToolbarPlacement::destructiveAction:
            return "destructiveAction";
    }
    return "?";
}

}  // namespace platform::ui
