/*
 * Checks how a mounted tree reacts to changes in the objects its views observe. A change marks the
 * runtime as needing a render, a later turn of the main queue evaluates the affected bodies, and
 * the result is matched to the previous tree by identity. That matching decides whether native
 * objects, view-local state, running tasks and elements are kept or made anew. The views count
 * their evaluations and log their events through shared pointers, since the view values themselves
 * are rebuilt. The tests therefore change a model, run the platform until idle, and then compare
 * counts, events or element pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

struct NativeThing {
    // Counts the calls of the host's update closure, the one that makes the object not included.
    int updates = 0;
};

// A row that hosts a native object, observes the model and counts its evaluations.
struct HostRow {
    std::shared_ptr<Model> model;
    std::shared_ptr<int> makes;
    std::shared_ptr<int> bodies;
    ui::Node body() const {
        // body is const, so the count lives behind a shared pointer, where the test can read it
        // too.
        ++*bodies;
        auto makes = this->makes;
        return ui::HStack{
            ui::Text("row " + std::to_string(model->count.get())),
            ui::NativeHost(ui::NativeHostSpec<NativeThing>{
                .name = "Thing",
                .make =
                    [makes](const ui::NativeContext&) {
                        ++*makes;
                        return std::make_shared<NativeThing>();
                    },
                .update = [](NativeThing& thing, const ui::NativeContext&) { ++thing.updates; },
            })}
            .observing(model);
    }
};

TEST(Runtime, MakesANativeHostOncePerIdentityAndUpdatesItOnEveryRender) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto makes = std::make_shared<int>(0), bodies = std::make_shared<int>(0);
    auto runtime = ui::Runtime::mount(HostRow{model, makes, bodies});
    auto host = ui::find(*runtime, ui::Query::kind(ui::Kind::nativeHost));
    ASSERT_TRUE(host);
    auto thing = host->nativeView<NativeThing>();
    ASSERT_TRUE(thing);
    EXPECT_EQ(*makes, 1);
    EXPECT_EQ(thing->updates, 1);  // made, then updated

    // Two changes before the queue runs lead to a single render, so updates goes from 1 to 2 and
    // not to 3, and the row shows the last value.
    model->count.set(1);
    model->count.set(2);
    platform.runUntilIdle();
    EXPECT_EQ(*makes, 1);
    EXPECT_EQ(thing->updates, 2);
    // The same pointer comes back from a fresh search, so the render kept the native object and
    // did not replace it with an equal one.
    EXPECT_EQ(ui::find(*runtime, ui::Query::kind(ui::Kind::nativeHost))->nativeView<NativeThing>(),
              thing);
    EXPECT_EQ(ui::find(*runtime, ui::Query::label("row 2"))->kind(), ui::Kind::text);
}

TEST(Runtime, ReRendersOncePerMainQueueTurnHoweverManyAnnouncementsCame) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto makes = std::make_shared<int>(0), bodies = std::make_shared<int>(0);
    auto runtime = ui::Runtime::mount(HostRow{model, makes, bodies});
    EXPECT_EQ(*bodies, 1);

    model->count.set(1);
    model->flag.set(true);
    model->count.set(3);
    EXPECT_EQ(*bodies, 1) << "nothing re-renders inside the announcing turn";
    EXPECT_TRUE(runtime->needsRender());
    platform.runUntilIdle();
    EXPECT_EQ(*bodies, 2);
    // The count includes the render done at mount, so one re-render makes two. The three changes
    // before it were folded into that one.
    EXPECT_EQ(runtime->renderCount(), 2u);
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("row 3")));

    platform.runUntilIdle();
    EXPECT_EQ(*bodies, 2) << "no announcement, no render";
}

TEST(Runtime, ReleasingTheRuntimeEndsItsObservation) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto makes = std::make_shared<int>(0), bodies = std::make_shared<int>(0);
    auto runtime = ui::Runtime::mount(HostRow{model, makes, bodies});
    // One handler for the one view that observes the model. It has to be gone after the reset, or
    // the model would go on calling into a released runtime.
    EXPECT_EQ(model->objectWillChange.handlerCount(), 1u);
    runtime.reset();
    EXPECT_EQ(model->objectWillChange.handlerCount(), 0u);
    // A change after the release has nobody to tell, so the count stays at the one evaluation from
    // mounting.
    model->count.set(1);
    platform.runUntilIdle();
    EXPECT_EQ(*bodies, 1);
}

// A child that observes an object of its own: its changes re-evaluate the child alone.
struct Counter : ObservableObject {
    Published<int> value{*this, 0};
};

// Its text depends on the counter alone, so a model change by itself gives it no reason to be
// evaluated.
struct Child {
    std::shared_ptr<Counter> counter;
    std::shared_ptr<int> bodies;
    ui::Node body() const {
        ++*bodies;
        return ui::Text("child " + std::to_string(counter->value.get())).observing(counter);
    }
};

struct Parent {
    std::shared_ptr<Model> model;
    std::shared_ptr<Counter> counter;
    std::shared_ptr<int> parentBodies;
    std::shared_ptr<int> childBodies;
    // The parent hands the counter to the child without observing it, which is what keeps counter
    // changes from evaluating the parent.
    ui::Node body() const {
        ++*parentBodies;
        return ui::VStack{ui::Text("parent " + std::to_string(model->count.get())),
                          Child{counter, childBodies}}
            .observing(model);
    }
};

TEST(Runtime, AChangeReEvaluatesOnlyTheViewsThatObserveIt) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto counter = std::make_shared<Counter>();
    auto parentBodies = std::make_shared<int>(0), childBodies = std::make_shared<int>(0);
    auto runtime = ui::Runtime::mount(Parent{model, counter, parentBodies, childBodies});

    // Only the child observes the counter: its count goes from 1 to 2 while the parent stays at 1.
    counter->value.set(5);
    platform.runUntilIdle();
    EXPECT_EQ(*parentBodies, 1);
    EXPECT_EQ(*childBodies, 2);
    EXPECT_EQ(outline(*runtime), "VStack\n  Text \"parent 0\"\n  Text \"child 5\"\n");

    // The parent's re-evaluation rebuilds the child with it, once, even when both announce.
    model->count.set(1);
    // Both views are now due. Evaluating the parent already brings the child up to date, so the
    // child goes from 2 to 3; handling it again for its own announcement would give 4.
    counter->value.set(6);
    platform.runUntilIdle();
    EXPECT_EQ(*parentBodies, 2);
    EXPECT_EQ(*childBodies, 3);
    EXPECT_EQ(outline(*runtime), "VStack\n  Text \"parent 1\"\n  Text \"child 6\"\n");
}

// View-bound tasks and appear actions.
struct TaskRow {
    std::shared_ptr<std::vector<std::string>> events;
    ui::Node body() const {
        auto events = this->events;
        return ui::Text("tasked")
            .onAppear([events] { events->push_back("appear"); })
            .task(
                [events](const std::shared_ptr<ui::TaskHandle>& handle) {
                    events->push_back("task");
                    // The cancel handler is registered from within the task, so a task that never
                    // started logs no "cancelled".
                    handle->onCancel([events] { events->push_back("cancelled"); });
                },
                ui::TaskPriority::userInitiated);
    }
};

struct Switcher {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<std::string>> events;
    ui::Node body() const {
        return ui::VStack{model->flag.get() ? ui::Node(TaskRow{events}) : ui::Empty(),
                          ui::Text(std::to_string(model->count.get()))}
            .observing(model);
    }
};

TEST(Runtime, RunsAViewBoundTaskOncePerAppearanceAndCancelsItWhenTheNodeLeaves) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(Switcher{model, events});
    // The flag is down at mount, so the slot is empty and there is no row whose actions could run.
    EXPECT_TRUE(events->empty());

    model->flag.set(true);
    platform.runUntilIdle();
    EXPECT_EQ(*events, (std::vector<std::string>{"appear", "task"}));

    // Re-rendering while the node stays on screen starts nothing again.
    model->count.set(1);
    platform.runUntilIdle();
    EXPECT_EQ(*events, (std::vector<std::string>{"appear", "task"}));

    model->flag.set(false);
    platform.runUntilIdle();
    model->flag.set(true);
    platform.runUntilIdle();
    // The first five entries of the life cycle are in order: the row appears and starts its task,
    // leaving cancels it, and returning counts as a new appearance with a new task.
    EXPECT_EQ(*events, (std::vector<std::string>{"appear", "task", "cancelled", "appear", "task"}));
}

TEST(Runtime, ATaskRunsOnALaterMainQueueTurnAndNotAtAllWhenItsNodeLeftFirst) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    model->flag.set(true);
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(Switcher{model, events});
    // Mounting runs the appear action at once, but the task is still waiting for its turn on the
    // queue.
    EXPECT_EQ(*events, (std::vector<std::string>{"appear"}));
    model->flag.set(false);
    // Rendering directly takes the row out before the queue gets to run the waiting task. Running
    // the platform first would start the task and log "task", which is the case this test must
    // avoid.
    runtime->renderNow();
    platform.runUntilIdle();
    EXPECT_EQ(*events, (std::vector<std::string>{"appear"}));
}

// View-local state, kept by identity.
struct Local {
    // A plain value with no announcements of its own; writes go through the binding, which is what
    // gets the row rendered again.
    int taps = 0;
    std::shared_ptr<Counter> owned = std::make_shared<Counter>();
};

struct StatefulRow {
    std::shared_ptr<std::vector<std::shared_ptr<Counter>>> made;
    ui::Node body() const {
        auto made = this->made;
        return ui::WithState<Local>(
            [made] {
                // Each call of this closure adds its counter to the list, so the list's size tells
                // how many times the state was made, and its entries let a test change the kept
                // object from outside.
                Local local;
                made->push_back(local.owned);
                return local;
            },
            [](ui::Binding<Local> local) {
                // A binding to the one field, so the button can write the number of taps without
                // touching the owned counter beside it.
                auto taps = local.member(&Local::taps);
                auto owned = local.get().owned;
                return ui::Button(ui::Text("taps " + std::to_string(taps.get()) + " owned " +
                                           std::to_string(owned->value.get())),
                                  [taps] { taps.set(taps.get() + 1); })
                    .observing(owned);
            });
    }
};

struct StateHolder {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<std::shared_ptr<Counter>>> made;
    ui::Node body() const {
        std::vector<ui::Node> rows;
        // The optional row is left out of the vector entirely rather than replaced by an empty
        // node, so the row after it moves from index 0 to index 1.
        if (model->flag.get()) {
            rows.push_back(ui::Text("first"));
        }
        // The explicit id identifies the row apart from its index, which changes with the flag.
        rows.push_back(ui::Node(StatefulRow{made}).id("stateful"));
        return ui::VStack(rows).observing(model);
    }
};

TEST(Runtime, KeepsViewLocalStateByIdentityAndMakesItOnce) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto made = std::make_shared<std::vector<std::shared_ptr<Counter>>>();
    auto runtime = ui::Runtime::mount(StateHolder{model, made});
    // The label contains the state, so each tap has to look for the count that the previous one
    // produced.
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("taps 0 owned 0")));
    platform.runUntilIdle();
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("taps 1 owned 0")));
    platform.runUntilIdle();
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("taps 2 owned 0")));

    // A row appearing before it moves it, but its explicit identity keeps its state.
    model->flag.set(true);
    platform.runUntilIdle();
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("taps 2 owned 0")));
    // One making for the whole test: neither the taps nor the move to another index ran the
    // initial closure again.
    EXPECT_EQ(made->size(), 1u);

    // An object kept in the state is observed by the view that keeps it.
    made->front()->value.set(7);
    platform.runUntilIdle();
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("taps 2 owned 7")));
}

TEST(Runtime, StateGoesWithItsNodeAndAReturningNodeStartsAfresh) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto made = std::make_shared<std::vector<std::shared_ptr<Counter>>>();
    struct Optional {
        std::shared_ptr<Model> model;
        std::shared_ptr<std::vector<std::shared_ptr<Counter>>> made;
        ui::Node body() const {
            // The flag works the other way round here: raising it removes the row, and lowering it
            // brings the row back.
            return (model->flag.get() ? ui::Node() : ui::Node(StatefulRow{made})).observing(model);
        }
    };
    auto runtime = ui::Runtime::mount(Optional{model, made});
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("taps 0 owned 0")));
    model->flag.set(true);
    platform.runUntilIdle();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::kind(ui::Kind::button)));
    model->flag.set(false);
    platform.runUntilIdle();
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("taps 0 owned 0")));
    // The tap was lost with the first node, and the second entry shows that the returning row had
    // its state made again.
    EXPECT_EQ(made->size(), 2u);
}

TEST(Runtime, EmptySlotsKeepTheIdentitiesOfTheRowsAfterThem) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    struct Rows {
        std::shared_ptr<Model> model;
        std::shared_ptr<std::vector<std::string>> events;
        ui::Node body() const {
            // The empty node still takes up the first slot, so the task row stays second whether
            // or not the text is shown. It needs no explicit id, unlike a row in a vector whose
            // length changes.
            return ui::VStack{model->flag.get() ? ui::Node(ui::Text("optional")) : ui::Empty(),
                              TaskRow{events}}
                .observing(model);
        }
    };
    auto runtime = ui::Runtime::mount(Rows{model, events});
    platform.runUntilIdle();
    model->flag.set(true);
    platform.runUntilIdle();
    model->flag.set(false);
    platform.runUntilIdle();
    // One appearance over both changes. Had the row lost its identity, the log would also hold
    // "cancelled" and a second "appear".
    EXPECT_EQ(*events, (std::vector<std::string>{"appear", "task"}));
}

namespace reuse {

// This and the type below have bodies of the same shape, so the view type is what tells the two
// apart when they swap places.
struct Second {
    ui::Node body() const { return ui::Text("second kind"); }
};
struct First {
    ui::Node body() const { return ui::Text("first kind"); }
};

// A row whose button reports the count its body saw, and a place whose view type follows flag.
struct Rows {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<int>> taps;
    ui::Node body() const {
        auto taps = this->taps;
        // The value is copied into the button's closure, so a tap reports the count of the body
        // that made that closure. A kept element with a stale action would report an old number.
        int seen = model->count.get();
        return ui::VStack{ui::Text("count " + std::to_string(seen)),
                          ui::Button(ui::Text("go"), [taps, seen] { taps->push_back(seen); }),
                          model->flag.get() ? ui::Node(Second{}) : ui::Node(First{})}
            .observing(model);
    }
};

// Collects element addresses in visiting order, for comparing one render with another. The
// pointers own nothing; returning true from the visitor carries the walk on.
std::vector<const ui::Element*> everyElement(const ui::Runtime& runtime) {
    std::vector<const ui::Element*> all;
    ui::visitTree(
        runtime.root(),
        [&](const ui::ElementRef& element) {
            all.push_back(element.get());
            return true;
        },
        false);
    return all;
}

}  // namespace reuse

TEST(Runtime, AReRenderKeepsTheElementsOfUnchangedPlacesWithTheNewBody) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto taps = std::make_shared<std::vector<int>>();
    auto runtime = ui::Runtime::mount(reuse::Rows{model, taps});
    const auto first = reuse::everyElement(*runtime);
    const auto shown = outline(*runtime);

    // Republishing an equal value re-evaluates the body and keeps every element as it was.
    model->count.set(0);
    platform.runUntilIdle();
    EXPECT_EQ(runtime->renderCount(), 2u);
    EXPECT_EQ(reuse::everyElement(*runtime), first);
    EXPECT_EQ(outline(*runtime), shown);

    // A kept element shows and acts on the new body: its text and its button's action.
    model->count.set(4);
    platform.runUntilIdle();
    EXPECT_EQ(reuse::everyElement(*runtime), first);
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("count 4")));
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("go")));
    // The count went from 0 to 4. A 4 here means the kept button runs the closure of the latest
    // body; the closure from mounting would have pushed 0.
    EXPECT_EQ(*taps, std::vector<int>{4});

    // Another view type in a place is a new element there; the places around it stay.
    model->flag.set(true);
    platform.runUntilIdle();
    const auto now = reuse::everyElement(*runtime);
    ASSERT_EQ(now.size(), first.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        // For n elements this holds for the indices n-2 and n-1. Those two must have new addresses
        // and the ones before them must keep theirs.
        bool inSwitchedPlace = i + 2 >= now.size();  // the view and its text, last in order
        EXPECT_EQ(now[i] == first[i], !inSwitchedPlace) << "element " << i;
    }
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("second kind")));
    EXPECT_FALSE(ui::find(*runtime, ui::Query::label("first kind")));
}

TEST(Runtime, AViewListensToWhatItsLatestBodyObserves) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto counter = std::make_shared<Counter>();
    auto bodies = std::make_shared<int>(0);
    struct Watcher {
        std::shared_ptr<Model> model;
        std::shared_ptr<Counter> counter;
        std::shared_ptr<int> bodies;
        ui::Node body() const {
            ++*bodies;
            auto text = ui::Text("watching").observing(model);
            // The counter is observed only while the flag is up, so the set of observed objects
            // can differ from one evaluation to the next.
            return model->flag.get() ? text.observing(counter) : text;
        }
    };
    auto runtime = ui::Runtime::mount(Watcher{model, counter, bodies});
    // Applies one change, lets the queue run dry and returns the running total of evaluations, so
    // an unchanged number means that the change went unheard.
    auto bodiesAfter = [&](auto change) {
        change();
        platform.runUntilIdle();
        return *bodies;
    };
    // The flag is down, so the counter is not observed and the total stays at the 1 from mounting.
    EXPECT_EQ(bodiesAfter([&] { counter->value.set(1); }), 1);
    EXPECT_EQ(bodiesAfter([&] { model->flag.set(true); }), 2);
    EXPECT_EQ(bodiesAfter([&] { counter->value.set(2); }), 3);
    EXPECT_EQ(bodiesAfter([&] { model->count.set(1); }), 4);
    EXPECT_EQ(bodiesAfter([&] { counter->value.set(3); }), 5) << "still observed after a render";
    EXPECT_EQ(bodiesAfter([&] { model->flag.set(false); }), 6);
    // The evaluation that saw the flag go down no longer named the counter, so the subscription is
    // dropped and the total stays at 6.
    EXPECT_EQ(bodiesAfter([&] { counter->value.set(4); }), 6);
}

}  // namespace

namespace {

// A body that shows one row node made once (as a list keeps its rows) beside a count, all
// disabled while the flag is set.
struct CachedRow {
    std::shared_ptr<Model> model;
    // Shared with the test, which can put another node in its place between renders.
    std::shared_ptr<ui::Node> row;
    ui::Node body() const {
        // The same node goes into every body, unlike the text beside it, which is built anew each
        // time.
        return ui::VStack{*row, ui::Text("count " + std::to_string(model->count.get()))}
            .disabled(model->flag.get())
            .observing(model);
    }
};

TEST(Runtime, AReusedNodeKeepsItsSubtreeUntilItsEnvironmentChanges) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto row = std::make_shared<ui::Node>(
        ui::HStack{ui::Label(ui::Text("kept"), ui::Image::system("star"))});
    auto runtime = ui::Runtime::mount(CachedRow{model, row});
    auto kept = ui::find(*runtime, ui::Query::label("kept"));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isEnabled());

    model->count.set(1);
    platform.runUntilIdle();
    // Equal pointers: the body ran again, but the row's element is the one found after mounting.
    EXPECT_EQ(ui::find(*runtime, ui::Query::label("kept")), kept);
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("count 1")));

    // The same node under a disabled stack is resolved again and reads the new environment.
    model->flag.set(true);
    platform.runUntilIdle();
    auto disabled = ui::find(*runtime, ui::Query::label("kept"));
    ASSERT_TRUE(disabled);
    EXPECT_FALSE(disabled->isEnabled());
    const auto shown = outline(*runtime);

    // A changed row node in the same place is resolved again too.
    *row = ui::HStack{ui::Label(ui::Text("changed"), ui::Image::system("star"))};
    model->count.set(2);
    platform.runUntilIdle();
    EXPECT_FALSE(ui::find(*runtime, ui::Query::label("kept")));
    EXPECT_TRUE(ui::find(*runtime, ui::Query::label("changed")));
    EXPECT_NE(outline(*runtime), shown);
}

}  // namespace
