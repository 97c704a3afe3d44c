/*
 * Checks small controls the rows share: a toggle, a progress ring, a picker menu and a help
 * button. Most tests bind a control to the Switches model, render it to text and compare the
 * outline exactly. Where input matters, the test keeps the runtime, acts on the element it finds
 * there and reads the model or a counter to see whether the action arrived.
 */
#include <gtest/gtest.h>

#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "screens/CircularProgressViewStyle.h"
#include "screens/ElvoPickerMenu.h"
#include "screens/ElvoToggle.h"
#include "screens/HelpButtonView.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::CircularProgressViewStyle;
using elvo::ElvoPickerMenu;
using elvo::ElvoToggle;
using elvo::HelpButtonView;
using platform::window::NativeButton;

// Published fields take their owner, so a change to either announces itself through this object.
// The item starts at "b", the middle of the list the picker test uses.
struct Switches : platform::observation::ObservableObject {
    platform::observation::Published<bool> on{*this, false};
    platform::observation::Published<std::string> item{*this, "b"};
};

// Suits checks of looks only: the runtime is gone on return, so nothing can be tapped or flipped
// afterwards.
std::string outlineOf(ui::Node node) {
    auto runtime = ui::Runtime::mount(std::move(node));
    return ui::renderText(*runtime->root());
}

TEST(ElvoToggleTest, ShowsItsTextsVerbatimAndTheDetailOnlyWhenAsked) {
    TestPlatform test;
    auto model = std::make_shared<Switches>();
    auto on = ui::bind(model, &Switches::on);
    // The title looks like a string key and must still come out unchanged. The fourth argument is
    // false, so the detail text is left out although one is given.
    EXPECT_EQ(outlineOf(ElvoToggle{on, "ELVO_TITLE", true, false, "never shown"}),
              "Toggle \"ELVO_TITLE\" off padding=top,bottom,trailing:0\n");
    // Asking for the detail decides, not its content: an empty detail still adds an empty Text.
    // The last argument becomes the padding, 8 here against 0 when it is left off above.
    EXPECT_EQ(outlineOf(ElvoToggle{on, "Allow when locked", true, true, "", 8}),
              "Toggle off padding=top,bottom,trailing:8\n"
              "  label: Group\n"
              "    Text \"Allow when locked\"\n"
              "    Text \"\"\n");
}

TEST(ElvoToggleTest, ADisabledRowOrContainerTakesNoInput) {
    TestPlatform test;
    auto model = std::make_shared<Switches>();
    auto on = ui::bind(model, &Switches::on);
    // The first row is disabled by its own third argument; the second is enabled but sits in a
    // disabled container. Both must refuse the flip and leave the model at false.
    for (auto node : {ui::Node(ElvoToggle{on, "Row", false, false, ""}),
                      ui::Node(ui::VStack{ElvoToggle{on, "Row", true, false, ""}}.disabled())}) {
        auto runtime = ui::Runtime::mount(node);
        auto toggle = ui::find(*runtime, ui::Query::kind(ui::Kind::toggle));
        EXPECT_FALSE(toggle->isEnabled());
        EXPECT_FALSE(ui::flip(*runtime, toggle));
        EXPECT_FALSE(model->on.get());
    }
    // The same row, enabled and on its own, does flip, which shows that the refusals above come
    // from disabling.
    auto runtime = ui::Runtime::mount(ElvoToggle{on, "Row", true, false, ""});
    EXPECT_TRUE(ui::flip(*runtime, ui::Query::kind(ui::Kind::toggle)));
    EXPECT_TRUE(model->on.get());
}

TEST(CircularProgressViewStyleTest, DrawsATrackUnderAnArcFromTheTop) {
    TestPlatform test;
    // A value of 0.25 out of 1 trims the circle to 0...0.25, a quarter turn, and the rotation by
    // -90° makes it start at the top. The track comes first in the stack, so the arc lies over it.
    EXPECT_EQ(outlineOf(ui::ProgressView(0.25).progressViewStyle(CircularProgressViewStyle(false))),
              "ProgressView value=0.25 total=1\n"
              "  style: ZStack\n"
              "    Shape \"circle\" stroke=gray@0.2 lineWidth:5 lineCap:butt lineJoin:miter "
              "miterLimit:10 frame={width:13 height:13}\n"
              "    Shape \"circle\" trim=0...0.25 stroke=blue lineWidth:5 lineCap:round "
              "lineJoin:miter miterLimit:10 rotation=-90° frame={width:13 height:13}\n");
    auto focused = outlineOf(ui::ProgressView().progressViewStyle(CircularProgressViewStyle(true)));
    EXPECT_NE(focused.find("stroke=white@0.4 "), std::string::npos);
    EXPECT_NE(focused.find("trim=0...0 stroke=white "), std::string::npos)
        << "an absent fraction draws no arc";
}

TEST(ElvoPickerMenuTest, ChoosesTextsAndSelectsNoRowForATextOutsideTheList) {
    TestPlatform test;
    auto model = std::make_shared<Switches>();
    auto item = ui::bind(model, &Switches::item);
    auto runtime = ui::Runtime::mount(ElvoPickerMenu{item, {"a", "b", "c"}, "MENU_TITLE", true});
    EXPECT_EQ(ui::renderText(*runtime->root()),
              "Picker \"MENU_TITLE\" selection=\"b\"\n"
              "  Text \"a\" tag=\"a\"\n"
              "  Text \"b\" tag=\"b\" selected\n"
              "  Text \"c\" tag=\"c\"\n");
    ASSERT_TRUE(ui::pick(*runtime, ui::Query::kind(ui::Kind::picker), std::string("c")));
    EXPECT_EQ(model->item.get(), "c");

    // A text outside the list stays the selection and stays in the model; the picker merely marks
    // no row and does not fall back to the first.
    model->item.set("z");
    auto outside = ui::Runtime::mount(ElvoPickerMenu{item, {"a"}, "Menu", false});
    EXPECT_EQ(ui::renderText(*outside->root()),
              "Picker \"Menu\" selection=\"z\" disabled\n"
              "  Text \"a\" tag=\"a\"\n");
    // An empty list is allowed and gives a picker without rows that still names its selection.
    EXPECT_EQ(outlineOf(ElvoPickerMenu{item, {}, "Empty", true}),
              "Picker \"Empty\" selection=\"z\"\n");
}

TEST(HelpButtonViewTest, IsARoundHelpButtonThatRunsItsActionWhenClicked) {
    TestPlatform test;
    auto clicks = std::make_shared<int>(0);
    auto runtime = ui::Runtime::mount(HelpButtonView{[clicks] { ++*clicks; }});
    auto host = ui::find(*runtime, ui::Query::kind(ui::Kind::nativeHost));
    auto button = host->nativeView<NativeButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->title(), "");
    EXPECT_TRUE(button->isBordered());
    // The raw numbers are compared, so a change to the view's button type or bezel style shows
    // here.
    EXPECT_EQ(static_cast<int>(button->buttonType()), 7);
    EXPECT_EQ(static_cast<int>(button->bezelStyle()), 9);
    button->performClick();
    EXPECT_EQ(*clicks, 1);

    auto silent = ui::Runtime::mount(HelpButtonView{});
    auto silentButton =
        ui::find(*silent, ui::Query::kind(ui::Kind::nativeHost))->nativeView<NativeButton>();
    // Even without an action the button has a target, so the click below does reach it and must
    // find nothing to run.
    EXPECT_TRUE(silentButton->hasTarget());
    silentButton->performClick();  // does nothing
}

}  // namespace
