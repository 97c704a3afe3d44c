#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Platform.h"
#include "platform/dispatch/Queue.h"
#include "platform/observation/Subscription.h"
#include "platform/ui/Element.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// Shows one root view. It resolves the view tree into elements and keeps, per identity (an
// element's place in the tree), what must outlive a render: view-local state, native objects,
// running tasks, observation of the objects a view declared.
//
// When an observed object announces a change (or view-local state is written), the views that
// observe it are re-evaluated once, on a later main-queue turn, however many announcements came
// before; a view's re-evaluation rebuilds what it contains and nothing above it. After each
// render, in tree order: tasks of elements that left the screen are cancelled, sheets that went
// away run their onDismiss, native hosts new to the tree are made (coordinator first) and every
// native host is updated, elements that came on screen run their appear actions, and their tasks
// are queued on the main queue.
//
// Main thread only. Built by mount(); destroying the runtime unmounts the view (tasks are
// cancelled, native objects and state released).
class Runtime : public std::enable_shared_from_this<Runtime> {
  public:
    static std::shared_ptr<Runtime> mount(Node root, Environment environment = {});
    static std::shared_ptr<Runtime> mount(Node root, Environment environment,
                                          dispatch::Queue& mainQueue);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    ElementRef root() const { return root_; }
    // Runs a pending re-render now instead of on its main-queue turn.
    void renderNow();
    bool needsRender() const { return !dirty_.empty(); }
    // Renders done since mount (the first render counts).
    std::size_t renderCount() const { return renderCount_; }
    // The sheets, alerts and dialogs shown now, the topmost last.
    std::vector<ElementRef> presentations() const;

  private:
    // A part of the tree that re-evaluates on its own: the root, a view, a view-local state.
    struct Unit {
        // The key of the unit's record, which outlives the unit.
        const std::string* identity = nullptr;
        // Waits in dirty_ for the next render; an announcement adds a unit once however many
        // arrive before it.
        bool dirty = false;
        std::weak_ptr<Element> element;
        bool visible = true;
        std::string layer;
        // The objects the subscriptions listen to, each once, in the order the body named them.
        std::vector<std::weak_ptr<observation::ObservableObject>> observed;
        std::vector<observation::Subscription> subscriptions;
    };
    // What one identity keeps across renders.
    struct Record {
        std::unique_ptr<Unit> unit;
        std::shared_ptr<StateCell> state;
        std::type_index stateType = typeid(void);
        std::shared_ptr<NativeSlot> native;
        bool shown = false;
        std::vector<std::shared_ptr<TaskHandle>> tasks;
        std::function<void()> onDismiss;
    };
    // Where a resolution stands: the unit collecting observations, visibility, the layer.
    struct Context {
        std::vector<std::shared_ptr<observation::ObservableObject>>* observed = nullptr;
        bool visible = true;
        std::string layer;
    };

    explicit Runtime(dispatch::Queue& mainQueue);

    using Elements = std::vector<std::shared_ptr<Element>>;
    // `previous` is the element that stood at the identity in the last render, if any: it keeps
    // its identity and is filled again in place, and so are its children that keep theirs, so
    // that a re-render allocates only what is new.
    std::shared_ptr<Element> resolve(const Node& node, Environment environment,
                                     std::string identity, const Context& context,
                                     std::shared_ptr<Element> previous = nullptr);
    // A child in its place under `parent`; `previous` is what stood in that place last time.
    std::shared_ptr<Element> resolveChild(const Node& node, const Environment& environment,
                                          const Element& parent, std::string_view position,
                                          const Context& context,
                                          const std::shared_ptr<Element>& previous);
    void resolveBody(Element& element, const Context& context);
    // Whether a freshly resolved element is settled (see Element).
    static bool settles(const Element& element);
    void resolveKind(Element& element, const Context& context, Elements& previousChildren,
                     const std::vector<std::pair<Slot, std::shared_ptr<Element>>>& previousSlots);
    void resolveAttachments(Element& element, const Context& context);
    std::shared_ptr<Element> makePresenter(Node node, const Element& owner,
                                           const std::string& identity, const Binding<bool>& flag);
    std::shared_ptr<Element> resolveDialog(const DialogSpec& dialog, const Element& owner,
                                           std::string identity, const Context& context);
    void observe(Unit& unit,
                 const std::vector<std::shared_ptr<observation::ObservableObject>>& objects);

    void invalidate(Unit& unit);
    void invalidate(const std::string& unitIdentity);
    void flush();
    void renderUnit(const std::string& identity);
    void commit(const std::shared_ptr<Element>& subtree);
    static void place(NativeSlot& slot, const NativeHostRecipe& recipe,
                      const Environment& environment);
    static void unplace(NativeSlot& slot);
    static Node withOwnModifiers(const Node& view, Node body);
    void runPending();

    dispatch::Queue& mainQueue_;
    std::shared_ptr<Element> root_;
    std::map<std::string, Record> records_;
    // The identities of the units to re-render, each once.
    std::vector<std::string> dirty_;
    std::vector<std::function<void()>> pending_;
    bool scheduled_ = false;
    bool rendering_ = false;
    std::size_t renderCount_ = 0;
};

}  // namespace platform::ui
