/*
 * Exercises the requests section of the preferences pane on a simulated device: which rows and
 * footers show, which sheets the footer links open, and when the row for use while locked appears.
 * Each test builds a harness, optionally from a JSON device profile, mounts the view and then
 * changes the model or follows a link. Model changes reach the outline and the simulated
 * onboarding kit when the harness settles, so checks on rendered output come after that. The last
 * tests mount the text-with-link view alone, with bindings of their own instead of model flags.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/StringTable.h"
#include "screens/CustomizeElvoPreferencesSectionView.h"
#include "screens/TextWithLink.h"
#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::CustomizeElvoPreferencesSectionView;
using elvo::TextWithLink;
using elvo::UIState;
using platform::foundation::localized;
using platform::sim::SimOnboardingKit;

// Device profile that makes the section choose its no-sharing footers. The default profile, an
// empty object, gives the sharing one.
const Json optedOut = {{"dataSharing", {{"optInStatus", 2}}}};

// Finds a text node by its localized wording. The result is empty when no such node is on screen,
// so callers use it as a yes or no. Because the kind must match too, a node of another kind with
// the same label does not count.
ui::ElementRef textFor(ScreenHarness& pane, const std::string& key) {
    return pane.find(ui::Query::label(localized(key)).andKind(ui::Kind::text));
}

// One combination of data-sharing state and provider, with the golden outline and the processing
// footer it leads to. The provider field is also the expected answer for the privacy description,
// which shows exactly when a provider is given.
struct FooterCase {
    const char* golden;
    Json profile;
    bool provider;
    const char* footerKey;
};

class RequestsSectionFooterTest : public ::testing::TestWithParam<FooterCase> {};

// The whole section over the default device, in each case of the processing footer.
TEST_P(RequestsSectionFooterTest, ShowsTheRowsInOrderAndTheFootersOfTheCase) {
    // The profile goes into the harness's constructor, so the model has the device's state before
    // the section first renders.
    const auto& row = GetParam();
    ScreenHarness pane(row.profile);
    auto provider =
        row.provider ? pane.giveProvider(true) : elvo::BVAvailabilityProviderReference{};
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, provider});
    EXPECT_TRUE(matchesGolden(row.golden, pane.outline()));
    EXPECT_TRUE(textFor(pane, row.footerKey));
    // The same flag that chose the provider is the expectation here, so this line checks presence
    // in one case and absence in the other two.
    EXPECT_EQ(static_cast<bool>(textFor(pane, "BV_PRIVACY_DESCRIPTION")), row.provider);
}

// With sharing on, the sharing footer shows even without a provider. With optedOut the provider
// decides: given, it leads to the BV_ no-sharing text, and absent, to the plain ASK_ELVO_ text.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestsSectionFooterTest,
    ::testing::Values(FooterCase{"requests-section-sharing", Json::object(), false,
                                 "BV_ASK_ELVO_DEVICE_PROCESSING_SHARING_FOOTER_TEXT_DESKO"},
                      FooterCase{"requests-section-no-sharing-intelligence", optedOut, true,
                                 "BV_ASK_ELVO_DEVICE_PROCESSING_NO_SHARING_FOOTER_TEXT_DESKO"},
                      FooterCase{"requests-section-no-sharing", optedOut, false,
                                 "ASK_ELVO_DEVICE_PROCESSING_FOOTER_TEXT_DESKO"}));

// Follows the whole round trip of a footer link: link, model flag, native sheet, close, flag
// cleared. Running both links in one pane also shows that the first sheet leaves nothing behind
// that would disturb the second.
TEST(RequestsSectionTest, AFooterLinkOpensItsSheetAndClosingItClearsTheFlag) {
    ScreenHarness pane;
    // The section is mounted without the row that reports the window, so the test sets it by hand.
    // The sheet's window is compared with it below.
    pane.coordinator->mainWindow.set(pane.window);
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, pane.giveProvider(true)});
    auto& kit = pane.device().onboardingKit();
    struct Link {
        std::string title;
        // A pointer to member, so that one loop can check a different flag of the same model for
        // each link.
        platform::observation::Published<bool> elvo::PreferencesViewModel::*flag;
        std::string identifier;
    };
    for (const auto& link :
         {Link{"About Improve Elvo & Dictation…",
               &elvo::PreferencesViewModel::showImproveElvoAndDictationSheet,
               "com.ostrel.onboarding.improveelvodictation"},
          Link{"About Lumora & Privacy…", &elvo::PreferencesViewModel::showElvoIEPrivacySheet,
               "com.ostrel.onboarding.intelligenceengine"}}) {
        auto text = pane.find(ui::Query::label(link.title));
        ASSERT_TRUE(text) << link.title;
        ASSERT_TRUE(ui::followLink(*pane.runtime, text));
        // Following the link sets the flag at once. The sheet itself is presented only during the
        // settle that comes next.
        EXPECT_TRUE((pane.model.get()->*link.flag).get());
        pane.settle();
        // Exactly one sheet on the second pass as well, which proves that the first was removed
        // when it closed.
        ASSERT_EQ(kit.sheets().size(), 1u);
        EXPECT_EQ(kit.sheets()[0].identifiers, std::vector<std::string>{link.identifier});
        // The simulated kit holds the window weakly, so it has to be locked before it can be
        // compared.
        EXPECT_EQ(kit.sheets()[0].window.lock(), pane.window);

        ASSERT_TRUE(kit.closeSheet());
        pane.settle();
        // If the flag stayed true after closing, the model would still claim an open sheet and the
        // next click on the link would change nothing.
        EXPECT_FALSE((pane.model.get()->*link.flag).get());
    }
    // Counts over the whole test: one presentation for each link. A re-render that presented an
    // open sheet again would push this above 2.
    EXPECT_EQ(kit.presentations(), 2);
}

// This link belongs to the footer for an opted-out device without a provider, hence the profile
// and the empty provider. The kind is checked because this is the unified about sheet and not one
// chosen by bundle identifier.
TEST(RequestsSectionTest, TheAboutSheetOpensFromTheNoSharingFooter) {
    ScreenHarness pane(optedOut);
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, {}});
    ASSERT_TRUE(
        ui::followLink(*pane.runtime, pane.find(ui::Query::label("About Ask Elvo & Privacy…"))));
    pane.settle();
    auto& kit = pane.device().onboardingKit();
    ASSERT_EQ(kit.sheets().size(), 1u);
    EXPECT_EQ(kit.sheets()[0].kind, SimOnboardingKit::Kind::unifiedAbout);
    ASSERT_TRUE(kit.closeSheet());
    pane.settle();
    EXPECT_FALSE(pane.model->showAboutElvoAndPrivacySheet.get());
}

TEST(RequestsSectionTest, TheProcessingFooterFollowsTheCommittedAssistantOnly) {
    ScreenHarness pane;
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, pane.giveProvider(true)});
    // Committed off but presented on. The processing footer disappears although the switch would
    // still look on, while the privacy description, which depends on the provider, stays.
    pane.model->elvoUserEnabled.set(UIState<bool>::make(false, true));
    pane.settle();
    EXPECT_FALSE(textFor(pane, "BV_ASK_ELVO_DEVICE_PROCESSING_SHARING_FOOTER_TEXT_DESKO"));
    EXPECT_TRUE(textFor(pane, "BV_PRIVACY_DESCRIPTION"));
}

// A null bundle entry leaves the link without a title. The footer then has to fall back to a plain
// text node, so the text is still found and no link node exists.
TEST(RequestsSectionTest, AFooterWhoseBundleHasNoLinkTitleShowsItsTextAlone) {
    ScreenHarness pane(
        Json{{"onboardingKit",
              {{"bundles", {{"com.ostrel.onboarding.improveelvodictation", nullptr}}}}}});
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, {}});
    EXPECT_TRUE(textFor(pane, "BV_ASK_ELVO_DEVICE_PROCESSING_SHARING_FOOTER_TEXT_DESKO"));
    EXPECT_EQ(pane.find(ui::Query::kind(ui::Kind::linkText)), nullptr);
}

// One device state and whether the row for use while locked should show in it. The profile sets
// what the device starts with, and arrange changes the model after the first render.
struct LockedCase {
    const char* name;
    Json profile;
    // What the view model has learnt of the device since.
    std::function<void(elvo::PreferencesViewModel&)> arrange;
    bool shown;
};

class AllowWhenLockedTest : public ::testing::TestWithParam<LockedCase> {};

TEST_P(AllowWhenLockedTest, TheRowNeedsSomethingThatListensAndTheTriggerCommittedOn) {
    const auto& row = GetParam();
    ScreenHarness pane(row.profile);
    pane.mount(CustomizeElvoPreferencesSectionView{pane.model, {}});
    // Runs after mounting, so the row has to follow the change through a re-render and not just be
    // right the first time.
    row.arrange(*pane.model);
    // A presented value alone does not count.
    pane.model->proxyVoiceTriggerEnabled.get()->setUserPresentedValue(true);
    // The presented value above is changed inside the object the model already holds. Setting an
    // unrelated published flag makes sure the section renders again with it, so the check below is
    // not made on an old tree.
    pane.model->showWizletSheet.set(true);
    pane.settle();
    EXPECT_EQ(static_cast<bool>(textFor(pane, "ALLOW_WHEN_LOCKED_LABEL")), row.shown)
        << pane.outline();
}

// Shared by two cases that differ only in a connected remote display, which shows that the display
// alone is enough to bring the row back.
void deviceCannotListen(elvo::PreferencesViewModel& model) {
    model.deviceVoiceTriggerAvailable.set(false);
}

// The row needs a listener and a committed trigger. In triggerOff the committed value is false
// while the test body sets the presented one to true, so the row must stay hidden. In
// nothingListens the trigger is on but neither the device nor a display can hear it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllowWhenLockedTest,
    ::testing::Values(LockedCase{"device", Json::object(), [](elvo::PreferencesViewModel&) {},
                                 true},
                      LockedCase{"triggerOff",
                                 {{"voiceTrigger", {{"userEnabled", false}}}},
                                 [](elvo::PreferencesViewModel&) {},
                                 false},
                      LockedCase{"nothingListens", Json::object(), deviceCannotListen, false},
                      LockedCase{"remoteDisplay", Json::object(),
                                 [](elvo::PreferencesViewModel& model) {
                                     deviceCannotListen(model);
                                     // One identifier is enough to count as a connected display.
                                     // The parse result is dereferenced directly, so the literal
                                     // has to be a valid UUID.
                                     model.connectedRemoteDisplayIdentifiers.set(
                                         {*platform::foundation::Uuid::parse(
                                             "E621E1F8-C36C-495A-93FC-0C247A3E6E5F")});
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The binding always reads true and counts only writes of true. Two clicks must give 2: a link
// that toggled would write false and leave 0, and one that skipped the write because the flag is
// already true would leave 0 as well.
TEST(TextWithLinkTest, TheLinkSetsItsFlagEveryTimeAndOpensNothing) {
    ScreenHarness pane;
    int writes = 0;
    ui::Binding<bool> flag([] { return true; }, [&writes](bool value) { writes += value ? 1 : 0; });
    pane.mount(TextWithLink{"%@", "About", flag});
    EXPECT_EQ(pane.outline(), "LinkText \"[About](link://1)\"\n");
    ASSERT_TRUE(ui::followLink(*pane.runtime, pane.find(ui::Query::label("About"))));
    ASSERT_TRUE(ui::followLink(*pane.runtime, pane.find(ui::Query::label("About"))));
    EXPECT_EQ(writes, 2);
}

// Shows how the title goes into the link's markdown. "*Privacy*" is parsed, so its asterisks
// vanish from the label. In "a]b" the title's own bracket breaks the link syntax, so the
// characters stay as text and there is nothing to follow. The byte 0xFF is not valid UTF-8, so the
// parse is refused and the title alone becomes the link, without the "See " before it.
TEST(TextWithLinkTest, ATitleIsMarkdownAsItStandsAndARefusedParseShowsTheTitleAsTheLink) {
    // The view is mounted without a harness here, since it needs no model or window, but the
    // runtime still needs a test platform.
    TestPlatform test;
    auto flag = ui::Binding<bool>::constant(false);
    struct Title {
        std::string title;
        std::string outline;
        bool link;
    };
    for (const auto& row : {Title{"*Privacy*", "LinkText \"See [Privacy](link://1)\"\n", true},
                            Title{"a]b", "LinkText \"See [a]b](link://1)\"\n", false},
                            Title{"bad \xFF", "LinkText \"[bad \xFF](link://1)\"\n", true}}) {
        auto runtime = ui::Runtime::mount(TextWithLink{"See %@", row.title, flag});
        EXPECT_EQ(ui::renderText(*runtime->root()), row.outline) << row.title;
        EXPECT_EQ(static_cast<bool>(ui::followLink(
                      *runtime, ui::find(*runtime, ui::Query::kind(ui::Kind::linkText)))),
                  row.link)
            << row.title;
    }
}

}  // namespace
