/*
 * Checks the text outline that the UI runtime's node tree is printed as, against literal expected
 * strings. A showcase view mounted on the test platform goes through the runtime to its root node,
 * and the shared outline helper turns that into one indented line per node or slot. The remaining
 * tests cover the number and string spelling that the outline relies on, and the rule that a
 * modifier on one node leaves the nodes sharing its data alone. A test that mounts a view creates
 * its test platform first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

struct Ring {
    bool focused = false;
    ui::Node makeBody(const ui::ProgressConfiguration& configuration) const {
        // A configuration without a fraction gives a trim of 0, so the arc has no length. In the
        // showcase the value is 0.25 of a total of 1, which formatReal spells "0.25", and the
        // attribute becomes "0...0.25".
        auto trim = configuration.fractionCompleted.value_or(0);
        return ui::ZStack{ui::Circle()
                              .attribute("stroke", "5")
                              .foregroundStyle(focused ? ui::Color::white().opacity(0.4)
                                                       : ui::Color::gray().opacity(0.2)),
                          ui::Circle()
                              .attribute("trim", "0..." + ui::formatReal(trim))
                              .foregroundStyle(ui::Color::blue())
                              .attribute("rotation", "-90")
                              .frame(13, 13)};
    }
};

// Empty on purpose: the outline prints a native host by the name in its spec, so the object behind
// it needs no content.
struct NativeButton {};

// Something of everything the pane's screens use.
struct Showcase {
    // Shared with the test, which changes the model after mounting and renders the same view
    // again. The toggle binds to its flag, which starts false and so prints as "off".
    std::shared_ptr<Model> model;
    ui::Node body() const {
        return ui::Form{
            ui::Section(
                ui::Text("Requests"),
                {ui::Toggle(ui::VStack{ui::Text("Listen"), ui::Text("Says \"hi\"\nthen waits")},
                            ui::bind(model, &Model::flag))
                     .padding(ui::Edge::top | ui::Edge::bottom | ui::Edge::trailing, 0),
                 ui::HStack{ui::Label(ui::Text("Voice")), ui::Spacer(),
                            ui::Text("Ava").foregroundStyle(ui::Color::secondary()),
                            ui::ProgressView(0.25).progressViewStyle(Ring{}),
                            ui::Button(ui::Text("Select"), [] {})},
                 ui::LabeledContent(ui::Text("Image Creation"), ui::Text("Requested")),
                 ui::Label(ui::VStack{ui::Text("Elvo"), ui::Text("Ask anything")},
                           ui::Image::platform("icon of /system/core-services/Elvo")
                               .attribute("resizable", "true")
                               .frame(ui::Frame{.maxWidth = 0, .maxHeight = 0})),
                 ui::Text("Managed by your organisation")
                     .font(ui::Font::subheadline().leading(ui::Leading::tight))
                     .lineLimit(std::nullopt),
                 ui::ProgressView().attribute("controlSize", "small"),
                 ui::NativeHost(ui::NativeHostSpec<NativeButton>{
                     .name = "HelpButtonView",
                     .make =
                         [](const ui::NativeContext&) { return std::make_shared<NativeButton>(); },
                 })},
                ui::Text("Footer").font(ui::Font::caption()))
                .sectionActions(ui::VStack({ui::Button(ui::Text("Suggestions"), [] {})},
                                           ui::HorizontalAlignment::trailing)),
            ui::Section{ui::Image::asset("BetaBadge").accessibilityIdentifier("beta"),
                        ui::Text("BETA").font(ui::Font::system(11, ui::FontWeight::regular,
                                                               ui::FontDesign::rounded))}}
            .formStyle(ui::FormStyle::grouped)
            .sectionActions(ui::HelpButton("mchl3fd7fc15", "systemHelpBook"));
    }
};

TEST(TextRenderer, PrintsAStableOutlineOfWhatIsOnScreen) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto runtime = ui::Runtime::mount(Showcase{model});
    auto text = outline(*runtime);
    EXPECT_EQ(
        text,
        "Form formStyle=grouped\n"
        "  Section header=\"Requests\"\n"
        "    Toggle off padding=top,bottom,trailing:0\n"
        "      label: VStack\n"
        "        Text \"Listen\"\n"
        "        Text \"Says \\\"hi\\\"\\nthen waits\"\n"
        "    HStack\n"
        "      Label \"Voice\"\n"
        "      Spacer\n"
        "      Text \"Ava\" foreground=secondary\n"
        "      ProgressView value=0.25 total=1\n"
        "        style: ZStack\n"
        "          Shape \"circle\" stroke=5 foreground=gray@0.2\n"
        "          Shape \"circle\" trim=0...0.25 foreground=blue rotation=-90 "
        "frame={width:13 height:13}\n"
        "      Button \"Select\"\n"
        "    LabeledContent \"Image Creation\" value=\"Requested\"\n"
        "    Label\n"
        "      title: VStack\n"
        "        Text \"Elvo\"\n"
        "        Text \"Ask anything\"\n"
        "      icon: Image \"icon of /system/core-services/Elvo\" source=platform resizable=true "
        "frame={maxWidth:0 maxHeight:0}\n"
        "    Text \"Managed by your organisation\" font=subheadline:tight lineLimit=none\n"
        "    ProgressView indeterminate controlSize=small\n"
        "    NativeHost \"HelpButtonView\"\n"
        "    footer: Text \"Footer\" font=caption\n"
        "    actions: VStack alignment=trailing\n"
        "      Button \"Suggestions\"\n"
        "  Section\n"
        "    Image \"BetaBadge\" source=asset id=beta\n"
        "    Text \"BETA\" font=system:11:rounded\n"
        "  actions: HelpButton anchor=\"mchl3fd7fc15\" book=\"systemHelpBook\"\n");

    // The same tree renders the same text: again, after a re-render, and in another runtime.
    model->count.set(1);
    // Renders at once, without going through the platform's queue. The outline shows nothing of
    // count, so the text must come out identical to the first one; a difference would mean that
    // printing depends on render history.
    runtime->renderNow();
    EXPECT_EQ(outline(*runtime), text);
    EXPECT_EQ(outline(*ui::Runtime::mount(Showcase{model})), text);
}

// These spellings end up in outlines and golden files, so they have to be exact. Whole numbers
// carry no decimal point, 0.1 shows no rounding digits, and small values use an exponent of at
// least two digits, as in -2.5e-07. For quotedText the input is five characters, a, tab, b,
// backslash and c; the tab becomes \t and the backslash is doubled, which with both quotes makes
// nine.
TEST(TextRenderer, SpellsValuesTheSameOnEveryMachine) {
    EXPECT_EQ(ui::formatReal(1), "1");
    EXPECT_EQ(ui::formatReal(0.25), "0.25");
    EXPECT_EQ(ui::formatReal(0.1), "0.1");
    EXPECT_EQ(ui::formatReal(-16), "-16");
    EXPECT_EQ(ui::formatReal(-2.5e-7), "-2.5e-07");
    EXPECT_EQ(ui::quotedText("a\tb\\c"), "\"a\\tb\\\\c\"");
}

// Nodes can share their data, so a modifier that wrote in place would change its siblings too.
// Both ways of calling one are covered: on a temporary and on a constant node.
TEST(TextRenderer, AModifierChangesOnlyTheNodeItIsGiven) {
    elvo::testing::TestPlatform platform;
    const ui::Node base = ui::Text("base").font(ui::Font::body());
    // This copy is what makes the data shared. Without it the move below would act on a node with
    // a single owner, and the copy before the change would not be tested.
    ui::Node sharing = base;
    // A temporary that shares its data with another node copies it before changing.
    auto coloured = std::move(sharing).foregroundStyle(ui::Color::secondary());
    // The node is constant here, so the modifier has to return a new one and leave base as it was.
    auto limited = base.lineLimit(2);
    // All three nodes are printed together, so a change that leaked shows up in a sibling's line.
    // For example, base would gain foreground=secondary if the temporary had written to the shared
    // data.
    auto runtime = ui::Runtime::mount(ui::VStack{base, coloured, limited});
    EXPECT_EQ(outline(*runtime),
              "VStack\n"
              "  Text \"base\" font=body\n"
              "  Text \"base\" font=body foreground=secondary\n"
              "  Text \"base\" font=body lineLimit=2\n");
}

}  // namespace
