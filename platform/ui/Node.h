#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/observation/ObservableObject.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Markdown.h"
#include "platform/ui/NativeHost.h"
#include "platform/ui/Style.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Task.h"

namespace platform::ui {

class Node;
struct NodeData;
struct ToolbarItem;

// A view: a value with `ui::Node body() const`. Any view converts to a node, so views nest
// like nodes: `ui::VStack{EnableElvoSectionView{vm}, ui::Text("...")}`.
template <class V>
concept View = requires(const V& view) {
    { view.body() } -> std::same_as<Node>;
};

enum class Kind {
    empty,
    group,
    form,
    section,
    vstack,
    hstack,
    zstack,
    spacer,
    text,
    linkText,
    label,
    labeledContent,
    image,
    shape,
    toggle,
    picker,
    list,
    button,
    progressView,
    helpButton,
    navigationStack,
    splitView,
    nativeHost,
    // Made by the runtime around what a node attaches.
    toolbar,
    sheet,
    alert,
    confirmationDialog,
    // Resolved away: the runtime replaces them by what they build.
    view,
    state,
    environmentReader,
};
std::string_view kindName(Kind kind);

// The named parts of a node besides its children.
enum class Slot {
    label,
    icon,
    value,
    header,
    footer,
    actions,
    sidebar,
    detail,
    overlay,
    background,
    style,
    title,
    message,
};
std::string_view slotName(Slot slot);

enum class ButtonRole { none, cancel, destructive };
enum class ToolbarPlacement {
    automatic,
    cancellationAction,
    confirmationAction,
    destructiveAction
};
enum class KeyboardShortcut { defaultAction };
enum class TitleVisibility { automatic, visible, hidden };
enum class ImageSource { asset, system, platform };
std::string_view describe(ButtonRole role);
std::string_view describe(ToolbarPlacement placement);

struct ProgressConfiguration {
    std::optional<double> fractionCompleted = std::nullopt;
};

// A view that the runtime builds lazily, so that it has an identity of its own and can be
// re-evaluated alone when what it observes changes.
struct ViewBox {
    virtual ~ViewBox() = default;
    virtual Node body() const = 0;
    virtual std::type_index type() const = 0;
};

// The storage of a view-local state, kept by the runtime for one identity.
struct StateCell {
    std::shared_ptr<void> value;
    std::function<void()> invalidate;  // re-renders the state's view; empty once it is gone
};

// An immutable description of a piece of view tree: what views' bodies return. Copies share
// their data; modifiers return a changed copy and leave the original as it was.
class Node {
  public:
    Node();
    template <View V>
    requires(!std::derived_from<V, Node>)
        Node(V view);  // NOLINT: views convert to nodes implicitly by design

    Kind kind() const;
    const NodeData& data() const { return *data_; }

    // Every modifier comes in two forms: on a temporary (`Text("x").font(...)`) it changes the
    // node in place rather than copying its data.

    // Identity and lookup.
    // Gives the node an identity of its own among its siblings (in place of its position), so
    // that its state, native host and tasks follow it when rows come and go.
    Node id(std::string identity) const&;
    Node id(std::string identity) &&;
    template <std::equality_comparable T>
    Node tag(T value) const&;
    template <std::equality_comparable T>
    Node tag(T value) &&;
    Node accessibilityIdentifier(std::string identifier) const&;
    Node accessibilityIdentifier(std::string identifier) &&;

    // Environment.
    Node disabled(bool isDisabled = true) const&;
    Node disabled(bool isDisabled = true) &&;
    template <class T>
    Node environment(const EnvironmentKey<T>& key, T value) const&;
    template <class T>
    Node environment(const EnvironmentKey<T>& key, T value) &&;
    // The enclosing view re-renders (once per main-queue turn) after any of these announces a
    // change. Absent objects are skipped.
    template <class... Objects>
    Node observing(const std::shared_ptr<Objects>&... objects) const&;
    template <class... Objects>
    Node observing(const std::shared_ptr<Objects>&... objects) &&;

    // Presentation details, recorded for the outline.
    Node font(const Font& font) const&;
    Node font(const Font& font) &&;
    Node foregroundStyle(const Color& color) const&;
    Node foregroundStyle(const Color& color) &&;
    Node lineLimit(std::optional<int> lines) const&;
    Node lineLimit(std::optional<int> lines) &&;
    Node frame(double width, double height) const&;
    Node frame(double width, double height) &&;
    Node frame(const Frame& frame) const&;
    Node frame(const Frame& frame) &&;
    Node padding(Edge edges, double amount) const&;
    Node padding(Edge edges, double amount) &&;
    Node formStyle(FormStyle style) const&;
    Node formStyle(FormStyle style) &&;
    Node listStyle(ListStyle style) const&;
    Node listStyle(ListStyle style) &&;
    // Any other detail of drawing that the toolkit does not act on ("rotation", "-90°").
    Node attribute(std::string name, std::string value) const&;
    Node attribute(std::string name, std::string value) &&;
    template <class Style>
    Node progressViewStyle(Style style) const&;
    template <class Style>
    Node progressViewStyle(Style style) &&;

    // Shapes: the outline drawn in a colour, the part of the outline from one fraction of its
    // length to another (starting at three o'clock and going clockwise), and a turn of the drawing
    // about its centre (negative degrees turn it anticlockwise).
    Node stroke(const Color& color, const StrokeStyle& style) const&;
    Node stroke(const Color& color, const StrokeStyle& style) &&;
    Node trim(double from, double to) const&;
    Node trim(double from, double to) &&;
    Node rotationEffect(double degrees) const&;
    Node rotationEffect(double degrees) &&;
    // Images: drawn at any size (rather than their own), and scaled into the frame they are given.
    Node resizable(EdgeInsets capInsets = {},
                   ResizingMode resizingMode = ResizingMode::stretch) const&;
    Node resizable(EdgeInsets capInsets = {}, ResizingMode resizingMode = ResizingMode::stretch) &&;
    Node aspectRatio(ContentMode contentMode) const&;
    Node aspectRatio(ContentMode contentMode) &&;

    // Attached content.
    Node overlay(Node content, Alignment alignment = Alignment::center) const&;
    Node overlay(Node content, Alignment alignment = Alignment::center) &&;
    Node background(Node content, Alignment alignment = Alignment::center) const&;
    Node background(Node content, Alignment alignment = Alignment::center) &&;
    Node sectionActions(Node actions) const&;
    Node sectionActions(Node actions) &&;
    Node toolbar(std::vector<ToolbarItem> items) const&;
    Node toolbar(std::vector<ToolbarItem> items) &&;
    Node keyboardShortcut(KeyboardShortcut shortcut) const&;
    Node keyboardShortcut(KeyboardShortcut shortcut) &&;
    Node focused(Binding<bool> isFocused) const&;
    Node focused(Binding<bool> isFocused) &&;
    // Focus kept in one optional value for several elements: this element has the focus while
    // the value equals `value`; taking the focus writes `value`, losing it writes nothing.
    template <class T>
    Node focused(Binding<std::optional<T>> focus, T value) const&;
    template <class T>
    Node focused(Binding<std::optional<T>> focus, T value) &&;

    // Presentations, shown while the binding reads true. Dismissing writes false back; a sheet's
    // onDismiss runs once it has gone, however it went.
    Node sheet(Binding<bool> isPresented, std::function<Node()> content,
               std::function<void()> onDismiss = {}) const&;
    Node sheet(Binding<bool> isPresented, std::function<Node()> content,
               std::function<void()> onDismiss = {}) &&;
    Node alert(Binding<bool> isPresented, Node title, Node actions,
               std::optional<Node> message = std::nullopt) const&;
    Node alert(Binding<bool> isPresented, Node title, Node actions,
               std::optional<Node> message = std::nullopt) &&;
    Node confirmationDialog(Binding<bool> isPresented, Node title, TitleVisibility visibility,
                            Node actions, std::optional<Node> message = std::nullopt) const&;
    Node confirmationDialog(Binding<bool> isPresented, Node title, TitleVisibility visibility,
                            Node actions, std::optional<Node> message = std::nullopt) &&;
    // The icon of the alerts and dialogs attached here and below.
    Node dialogIcon(Node image) const&;
    Node dialogIcon(Node image) &&;

    // Lifecycle. A task runs on the main queue once per appearance of the node and is cancelled
    // when the node leaves the screen; an appear action runs at once when the node appears.
    Node task(TaskBody body, TaskPriority priority = TaskPriority::unspecified) const&;
    Node task(TaskBody body, TaskPriority priority = TaskPriority::unspecified) &&;
    Node onAppear(std::function<void()> action) const&;
    Node onAppear(std::function<void()> action) &&;

    // The page for a route of the enclosing navigation stack's path.
    Node navigationDestination(std::function<Node(const std::string&)> destination) const&;
    Node navigationDestination(std::function<Node(const std::string&)> destination) &&;

    // Applies a reusable modifier: any callable from node to node.
    template <class Modifier>
    Node apply(Modifier&& modifier) const {
        return std::forward<Modifier>(modifier)(*this);
    }

  protected:
    explicit Node(Kind kind);
    NodeData& mutate();

  private:
    friend class Runtime;  // makes the toolbar, sheet and dialog nodes it attaches

    // Applies a change to this node's data, in place when nothing else shares it.
    template <class Change>
    Node changed(Change&& change) &&;

    std::shared_ptr<NodeData> data_;
};

struct ToolbarItem {
    ToolbarPlacement placement = ToolbarPlacement::automatic;
    Node content = {};
};

// A selection of tagged values (a picker's or a list's), type-erased.
struct Selection {
    std::string typeName;
    std::function<std::optional<Tag>()> current;
    // Writes the tag; false when it does not fit (another type, or clearing a required value).
    std::function<bool(const std::optional<Tag>&)> select;
};

struct ToggleBehaviour {
    Binding<bool> isOn;
};
struct ButtonBehaviour {
    std::function<void()> action;
    ButtonRole role = ButtonRole::none;
};
struct ProgressBehaviour {
    std::optional<double> value;
    double total = 1.0;
};
struct HelpBehaviour {
    std::string anchor;
    std::string book;
};
struct NavigationBehaviour {
    Binding<std::vector<std::string>> path;
};
struct StateRecipe {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>()> make;
    std::function<Node(const std::shared_ptr<StateCell>&)> build;
};
struct ReaderBehaviour {
    std::function<Node(const Environment&)> build;
};

using Behaviour =
    std::variant<std::monostate, ToggleBehaviour, Selection, ButtonBehaviour, ProgressBehaviour,
                 HelpBehaviour, NavigationBehaviour, NativeHostRecipe,
                 std::shared_ptr<const ViewBox>, std::shared_ptr<const StateRecipe>,
                 ReaderBehaviour, AttributedText, ImageSource>;

struct SheetSpec {
    Binding<bool> isPresented;
    std::function<Node()> content;
    std::function<void()> onDismiss;
};
struct DialogSpec {
    Kind kind = Kind::alert;
    Binding<bool> isPresented;
    Node title;
    TitleVisibility titleVisibility = TitleVisibility::automatic;
    Node actions;
    std::optional<Node> message;
};
struct TaskSpec {
    TaskBody body;
    TaskPriority priority = TaskPriority::unspecified;
};

struct NodeData {
    Kind kind = Kind::empty;
    std::string text;        // a text's content or key, an image's or shape's name, a host's name
    bool localized = false;  // the text is a key of the environment's string table
    std::vector<Node> children;
    std::vector<std::pair<Slot, Node>> slots;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string accessibilityIdentifier;
    std::optional<std::string> explicitIdentity;
    std::optional<Tag> tag;
    bool disabled = false;
    std::optional<KeyboardShortcut> shortcut;
    std::optional<Binding<bool>> focus;
    std::vector<std::function<void(Environment&)>> environment;
    std::vector<std::shared_ptr<observation::ObservableObject>> observed;
    std::vector<SheetSpec> sheets;
    std::vector<DialogSpec> dialogs;
    std::vector<TaskSpec> tasks;
    std::vector<std::function<void()>> appearActions;
    std::vector<ToolbarItem> toolbar;
    std::function<Node(const std::string&)> destination;
    std::function<Node(const ProgressConfiguration&)> progressStyle;
    Behaviour behaviour;
};

// --- templates ---

template <class V>
struct ViewHolder final : ViewBox {
    explicit ViewHolder(V v) : view(std::move(v)) {}
    Node body() const override { return view.body(); }
    std::type_index type() const override { return typeid(V); }
    V view;
};

template <View V>
requires(!std::derived_from<V, Node>) Node::Node(V view) : Node(Kind::view) {
    mutate().behaviour =
        std::shared_ptr<const ViewBox>(std::make_shared<const ViewHolder<V>>(std::move(view)));
}

template <class Change>
Node Node::changed(Change&& change) && {
    std::forward<Change>(change)(mutate());
    return std::move(*this);
}

template <std::equality_comparable T>
Node Node::tag(T value) const& {
    return Node(*this).tag(std::move(value));
}

template <std::equality_comparable T>
Node Node::tag(T value) && {
    return std::move(*this).changed([&](NodeData& data) { data.tag = Tag::of(std::move(value)); });
}

template <class T>
Node Node::environment(const EnvironmentKey<T>& key, T value) const& {
    return Node(*this).environment(key, std::move(value));
}

template <class T>
Node Node::environment(const EnvironmentKey<T>& key, T value) && {
    return std::move(*this).changed([&](NodeData& data) {
        data.environment.push_back(
            [&key, value = std::move(value)](Environment& env) { env.set(key, value); });
    });
}

template <class... Objects>
Node Node::observing(const std::shared_ptr<Objects>&... objects) const& {
    return Node(*this).observing(objects...);
}

template <class... Objects>
Node Node::observing(const std::shared_ptr<Objects>&... objects) && {
    return std::move(*this).changed([&](NodeData& data) {
        (
            [&] {
                if (objects) {
                    data.observed.push_back(
                        std::static_pointer_cast<observation::ObservableObject>(objects));
                }
            }(),
            ...);
    });
}

template <class T>
Node Node::focused(Binding<std::optional<T>> focus, T value) const& {
    return Node(*this).focused(std::move(focus), std::move(value));
}

template <class T>
Node Node::focused(Binding<std::optional<T>> focus, T value) && {
    return std::move(*this).focused(Binding<bool>([focus, value] { return focus.get() == value; },
                                                  [focus, value](bool isFocused) {
                                                      if (isFocused) {
                                                          focus.set(value);
                                                      } else if (focus.get() == value) {
                                                          focus.set(std::nullopt);
                                                      }
                                                  }));
}

template <class Style>
Node Node::progressViewStyle(Style style) const& {
    return Node(*this).progressViewStyle(std::move(style));
}

template <class Style>
Node Node::progressViewStyle(Style style) && {
    return std::move(*this).changed([&](NodeData& data) {
        if constexpr (requires { style.makeBody(ProgressConfiguration{}); }) {
            data.progressStyle = [style = std::move(style)](const ProgressConfiguration& c) {
                return Node(style.makeBody(c));
            };
        } else {
            data.progressStyle = std::move(style);
        }
    });
}

}  // namespace platform::ui
