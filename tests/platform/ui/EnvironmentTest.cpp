/*
 * Checks how environment values pass down the view tree: the enabled state, a custom key and the
 * string table for localized texts. A value set on a view reaches its descendants, and an inner
 * setting replaces an outer one, except that a disabled ancestor cannot be overruled. The results
 * are read from the mounted outline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

// The default "plain" is what a view reads when no ancestor has set the key.
const ui::EnvironmentKey<std::string> flavour{"plain"};

TEST(Environment, IsEnabledOffDisablesEveryDescendantAndAChildCannotTurnItBackOn) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    struct Rows {
        std::shared_ptr<Model> model;
        ui::Node body() const {
            // The button asks for disabled(false) inside a section that is disabled(true), and it
            // stays disabled.
            return ui::Form{
                ui::Section{ui::Toggle(ui::Text("Inner"), ui::bind(model, &Model::flag)),
                            ui::Button(ui::Text("Go"), [] {}).disabled(false)}
                    .disabled(true),
                ui::Toggle(ui::Text("Outer"), ui::bind(model, &Model::other))};
        }
    };
    auto runtime = ui::Runtime::mount(Rows{model});
    EXPECT_EQ(outline(*runtime),
              "Form\n"
              "  Section\n"
              "    Toggle \"Inner\" off disabled\n"
              "    Button \"Go\" disabled\n"
              "  Toggle \"Outer\" off\n");
    // A disabled control refuses the action with a reason, and the model keeps its value.
    EXPECT_EQ(ui::flip(*runtime, ui::Query::label("Inner")).error, "Toggle \"Inner\" is disabled");
    EXPECT_FALSE(model->flag.get());
    EXPECT_FALSE(ui::tap(*runtime, ui::Query::label("Go")));
    EXPECT_TRUE(ui::flip(*runtime, ui::Query::label("Outer")));
    EXPECT_TRUE(model->other.get());
}

TEST(Environment, ValuesFlowDownToTheSubtreeThatSetsThemOnly) {
    elvo::testing::TestPlatform platform;
    // Prints its own name and the flavour it sees, so one outline shows what reached each place.
    auto reader = [](std::string name) {
        return ui::WithEnvironment(
            [name](const ui::Environment& env) { return ui::Text(name + " " + env[flavour]); });
    };
    // The inner reader takes "sweet" from its stack, the deeper one replaces it with its own
    // "sour", and the sibling outside the stack falls back to "plain".
    auto runtime = ui::Runtime::mount(ui::VStack{
        ui::VStack{reader("inner"), reader("deeper").environment(flavour, std::string("sour"))}
            .environment(flavour, std::string("sweet")),
        reader("sibling")});
    EXPECT_EQ(outline(*runtime),
              "VStack\n"
              "  VStack\n"
              "    Text \"inner sweet\"\n"
              "    Text \"deeper sour\"\n"
              "  Text \"sibling plain\"\n");
}

TEST(Environment, LocalizedTextsAreLookedUpInTheEnvironmentsStringTable) {
    elvo::testing::TestPlatform platform;
    auto german = platform::foundation::StringTable::parse("\"HELLO\" = \"Hallo\";", "de");
    ASSERT_TRUE(german.table) << german.error;
    auto pane = platform::foundation::StringTable::localizable();
    ASSERT_TRUE(pane);
    // The same key appears as a localized and as a plain text, and only the localized one is
    // looked up. A key without an entry is shown as the key itself.
    auto runtime = ui::Runtime::mount(
        ui::VStack{ui::Text::localized("ELVO_TITLE"),
                   ui::Text::localized("HELLO").environment(
                       ui::env::stringTable,
                       std::shared_ptr<const platform::foundation::StringTable>(german.table)),
                   ui::Text::localized("NO_SUCH_KEY"), ui::Text("ELVO_TITLE")});
    EXPECT_EQ(outline(*runtime),
              "VStack\n"
              "  Text " +
                  ui::quotedText(pane->localizedString("ELVO_TITLE")) +
                  "\n"
                  "  Text \"Hallo\"\n"
                  "  Text \"NO_SUCH_KEY\"\n"
                  "  Text \"ELVO_TITLE\"\n");
    // Without this, a missing ELVO_TITLE entry would go unnoticed, as the lookup would return the
    // key on both sides of the comparison above.
    EXPECT_NE(pane->localizedString("ELVO_TITLE"), "ELVO_TITLE");
}

}  // namespace
