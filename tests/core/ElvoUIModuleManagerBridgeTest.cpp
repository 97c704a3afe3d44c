/*
 * Checks that the bridge counts starts and stops and keeps one module manager running from the
 * first start to the matching last stop. The tests drive a bridge by hand and compare its count
 * and its log lines with the simulated device's tally of managers made and running. Further tests
 * cover a failing start, the shared bridge of each platform and a bridge started under a second
 * platform. Starts and stops must be balanced, because the count alone decides when a manager is
 * made or dropped.
 */
#include "core/ElvoUIModuleManagerBridge.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/TestPlatform.h"

namespace {

using elvo::ElvoUIModuleManagerBridge;
using platform::services::FeatureModuleType;

// Declares the platform ahead of the bridge, because the bridge logs to it on construction;
// members are destroyed in reverse, so the bridge also goes first.
class ModuleManagerBridgeTest : public ::testing::Test {
  protected:
    std::vector<std::string> moduleLines() {
        return test_.log().messages("com.ostrel.FeatureModules");
    }
    // Builds the tail of a log line; the argument carries both line number and function, as in "40
    // init()".
    std::string location(const std::string& line) {
        return "\n\t sourceLocation=ElvoPreferenceExtension/PreferencesCoordinator:" + line;
    }

    elvo::testing::TestPlatform test_;
    ElvoUIModuleManagerBridge bridge_;
    // Keeps the bridge's own identifier, which differs between bridges, and replaces the count.
    // The expected lines are built after the run, when the live count is back at 0, so each needs
    // the count of its own moment.
    std::string description(int count) {
        auto text = bridge_.description();
        return text.substr(0, text.find(", count:")) + ", count:" + std::to_string(count) + ")";
    }
};

// The identifier is a UUID in capital hex digits; it stays the same for the life of a bridge and
// differs in another one.
TEST_F(ModuleManagerBridgeTest, InitLogsTheDescriptionWithItsIdentifier) {
    static const std::regex form(
        "ElvoUIModuleManagerBridge\\(ID:[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{"
        "12}, "
        "count:0\\)");
    EXPECT_TRUE(std::regex_match(bridge_.description(), form)) << bridge_.description();
    EXPECT_EQ(moduleLines(),
              std::vector<std::string>{"#DI: ModuleManager init " + bridge_.description()});
    EXPECT_EQ(test_.log().entries()[0].level, platform::log::Level::Info);

    EXPECT_EQ(bridge_.description(), bridge_.description());
    ElvoUIModuleManagerBridge other;
    EXPECT_NE(other.description(), bridge_.description());
}

TEST_F(ModuleManagerBridgeTest, CountsStartsAndStopsAndRunsOneManagerBetweenFirstAndLast) {
    auto& modules = test_.device().featureModules();
    // Drops the init line so that the comparison below sees only starts and stops.
    test_.log().clear();

    bridge_.start("ElvoPreferenceExtension/PreferencesCoordinator", 40, "init()");
    EXPECT_EQ(modules.managersMade(), 1);
    EXPECT_EQ(modules.managersRunning(), 1);
    EXPECT_EQ(modules.lastModuleTypes(),
              std::vector<FeatureModuleType>{FeatureModuleType::featureFlagChecker});
    auto first = bridge_.moduleManager();

    bridge_.start("ElvoPreferenceExtension/PreferencesCoordinator", 40, "init()");
    EXPECT_EQ(modules.managersMade(), 1);
    EXPECT_EQ(bridge_.moduleManager(), first);

    bridge_.stop("ElvoPreferenceExtension/PreferencesCoordinator", 46, "deinit");
    EXPECT_EQ(modules.managersRunning(), 1);
    bridge_.stop("ElvoPreferenceExtension/PreferencesCoordinator", 46, "deinit");
    EXPECT_EQ(modules.managersRunning(), 0);
    EXPECT_EQ(bridge_.moduleManager(), nullptr);
    EXPECT_EQ(bridge_.bootstrapCount(), 0);

    // The description in each line already carries the changed count: the step 0->1 is logged with
    // count:1, and 1->0 with count:0.
    EXPECT_EQ(
        moduleLines(),
        (std::vector<std::string>{
            "#DI: ModuleManager started\n\t i=0->1\n\t " + description(1) + location("40 init()"),
            "#DI: ModuleManager already started, returning early\n\t i=1->2\n\t " + description(2) +
                location("40 init()"),
            "#DI: ModuleManager still needed, not stopped, returning early\n\t i=2->1\n\t " +
                description(1) + location("46 deinit"),
            "#DI: ModuleManager stopped\n\t i=1->0\n\t " + description(0) + location("46 deinit"),
        }));

    // Once the count is back at 0, the next start makes a second manager instead of reviving the
    // first.
    bridge_.start("File", 1, "again()");
    EXPECT_EQ(modules.managersMade(), 2);
    EXPECT_EQ(modules.managersRunning(), 1);
    EXPECT_NE(bridge_.moduleManager(), first);
}

// Turning off the level silences the lines but must not skip the start itself.
TEST_F(ModuleManagerBridgeTest, LinesAreSuppressedWithTheInfoLevel) {
    test_.log().clear();
    test_.platform().logSystem().setEnabled(platform::log::Level::Info, false);
    bridge_.start("File", 1, "f()");
    EXPECT_TRUE(moduleLines().empty());
    EXPECT_EQ(test_.device().featureModules().managersRunning(), 1);
}

TEST_F(ModuleManagerBridgeTest, TheFeatureFlagModuleResolvesOnlyWhileTheManagerRuns) {
    // Made before the start on purpose: the reference looks up the module on each resolve, so one
    // object sees it come and go.
    platform::services::ModuleReference<platform::services::FeatureFlagChecker> reference;
    EXPECT_EQ(reference.resolve(), nullptr);
    bridge_.start("File", 1, "f()");
    ASSERT_NE(reference.resolve(), nullptr);
    EXPECT_TRUE(reference.resolve()->isEnabled(platform::services::SpeechFeatureFlag::supportJE));
    bridge_.stop("File", 2, "g()");
    EXPECT_EQ(reference.resolve(), nullptr);
}

// A stop without a start leaves -1, and the next start only reaches 0. A manager is made on the
// step to 1, so none is made here.
TEST_F(ModuleManagerBridgeTest, StartCountIsNotClampedAtZero) {
    bridge_.stop("File", 1, "f()");
    EXPECT_EQ(bridge_.bootstrapCount(), -1);
    bridge_.start("File", 2, "g()");
    EXPECT_EQ(bridge_.bootstrapCount(), 0);
    EXPECT_EQ(test_.device().featureModules().managersMade(), 0);
}

TEST_F(ModuleManagerBridgeTest, AFailedStartEndsTheProcessWithTheError) {
    // This style runs the test binary afresh for the child process, which suits code that may have
    // other threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    test_.device().featureModules().failNextStart("no modules");
    // The expected count:1 shows that the count is raised before the manager is started.
    EXPECT_DEATH(
        bridge_.start("File", 1, "f()"),
        "Failed starting module manager ElvoUIModuleManagerBridge\\(ID:.*, count:1\\) with "
        "error: no modules");
}

TEST(ModuleManagerBridgeSharedTest, TheSharedBridgeIsOnePerPlatformThatCarriesOne) {
    // This bare platform carries no bridge of its own, so shared() falls back to the process-wide
    // one. The reference outlives the scope that made the platform current.
    platform::Platform host(nullptr, nullptr, nullptr);
    auto& processWide = [&]() -> ElvoUIModuleManagerBridge& {
        platform::PlatformScope scope(host);
        return ElvoUIModuleManagerBridge::shared();
    }();
    auto first = std::make_unique<elvo::testing::TestPlatform>();
    auto& firstBridge = ElvoUIModuleManagerBridge::shared();
    EXPECT_EQ(&firstBridge, &ElvoUIModuleManagerBridge::shared());
    EXPECT_NE(&firstBridge, &processWide);
    firstBridge.start("File", 1, "f()");

    // A second platform in the same test starts its own manager, so its flags resolve.
    elvo::testing::TestPlatform second;
    auto& secondBridge = ElvoUIModuleManagerBridge::shared();
    EXPECT_NE(&secondBridge, &firstBridge);
    secondBridge.start("File", 2, "g()");
    platform::services::ModuleReference<platform::services::FeatureFlagChecker> flags;
    ASSERT_NE(flags.resolve(), nullptr);
    EXPECT_EQ(second.device().featureModules().managersRunning(), 1);
    EXPECT_EQ(first->device().featureModules().managersRunning(), 1);
    secondBridge.stop("File", 3, "h()");
}

// Both platforms are made inside the statement, so they exist only in the child process. The
// message has count:2 because the second start is counted before the platforms are compared.
TEST(ModuleManagerBridgeDeathTest, StartingABridgeAgainUnderAnotherPlatformEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto first = std::make_unique<elvo::testing::TestPlatform>();
            ElvoUIModuleManagerBridge bridge;
            bridge.start("File", 1, "f()");
            elvo::testing::TestPlatform second;
            bridge.start("File", 2, "g()");
        },
        "ModuleManager ElvoUIModuleManagerBridge\\(ID:.*, count:2\\) was started for another "
        "platform");
}

}  // namespace
