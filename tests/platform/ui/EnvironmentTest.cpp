#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

const ui::EnvironmentKey<std::string> flavour{"plain"};

TEST(Environment, IsEnabledOffDisablesEveryDescendantAndAChildCannotTurnItBackOn) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    struct Rows {
        std::shared_ptr<Model> model;
        ui::Node body() const {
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
    EXPECT_EQ(ui::flip(*runtime, ui::Query::label("Inner")).error, "Toggle \"Inner\" is disabled");
    EXPECT_FALSE(model->flag.get());
    EXPECT_FALSE(ui::tap(*runtime, ui::Query::label("Go")));
    EXPECT_TRUE(ui::flip(*runtime, ui::Query::label("Outer")));
    EXPECT_TRUE(model->other.get());
}

TEST(Environment, ValuesFlowDownToTheSubtreeThatSetsThemOnly) {
    elvo::testing::TestPlatform platform;
    auto reader = [](std::string name) {
        return ui::WithEnvironment(
            [name](const ui::Environment& env) { return ui::Text(name + " " + env[flavour]); });
    };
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

TEST(Environment, LocalizedTextsAreLookedUpWithTheEnvironmentsLocale) {
    elvo::testing::TestPlatform platform;
    ui::Environment environment;
    environment.set(ui::env::localizer,
                    ui::Localizer([](const std::string& key, const std::string& locale) {
                        return key == "HELLO" ? (locale == "de" ? "Hallo" : "Hello") : key;
                    }));
    environment.set(ui::env::locale, std::string("en"));
    auto runtime = ui::Runtime::mount(
        ui::VStack{ui::Text::localized("HELLO"),
                   ui::Text::localized("HELLO").environment(ui::env::locale, std::string("de")),
                   ui::Text::localized("MISSING_KEY"), ui::Text("HELLO")},
        environment);
    EXPECT_EQ(outline(*runtime),
              "VStack\n"
              "  Text \"Hello\"\n"
              "  Text \"Hallo\"\n"
              "  Text \"MISSING_KEY\"\n"
              "  Text \"HELLO\"\n");
}

}  // namespace
