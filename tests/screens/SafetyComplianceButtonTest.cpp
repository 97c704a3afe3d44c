/*
 * Checks a button that opens a web notice in a sheet, with one view model flag deciding whether
 * the sheet is up. Tapping the button sets the flag; the confirmation button, the default action
 * and a dismissal each clear it. The web view exists only while the sheet does, so its presence
 * tells whether the sheet is open and its request list tells what was loaded.
 */
#include <gtest/gtest.h>

#include "platform/foundation/StringTable.h"
#include "platform/web/BrowserView.h"
#include "screens/SafetyComplianceButton.h"
#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::SafetyComplianceButton;
using platform::foundation::localized;
using platform::web::BrowserView;
using platform::web::CachePolicy;

// Gives null when no native host is in the tree, which the tests read as a closed sheet. The
// search runs anew on each call, so a result kept from before a close is the old view.
std::shared_ptr<BrowserView> webView(ScreenHarness& pane) {
    auto host = pane.find(ui::Query::kind(ui::Kind::nativeHost));
    return host ? host->nativeView<BrowserView>() : nullptr;
}

TEST(SafetyComplianceButtonTest, OpensTheNoticeWhichTheConfirmationButtonOrReturnCloses) {
    ScreenHarness pane(Json{{"safetyNotice", {{"address", "https://notice.example/safety"}}}});
    pane.mount(SafetyComplianceButton{pane.model});
    EXPECT_EQ(webView(pane), nullptr);

    ASSERT_TRUE(
        ui::tap(*pane.runtime, ui::Query::label(localized("SAFETY_COMPLIANCE_OPEN_BUTTON"))));
    pane.settle();
    EXPECT_TRUE(pane.model->showSafetyCompliance.get());
    EXPECT_TRUE(matchesGolden("safety-compliance-sheet", pane.outline()));
    auto first = webView(pane);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->requests().size(), 1u);
    EXPECT_EQ(first->requests()[0].url.absoluteString(), "https://notice.example/safety");
    EXPECT_EQ(first->requests()[0].cachePolicy, CachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(first->requests()[0].timeoutInterval, 60);

    ASSERT_TRUE(
        ui::tap(*pane.runtime, ui::Query::label(localized("ELVOSUGGESTIONS_DEFAULT_BUTTON"))));
    pane.settle();
    EXPECT_FALSE(pane.model->showSafetyCompliance.get());
    EXPECT_EQ(webView(pane), nullptr);

    // Opened from elsewhere, the same sheet loads the page again in a new web view.
    pane.model->showSafetyCompliance.set(true);
    pane.settle();
    auto second = webView(pane);
    ASSERT_TRUE(second);
    // The test still holds the first view, so its address cannot have been reused and differing
    // pointers do prove a new view.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->requests().size(), 1u);
    ASSERT_TRUE(ui::pressDefaultAction(*pane.runtime));
    pane.settle();
    EXPECT_FALSE(pane.model->showSafetyCompliance.get());
}

// The flag is true before mounting, so the sheet is up without a tap. With no override the notice
// comes from the default address.
TEST(SafetyComplianceButtonTest, ClosingTheSheetAnyOtherWayClearsTheFlag) {
    ScreenHarness pane;
    pane.model->showSafetyCompliance.set(true);
    pane.mount(SafetyComplianceButton{pane.model});
    ASSERT_TRUE(webView(pane));
    EXPECT_EQ(webView(pane)->requests()[0].url.absoluteString(),
              "https://www.ostrel.com/legal/online-safety/");
    ASSERT_TRUE(ui::dismiss(*pane.runtime));
    pane.settle();
    EXPECT_FALSE(pane.model->showSafetyCompliance.get());
}

}  // namespace
