/*
 * Drives pickers, lists, links, default buttons and focus through a mounted runtime and checks
 * what reaches the model. Each test mounts a view, finds a control by identifier, label or kind,
 * acts on it and reads the bound property. Where the outline is checked after a change, the
 * platform is drained first so the view can catch up with the model. Failed actions return a
 * reason instead of changing the model.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

// The numbers are visible in outlines: silent is printed as selection=3, and its option as tag=3.
enum class Mode { automatic = 1, spoken = 2, silent = 3 };

// Used as an option tag. Equality lets a newly built Voice match the tagged option, and
// description supplies the printed form, such as en-GB/tom.
struct Voice {
    std::string language;
    std::string name;
    bool operator==(const Voice&) const = default;
    std::string description() const { return language + "/" + name; }
};

// The initial values matter to the tests: phrase 1 is the Compact option, and an empty voice means
// that the list starts with no selection.
struct Choices : ObservableObject {
    Published<std::uint64_t> phrase{*this, 1};
    Published<Mode> mode{*this, Mode::automatic};
    Published<std::optional<Voice>> voice{*this, std::nullopt};
};

// Covers three ways of offering options: directly in a picker, grouped in sections, and in a list
// bound to an optional. Each tag has the type of the property it is bound to, apart from the list,
// whose tags are plain Voice values.
struct Rows {
    std::shared_ptr<Choices> choices;
    ui::Node body() const {
        return ui::Form{ui::Picker(ui::Text("Listen for"), ui::bind(choices, &Choices::phrase),
                                   {ui::Text("Compact").tag(std::uint64_t{1}),
                                    ui::Text("Full").tag(std::uint64_t{0}),
                                    ui::Text("Off").tag(std::uint64_t{10})})
                            .accessibilityIdentifier("listen-for-picker"),
                        ui::Picker(ui::Text("Responses"), ui::bind(choices, &Choices::mode),
                                   {ui::Section{ui::Text("Spoken").tag(Mode::spoken)},
                                    ui::Section{ui::Text("Automatic").tag(Mode::automatic),
                                                ui::Text("Silent").tag(Mode::silent)}}),
                        ui::List(ui::bind(choices, &Choices::voice),
                                 {ui::Text("Ava").tag(Voice{"en-US", "ava"}),
                                  ui::Text("Tom").tag(Voice{"en-GB", "tom"})})}
            .observing(choices);
    }
};

// Members are built in this order: the platform must exist before the view is mounted, and the
// choices before the rows that use them.
struct ControlsFixture : ::testing::Test {
    elvo::testing::TestPlatform platform;
    std::shared_ptr<Choices> choices = std::make_shared<Choices>();
    std::shared_ptr<ui::Runtime> runtime = ui::Runtime::mount(Rows{choices});
};

TEST_F(ControlsFixture, PickersAndListsChooseByTypedTags) {
    auto phrase = ui::find(*runtime, ui::Query::identifier("listen-for-picker"));
    // The explicit type is needed, because a tag matches by type as well as by value.
    ASSERT_TRUE(ui::pick(*runtime, phrase, std::uint64_t{10}));
    EXPECT_EQ(choices->phrase.get(), 10u);
    // Silent sits inside the second section, so this also shows that the search for a tag goes
    // into sections.
    ASSERT_TRUE(ui::pick(*runtime, ui::Query::label("Responses"), Mode::silent));
    EXPECT_EQ(choices->mode.get(), Mode::silent);
    auto list = ui::find(*runtime, ui::Query::kind(ui::Kind::list));
    ASSERT_TRUE(ui::pick(*runtime, list, Voice{"en-GB", "tom"}));
    EXPECT_EQ(choices->voice.get(), (Voice{"en-GB", "tom"}));
    // The list can be cleared because its property is optional, so no selection can be stored as
    // nullopt.
    ASSERT_TRUE(ui::clearSelection(*runtime, list));
    EXPECT_EQ(choices->voice.get(), std::nullopt);

    // The outline is read only after the queued work has run, so that it shows the new selections.
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime),
              "Form\n"
              "  Picker \"Listen for\" selection=10 id=listen-for-picker\n"
              "    Text \"Compact\" tag=1\n"
              "    Text \"Full\" tag=0\n"
              "    Text \"Off\" tag=10 selected\n"
              "  Picker \"Responses\" selection=3\n"
              "    Section\n"
              "      Text \"Spoken\" tag=2\n"
              "    Section\n"
              "      Text \"Automatic\" tag=1\n"
              "      Text \"Silent\" tag=3 selected\n"
              "  List selection=none\n"
              "    Text \"Ava\" tag=en-US/ava\n"
              "    Text \"Tom\" tag=en-GB/tom\n");
}

TEST_F(ControlsFixture, PickingWhatNoOptionCarriesChangesNothingAndSaysWhy) {
    auto phrase = ui::find(*runtime, ui::Query::identifier("listen-for-picker"));
    // A plain int 10 does not match the option tagged with a 64-bit unsigned 10. The message
    // prints only the value, so a wrong type reads like a missing option.
    EXPECT_EQ(ui::pick(*runtime, phrase, 10).error,
              "Picker \"Listen for\" (listen-for-picker) has no option tagged 10");
    // Here the type is right but no option has the value 2.
    EXPECT_EQ(ui::pick(*runtime, phrase, std::uint64_t{2}).error,
              "Picker \"Listen for\" (listen-for-picker) has no option tagged 2");
    EXPECT_FALSE(ui::clearSelection(*runtime, phrase)) << "a picker's value cannot be cleared";
    // Still the initial value, so neither the failed picks nor the failed clear wrote anything.
    EXPECT_EQ(choices->phrase.get(), 1u);
    EXPECT_EQ(ui::pick(*runtime, ui::Query::label("Nowhere"), 1).error,
              "nothing on screen matches label \"Nowhere\"");
}

TEST_F(ControlsFixture, AValueThatNoOptionCarriesSelectsNothing) {
    // The model is set directly, since a pick of 7 would be refused.
    choices->phrase.set(7);
    platform.runUntilIdle();
    auto picker = ui::find(*runtime, ui::Query::label("Listen for"));
    // The picker reports the stored 7 as it is and does not fall back to one of its options.
    EXPECT_EQ(picker->selection()->description(), "7");
    EXPECT_EQ(ui::renderText(*picker).find("selected"), std::string::npos);
}

TEST(Controls, ALinkIsFollowedThroughTheEnvironmentsOpenURLAction) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto parsed = ui::parseMarkdown("Learn more: [About Privacy](link://1).");
    ASSERT_TRUE(parsed.text);
    auto runtime = ui::Runtime::mount(
        ui::Text(*parsed.text)
            .environment(ui::env::openURL, ui::OpenURLAction([model](const std::string& url) {
                             // The handler stores the URL in the model, so the test can see both
                             // that it ran and what it was given.
                             model->name.set(url);
                             model->flag.set(true);
                             return ui::OpenURLResult::handled;
                         })));
    EXPECT_EQ(outline(*runtime), "LinkText \"Learn more: [About Privacy](link://1).\"\n");
    // Without a title the text's link is followed; a title that no link carries, such as "Other"
    // below, makes the call fail.
    ASSERT_TRUE(ui::followLink(*runtime, ui::find(*runtime, ui::Query::kind(ui::Kind::linkText))));
    EXPECT_TRUE(model->flag.get());
    EXPECT_EQ(model->name.get(), "link://1");
    EXPECT_FALSE(
        ui::followLink(*runtime, ui::find(*runtime, ui::Query::kind(ui::Kind::linkText)), "Other"));
}

TEST(Controls, ReturnPressesTheDefaultButtonAndFocusMovesBetweenLists) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto confirmed = std::make_shared<int>(0);
    struct Sheet {
        std::shared_ptr<Model> model;
        std::shared_ptr<int> confirmed;
        ui::Node body() const {
            // A local copy, so the button's closure shares the counter and does not point back at
            // this Sheet.
            auto confirmed = this->confirmed;
            return ui::HStack{ui::List({}).focused(ui::bind(model, &Model::flag)),
                              ui::List({}).focused(ui::bind(model, &Model::other))}
                .toolbar({{ui::ToolbarPlacement::cancellationAction,
                           ui::Button(ui::Text("Cancel"), [] {})},
                          {ui::ToolbarPlacement::confirmationAction,
                           ui::Button(ui::Text("Confirm"), [confirmed] {
                               // Only Confirm counts, so a default action sent to Cancel would
                               // leave the counter at 0.
                               ++*confirmed;
                           }).keyboardShortcut(ui::KeyboardShortcut::defaultAction)}});
        }
    };
    auto runtime = ui::Runtime::mount(Sheet{model, confirmed});
    EXPECT_EQ(outline(*runtime),
              "HStack\n"
              "  List\n"
              "  List\n"
              "  Toolbar\n"
              "    Button \"Cancel\" placement=cancellationAction\n"
              "    Button \"Confirm\" shortcut=defaultAction placement=confirmationAction\n");
    // The button is found by its defaultAction shortcut; the test names neither a label nor a
    // placement.
    ASSERT_TRUE(ui::pressDefaultAction(*runtime));
    EXPECT_EQ(*confirmed, 1);

    auto lists = ui::findAll(*runtime, ui::Query::kind(ui::Kind::list));
    // Lists come back in the order they are laid out, so lists[1] is the one bound to other and
    // lists[0] the one bound to flag.
    ASSERT_TRUE(ui::focus(*runtime, lists[1]));
    EXPECT_TRUE(model->other.get());
    ASSERT_TRUE(ui::focus(*runtime, lists[0]));
    EXPECT_TRUE(model->flag.get());
    // Focusing the first list also wrote false to the second one's binding, so at most one of the
    // two is true.
    EXPECT_FALSE(model->other.get());
}

}  // namespace
