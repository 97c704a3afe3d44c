/*
 * Exercises the settings section as a mounted view: which row it shows, its sheets and dialogs,
 * its footer, and the lifetime of its availability monitor. Tests put a started provider into a
 * chosen state, mount the section over it, act through the UI runtime and run the harness so that
 * the view catches up. Results are read from the text outline of the view tree, from golden files,
 * or from the provider and the simulated services. State can be set before or after mounting, but
 * show() empties the log, so log counts cover only what happens after it. The beta badge is
 * checked on its own at the end.
 */
#include "intelligence/BVSettingsView.h"

#include <gtest/gtest.h>

#include "intelligence/BetaBadge.h"
#include "platform/services/ModelUseCase.h"
#include "platform/ui/Views.h"
#include "tests/intelligence/ViewHarness.h"
#include "tests/support/Golden.h"

namespace elvo::testing {
namespace {

using Case = BVEligibilityUIState;
using Json = nlohmann::json;

// The section over a started provider, with the provider's state set as a case asks.
class Section {
  public:
    // The overrides shape the simulated device's profile, so they have to be in place before the
    // harness starts the provider.
    explicit Section(const Json& overrides = Json::object()) : harness(overrides) {
        harness.start();
    }

    void show(ui::ColorScheme scheme = ui::ColorScheme::light) {
        harness.mount(BVSettingsView(harness.viewModel, harness.provider), scheme);
        // Drops what starting and mounting logged, so later counts see only the test's own steps.
        harness.testPlatform.log().clear();
    }
    void set(Case state, bool accessGranted, bool followUpEngaged,
             std::optional<bool> toggle = true) {
        // The toggle's reaction may opt in and engage the follow-up: it goes first.
        harness.provider->setBvOptedInToggleValue(toggle);
        // Lets the toggle's reaction finish before the values below overwrite its effects. In the
        // AvailableNotEngaged case a reaction that ran late would engage the follow-up and turn
        // the expected bv_turn_on_button row into BV_TOGGLE.
        harness.run();
        harness.provider->setState(state);
        harness.provider->setAccessGranted(accessGranted);
        harness.device().cloudFeatures().setHasEngaged(followUpEngaged);
        harness.run();
    }
    ui::ElementRef find(const std::string& identifier) { return harness.identified(identifier); }

    ViewHarness harness;
};

// One row of the state table: the inputs for Section::set() and the single control expected from
// them. A toggle of nullopt stands for an opt-in value that is absent, which is not the same as
// false.
struct RowCase {
    const char* name;
    Case state;
    bool accessGranted;
    bool followUpEngaged;
    std::optional<bool> toggle;
    const char* identifier;  // of the row shown; empty: the header label alone
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in RowCase's namespace.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const RowCase& row, std::ostream* out) {
    *out << row.name;
}

class BVSettingsStateRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(BVSettingsStateRow, ShowsTheRowTheStateCallsFor) {
    const auto& row = GetParam();
    Section section;
    section.set(row.state, row.accessGranted, row.followUpEngaged, row.toggle);
    section.show();
    // Looks for all three controls, not just the expected one, so a second row showing by mistake
    // fails too. An empty identifier equals none of them, which requires all three to be absent.
    for (const char* identifier : {"bv_join_button", "bv_turn_on_button", "BV_TOGGLE"}) {
        EXPECT_EQ(static_cast<bool>(section.find(identifier)),
                  std::string(identifier) == row.identifier)
            << identifier;
    }
    // The case name is part of the golden's name, so renaming a case also means renaming its
    // golden.
    EXPECT_TRUE(matchesGolden("intelligence", std::string("BVSettingsView-") + row.name,
                              section.harness.outline()));
}

// One sample reason stands for each of these two states; the table varies the kind of state, not
// the reason.
const auto Unavailable = Case::unavailable(Reason::deviceNotCapable);
const auto Restricted = Case::restricted(RestrictedReason::policyLimited);

// The pairs of cases show what decides the row. Restricted shows the toggle only if it has a
// value. Enqueued without access shows no control even when engaged, and with access it shows the
// toggle. Available shows the turn-on button until the follow-up is engaged, then the toggle. The
// closing lambda turns each name into the test's name, so names must be unique and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    BVSettingsViewTest, BVSettingsStateRow,
    ::testing::Values(
        RowCase{"Unavailable", Unavailable, true, true, true, ""},
        RowCase{"Hidden", Case::hidden(), true, true, true, ""},
        RowCase{"RestrictedWithoutToggle", Restricted, false, false, std::nullopt, ""},
        RowCase{"Restricted", Restricted, false, false, true, "BV_TOGGLE"},
        RowCase{"NotYetQueued", Case::notYetQueued(), false, false, true, "bv_join_button"},
        RowCase{"EnqueuedWithoutAccess", Case::enqueued(), false, true, true, ""},
        RowCase{"AvailableNotEngaged", Case::available(), true, false, true, "bv_turn_on_button"},
        RowCase{"EnqueuedEngaged", Case::enqueued(), true, true, true, "BV_TOGGLE"},
        RowCase{"AvailableEngaged", Case::available(), true, true, true, "BV_TOGGLE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BVSettingsViewTest, TheJoinButtonRaisesTheSheetBeforeCode2AndTheSheetSendsCode3) {
    Section section;
    section.set(Case::notYetQueued(), false, false);
    section.show();
    bool sheetRaisedBeforeCode = false;
    section.harness.device().analytics().setRecords(true);
    // Samples the event count at the moment the view model announces a change. Each announcement
    // overwrites the flag, so it holds the answer for the latest one.
    auto subscription = section.harness.viewModel->objectWillChange.connect(
        [&] { sheetRaisedBeforeCode = section.harness.device().analytics().eventsSent() == 0; });
    ASSERT_TRUE(ui::tap(*section.harness.runtime, ui::Query::identifier("bv_join_button")));
    // Checked before the harness runs, while the tap is the only thing that has happened.
    EXPECT_TRUE(sheetRaisedBeforeCode);
    EXPECT_TRUE(section.harness.viewModel->showBVSheet.get());
    section.harness.run();
    // The order matters: 2 belongs to the button and 3 follows from the sheet it raised.
    EXPECT_EQ(section.harness.codesSent(), (std::vector<std::int64_t>{2, 3}));
    // The sheet holds the waitlist flow at 480 by 640.
    auto host = section.harness.find(ui::Query::kind(ui::Kind::nativeHost));
    ASSERT_TRUE(host);
    EXPECT_NE(
        section.harness.outline().find("NativeHost \"WizletView\" frame={width:480 height:640}"),
        std::string::npos)
        << section.harness.outline();
}

// The two buttons raise different sheets. This one must leave the waitlist sheet down and send no
// code, unlike the join button.
TEST(BVSettingsViewTest, TheTurnOnButtonRaisesOnlyTheOnboardingSheet) {
    Section section;
    section.set(Case::available(), true, false);
    section.show();
    ASSERT_TRUE(ui::tap(*section.harness.runtime, ui::Query::identifier("bv_turn_on_button")));
    section.harness.run();
    EXPECT_TRUE(section.harness.viewModel->showWizletSheet.get());
    EXPECT_FALSE(section.harness.viewModel->showBVSheet.get());
    EXPECT_TRUE(section.harness.codesSent().empty());
}

TEST(BVSettingsViewTest, TheOptOutDialogsButtonsCancelOrConfirm) {
    Section section;
    section.set(Case::available(), true, true);
    section.show();
    auto& runtime = *section.harness.runtime;
    // Flipping from on to off opts nobody out yet; it only brings up the dialog that the next
    // steps answer.
    ASSERT_TRUE(ui::flip(runtime, ui::Query::identifier("BV_TOGGLE")));
    section.harness.run();
    ASSERT_TRUE(section.harness.provider->showOptOutAlert());
    EXPECT_NE(section.harness.outline().find("Turning off Lumora also turns off"),
              std::string::npos);
    ASSERT_TRUE(ui::pressAlertButton(runtime, "Cancel"));
    section.harness.run();
    EXPECT_EQ(section.harness.provider->bvOptedInToggleValue(), std::optional<bool>(true));
    EXPECT_TRUE(section.harness.device().cloudFeatures().isOptedIn());

    // Cancelling put the toggle back to on, so this flip is again a switch to off and raises the
    // dialog a second time.
    ASSERT_TRUE(ui::flip(runtime, ui::Query::identifier("BV_TOGGLE")));
    section.harness.run();
    ASSERT_TRUE(ui::pressAlertButton(runtime, "Turn Off Lumora"));
    section.harness.run();
    // Unlike after Cancel, the platform's opt-in is now gone, and the alert flag has to be down so
    // that the dialog does not stay up.
    EXPECT_FALSE(section.harness.device().cloudFeatures().isOptedIn());
    EXPECT_FALSE(section.harness.provider->showOptOutAlert());
}

TEST(BVSettingsViewTest, TheNoNetworkDialogCarriesTheNoConnectionIconAndItsButtonLowersTheFlag) {
    Section section;
    section.show();
    // Raises the flag directly, so the dialog is tested without a failing join request.
    section.harness.provider->setJoinWaitlistFailedAlert(true);
    section.harness.run();
    EXPECT_TRUE(
        matchesGolden("intelligence", "BVSettingsView-NoNetworkDialog", section.harness.outline()));
    ASSERT_TRUE(ui::pressAlertButton(*section.harness.runtime, "OK"));
    EXPECT_FALSE(section.harness.provider->joinWaitlistFailedAlert());
}

// The no-connection icon needs both a failed network and a workspace that knows its type
// identifier. The first case lacks the identifier and the second shows the opt-out dialog, so both
// fall back to the intelligence icon, in light and in dark; only the third meets both conditions.
TEST(BVSettingsViewTest, TheDialogIconFallsBackToTheIntelligenceIconInTheAppearance) {
    struct IconCase {
        ui::ColorScheme scheme;
        bool noConnectionKnown;
        bool networkFailed;
        const char* icon;
    };
    const IconCase cases[] = {
        {ui::ColorScheme::light, false, true,
         "assistant UI library: intelligence icon with beta badge, light"},
        {ui::ColorScheme::dark, true, false,
         "assistant UI library: intelligence icon with beta badge, dark"},
        {ui::ColorScheme::dark, true, true,
         "content type icon com.ostrel.graphic-icon.no-connection"},
    };
    for (const auto& icon : cases) {
        // Json::array is spelled out because a braced list cannot be an operand of the conditional
        // operator, and both branches need the same type.
        Json profile = {
            {"workspace",
             {{"typeIdentifiers", icon.noConnectionKnown
                                      ? Json::array({"com.ostrel.graphic-icon.no-connection"})
                                      : Json::array()}}}};
        Section section(profile);
        section.set(Case::available(), true, true);
        section.show(icon.scheme);
        // Picks the dialog: the failed join brings up the network dialog, otherwise the opt-out
        // dialog is shown with the same section state.
        if (icon.networkFailed) {
            section.harness.provider->setJoinWaitlistFailedAlert(true);
        } else {
            section.harness.provider->setShowOptOutAlert(true);
        }
        section.harness.run();
        // The closing quote is left out of the searched text, so the icon's name is matched as a
        // prefix.
        EXPECT_NE(section.harness.outline().find(std::string("icon: Image \"") + icon.icon),
                  std::string::npos)
            << section.harness.outline();
    }
}

TEST(BVSettingsViewTest, TheFooterShowsTheStatusTextsMarkersAndTheDownloadLine) {
    // No footer text: the second section is empty.
    {
        Section section(profileWith({{"status", "available"}}));
        section.set(Case::available(), true, true);
        section.show();
        // Checks the premise first: without it, a missing footer note could not be put down to the
        // absent text.
        ASSERT_FALSE(section.harness.provider->statusFooterText());
        EXPECT_FALSE(section.find("bv_footer_note"));
    }
    // The language mismatch without a device language fills the first argument with nothing.
    {
        // The null replaces the display language in the profile, which leaves empty parentheses in
        // the sentence while Elvo's language is still filled in as English.
        Section section(Json{{"languageList", {{"systemDisplayLanguage", nullptr}}}});
        section.harness.provider->setState(
            Case::unavailable(Reason::selectedLanguageDoesNotMatchSelectedElvoLanguage));
        section.show();
        ASSERT_TRUE(section.find("bv_footer_note"));
        EXPECT_NE(section.harness.outline().find(
                      "set your device language () and Elvo's language (English"),
                  std::string::npos)
            << section.harness.outline();
    }
    // The insecure-device marker shows its own text.
    {
        Section section;
        section.harness.provider->setState(Case::unavailable(Reason::deviceIsInsecure));
        section.show();
        ASSERT_TRUE(section.find("bv_footer_note"));
        EXPECT_NE(section.harness.outline().find(
                      "Text \"Lumora is not available while this device is not secured.\""),
                  std::string::npos);
    }
}

TEST(BVSettingsViewTest, AHalfDoneDownloadShowsFiftyPercentAndNoFractionNoLine) {
    Section section;
    section.harness.provider->setState(Case::restricted(RestrictedReason::assetIsNotReady));
    section.show();
    // Without a fraction there is no progress line, though the footer text shows.
    EXPECT_TRUE(section.find("bv_footer_note"));
    // "complete" occurs in the download line, so its absence from the whole outline shows that the
    // line is missing.
    EXPECT_EQ(section.harness.outline().find("complete"), std::string::npos);
    section.harness.provider->setBvAssetDownloadingProgress(0.5);
    section.harness.run();
    EXPECT_NE(section.harness.outline().find("Downloading… 50% complete"), std::string::npos)
        << section.harness.outline();
}

TEST(BVSettingsViewTest, TheAvailabilityMonitorEndsWithTheSectionAndStartsAgainWithIt) {
    Section section;
    // A parent view that puts the section into the tree or takes it out, with showBVSheet as the
    // switch. Both branches are wrapped in ui::Node because the conditional operator needs one
    // common type.
    struct Host {
        std::shared_ptr<PreferencesViewModel> model;
        std::shared_ptr<BVAvailabilityProvider> provider;
        ui::Node body() const {
            return model->showBVSheet.get() ? ui::Node(BVSettingsView(model, provider))
                                            : ui::Node(ui::Empty());
        }
    };
    auto& model = section.harness.viewModel;
    auto& availability = section.harness.device().modelAvailability();
    const auto& useCase = platform::services::ModelUseCase::settingsLumora.id;
    model->showBVSheet.set(true);
    // Observing the model is what makes the host rebuild its body when the flag changes. The
    // section is mounted without show(), which would clear the monitoring line counted below.
    section.harness.mount(ui::Node(Host{model, section.harness.provider}).observing(model));
    EXPECT_EQ(availability.openChangeSequences(useCase), 1u);
    EXPECT_EQ(section.harness.count("#BVS Availability: monitoring BVS availability changes"), 1u);

    model->showBVSheet.set(false);
    section.harness.run();
    // Leaving the tree has to close the change sequence; otherwise each return to the section
    // would add another monitor.
    EXPECT_EQ(availability.openChangeSequences(useCase), 0u);
    // A change after the section left reaches no monitor.
    availability.setAvailability(useCase, unavailable({Reason::deviceNotCapable}));
    section.harness.run();
    EXPECT_EQ(section.harness.count("received updated bvs availability"), 0u);

    model->showBVSheet.set(true);
    section.harness.run();
    EXPECT_EQ(availability.openChangeSequences(useCase), 1u);
    availability.setAvailability(useCase, Status::available());
    section.harness.run();
    // Exactly one line: the new monitor hears the change, and no leftover of the first one logs it
    // a second time.
    EXPECT_EQ(section.harness.count("received updated bvs availability"), 1u);
}

// The badge takes its scheme from the environment it is mounted in, so the same view is rendered
// once per appearance and compared with a golden of its own.
TEST(BVSettingsViewTest, TheBetaBadgeSwapsItsColoursWithTheAppearance) {
    TestPlatform test;
    for (auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
        auto runtime =
            ui::Runtime::mount(BetaBadge{}, ui::Environment{}.with(ui::env::colorScheme, scheme));
        EXPECT_TRUE(matchesGolden(
            "intelligence", scheme == ui::ColorScheme::dark ? "BetaBadge-dark" : "BetaBadge-light",
            ui::renderText(*runtime->root())));
    }
}

}  // namespace
}  // namespace elvo::testing
