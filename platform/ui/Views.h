#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/window/NativeImage.h"

// The toolkit's views. Each is a node with a constructor; modifiers then return plain nodes,
// so `ui::Text("x").font(ui::Font::caption())` is a `ui::Node`.
namespace platform::ui {

// Nothing: what a row that is not shown contributes. It keeps its place among its siblings, so
// the rows after it keep their identities.
class Empty : public Node {
  public:
    Empty() = default;
};

class Group : public Node {
  public:
    Group(std::initializer_list<Node> children) : Group(std::vector<Node>(children)) {}
    explicit Group(std::vector<Node> children);
};

class Form : public Node {
  public:
    Form(std::initializer_list<Node> children) : Form(std::vector<Node>(children)) {}
    explicit Form(std::vector<Node> children);
};

class Section : public Node {
  public:
    Section(std::initializer_list<Node> content) : Section(std::vector<Node>(content)) {}
    explicit Section(std::vector<Node> content);
    Section(Node header, std::vector<Node> content, std::optional<Node> footer = std::nullopt);
};

class VStack : public Node {
  public:
    VStack(std::initializer_list<Node> children) : VStack(std::vector<Node>(children)) {}
    explicit VStack(std::vector<Node> children,
                    HorizontalAlignment alignment = HorizontalAlignment::center,
                    std::optional<double> spacing = std::nullopt);
};

class HStack : public Node {
  public:
    HStack(std::initializer_list<Node> children) : HStack(std::vector<Node>(children)) {}
    explicit HStack(std::vector<Node> children,
                    VerticalAlignment alignment = VerticalAlignment::center,
                    std::optional<double> spacing = std::nullopt);
};

class ZStack : public Node {
  public:
    ZStack(std::initializer_list<Node> children) : ZStack(std::vector<Node>(children)) {}
    explicit ZStack(std::vector<Node> children, Alignment alignment = Alignment::center);
};

class Spacer : public Node {
  public:
    explicit Spacer(std::optional<double> minLength = std::nullopt);
};

class Text : public Node {
  public:
    // Shown as it stands.
    explicit Text(std::string verbatim);
    // A key of the environment's string table, looked up when the text is shown.
    static Text localized(std::string key);
    // Text with inline links (see parseMarkdown); following one calls the environment's
    // openURL action.
    explicit Text(AttributedText text);

  private:
    Text(std::string text, bool localized);
};

class Label : public Node {
  public:
    explicit Label(Node title, std::optional<Node> icon = std::nullopt);
};

// A row with a title on the leading side and its value on the trailing side.
class LabeledContent : public Node {
  public:
    LabeledContent(Node title, Node value);
};

class Image : public Node {
  public:
    // An image asset of the pane's bundle.
    static Image asset(std::string name);
    // A symbol of the system's symbol set ("checkmark").
    static Image system(std::string name);
    // An image a platform service produced (an application icon, a library's artwork), named by
    // its description.
    static Image platform(std::string description);
    static Image platform(const window::NativeImage& image) { return platform(image.description); }

  private:
    Image(ImageSource source, std::string name);
};

class Circle : public Node {
  public:
    Circle();
};

class Toggle : public Node {
  public:
    Toggle(Node label, Binding<bool> isOn);
};

// Selections over tags of one type: Binding<T> must always hold a value; Binding<optional<T>>
// may be cleared (a list with no row selected).
template <class T>
Selection selectionOf(Binding<T> binding) {
    return {typeid(T).name(), [binding] { return std::optional<Tag>(Tag::of(binding.get())); },
            [binding](const std::optional<Tag>& tag) {
                const T* value = tag ? tag->template as<T>() : nullptr;
                if (value) {
                    binding.set(*value);
                }
                return value != nullptr;
            }};
}

template <class T>
Selection selectionOf(Binding<std::optional<T>> binding) {
    return {typeid(T).name(),
            [binding]() -> std::optional<Tag> {
                auto value = binding.get();
                return value ? std::optional<Tag>(Tag::of(*value)) : std::nullopt;
            },
            [binding](const std::optional<Tag>& tag) {
                if (!tag) {
                    binding.set(std::nullopt);
                    return true;
                }
                const T* value = tag->template as<T>();
                if (value) {
                    binding.set(*value);
                }
                return value != nullptr;
            }};
}

// Options are nodes with a tag (`ui::Text("Off").tag(10u)`), possibly grouped in sections.
class Picker : public Node {
  public:
    template <class T>
    Picker(Node label, Binding<T> selection, std::vector<Node> options)
        : Picker(std::move(label), selectionOf(std::move(selection)), std::move(options)) {}

  private:
    Picker(Node label, Selection selection, std::vector<Node> options);
};

class List : public Node {
  public:
    explicit List(std::vector<Node> rows);
    // A single-selection list: choosing a row writes its tag.
    template <class T>
    List(Binding<T> selection, std::vector<Node> rows)
        : List(selectionOf(std::move(selection)), std::move(rows)) {}

  private:
    List(Selection selection, std::vector<Node> rows);
};

class Button : public Node {
  public:
    Button(Node label, std::function<void()> action, ButtonRole role = ButtonRole::none);
};

class ProgressView : public Node {
  public:
    // Indeterminate.
    ProgressView();
    ProgressView(double value, double total = 1.0);
};

// The toolkit's help button: tapping it opens the anchor in the help book through the
// environment's openHelp action.
class HelpButton : public Node {
  public:
    HelpButton(std::string anchor, std::string book);
};

// A stack of pages driven by a path of routes: the root shows while the path is empty; each
// route is built by the navigation destination declared inside the root. Going back writes the
// shortened path through the binding.
class NavigationStack : public Node {
  public:
    NavigationStack(Binding<std::vector<std::string>> path, Node root);
};

class SplitView : public Node {
  public:
    SplitView(Node sidebar, Node detail);
};

class NativeHost : public Node {
  public:
    template <class NativeView, class Coordinator>
    explicit NativeHost(NativeHostSpec<NativeView, Coordinator> spec)
        : NativeHost(NativeHostRecipe::from(std::move(spec))) {}

  private:
    explicit NativeHost(NativeHostRecipe recipe);
};

// View-local state kept by identity: `initial` runs once, when the node first enters the tree
// (a state object is made there); every write through the binding re-renders what `build`
// returns.
template <class S>
class WithState : public Node {
  public:
    WithState(std::function<S()> initial, std::function<Node(Binding<S>)> build)
        : Node(Kind::state) {
        auto recipe = std::make_shared<StateRecipe>();
        recipe->type = typeid(S);
        recipe->make = [initial = std::move(initial)] {
            return std::static_pointer_cast<void>(std::make_shared<S>(initial()));
        };
        recipe->build = [build = std::move(build)](const std::shared_ptr<StateCell>& cell) {
            return build(Binding<S>([cell] { return *static_cast<const S*>(cell->value.get()); },
                                    [cell](S value) {
                                        *static_cast<S*>(cell->value.get()) = std::move(value);
                                        if (cell->invalidate) {
                                            cell->invalidate();
                                        }
                                    }));
        };
        mutate().behaviour = std::shared_ptr<const StateRecipe>(std::move(recipe));
    }
    explicit WithState(std::function<Node(Binding<S>)> build)
        : WithState([] { return S{}; }, std::move(build)) {}
};

// Builds its content from the environment at this place in the tree (the undo proxy, the
// locale, a dismiss action).
class WithEnvironment : public Node {
  public:
    explicit WithEnvironment(std::function<Node(const Environment&)> build);
};

}  // namespace platform::ui
