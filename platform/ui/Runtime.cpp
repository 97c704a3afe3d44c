/*
 * Turns a tree of nodes into a tree of elements and keeps it current. resolve builds elements from
 * the top down, reusing what stood in the same place; commit then compares the result with
 * records_, which maps an identity to what must outlive a render: state, subscriptions, tasks and
 * native views. A change marks a unit (a view or a view-local state) dirty and posts a flush,
 * which re-evaluates the outermost dirty units. Effects queue in pending_ during commit and run
 * once rendering_ is false again, so they may change state or render.
 */
#include "platform/ui/Runtime.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Views.h"

namespace platform::ui {

namespace {

// Holds the mounted node, so that the root is a view like any other.
struct RootView {
    Node node;
    Node body() const { return node; }
};

// Escapes '/' because it separates the steps of an identity, and '%' so that two texts cannot come
// out alike: "a/b" becomes "a%2Fb", while "a%2Fb" becomes "a%252Fb".
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '/') {
            out += "%2F";
        } else if (c == '%') {
            out += "%25";
        } else {
            out += c;
        }
    }
}

std::string escapeSegment(const std::string& text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

// A child's identity: its parent's, then its position (or its explicit identity) and what it is,
// so that another kind of view, another state type or another native host in the same place is
// a new identity.
std::string childIdentity(const std::string& parent, std::string_view position, const Node& child) {
    // With parent P and kind name K, a child at position "2" becomes P/2:K; with the explicit
    // identity "a/b" it becomes P/#a%2Fb:K wherever it stands among its siblings. The '#' keeps an
    // explicit "2" apart from position 2.
    const auto& data = child.data();
    std::string_view typeName;
    if (auto* box = std::get_if<std::shared_ptr<const ViewBox>>(&data.behaviour)) {
        typeName = (*box)->type().name();
    } else if (auto* recipe = std::get_if<std::shared_ptr<const StateRecipe>>(&data.behaviour)) {
        typeName = (*recipe)->type.name();
    }
    auto kind = kindName(data.kind);
    // One allocation for the usual identity (escaping may still grow it).
    std::string identity;
    identity.reserve(parent.size() + 2 +
                     (data.explicitIdentity ? data.explicitIdentity->size() + 1 : position.size()) +
                     kind.size() + typeName.size() + data.text.size() + 2);
    identity += parent;
    identity += '/';
    if (data.explicitIdentity) {
        identity += '#';
        appendEscaped(identity, *data.explicitIdentity);
    } else {
        identity += position;
    }
    identity += ':';
    identity += kind;
    if (!typeName.empty()) {
        identity += '<';
        identity += typeName;
        identity += '>';
    } else if (data.kind == Kind::nativeHost) {
        identity += '<';
        appendEscaped(identity, data.text);
        identity += '>';
    }
    return identity;
}

std::string localize(const Environment& environment, const std::string& key) {
    std::shared_ptr<const foundation::StringTable> table = environment[env::stringTable];
    if (!table && Platform::hasCurrent()) {
        table = Platform::current().find<foundation::StringTable>();
    }
    return table ? table->localizedString(key) : key;
}

bool isUnder(const std::string& identity, const std::string& ancestor) {
    // The root's identity is empty, so everything is under it. Otherwise the character after the
    // ancestor must be '/': "/0:a/1:b" is under "/0:a", but "/0:ab" is not.
    return ancestor.empty() || identity == ancestor ||
           (identity.size() > ancestor.size() &&
            identity.compare(0, ancestor.size(), ancestor) == 0 &&
            identity[ancestor.size()] == '/');
}

// Searches depth first, an element before its slots and its slots before its children, and returns
// the first destination. A navigation stack among the children is not entered, since the
// destinations inside it serve its own path.
std::function<Node(const std::string&)> findDestination(const Element& element) {
    if (element.data().destination) {
        return element.data().destination;
    }
    for (const auto& [role, slot] : element.slots()) {
        if (auto found = findDestination(*slot)) {
            return found;
        }
    }
    for (const auto& child : element.children()) {
        if (child->kind() != Kind::navigationStack) {
            if (auto found = findDestination(*child)) {
                return found;
            }
        }
    }
    return {};
}

const std::vector<std::pair<Slot, Node>> noSlots;

// Whether a node in an element's place gets the element's identity: what childIdentity reads of
// the node is the same (the place itself is, when the caller passes the element of that place).
bool keepsIdentity(const Element& previous, const Node& node) {
    // This must compare the same things that childIdentity writes. Were one missing here, an
    // element would be reused under an identity that no longer fits its node, and with it the
    // wrong record.
    const auto& before = previous.data();
    const auto& now = node.data();
    if (before.kind != now.kind || before.explicitIdentity != now.explicitIdentity) {
        return false;
    }
    if (auto* box = std::get_if<std::shared_ptr<const ViewBox>>(&now.behaviour)) {
        auto* old = std::get_if<std::shared_ptr<const ViewBox>>(&before.behaviour);
        return old && (*old)->type() == (*box)->type();
    }
    if (auto* recipe = std::get_if<std::shared_ptr<const StateRecipe>>(&now.behaviour)) {
        auto* old = std::get_if<std::shared_ptr<const StateRecipe>>(&before.behaviour);
        return old && (*old)->type == (*recipe)->type;
    }
    return now.kind != Kind::nativeHost || before.text == now.text;
}

template <class Value>
const Value* at(const std::vector<Value>& list, std::size_t index) {
    return index < list.size() ? &list[index] : nullptr;
}

// Visits every element of a subtree, on screen or covered.
template <class Visit>
void walk(const std::shared_ptr<Element>& root, const Visit& visit) {
    visitTree(
        root,
        [&](const std::shared_ptr<Element>& element) {
            visit(element);
            return true;
        },
        false);
}

}  // namespace

Runtime::Runtime(dispatch::Queue& mainQueue) : mainQueue_(mainQueue) {}

// What a view, a view-local state or an environment reader shows has the modifiers given to it:
// `Row{}.frame(...).background(...)` frames and backs the row's content. Drawing details, parts,
// the accessibility identifier and the tag move onto the body's root, the outer ones winning; a
// body that shows nothing takes none.
Node Runtime::withOwnModifiers(const Node& view, Node body) {
    // What is not moved, such as environment changes, observed objects, tasks and sheets, stays
    // with the view's own element and takes effect there.
    const auto& own = view.data();
    if (body.kind() == Kind::empty || (own.attributes.empty() && own.slots.empty() &&
                                       own.accessibilityIdentifier.empty() && !own.tag)) {
        return body;
    }
    auto& data = body.mutate();
    for (const auto& attribute : own.attributes) {
        auto existing =
            std::find_if(data.attributes.begin(), data.attributes.end(),
                         [&](const auto& mine) { return mine.first == attribute.first; });
        if (existing != data.attributes.end()) {
            existing->second = attribute.second;
        } else {
            data.attributes.push_back(attribute);
        }
    }
    data.slots.insert(data.slots.end(), own.slots.begin(), own.slots.end());
    if (!own.accessibilityIdentifier.empty()) {
        data.accessibilityIdentifier = own.accessibilityIdentifier;
    }
    if (own.tag) {
        data.tag = own.tag;
    }
    return body;
}

// Puts a native host's view in the hosting view of its place in the tree.
void Runtime::place(NativeSlot& slot, const NativeHostRecipe& recipe,
                    const Environment& environment) {
    const auto& container = environment[env::hostingView];
    if (!container || !slot.view_ || !recipe.nativeView) {
        return;
    }
    slot.placed_ = recipe.nativeView(slot.view_);
    if (slot.placed_) {
        container->addSubview(slot.placed_);
        slot.container_ = container;
    }
}

// Takes it out again, unless something else has moved it since.
void Runtime::unplace(NativeSlot& slot) {
    auto container = slot.container_.lock();
    if (slot.placed_ && container && slot.placed_->superview() == container) {
        slot.placed_->removeFromSuperview();
    }
    slot.placed_.reset();
}

std::shared_ptr<Runtime> Runtime::mount(Node root, Environment environment) {
    return mount(std::move(root), std::move(environment), platform::mainQueue());
}

std::shared_ptr<Runtime> Runtime::mount(Node root, Environment environment,
                                        dispatch::Queue& mainQueue) {
    // The first render cannot happen in the constructor: the handlers made by resolve take
    // weak_from_this, which needs a shared pointer to own the runtime first.
    std::shared_ptr<Runtime> runtime(new Runtime(mainQueue));
    // While this is set flush returns at once, so a renderNow called from a body cannot start a
    // second render inside the first.
    runtime->rendering_ = true;
    runtime->root_ =
        runtime->resolve(Node(RootView{std::move(root)}), std::move(environment), "", Context{});
    runtime->commit(runtime->root_);
    runtime->renderCount_ = 1;
    runtime->rendering_ = false;
    // Appear actions and native updates wait until the tree is committed and rendering_ is
    // cleared, because they may call renderNow themselves.
    runtime->runPending();
    return runtime;
}

Runtime::~Runtime() {
    // State cells are shared and can outlive the runtime, so their callback is emptied. Tasks are
    // cancelled directly rather than through pending_, and onDismiss is not called.
    for (auto& [identity, record] : records_) {
        for (auto& task : record.tasks) {
            task->cancel();
        }
        if (record.state) {
            record.state->invalidate = nullptr;
        }
        if (record.native) {
            unplace(*record.native);
        }
    }
}

std::shared_ptr<Element> Runtime::resolve(const Node& node, Environment environment,
                                          std::string identity, const Context& context,
                                          std::shared_ptr<Element> previous) {
    // Given a previous element, resolve refills that same object, so weak pointers to it stay good
    // and its identity stands; the caller may then pass an empty identity. Children and slots are
    // taken out first, so that each old one can be offered to its successor.
    std::shared_ptr<Element> element = std::move(previous);
    Elements previousChildren;
    std::vector<std::pair<Slot, std::shared_ptr<Element>>> previousSlots;
    if (element) {
        previousChildren = std::exchange(element->children_, {});
        previousSlots = std::exchange(element->slots_, {});
        // Attachments are not offered for reuse. They are built anew, and their state survives
        // through records_, which is keyed by identity.
        element->attachments_.clear();
        element->native_.reset();
    } else {
        element = std::make_shared<Element>();
        element->identity_ = std::move(identity);
    }
    const auto& data = node.data();
    // Kept as it came in, before this node's own changes, because resolveChild compares it with
    // the environment handed to the next node in this place.
    element->inherited_ = environment;
    for (const auto& change : data.environment) {
        change(environment);
    }
    // Applied after the node's environment changes, so disabling wins over them. When the flag is
    // false the inherited value is left alone, so it does not enable anything inside a disabled
    // parent.
    if (data.disabled) {
        environment.set(env::isEnabled, false);
    }
    element->node_ = node;
    element->layer_ = context.layer;
    element->visible_ = context.visible;
    element->environment_ = std::move(environment);
    // Collected for the unit whose body is being resolved, so an observing modifier on a view
    // re-renders the unit around that view.
    if (context.observed) {
        context.observed->insert(context.observed->end(), data.observed.begin(),
                                 data.observed.end());
    }
    if (data.localized) {
        element->text_ = localize(element->environment_, data.text);
    } else {
        element->text_ = data.text;
    }
    // A view's own parts go to what it shows (see withOwnModifiers).
    const auto& slots = isTransparent(data.kind) ? noSlots : data.slots;
    element->slots_.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& [role, slot] = slots[i];
        auto* old = at(previousSlots, i);
        element->slots_.emplace_back(
            role, resolveChild(slot, element->environment_, *element, slotName(role), context,
                               old && old->first == role ? old->second : nullptr));
    }
    resolveKind(*element, context, previousChildren, previousSlots);
    if (data.kind == Kind::view || data.kind == Kind::state) {
        // For a view or a state resolveKind leaves previousChildren alone; the old body goes back
        // into the element for resolveBody to find. The unit is then given the element, which
        // renderUnit needs to render it alone later.
        element->children_ = std::move(previousChildren);
        resolveBody(*element, context);
        records_[element->identity_].unit->element = element;
    }
    // A covered page resolves no toolbar, sheet or dialog. A sheet that was open there drops out
    // of the tree, and commit then queues its onDismiss.
    if (context.visible) {
        resolveAttachments(*element, context);
    }
    element->settled_ = settles(*element);
    return element;
}

// Tells whether the subtree may be reused as it stands while its node and environment are the
// same. Anything that must run again on a render (a body, the reading of a path, a native update,
// a style) or that commit must see (a task, an appear action) rules it out, and one unsettled part
// unsettles its ancestors.
bool Runtime::settles(const Element& element) {
    const auto& data = element.data();
    switch (data.kind) {
        case Kind::view:
        case Kind::state:
        case Kind::environmentReader:
        case Kind::navigationStack:
        case Kind::nativeHost:
        case Kind::sheet:
        case Kind::alert:
        case Kind::confirmationDialog:
            return false;
        default:
            break;
    }
    // Observed objects are gathered afresh when a unit renders; skipping a node that has some
    // would lose their subscriptions.
    if (!data.observed.empty() || !data.sheets.empty() || !data.dialogs.empty() ||
        !data.tasks.empty() || !data.appearActions.empty() || data.destination ||
        data.progressStyle) {
        return false;
    }
    // Looked up in the platform's table, which the environment does not pin.
    if (data.localized && !element.environment_[env::stringTable]) {
        return false;
    }
    auto settled = [](const std::shared_ptr<Element>& part) { return part->settled_; };
    return std::all_of(element.children_.begin(), element.children_.end(), settled) &&
           std::all_of(element.slots_.begin(), element.slots_.end(),
                       [&](const auto& slot) { return settled(slot.second); }) &&
           std::all_of(element.attachments_.begin(), element.attachments_.end(), settled);
}

std::shared_ptr<Element> Runtime::resolveChild(const Node& node, const Environment& environment,
                                               const Element& parent, std::string_view position,
                                               const Context& context,
                                               const std::shared_ptr<Element>& previous) {
    // The same node, given the same environment in the same place, resolves to what stands.
    if (previous && previous->settled_ && &previous->data() == &node.data() &&
        previous->inherited_.isSameAs(environment) && previous->visible_ == context.visible &&
        previous->layer_ == context.layer) {
        // This spares a re-render the descent into kept nodes. Data is compared by address, so an
        // equal node built anew does not qualify; visibility and layer must match because the
        // elements below carry them too.
        return previous;
    }
    if (previous && keepsIdentity(*previous, node)) {
        return resolve(node, environment, {}, context, previous);
    }
    // The element is new, but its records need not be: a row that moved with its explicit identity
    // finds its state, host and tasks in records_ under the same key.
    return resolve(node, environment, childIdentity(parent.identity_, position, node), context);
}

void Runtime::resolveBody(Element& element, const Context& context) {
    // Finds or makes the record of this identity. The unit points at the key inside the map, so it
    // must not outlive its record.
    auto found = records_.try_emplace(element.identity_).first;
    auto& record = found->second;
    if (!record.unit) {
        record.unit = std::make_unique<Unit>();
        record.unit->identity = &found->first;
    }
    record.unit->visible = context.visible;
    record.unit->layer = context.layer;

    std::vector<std::shared_ptr<observation::ObservableObject>> observed;
    // The body gets a list of its own: what is observed inside it re-renders this unit alone, not
    // the one around it.
    Context inner{&observed, context.visible, context.layer};
    Node body;
    const auto& data = element.data();
    if (auto* box = std::get_if<std::shared_ptr<const ViewBox>>(&data.behaviour)) {
        body = (*box)->body();
    } else {
        const auto& recipe = std::get<std::shared_ptr<const StateRecipe>>(data.behaviour);
        if (!record.state || record.stateType != recipe->type) {
            record.state = std::make_shared<StateCell>();
            record.state->value = recipe->make();
            record.stateType = recipe->type;
            std::weak_ptr<Runtime> weak = weak_from_this();
            // The cell can be held longer than the runtime or the unit lives, so the callback has
            // a weak pointer and an identity to look up rather than a pointer to either.
            record.state->invalidate = [weak, identity = element.identity_] {
                if (auto self = weak.lock()) {
                    self->invalidate(identity);
                }
            };
        }
        body = recipe->build(record.state);
    }
    body = withOwnModifiers(element.node_, std::move(body));
    auto previous = std::exchange(element.children_, {});
    element.children_ = {resolveChild(body, element.environment_, element, "0", inner,
                                      previous.empty() ? nullptr : previous.front())};
    observe(*records_[element.identity_].unit, observed);
}

void Runtime::resolveKind(
    Element& element, const Context& context, Elements& previousChildren,
    const std::vector<std::pair<Slot, std::shared_ptr<Element>>>& previousSlots) {
    // Resolves the child at `index` of the element's list, reusing what stood there.
    auto child = [&](const Node& node, const Environment& environment, std::size_t index,
                     std::string_view position, const Context& childContext) {
        auto* old = at(previousChildren, index);
        return resolveChild(node, environment, element, position, childContext,
                            old ? *old : nullptr);
    };
    const auto& data = element.data();
    const auto& environment = element.environment_;
    switch (data.kind) {
        case Kind::view:
        case Kind::state:
            return;  // resolveBody, once the element is shared
        case Kind::environmentReader: {
            Node body = withOwnModifiers(
                element.node_, std::get<ReaderBehaviour>(data.behaviour).build(environment));
            element.children_ = {child(body, environment, 0, "0", context)};
            return;
        }
        case Kind::navigationStack: {
            auto binding = std::get<NavigationBehaviour>(data.behaviour).path;
            auto path = binding.get();
            Node rootNode = data.children.empty() ? Node() : data.children.front();
            Context rootContext = context;
            // With the path {"a", "b"} the root and page a are covered and page b is visible.
            // Covered pages are still resolved, so their state and native hosts stay in records_.
            rootContext.visible = context.visible && path.empty();
            auto root = child(rootNode, environment, 0, "root", rootContext);
            element.children_ = {root};
            auto destination = data.destination ? data.destination : findDestination(*root);
            // Reads the path when called, so it shortens the path as it is then, not as it was
            // rendered; an empty path is left alone.
            DismissAction pop = [binding] {
                auto shortened = binding.get();
                if (!shortened.empty()) {
                    shortened.pop_back();
                    binding.set(std::move(shortened));
                }
            };
            auto pageEnvironment = environment.with(env::dismiss, pop);
            for (std::size_t i = 0; i < path.size(); ++i) {
                Node page = destination ? destination(path[i]) : Node();
                Context pageContext = context;
                pageContext.visible = context.visible && i + 1 == path.size();
                auto position = "page" + std::to_string(i) + "=" + escapeSegment(path[i]);
                // A page's place is its route, which its node does not tell.
                auto identity = childIdentity(element.identity_, position, page);
                // The root takes index 0 of the children, so page i stood at i + 1. Full
                // identities are compared because keepsIdentity would not notice a changed route.
                auto* old = at(previousChildren, i + 1);
                element.children_.push_back(
                    resolve(page, pageEnvironment, identity, pageContext,
                            old && (*old)->identity_ == identity ? *old : nullptr));
            }
            return;
        }
        case Kind::nativeHost: {
            // The slot belongs to the record and is shared with the element, which let go of it at
            // the start of resolve; this way the native view outlives a re-render.
            auto& record = records_[element.identity_];
            if (!record.native) {
                record.native = std::make_shared<NativeSlot>();
            }
            element.native_ = record.native;
            return;
        }
        default:
            break;
    }
    // The children are resolved into the list of the last render, in place: the child at `i`
    // reads only what stood at `i`, so the list's storage serves again.
    Elements children = std::move(previousChildren);
    // Surplus elements of a longer list are let go and new places start out null. previousChildren
    // is empty from here on, so the child lambda above must not be used below.
    children.resize(data.children.size());
    for (std::size_t i = 0; i < data.children.size(); ++i) {
        auto old = std::exchange(children[i], nullptr);
        // The position is the index, so without explicit identities a row inserted at the front
        // shifts the others: state goes with the place, not with the row.
        children[i] =
            resolveChild(data.children[i], environment, element, std::to_string(i), context, old);
    }
    element.children_ = std::move(children);
    if (data.kind == Kind::progressView && data.progressStyle) {
        const auto& progress = std::get<ProgressBehaviour>(data.behaviour);
        ProgressConfiguration configuration;
        if (progress.value) {
            // 3 of 4 gives 0.75, 5 of 4 is held to 1, and a total of 0 or less gives 0 instead of
            // dividing. Without a value fractionCompleted stays empty.
            configuration.fractionCompleted =
                progress.total > 0 ? std::clamp(*progress.value / progress.total, 0.0, 1.0) : 0.0;
        }
        Node body = data.progressStyle(configuration);
        // The style's slot comes after the node's own slots, so its predecessor is looked for at
        // the index where the new one goes.
        auto* old = at(previousSlots, element.slots_.size());
        element.slots_.emplace_back(
            Slot::style, resolveChild(body, environment, element, "style", context,
                                      old && old->first == Slot::style ? old->second : nullptr));
    }
}

void Runtime::resolveAttachments(Element& element, const Context& context) {
    const auto& data = element.data();
    if (!data.toolbar.empty()) {
        // The bar is a node made here, so its items resolve like ordinary children. The placement
        // is noted on a copy of the item's content.
        Node toolbar(Kind::toolbar);
        for (const auto& item : data.toolbar) {
            toolbar.mutate().children.push_back(
                item.placement == ToolbarPlacement::automatic
                    ? item.content
                    : item.content.attribute("placement", std::string(describe(item.placement))));
        }
        element.attachments_.push_back(resolve(toolbar, element.environment_,
                                               element.identity_ + "/toolbar:Toolbar", context));
    }
    for (std::size_t i = 0; i < data.sheets.size(); ++i) {
        const auto& sheet = data.sheets[i];
        // The content is built only while the flag reads true. The index in the identity is that
        // of the declaration, so closing the first sheet does not rename the second.
        if (!sheet.isPresented.get()) {
            continue;
        }
        auto identity = element.identity_ + "/sheet" + std::to_string(i) + ":Sheet";
        auto presenter = makePresenter(Node(Kind::sheet), element, identity, sheet.isPresented);
        presenter->onDismiss_ = sheet.onDismiss;
        Node content = sheet.content ? sheet.content() : Node();
        presenter->children_ = {resolve(content, presenter->environment_,
                                        childIdentity(identity, "0", content),
                                        Context{context.observed, true, identity})};
        element.attachments_.push_back(presenter);
    }
    for (std::size_t i = 0; i < data.dialogs.size(); ++i) {
        const auto& dialog = data.dialogs[i];
        if (dialog.isPresented.get()) {
            element.attachments_.push_back(resolveDialog(dialog, element,
                                                         element.identity_ + "/dialog" +
                                                             std::to_string(i) + ":" +
                                                             std::string(kindName(dialog.kind)),
                                                         context));
        }
    }
}

std::shared_ptr<Element> Runtime::makePresenter(Node node, const Element& owner,
                                                const std::string& identity,
                                                const Binding<bool>& flag) {
    // A presentation is its own layer: it takes input even where its owner is disabled, and its
    // dismiss action writes false into its flag.
    auto presenter = std::make_shared<Element>();
    presenter->node_ = std::move(node);
    presenter->identity_ = identity;
    presenter->layer_ = identity;
    presenter->environment_ =
        owner.environment_.with(env::isEnabled, true).with(env::dismiss, DismissAction([flag] {
                                                               flag.set(false);
                                                           }));
    presenter->presentedBy_ = flag;
    return presenter;
}

std::shared_ptr<Element> Runtime::resolveDialog(const DialogSpec& dialog, const Element& owner,
                                                std::string identity, const Context& context) {
    Node node(dialog.kind);
    if (dialog.kind == Kind::confirmationDialog &&
        dialog.titleVisibility != TitleVisibility::visible) {
        node = node.attribute("titleVisibility", dialog.titleVisibility == TitleVisibility::hidden
                                                     ? "hidden"
                                                     : "automatic");
    }
    auto presenter = makePresenter(node, owner, identity, dialog.isPresented);
    Context inner{context.observed, true, identity};
    // The role's name serves as the position, so adding a message does not change the identity of
    // the title or the icon.
    auto add = [&](Slot role, const Node& content) {
        presenter->slots_.emplace_back(
            role, resolve(content, presenter->environment_,
                          childIdentity(identity, std::string(slotName(role)), content), inner));
    };
    if (const auto& icon = owner.environment_[env::dialogIcon]) {
        add(Slot::icon, *icon);
    }
    add(Slot::title, dialog.title);
    if (dialog.message) {
        add(Slot::message, *dialog.message);
    }
    presenter->children_ = {resolve(dialog.actions, presenter->environment_,
                                    childIdentity(identity, "actions", dialog.actions), inner)};
    return presenter;
}

void Runtime::observe(Unit& unit,
                      const std::vector<std::shared_ptr<observation::ObservableObject>>& objects) {
    // {a, b, a} becomes {a, b}: one subscription per object, in the order of first mention, which
    // the comparison below depends on.
    std::vector<std::shared_ptr<observation::ObservableObject>> distinct;
    for (const auto& object : objects) {
        if (std::find(distinct.begin(), distinct.end(), object) == distinct.end()) {
            distinct.push_back(object);
        }
    }
    // The same objects as last time: the subscriptions stand.
    if (std::equal(distinct.begin(), distinct.end(), unit.observed.begin(), unit.observed.end(),
                   [](const auto& object, const auto& known) { return known.lock() == object; })) {
        return;
    }
    unit.subscriptions.clear();
    unit.observed.assign(distinct.begin(), distinct.end());
    std::weak_ptr<Runtime> weak = weak_from_this();
    for (const auto& object : distinct) {
        // The unit owns the subscription, so it outlives every call of the handler.
        unit.subscriptions.push_back(object->objectWillChange.connect([weak, target = &unit] {
            if (auto self = weak.lock()) {
                self->invalidate(*target);
            }
        }));
    }
}

void Runtime::invalidate(const std::string& unitIdentity) {
    auto found = records_.find(unitIdentity);
    if (found != records_.end() && found->second.unit) {
        invalidate(*found->second.unit);
    }
}

void Runtime::invalidate(Unit& unit) {
    // The flag keeps a unit from entering dirty_ twice until flush clears it. The identity is
    // copied there, as the unit can be erased before the flush.
    if (unit.dirty) {
        return;
    }
    unit.dirty = true;
    dirty_.push_back(*unit.identity);
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    std::weak_ptr<Runtime> weak = weak_from_this();
    mainQueue_.async([weak] {
        if (auto self = weak.lock()) {
            // Cleared before the flush, so that a change made during it can post another.
            self->scheduled_ = false;
            self->flush();
        }
    });
}

void Runtime::renderNow() {
    flush();
}

void Runtime::flush() {
    // Units marked while rendering stay in dirty_ for the flush that invalidate posted.
    if (rendering_ || dirty_.empty()) {
        return;
    }
    // Callbacks run below may release the last outside pointer to the runtime.
    auto keepAlive = shared_from_this();
    rendering_ = true;
    auto dirty = std::exchange(dirty_, {});
    // The flags are cleared before a body runs, so a change announced during the render marks its
    // unit again instead of being lost.
    for (const auto& identity : dirty) {
        if (auto found = records_.find(identity); found != records_.end() && found->second.unit) {
            found->second.unit->dirty = false;
        }
    }
    // In identity order, an enclosing unit comes before the units inside it.
    std::sort(dirty.begin(), dirty.end());
    std::vector<std::string> roots;
    for (const auto& identity : dirty) {
        // With "/0:a" and "/0:a/0:b" dirty only the first is rendered: views and states never
        // settle, so its render evaluates the inner unit as well.
        bool covered = std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return isUnder(identity, root);
        });
        if (!covered) {
            roots.push_back(identity);
        }
    }
    for (const auto& identity : roots) {
        renderUnit(identity);
    }
    ++renderCount_;
    rendering_ = false;
    runPending();
}

void Runtime::renderUnit(const std::string& identity) {
    auto found = records_.find(identity);
    if (found == records_.end() || !found->second.unit) {
        return;
    }
    auto element = found->second.unit->element.lock();
    if (!element) {
        return;
    }
    // Starts from the visibility and layer that the last resolve left in the unit. The null list
    // stands for the enclosing unit, which is not being rendered, so its subscriptions stand.
    Context context{nullptr, found->second.unit->visible, found->second.unit->layer};
    element->attachments_.clear();
    resolveBody(*element, context);
    if (context.visible) {
        resolveAttachments(*element, context);
    }
    commit(element);
}

void Runtime::commit(const std::shared_ptr<Element>& subtree) {
    const std::string prefix = subtree->identity_;
    // Views of the identities of the elements, which outlive this call.
    std::unordered_set<std::string_view> alive;
    // alive decides which records stay, onScreen which of them count as shown. A covered page is
    // in the first but not the second, so its tasks stop and start anew when it is uncovered.
    std::unordered_set<std::string_view> onScreen;
    std::vector<std::shared_ptr<Element>> natives;
    std::vector<std::shared_ptr<Element>> appearing;
    // Settled subtrees hold no record, host, task or appear action: they are not visited.
    auto visit = [&](const auto& self, const std::shared_ptr<Element>& element) -> void {
        if (element->settled_) {
            return;
        }
        const auto& data = element->data();
        // Only these kinds of element keep a record (see resolveBody, resolveKind and below).
        if (data.kind == Kind::view || data.kind == Kind::state || data.kind == Kind::nativeHost ||
            data.kind == Kind::sheet || !data.tasks.empty() || !data.appearActions.empty()) {
            alive.insert(element->identity_);
        }
        if (data.kind == Kind::nativeHost) {
            natives.push_back(element);
        }
        if (element->visible_ && (!data.tasks.empty() || !data.appearActions.empty())) {
            onScreen.insert(element->identity_);
            appearing.push_back(element);
        }
        if (data.kind == Kind::sheet) {
            records_[element->identity_].onDismiss = element->onDismiss_;
        }
        for (const auto& [role, slot] : element->slots_) {
            self(self, slot);
        }
        for (const auto& child : element->children_) {
            self(self, child);
        }
        for (const auto& attachment : element->attachments_) {
            self(self, attachment);
        }
    };
    visit(visit, subtree);

    // records_ is ordered, so identities that begin with the prefix are contiguous. Those that
    // merely begin alike, such as "/0:ab" for "/0:a", can lie among them and are stepped over.
    for (auto it = records_.lower_bound(prefix);
         it != records_.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        if (!isUnder(it->first, prefix)) {
            ++it;
            continue;
        }
        auto& record = it->second;
        bool stays = alive.count(it->first) > 0;
        // The element has left the screen, whether removed or just covered. Its tasks move into
        // the queued closure, since the record may be erased a few lines on.
        if (record.shown && !(stays && onScreen.count(it->first) > 0)) {
            record.shown = false;
            pending_.push_back([tasks = std::exchange(record.tasks, {})] {
                for (const auto& task : tasks) {
                    task->cancel();
                }
            });
        }
        if (stays) {
            ++it;
            continue;
        }
        // A sheet's record goes when its flag turns false, when its owner is removed or when its
        // page is covered, and this runs in each case.
        if (record.onDismiss) {
            pending_.push_back(record.onDismiss);
        }
        if (record.native) {
            unplace(*record.native);
        }
        if (record.state) {
            record.state->invalidate = nullptr;
        }
        // Erasing also ends the unit and its subscriptions; an entry left in dirty_ then finds no
        // record and is skipped.
        it = records_.erase(it);
    }

    for (const auto& element : natives) {
        // Queued after the cancellations above and before the appear actions below, so an appear
        // action finds the native views made. Capturing the element keeps its node, environment
        // and slot alive until then.
        pending_.push_back([element] {
            const auto& recipe = std::get<NativeHostRecipe>(element->data().behaviour);
            auto& slot = *element->native_;
            if (!slot.made_) {
                // Set once per identity, so later renders only update. The coordinator comes
                // before the view, because making the view is given the coordinator.
                slot.made_ = true;
                slot.coordinatorType_ = recipe.coordinatorType;
                slot.coordinator_ = recipe.makeCoordinator ? recipe.makeCoordinator() : nullptr;
                slot.viewType_ = recipe.viewType;
                if (recipe.make) {
                    slot.view_ = recipe.make(NativeContext(element->environment_, slot.coordinator_,
                                                           slot.coordinatorType_));
                }
                place(slot, recipe, element->environment_);
            }
            if (recipe.update && slot.view_) {
                recipe.update(slot.view_, NativeContext(element->environment_, slot.coordinator_,
                                                        slot.coordinatorType_));
            }
        });
    }

    for (const auto& element : appearing) {
        auto& record = records_[element->identity_];
        if (record.shown) {
            continue;
        }
        record.shown = true;
        const auto& data = element->data();
        for (const auto& action : data.appearActions) {
            pending_.push_back(action);
        }
        for (const auto& task : data.tasks) {
            auto handle = std::make_shared<TaskHandle>();
            record.tasks.push_back(handle);
            // The task waits for its turn on the queue and may be cancelled before it comes, hence
            // the check. The handle is also in the record, where a later commit finds it to
            // cancel.
            mainQueue_.async([handle, body = task.body] {
                if (!handle->isCancelled()) {
                    body(handle);
                }
            });
        }
    }
}

void Runtime::runPending() {
    // The batch is taken out before it runs, since an action may render, which fills pending_ and
    // drains it in a nested call; the loop picks up whatever is left.
    while (!pending_.empty()) {
        auto batch = std::exchange(pending_, {});
        for (auto& action : batch) {
            action();
        }
    }
}

std::vector<ElementRef> Runtime::presentations() const {
    std::vector<ElementRef> shown;
    // No flag is read here: a presentation is in the tree because its flag was true when its owner
    // was last resolved, so a dismissal shows after the next render.
    walk(root_, [&](const std::shared_ptr<Element>& element) {
        auto kind = element->kind();
        if (kind == Kind::sheet || kind == Kind::alert || kind == Kind::confirmationDialog) {
            shown.push_back(element);
        }
    });
    return shown;
}

}  // namespace platform::ui
