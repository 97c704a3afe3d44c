/*
 * Tests the suggestion button and its sheet as the user sees them, from opening through switching
 * to closing. The harness model carries two values that steer the sheet: a flag that shows it and
 * the identifier of a preselected app. Opening sets the flag, the sheet lists the apps and selects
 * one, and closing resets both values. Actions go through ui calls on the mounted runtime, and
 * settle must follow before the rendered result is read, while writes to the stored lists can be
 * checked at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/SuggestionsDomain.h"
#include "suggestions/SuggestionsSettingsButton.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::SuggestionsSettingsButton;
using platform::plist::Array;
using platform::plist::Value;
namespace suggestions = platform::services::suggestions;

// Tembra stands first here but sorts after Jotwell, so a sheet that opened on the first installed
// app would be noticed. With null receivers, both apps are listed through the fixed sets alone.
const Json twoApps = {
    {"applications",
     {{"installed",
       {{{"bundleId", "com.ostrel.Tembra"}, {"path", "/Applications/Tembra.app"}},
        {{"bundleId", "com.ostrel.Jotwell"}, {"path", "/Applications/Jotwell.app"}}}},
      {"searchReceivers", nullptr}}}};

// The pane with the suggestion button on screen.
struct SuggestionsPane : ScreenHarness {
    explicit SuggestionsPane(const Json& overrides = Json::object()) : ScreenHarness(overrides) {
        mount(SuggestionsSettingsButton{model});
    }
    // Returns the result of the tap itself, so a caller can tell a button that could not be tapped
    // from a sheet that did not appear.
    ui::ActionResult openByButton() {
        auto result = ui::tap(*runtime, ui::Query::label("Elvo Suggestions…"));
        settle();
        return result;
    }
    // The app is stored before the flag is raised, so the preselection is in place when the sheet
    // opens. Passing nullopt opens it without one.
    void openByDeepLink(std::optional<std::string> app) {
        model->suggestionsSheetSelectedApp.set(std::move(app));
        model->showSuggestionsSheet.set(true);
        settle();
    }
    // Gives nullopt both without a list on screen and with a list that has no selection. A
    // selected tag has to hold a std::string, because the cast is dereferenced unchecked.
    std::optional<std::string> selection() {
        auto list = find(ui::Query::kind(ui::Kind::list));
        auto tag = list ? list->selection() : std::nullopt;
        return tag ? std::optional(*tag->as<std::string>()) : std::nullopt;
    }
    // Looks for the placeholder text of the detail side, which appears when the selection matches
    // no listed app.
    bool showsNoSelection() {
        return static_cast<bool>(
            find(ui::Query::label("Select an app to change its Elvo settings.")));
    }
    std::optional<Value> stored(const std::string& key) {
        return device().preferenceDomains()->copyValue(key, suggestions::domain);
    }
};

TEST(SuggestionsSettingsViewTest, TheButtonOpensTheSheetOnTheFirstAppInNameOrder) {
    SuggestionsPane pane(twoApps);
    ASSERT_TRUE(pane.openByButton());
    EXPECT_TRUE(*pane.model->showSuggestionsSheet);
    // Compares the whole tree as text, so a change to a label, modifier, button or nesting level
    // anywhere in the pane shows up here. Jotwell is a learn-only app, hence the single switch in
    // the detail form.
    EXPECT_EQ(pane.outline(),
              R"(Button "Elvo Suggestions…" paneSheetBehavior=formInNavigationSplitView
  Sheet
    SplitView
      sidebar: List selection="com.ostrel.Jotwell" listStyle=sidebar frame={width:200}
        HStack tag="com.ostrel.Jotwell" selected
          Label
            title: Text "Jotwell" textAlignment=leading lineLimit=none
            icon: Image "generic file icon" source=platform resizable=stretch aspectRatio=fit
        HStack tag="com.ostrel.Tembra"
          Label
            title: Text "Tembra" textAlignment=leading lineLimit=none
            icon: Image "generic file icon" source=platform resizable=stretch aspectRatio=fit
      detail: VStack
        Form formStyle=insetGrouped
          HStack alignment=top
            Image "generic file icon" source=platform resizable=stretch aspectRatio=fit frame={width:32 height:32}
            Text "Elvo can learn from how you use this app to make suggestions in other apps." font=subheadline foreground=gray textAlignment=leading lineLimit=none
          HStack
            Toggle "Learn from this App" on
        Toolbar
          Button "About Ask Elvo & Privacy…" placement=destructiveAction
          Button "Done" shortcut=defaultAction placement=confirmationAction
)");
}

TEST(SuggestionsSettingsViewTest, AClientAppsPanelShowsTheShowSwitchAboveTheLearnSwitch) {
    SuggestionsPane pane(twoApps);
    pane.openByButton();
    // Selects by the row's tag, which is the bundle identifier, and not by its visible name.
    ASSERT_TRUE(
        ui::pick(*pane.runtime, ui::Query::kind(ui::Kind::list), std::string("com.ostrel.Tembra")));
    pane.settle();
    auto toggles = ui::findAll(*pane.runtime, ui::Query::kind(ui::Kind::toggle));
    ASSERT_EQ(toggles.size(), 2u);
    // findAll returns the toggles in tree order, so the index stands for the position in the
    // panel.
    EXPECT_EQ(toggles[0]->label(), "Show Suggestions in App");
    EXPECT_EQ(toggles[1]->label(), "Learn from this App");
}

TEST(SuggestionsSettingsViewTest, TheDeepLinkPreselectsItsAppListedOrNot) {
    SuggestionsPane listed;
    listed.openByDeepLink("com.ostrel.Vidline");
    EXPECT_EQ(listed.selection(), "com.ostrel.Vidline");
    // The switch text made for Vidline proves that the detail side follows the preselected app and
    // not the first row.
    EXPECT_TRUE(listed.find(ui::Query::label("Suggest Calls in Vidline")));

    SuggestionsPane unlisted;
    unlisted.openByDeepLink("com.ostrel.Glyphswap");
    // The selection holds the identifier, but no row carries it.
    EXPECT_EQ(unlisted.selection(), "com.ostrel.Glyphswap");
    // The list keeps a selection value that no row matches, so none of the rendered rows is marked
    // as selected.
    EXPECT_EQ(ui::renderText(*unlisted.find(ui::Query::kind(ui::Kind::list))).find(" selected"),
              std::string::npos);
    EXPECT_TRUE(unlisted.showsNoSelection());
    EXPECT_FALSE(unlisted.find(ui::Query::kind(ui::Kind::toggle)));
}

TEST(SuggestionsSettingsViewTest, ReturnClosesTheSheetAndClearsThePreselectedApp) {
    SuggestionsPane pane;
    pane.openByDeepLink("com.ostrel.Jotwell");
    // One observer means one list model is alive, which gives the zero expected after closing its
    // meaning.
    ASSERT_EQ(
        pane.device().distributedCenter()->observerCount(suggestions::settingsChangedNotification),
        1u);
    // Return triggers the Done button, which carries the default action shortcut.
    ASSERT_TRUE(ui::pressDefaultAction(*pane.runtime));
    pane.settle();
    EXPECT_FALSE(*pane.model->showSuggestionsSheet);
    EXPECT_EQ(*pane.model->suggestionsSheetSelectedApp, std::nullopt);
    EXPECT_TRUE(pane.runtime->presentations().empty());
    // The sheet's list model went with it, and so did its observation.
    EXPECT_EQ(
        pane.device().distributedCenter()->observerCount(suggestions::settingsChangedNotification),
        0u);

    // The next opening by the button lists afresh and selects the first app.
    pane.openByButton();
    // Had the earlier preselection survived the closing, Jotwell would be selected here instead of
    // the first app in name order.
    EXPECT_EQ(pane.selection(), "com.ostrel.audiva");
}

TEST(SuggestionsSettingsViewTest, ClosingWithoutAButtonAlsoClearsThePreselectedApp) {
    SuggestionsPane pane;
    pane.openByDeepLink("com.ostrel.Jotwell");
    // Dismisses the sheet without using Done, so the clean-up has to hang on the closing itself
    // and not on the button's action.
    ASSERT_TRUE(ui::dismiss(*pane.runtime));
    pane.settle();
    EXPECT_FALSE(*pane.model->showSuggestionsSheet);
    EXPECT_EQ(*pane.model->suggestionsSheetSelectedApp, std::nullopt);
}

TEST(SuggestionsSettingsViewTest, ASwitchWritesItsBlockListAtOnceAndShowsTheStoredValue) {
    SuggestionsPane pane;
    pane.openByDeepLink("com.ostrel.Folkar");
    ASSERT_TRUE(ui::flip(*pane.runtime, ui::Query::label("Suggest Contacts in Folkar")));
    // Read before settle on purpose: the flip alone must have stored the value, without waiting
    // for queued work.
    EXPECT_EQ(pane.stored(suggestions::showBlockListKey), Value(Array{"com.ostrel.Folkar"}));
    // Flipping the show switch assigns both settings, so the learn list is stored too, empty
    // because learning is still allowed.
    EXPECT_EQ(pane.stored(suggestions::learnBlockListKey), Value(Array{}));
    pane.settle();
    EXPECT_EQ(pane.find(ui::Query::label("Suggest Contacts in Folkar"))->isOn(), false);
    EXPECT_EQ(pane.find(ui::Query::label("Learn from this App"))->isOn(), true);

    // Another process turns learning off: the list reloads and the panel follows.
    pane.device().writeSuggestionSettingFromOutside(suggestions::learnBlockListKey,
                                                    Array{"com.ostrel.Folkar"});
    pane.settle();
    // The reload replaces the row objects, yet the selection survives because it is an identifier
    // and not a reference to a row.
    EXPECT_EQ(pane.selection(), "com.ostrel.Folkar");
    EXPECT_EQ(pane.find(ui::Query::label("Learn from this App"))->isOn(), false);
}

TEST(SuggestionsSettingsViewTest, AReloadKeepsTheSelectionEvenWhenItsAppHasLeft) {
    SuggestionsPane pane;
    // This app is a candidate only as a search receiver, so dropping the receiver data below
    // removes it, while Tembra stays through the fixed sets.
    pane.openByDeepLink("com.example.ledger");
    ASSERT_TRUE(pane.find(ui::Query::label("Learn from this App")));
    ASSERT_TRUE(pane.find(ui::Query::label("Ledger 10")));
    pane.device().searchReceivers().setReceivers(std::nullopt);
    pane.settle();
    // The selection is not moved to another app: it keeps the identifier and the detail side falls
    // back to the placeholder.
    EXPECT_EQ(pane.selection(), "com.example.ledger");
    EXPECT_TRUE(pane.showsNoSelection());
    EXPECT_FALSE(pane.find(ui::Query::label("Ledger 10")));
    EXPECT_TRUE(pane.find(ui::Query::label("Tembra")));
}

TEST(SuggestionsSettingsViewTest, ThePrivacyButtonPresentsTheAboutSheetOverTheSuggestionSheet) {
    SuggestionsPane pane;
    pane.openByButton();
    ASSERT_TRUE(ui::tap(*pane.runtime, ui::Query::label("About Ask Elvo & Privacy…")));
    pane.settle();
    auto sheets = pane.device().onboardingKit().sheets();
    ASSERT_EQ(sheets.size(), 1u);
    // One sheet covers two identifiers, and the order of the vector is checked as well.
    EXPECT_EQ(sheets[0].identifiers,
              (std::vector<std::string>{"com.ostrel.onboarding.elvo",
                                        "com.ostrel.onboarding.elvosuggestions"}));
    // A further round of queued work must not present the sheet a second time while it is open.
    pane.settle();
    EXPECT_EQ(pane.device().onboardingKit().presentations(), 1);

    ASSERT_TRUE(pane.device().onboardingKit().closeSheet());
    pane.settle();
    EXPECT_TRUE(*pane.model->showSuggestionsSheet);
    // Closing the upper sheet leaves the suggestion sheet as the one remaining presentation, with
    // its selection intact.
    EXPECT_EQ(pane.runtime->presentations().size(), 1u);
    EXPECT_EQ(pane.selection(), "com.ostrel.audiva");
    // Open again: the flag went back to false, so the button presents once more.
    ASSERT_TRUE(ui::tap(*pane.runtime, ui::Query::label("About Ask Elvo & Privacy…")));
    pane.settle();
    EXPECT_EQ(pane.device().onboardingKit().presentations(), 2);
}

TEST(SuggestionsSettingsViewTest, WithoutAFlowTitleThePrivacyButtonShowsItsOwnText) {
    // Two ways to have no title: the flow is absent altogether, or it exists with a null title.
    // Both lead to the same fallback text.
    for (const Json& bundle :
         {Json{{"privacyFlow", false}}, Json{{"privacyButtonTitle", nullptr}}}) {
        Json patch = {{"onboardingKit", {{"bundles", Json::object()}}}};
        patch["onboardingKit"]["bundles"]["com.ostrel.onboarding.elvo"] = bundle;
        // Each round needs a new pane, since the patch is taken in when the pane is constructed.
        SuggestionsPane pane(patch);
        pane.openByButton();
        EXPECT_TRUE(pane.find(ui::Query::label("ELVOSUGGESTIONS_DISCLAIMER_BUTTON")))
            << bundle.dump();
    }
}

}  // namespace
