/*
 * Constructors that turn each view's arguments into the common node data: a kind, children, named
 * slots, a text, attributes and a behaviour. Repeated content goes into children, single parts
 * with a role such as a label or footer go into slots, and bindings, actions and recipes go into
 * the behaviour. Readers such as the text renderer choose by kind and then expect the matching
 * behaviour, so the two must be set together. Arguments are taken by value and moved in, and
 * optional ones leave no trace when absent.
 */
#include "platform/ui/Views.h"

#include "platform/ui/OutlineFormat.h"

namespace platform::ui {

namespace {

// A stack's alignment (when not the default) and spacing (when given).
void describeStack(NodeData& data, std::optional<std::string> alignment,
                   const std::optional<double>& spacing) {
    // Alignment is added before spacing, and the outline prints attributes in that order.
    if (alignment) {
        data.attributes.emplace_back("alignment", std::move(*alignment));
    }
    if (spacing) {
        data.attributes.emplace_back("spacing", formatReal(*spacing));
    }
}

}  // namespace

Group::Group(std::vector<Node> children) : Node(Kind::group) {
    mutate().children = std::move(children);
}

Form::Form(std::vector<Node> children) : Node(Kind::form) {
    mutate().children = std::move(children);
}

Section::Section(std::vector<Node> content) : Node(Kind::section) {
    mutate().children = std::move(content);
}

// Delegates to the content constructor for the kind and the rows, then adds the slots. Without a
// footer no slot is made, rather than an empty one.
Section::Section(Node header, std::vector<Node> content, std::optional<Node> footer)
    : Section(std::move(content)) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::header, std::move(header));
    if (footer) {
        data.slots.emplace_back(Slot::footer, std::move(*footer));
    }
}

VStack::VStack(std::vector<Node> children, HorizontalAlignment alignment,
               std::optional<double> spacing)
    : Node(Kind::vstack) {
    auto& data = mutate();
    data.children = std::move(children);
    // The default centre is passed as nullopt, so a plain stack records no alignment. With leading
    // and a spacing of 8 it records alignment "leading" and then the spacing.
    describeStack(data,
                  alignment == HorizontalAlignment::center ? std::nullopt
                                                           : std::optional(describe(alignment)),
                  spacing);
}

// A row aligns its children vertically, so describe here picks the VerticalAlignment overload,
// with top, center and bottom.
HStack::HStack(std::vector<Node> children, VerticalAlignment alignment,
               std::optional<double> spacing)
    : Node(Kind::hstack) {
    auto& data = mutate();
    data.children = std::move(children);
    describeStack(
        data,
        alignment == VerticalAlignment::center ? std::nullopt : std::optional(describe(alignment)),
        spacing);
}

ZStack::ZStack(std::vector<Node> children, Alignment alignment) : Node(Kind::zstack) {
    auto& data = mutate();
    data.children = std::move(children);
    // Children lie over each other, so there is no spacing to pass on.
    describeStack(
        data, alignment == Alignment::center ? std::nullopt : std::optional(describe(alignment)),
        std::nullopt);
}

Spacer::Spacer(std::optional<double> minLength) : Node(Kind::spacer) {
    // An unset length records nothing, while an explicit 0 is still recorded.
    if (minLength) {
        mutate().attributes.emplace_back("minLength", formatReal(*minLength));
    }
}

// The flag picks the private constructor; without it the call would lead back here.
Text::Text(std::string verbatim) : Text(std::move(verbatim), false) {}

Text Text::localized(std::string key) {
    return Text(std::move(key), true);
}

Text::Text(std::string text, bool localized) : Node(Kind::text) {
    auto& data = mutate();
    // Holds either the words themselves or a table key; only the localized flag tells them apart.
    data.text = std::move(text);
    data.localized = localized;
}

Text::Text(AttributedText text) : Node(Kind::linkText) {
    auto& data = mutate();
    // The plain text has to be taken before the next line moves the runs away. It serves readers
    // that want only the words, while the behaviour keeps the links.
    data.text = text.plainText();
    data.behaviour = std::move(text);
}

Label::Label(Node title, std::optional<Node> icon) : Node(Kind::label) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::title, std::move(title));
    // A label without an icon has just its title slot, so readers have to look slots up rather
    // than count on a position.
    if (icon) {
        data.slots.emplace_back(Slot::icon, std::move(*icon));
    }
}

LabeledContent::LabeledContent(Node title, Node value) : Node(Kind::labeledContent) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::title, std::move(title));
    data.slots.emplace_back(Slot::value, std::move(value));
}

Image::Image(ImageSource source, std::string name) : Node(Kind::image) {
    auto& data = mutate();
    data.text = std::move(name);
    // The renderer reads the source back with std::get, so an image node must hold an ImageSource
    // here.
    data.behaviour = source;
}

Image Image::asset(std::string name) {
    return Image(ImageSource::asset, std::move(name));
}

Image Image::system(std::string name) {
    return Image(ImageSource::system, std::move(name));
}

Image Image::platform(std::string description) {
    return Image(ImageSource::platform, std::move(description));
}

Circle::Circle() : Node(Kind::shape) {
    // The shape's name is kept as its text, and the outline prints it in quotes after the kind.
    mutate().text = "circle";
}

Toggle::Toggle(Node label, Binding<bool> isOn) : Node(Kind::toggle) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::label, std::move(label));
    // Keeps the binding rather than a bool, so the state is read when the toggle is shown.
    data.behaviour = ToggleBehaviour{std::move(isOn)};
}

Picker::Picker(Node label, Selection selection, std::vector<Node> options) : Node(Kind::picker) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::label, std::move(label));
    // Options are ordinary children; the renderer marks the one whose tag equals the selection's
    // current tag.
    data.children = std::move(options);
    data.behaviour = std::move(selection);
}

List::List(std::vector<Node> rows) : Node(Kind::list) {
    mutate().children = std::move(rows);
}

// Builds a plain list first and then adds the selection, which is the only difference between the
// two forms.
List::List(Selection selection, std::vector<Node> rows) : List(std::move(rows)) {
    mutate().behaviour = std::move(selection);
}

Button::Button(Node label, std::function<void()> action, ButtonRole role) : Node(Kind::button) {
    auto& data = mutate();
    data.slots.emplace_back(Slot::label, std::move(label));
    data.behaviour = ButtonBehaviour{std::move(action), role};
}

ProgressView::ProgressView() : Node(Kind::progressView) {
    // No value is given, which the outline shows as "indeterminate".
    mutate().behaviour = ProgressBehaviour{};
}

ProgressView::ProgressView(double value, double total) : Node(Kind::progressView) {
    // Both numbers are stored as given, neither clamped nor turned into a fraction: 3 of 4 stays
    // value 3 and total 4.
    mutate().behaviour = ProgressBehaviour{value, total};
}

HelpButton::HelpButton(std::string anchor, std::string book) : Node(Kind::helpButton) {
    mutate().behaviour = HelpBehaviour{std::move(anchor), std::move(book)};
}

NavigationStack::NavigationStack(Binding<std::vector<std::string>> path, Node root)
    : Node(Kind::navigationStack) {
    auto& data = mutate();
    // Only the root becomes a child; pages for the routes are not built here, as the path can
    // change later through the binding.
    data.children.push_back(std::move(root));
    data.behaviour = NavigationBehaviour{std::move(path)};
}

SplitView::SplitView(Node sidebar, Node detail) : Node(Kind::splitView) {
    auto& data = mutate();
    // Both sides are slots, so when they get lines of their own these carry the role.
    data.slots.emplace_back(Slot::sidebar, std::move(sidebar));
    data.slots.emplace_back(Slot::detail, std::move(detail));
}

NativeHost::NativeHost(NativeHostRecipe recipe) : Node(Kind::nativeHost) {
    auto& data = mutate();
    // Copies the name while the recipe is still whole; the next line moves the recipe into the
    // behaviour.
    data.text = recipe.name;
    data.behaviour = std::move(recipe);
}

WithEnvironment::WithEnvironment(std::function<Node(const Environment&)> build)
    : Node(Kind::environmentReader) {
    // Only stores the function; the content is built later, when an environment is at hand.
    mutate().behaviour = ReaderBehaviour{std::move(build)};
}

}  // namespace platform::ui
