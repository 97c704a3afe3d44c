/*
 * Runs a settings pane extension inside the host and checks its life cycle, its undo support and
 * which scenes are refused. The host launches an extension type, takes the client and the root
 * view from its scene, and shows the view between select and unselect. A recording client logs
 * what the host sends, while static members of the test extension expose the model and counters
 * that the launched instance holds. A pick in the pane travels through a binding's setter to the
 * model and registers an undo action, which the host can later run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/PaneEnvironment.h"
#include "platform/host/SettingsHost.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;
namespace host = platform::host;

// Logs every call except the settingsHost getter, in order and with the selector's spelling, so a
// test can compare the whole conversation with the host at once. The two willSelect forms get
// different entries, which shows which one the host uses.
struct RecordingClient : host::PaneClientProtocol {
    std::vector<std::string> calls;
    std::shared_ptr<host::PaneHostProtocol> host;
    // When false, willSelect keeps the completion in heldCompletion, and the test decides when, or
    // whether, the selection goes through.
    bool completeAtOnce = true;
    std::function<void()> heldCompletion;

    std::shared_ptr<host::PaneHostProtocol> settingsHost() const override { return host; }
    void setSettingsHost(std::shared_ptr<host::PaneHostProtocol> value) override {
        calls.push_back("setSettingsHost");
        host = std::move(value);
    }
    void willSelect(std::function<void()> completion) override {
        calls.push_back("willSelect(_:)");
        if (completeAtOnce) {
            completion();
        } else {
            // A later selection overwrites this, so a test that needs an earlier completion must
            // copy it first.
            heldCompletion = std::move(completion);
        }
    }
    void willSelect() override { calls.push_back("willSelect()"); }
    void didUnselect() override { calls.push_back("didUnselect()"); }
    void revealElement(const std::string& key) override { calls.push_back("reveal " + key); }
};

// A language row as the pane writes one: a pick registers an undo action with the host.
struct LanguageRow {
    std::shared_ptr<Model> model;
    std::shared_ptr<int> tasks;
    ui::Node body() const {
        // A local copy lets the task closure share ownership of the counter instead of pointing
        // back at this row.
        auto tasks = this->tasks;
        return ui::WithEnvironment([model = model](const ui::Environment& env) {
                   // The proxy comes from the environment, so the setter can only be built inside
                   // this closure, where the environment is known.
                   auto undoProxy = env[host::paneUndoProxy];
                   ui::Binding<std::string> selection(
                       [model] { return model->name.get(); },
                       [model, undoProxy](std::string code) {
                           // Read before the write, because the undo closure must carry the old
                           // code. Picking "de" while "a" is stored captures "a".
                           auto previous = model->name.get();
                           // Picking the code already stored returns early, so the hook does not
                           // run and no empty undo step is registered.
                           if (code == previous) {
                               return;
                           }
                           model->name.set(code);
                           // The closure owns the model and its own copy of the old code, so it
                           // still works after this setter has returned. It writes with set, which
                           // means an undo runs the property's hook just as a pick does.
                           auto action = host::PaneUndoAction::create(
                               "LANGUAGE_UNDO", std::nullopt,
                               [model, previous] { model->name.set(previous); });
                           // Either may be null: create gives nothing for an action it rejects,
                           // and the environment may hold no proxy. The pick itself has been
                           // stored by then.
                           if (action && undoProxy) {
                               undoProxy->registerUndoAction(action);
                           }
                       });
                   return ui::Picker(ui::Text("Language"), selection,
                                     {ui::Text("English").tag(std::string("en")),
                                      ui::Text("Deutsch").tag(std::string("de"))})
                       .accessibilityIdentifier("language-picker");
               })
            .task([tasks](const auto&) { ++*tasks; })
            .observing(model);
    }
};

// The host makes the extension itself, so a test never gets the instance; the static members are
// the way to reach its model and task counter. They outlive a single test, and each new instance
// overwrites the last two.
struct TestExtension {
    // What the last extension made holds, for the test to look at.
    static inline int made = 0;
    static inline std::shared_ptr<Model> lastModel;
    static inline std::shared_ptr<int> lastTasks;

    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::shared_ptr<int> tasks = std::make_shared<int>(0);
    // Only default construction counts towards made. The copy taken in body goes through the
    // implicit copy constructor and leaves the counter alone.
    TestExtension() {
        ++made;
        lastModel = model;
        lastTasks = tasks;
    }
    host::ConfigurationScene body() const {
        // The scene closures hold a copy, so they do not depend on how long this instance lives.
        // The copy shares client, model and tasks through its pointers, so every scene built from
        // it sees the same state.
        auto self = *this;
        return host::ConfigurationScene({host::ContentViewScene([self] {
            return host::PaneScene(self.client, [self] {
                return ui::Node(LanguageRow{self.model, self.tasks});
            });
        })});
    }
};

// The platform is declared first, so it exists before the host is launched and is destroyed after
// the host.
struct SettingsHostFixture : ::testing::Test {
    elvo::testing::TestPlatform platform;
    std::unique_ptr<host::SettingsHost> settings = [] {
        // The counter is static and would otherwise carry over from the test before.
        TestExtension::made = 0;
        auto launch = host::SettingsHost::appExtensionMain<TestExtension>();
        EXPECT_EQ(launch.error, "");
        return std::move(launch.host);
    }();
    // The unchecked cast holds because the fixture launches TestExtension, whose client is a
    // RecordingClient.
    RecordingClient& client() { return static_cast<RecordingClient&>(settings->client()); }
};

TEST_F(SettingsHostFixture, LoadsTheExtensionOnceAndShowsItsViewWhileSelected) {
    EXPECT_EQ(TestExtension::made, 1);
    // The client has its host right after launch, before any selection, while the pane does not
    // exist yet.
    EXPECT_EQ(client().host, settings->hostObject());
    EXPECT_FALSE(settings->pane());

    settings->select();
    settings->select();  // already selected: the host sends nothing again
    ASSERT_TRUE(settings->pane());
    platform.runUntilIdle();
    EXPECT_EQ(ui::renderText(*settings->pane()->root()),
              "Picker \"Language\" selection=\"a\" id=language-picker\n"
              "  Text \"English\" tag=\"en\"\n"
              "  Text \"Deutsch\" tag=\"de\"\n");
    // The recorded key shows that the host passes a reveal on to the client unchanged.
    settings->revealElement("elvoVoiceKey");
    settings->unselect();
    EXPECT_FALSE(settings->pane());
    settings->select();
    platform.runUntilIdle();
    // Two select calls in a row leave one willSelect entry, while selecting again after unselect
    // sends a new one. The host object is handed over only once, at launch.
    EXPECT_EQ(client().calls,
              (std::vector<std::string>{"setSettingsHost", "willSelect(_:)", "reveal elvoVoiceKey",
                                        "didUnselect()", "willSelect(_:)"}));
    // The counter belongs to the extension, not to the view, so it adds up over both showings.
    EXPECT_EQ(*TestExtension::lastTasks, 2) << "the view's task runs once per showing";
    EXPECT_EQ(TestExtension::made, 1);
}

TEST_F(SettingsHostFixture, ThePaneShowsInTheHostsWindow) {
    settings->select();
    ASSERT_TRUE(settings->pane());
    ASSERT_TRUE(settings->window());
    // The view named in the pane's environment has to be the window's own content view, not merely
    // some view.
    EXPECT_EQ(settings->pane()->root()->environment()[ui::env::hostingView],
              settings->window()->contentView());
}

TEST_F(SettingsHostFixture, ThePaneShowsOnlyWhenTheWillSelectCompletionComes) {
    client().completeAtOnce = false;
    settings->select();
    // Selecting alone shows nothing; the client still holds the completion that lets the pane
    // appear.
    EXPECT_FALSE(settings->pane());
    client().heldCompletion();
    EXPECT_TRUE(settings->pane());

    settings->unselect();
    settings->select();
    // Copied before unselect, so the test can call the completion of this second selection after
    // it has ended.
    auto late = client().heldCompletion;
    settings->unselect();
    late();  // the completion of a selection that has ended shows nothing
    EXPECT_FALSE(settings->pane());
}

TEST_F(SettingsHostFixture, APickRegistersAnUndoActionThatTheHostRuns) {
    auto model = TestExtension::lastModel;
    std::vector<std::string> hooked;
    // The hook reads the property while it runs, so each entry is the value just written.
    model->name.setHook([&] { hooked.push_back(model->name.get()); });
    settings->select();
    auto& pane = *settings->pane();
    auto picker = ui::find(pane, ui::Query::identifier("language-picker"));
    ASSERT_TRUE(ui::pick(pane, picker, std::string("de")));
    ASSERT_TRUE(ui::pick(pane, picker, std::string("de")));  // the code shown: nothing to undo
    // Two picks but one action, because the second pick found "de" already stored.
    EXPECT_EQ(settings->undoProxy()->count(), 1u);
    EXPECT_EQ(settings->undoProxy()->undoActionTitle(),
              std::optional<std::string>("LANGUAGE_UNDO"));

    EXPECT_TRUE(settings->undo());
    // The pick wrote "de" and the undo wrote back "a"; the repeated pick left no entry.
    EXPECT_EQ(hooked, (std::vector<std::string>{"de", "a"}))
        << "the undo writes through the setter";
    // The single action was used up by the first undo, so nothing is left to run.
    EXPECT_FALSE(settings->undo());
    platform.runUntilIdle();
    EXPECT_EQ(ui::find(pane, ui::Query::identifier("language-picker"))->selection()->description(),
              "\"a\"");
}

TEST(PaneUndo, AnActionWithoutAnUndoClosureCannotBeMadeAndIsNotRegistered) {
    host::PaneUndoProxy proxy;
    // An empty closure makes create return null, and the proxy ignores a null action, so callers
    // may pass the result of create straight on.
    EXPECT_FALSE(host::PaneUndoAction::create("VOICE_UNDO", std::nullopt, {}));
    proxy.registerUndoAction(nullptr);
    EXPECT_EQ(proxy.count(), 0u);
    EXPECT_EQ(proxy.undoActionTitle(), std::nullopt);
}

TEST(PaneUndo, UndoesTheMostRecentActionFirst) {
    host::PaneUndoProxy proxy;
    std::vector<std::string> undone;
    for (std::string title : {"VOICE_VARIETY_UNDO", "VOICE_UNDO"}) {
        // The title is captured by value because the loop variable ends with each pass, long
        // before the closures run.
        proxy.registerUndoAction(host::PaneUndoAction::create(
            title, "anchor", [&undone, title] { undone.push_back(title); }));
    }
    EXPECT_TRUE(proxy.undo());
    EXPECT_TRUE(proxy.undo());
    EXPECT_EQ(undone, (std::vector<std::string>{"VOICE_UNDO", "VOICE_VARIETY_UNDO"}));
}

// Extensions whose scene is not a settings pane.
struct NoScenes {
    host::ConfigurationScene body() const { return host::ConfigurationScene({}); }
};
// Both scenes would be acceptable panes on their own, so it is their number that gets the
// extension refused.
struct TwoScenes {
    host::ConfigurationScene body() const {
        auto pane = [] {
            return host::PaneScene(std::make_shared<RecordingClient>(), [] { return ui::Node(); });
        };
        return host::ConfigurationScene(
            {host::ContentViewScene(pane), host::ContentViewScene(pane)});
    }
};
struct NoClient {
    host::ConfigurationScene body() const {
        return host::ConfigurationScene({host::ContentViewScene(
            [] { return host::PaneScene(nullptr, [] { return ui::Node(); }); })});
    }
};
// Unlike a missing client, a missing root view does not stop the launch.
struct NoRootView {
    host::ConfigurationScene body() const {
        return host::ConfigurationScene({host::ContentViewScene(
            [] { return host::PaneScene(std::make_shared<RecordingClient>(), nullptr); })});
    }
};

TEST(SettingsHost, RefusesAnExtensionWhoseSceneIsNotASettingsPane) {
    elvo::testing::TestPlatform platform;
    EXPECT_EQ(host::SettingsHost::appExtensionMain<NoScenes>().error,
              "the extension's scene holds 0 content scenes; a settings pane has exactly one");
    EXPECT_EQ(host::SettingsHost::appExtensionMain<TwoScenes>().error,
              "the extension's scene holds 2 content scenes; a settings pane has exactly one");
    EXPECT_EQ(host::SettingsHost::appExtensionMain<NoClient>().error,
              "the extension's pane scene has no pane client");
}

TEST(SettingsHost, APaneWithoutARootViewIsReachedAndShowsNothing) {
    elvo::testing::TestPlatform platform;
    auto launch = host::SettingsHost::appExtensionMain<NoRootView>();
    ASSERT_TRUE(launch.host) << launch.error;
    launch.host->select();
    launch.host->revealElement("elvoVoiceKey");
    // Selection and display are separate states: the client is told of the selection and the
    // reveal as usual, yet there is no pane.
    EXPECT_TRUE(launch.host->isSelected());
    EXPECT_FALSE(launch.host->pane());
    auto& client = static_cast<RecordingClient&>(launch.host->client());
    EXPECT_EQ(client.calls, (std::vector<std::string>{"setSettingsHost", "willSelect(_:)",
                                                      "reveal elvoVoiceKey"}));
}

}  // namespace
