/*
 * Checks how TipsManager sets up the tips framework and turns the status updates of two tips into
 * one flag and one tip to display. After configureTips() a separate loop listens to each tip; both
 * write the same shouldShowTip and tipToDisplay, so the latest update wins. The Tips fixture
 * starts both tips as pending on a simulated device. Changes only reach the manager when the
 * platform loop runs, which set() takes care of.
 */
#include "intelligence/TipsManager.h"

#include <gtest/gtest.h>

#include "platform/services/ModelUseCase.h"
#include "platform/services/TipBanner.h"
#include "platform/ui/Runtime.h"
#include "platform/ui/TextRenderer.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {
namespace {

using platform::services::TipsOption;
using platform::services::TipStatus;
using Json = nlohmann::json;

// The opposite of available(), used to flip the device's answer. The single reason is enough to
// make the model unavailable.
platform::services::ModelAvailabilityStatus unavailableStatus() {
    return platform::services::ModelAvailabilityStatus::unavailable(
        {{platform::services::ModelUnavailableReason::deviceNotCapable}});
}

// A fresh manager on a device whose tips start pending.
class Tips {
  public:
    // Members are initialized in the order they are declared, so the simulated platform is in
    // place before the manager is created, and it is destroyed after it.
    explicit Tips(Json tips = Json::object())
        : test(Json{{"tips", merged(std::move(tips))}}), manager(TipsManager::create()) {}

    static Json merged(Json tips) {
        Json base = {
            {"statuses",
             {{LumoraTip::identifier, "pending"}, {ImageCreationTip::identifier, "pending"}}}};
        // A JSON merge patch keeps what it does not name: {"groupContainerUnavailable": true} adds
        // that key and both pending statuses stay.
        base.merge_patch(tips);
        return base;
    }
    platform::sim::SimTips& framework() { return test.device().tips(); }
    void set(const char* tip, TipStatus status) {
        framework().setStatus(tip, status);
        test.runUntilIdle();
    }
    // Reduces the tip to its identifier, so tests can compare it with a constant; nullopt means
    // that no tip has been chosen yet.
    std::optional<std::string> shown() {
        auto tip = manager->tipToDisplay.get();
        return tip ? std::optional(tip->id()) : std::nullopt;
    }

    TestPlatform test;
    std::shared_ptr<TipsManager> manager;
};

// The second call to configureTips() must change nothing: one configure call and one open sequence
// per tip, not two.
TEST(TipsManagerTest, ConfiguresTheFrameworkOnceAndStartsBothLoopsOnce) {
    Tips tips;
    EXPECT_FALSE(tips.manager->shouldShowTip.get());
    EXPECT_FALSE(tips.shown());
    tips.manager->configureTips();
    tips.manager->configureTips();
    tips.test.runUntilIdle();
    EXPECT_EQ(tips.framework().configureCalls(), 1u);
    // Compared as a whole vector, so the order of the options counts as well.
    EXPECT_EQ(tips.framework().configuredOptions(),
              (std::vector<TipsOption>{TipsOption::displayFrequencySystem(),
                                       TipsOption::datastoreLocation("sim-group-containers/tips"),
                                       TipsOption::analyticsEngine()}));
    EXPECT_EQ(tips.framework().openUpdateSequences(LumoraTip::identifier), 1u);
    EXPECT_EQ(tips.framework().openUpdateSequences(ImageCreationTip::identifier), 1u);
}

// Without the container there is no place for the tips' data, so the framework's configure step is
// skipped. The manager still counts as configured and both loops run.
TEST(TipsManagerTest, WithoutTheGroupContainerTheFrameworkIsNotConfiguredButTheLoopsStart) {
    Tips tips(Json{{"groupContainerUnavailable", true}});
    tips.manager->configureTips();
    tips.test.runUntilIdle();
    EXPECT_TRUE(tips.manager->tipsConfigured());
    EXPECT_EQ(tips.framework().configureCalls(), 0u);
    EXPECT_EQ(tips.framework().openUpdateSequences(LumoraTip::identifier), 1u);
    EXPECT_EQ(tips.framework().openUpdateSequences(ImageCreationTip::identifier), 1u);
}

TEST(TipsManagerTest, TheLatestUpdateOfEitherTipDecidesAndTheShownTipIsNeverCleared) {
    Tips tips;
    tips.manager->configureTips();
    tips.test.runUntilIdle();
    tips.set(LumoraTip::identifier, TipStatus::available);
    EXPECT_TRUE(tips.manager->shouldShowTip.get());
    EXPECT_EQ(tips.shown(), LumoraTip::identifier);

    // The image-creation loop finds its own tip not available.
    tips.set(ImageCreationTip::identifier, TipStatus::invalidated);
    // One tip turning unavailable lowers the shared flag although the other is still available.
    // The tip itself stays, so the flag and not the tip tells whether to show anything.
    EXPECT_FALSE(tips.manager->shouldShowTip.get());
    EXPECT_EQ(tips.shown(), LumoraTip::identifier);

    // Both available, one after the other: the later one shows (when its rule holds).
    tips.set(LumoraTip::identifier, TipStatus::available);
    tips.set(ImageCreationTip::identifier, TipStatus::available);
    // Read instead of written as a constant, because the value is fixed once per process and
    // depends on the device at its first use, perhaps in an earlier test.
    const bool imageRule = ImageCreationTip::imageCreationAvailable().value();
    // If the rule holds, the flag is true and the image tip replaces the other. If not, the image
    // loop lowers the flag and the earlier tip remains.
    EXPECT_EQ(tips.manager->shouldShowTip.get(), imageRule);
    EXPECT_EQ(tips.shown(), imageRule ? ImageCreationTip::identifier : LumoraTip::identifier);
}

// The loops are independent: when one tip's updates end, its sequence closes, and an update of the
// other tip still arrives.
TEST(TipsManagerTest, OneLoopEndingLeavesTheOtherRunning) {
    Tips tips;
    tips.manager->configureTips();
    tips.test.runUntilIdle();
    tips.framework().endUpdates(ImageCreationTip::identifier);
    tips.test.runUntilIdle();
    EXPECT_EQ(tips.framework().openUpdateSequences(ImageCreationTip::identifier), 0u);
    tips.set(LumoraTip::identifier, TipStatus::available);
    EXPECT_EQ(tips.shown(), LumoraTip::identifier);
}

TEST(TipsManagerTest, TheImageCreationParameterKeepsItsFirstValueForTheProcess) {
    TestPlatform test;
    // The first read in the process fixes the value, here or in an earlier test, so the test works
    // from whichever value it finds.
    const bool first = ImageCreationTip::imageCreationAvailable().value();
    // Sets the status that contradicts the first value: unavailable if it was true, available if
    // it was false. A fresh read of the device would therefore give a different result below.
    test.device().modelAvailability().setAvailability(
        platform::services::ModelUseCase::settingsLumoraDiffusion.id,
        first ? unavailableStatus() : platform::services::ModelAvailabilityStatus::available());
    EXPECT_EQ(ImageCreationTip::imageCreationAvailable().value(), first);
    EXPECT_EQ(ImageCreationTip::imageCreationAvailable().identifier(), "+imageCreationAvailable");
    // The rule follows the parameter's value.
    EXPECT_EQ(ImageCreationTip{}.rules().front().isSatisfied(), first);
}

// The image comes from the tip's definition, while title and message come from the simulated
// framework. The tip's identifier also becomes the id of the outer stack. The text is compared
// exactly, including the indentation.
TEST(TipsManagerTest, TheBannerShowsTheTipsImageAndTheFrameworksWords) {
    TestPlatform test;
    auto runtime = platform::ui::Runtime::mount(
        platform::services::TipBanner{platform::services::AnyTipDefinition(LumoraTip{})});
    EXPECT_EQ(platform::ui::renderText(*runtime->root()),
              "HStack id=CID-bv-elvo-deskos-settings-mini-tip\n"
              "  Image \"LumoraIcon\" source=asset\n"
              "  VStack alignment=leading\n"
              "    Text \"Tip CID-bv-elvo-deskos-settings-mini-tip\"\n"
              "    Text \"Learn what is new in Settings.\"\n");
}

}  // namespace
}  // namespace elvo::testing
