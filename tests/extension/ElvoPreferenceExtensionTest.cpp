/*
 * Builds the whole preference extension on a simulated device and checks how its objects are
 * wired, how long they live and what they log at start. Most tests go through ExtensionHarness,
 * which drains the queue and clears the log after construction; tests that read the start-up log
 * use TestPlatform directly instead. Lifetime is judged through WeakGraph, which must be filled
 * while the extension still exists and read after it is reset and the queued work has run.
 * Eligible and ineligible devices differ in one object, the availability provider.
 */
#include "extension/ElvoPreferenceExtension.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/extension/ExtensionHarness.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define ELVO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
// The feature test sits in its own nested #if because a preprocessor without __has_feature could
// not parse the call, even behind a defined() check on the same line.
#define ELVO_LEAK_CHECK 1
#endif
#endif

namespace elvo::testing {
namespace {

// The extension's objects, held weakly.
struct WeakGraph {
    // Needs an extension whose client is set, since the downloader is reached through the client.
    // On an ineligible device the provider pointer is null, so its weak reference counts as
    // expired from the start.
    explicit WeakGraph(const ElvoPreferenceExtension& extension)
        : client(extension.preferenceClient),
          coordinator(extension.coordinator),
          store(extension.store),
          model(extension.preferencesViewModel),
          provider(extension.bvAvailabilityProvider),
          downloader(extension.preferenceClient->understandingAssetsDownloader()) {}

    // Each negated expired() adds 0 or 1, so the sum runs from 0 to 6 and stays at 5 or below when
    // there is no provider.
    int alive() const {
        return !client.expired() + !coordinator.expired() + !store.expired() + !model.expired() +
               !provider.expired() + !downloader.expired();
    }

    std::weak_ptr<ElvoPreferenceClient> client;
    std::weak_ptr<PreferencesCoordinator> coordinator;
    std::weak_ptr<PreferencesStore> store;
    std::weak_ptr<PreferencesViewModel> model;
    std::weak_ptr<BVAvailabilityProvider> provider;
    std::weak_ptr<ElvoPreferenceExtensionUnderstandingAssetDownloader> downloader;
};

// Built, used and dropped a hundred times, the graph leaves nothing behind: no object of it
// stays alive, and the leak sanitizer finds nothing unreachable.
TEST(ElvoPreferenceExtension, TheWholeGraphBuiltAndDroppedAHundredTimesLeavesNothing) {
    TestPlatform test;
    for (int round = 0; round < 100; ++round) {
        std::optional<ElvoPreferenceExtension> extension;
        extension.emplace();
        extension->coordinator->mainWindow.set(platform::window::NativeWindow::make({715, 600}));
        test.runUntilIdle();
        extension->preferenceClient->revealElement("elvoResponses");
        // Round 0 sets en-GB, round 1 en-US and so on, so consecutive rounds set different codes.
        test.device().assistantPreferences().setLanguageCode(round % 2 ? "en-US" : "en-GB");
        test.advance(2);
        // Taken while the extension still owns everything; after the reset there would be nothing
        // left to point at.
        WeakGraph graph(*extension);
        extension.reset();
        // Queued work can hold references of its own, so the count is only meaningful once the
        // queue is idle.
        test.runUntilIdle();
        ASSERT_EQ(graph.alive(), 0) << "round " << round;
        test.log().clear();
    }
#ifdef ELVO_LEAK_CHECK
    // The recoverable check returns non-zero when it finds leaks and lets the process go on, so a
    // leak shows up as an ordinary failed expectation.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST(ElvoPreferenceExtension, OnAnEligibleDeviceEveryoneReachesTheOneProvider) {
    ExtensionHarness harness;
    const auto& extension = *harness.extension;
    const auto& provider = extension.bvAvailabilityProvider;
    ASSERT_TRUE(provider);

    // refersTo compares identity, so a second provider with equal values would fail here.
    EXPECT_TRUE(extension.coordinator->bvavailabilityProvider.refersTo(provider.get()));
    EXPECT_TRUE(extension.preferencesViewModel->bvAvailabilityProvider.refersTo(provider.get()));
    EXPECT_EQ(extension.preferenceClient->bvAvailabilityProvider(), provider);
    EXPECT_EQ(provider->preferenceViewModel(), extension.preferencesViewModel);

    // The links back to the coordinator are read through lock(): they are weak and add no owner to
    // it, which keeps them from closing an ownership cycle.
    EXPECT_EQ(extension.store->preferencesCoordinator.lock(), extension.coordinator);
    EXPECT_EQ(extension.preferencesViewModel->preferencesStore, extension.store);
    EXPECT_EQ(extension.preferencesViewModel->preferencesCoordinator.lock(), extension.coordinator);
    EXPECT_EQ(extension.preferenceClient->preferencesStore(), extension.store);
    EXPECT_EQ(extension.preferenceClient->preferencesViewModel(), extension.preferencesViewModel);
    EXPECT_EQ(extension.preferenceClient->understandingAssetsDownloader()->assetFooterDelegate(),
              extension.preferenceClient);
    // The view model reads the provider's new-experience flag through its reference.
    EXPECT_TRUE(extension.preferencesViewModel->qzeEnabled());
}

// Without a provider the references to it are empty rather than dangling, and qzeEnabled() falls
// back to false.
TEST(ElvoPreferenceExtension, OnAnIneligibleDeviceNoOneHasAProvider) {
    ExtensionHarness harness(ineligibleDevice());
    const auto& extension = *harness.extension;
    EXPECT_FALSE(extension.bvAvailabilityProvider);
    EXPECT_FALSE(extension.coordinator->bvavailabilityProvider.lock());
    EXPECT_FALSE(extension.preferencesViewModel->bvAvailabilityProvider.lock());
    EXPECT_FALSE(extension.preferenceClient->bvAvailabilityProvider());
    EXPECT_FALSE(extension.preferencesViewModel->qzeEnabled());
}

TEST(ElvoPreferenceExtension, StartsTheModuleManagerFirstDecidesEligibilityOnceAndLogsItsStart) {
    TestPlatform test;
    ElvoPreferenceExtension extension;
    auto lines = test.log().messages();
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can only match at position 0, so rfind(...) == 0 is a
    // prefix test.
    auto started = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("#DI: ModuleManager started", 0) == 0;
    });
    auto firstOfThePane = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("#DI: ", 0) != 0;
    });
    // If the start line were missing, started would be the end iterator, which is less than
    // nothing, so this fails in that case too.
    EXPECT_LT(started, firstOfThePane)
        << "the coordinator starts the module manager before anything else happens";
    EXPECT_EQ(lines.back(), "init() #settings");
    // A count of one shows that construction asks for eligibility a single time instead of once
    // per object.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("deviceEligibleForBV") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(test.device().featureModules().managersRunning(), 1);
}

// The parameter is true for an eligible device and false for an ineligible one.
class ExtensionLifetime : public ::testing::TestWithParam<bool> {};

TEST_P(ExtensionLifetime, TheExtensionValueAloneKeepsTheGraphAliveAndNoCycleOutlivesIt) {
    const bool eligible = GetParam();
    ExtensionHarness harness(eligible ? nlohmann::json::object() : ineligibleDevice());
    WeakGraph graph(*harness.extension);
    // The ineligible graph lacks only the provider.
    const int objects = eligible ? 6 : 5;

    harness.client().willSelect([] {});
    harness.test.advance(5);
    // The test itself holds only weak references, so all objects still being alive after selection
    // shows that the extension value is enough to keep them.
    EXPECT_EQ(graph.alive(), objects);

    harness.extension.reset();
    harness.test.advance(5);
    EXPECT_EQ(graph.alive(), 0);
    EXPECT_EQ(harness.device().featureModules().managersRunning(), 0)
        << "the coordinator stopped the module manager as it went";
}

INSTANTIATE_TEST_SUITE_P(Devices, ExtensionLifetime, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Eligible" : "Ineligible"; });

TEST(ElvoPreferenceExtension, StartsThroughTheExtensionEntryPoint) {
    TestPlatform test;
    auto launch = ElvoPreferenceExtension::main();
    ASSERT_TRUE(launch.host) << launch.error;
    auto& settings = *launch.host;
    // The host hands out its client through a base type, so the cast also proves that main()
    // installed this extension's own client.
    auto* client = dynamic_cast<ElvoPreferenceClient*>(&settings.client());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->settingsHost(), settings.hostObject());

    settings.select();
    EXPECT_TRUE(settings.isSelected());
    test.runUntilIdle();
    auto lines = test.log().messages();
    // Exactly one line means that a single selection reaches the client once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "willSelect(_:) #settings"), 1);
}

TEST(ElvoPreferenceExtension, EveryBodyWrapsTheSameObjects) {
    ExtensionHarness harness;
    const auto& extension = *harness.extension;
    // Evaluating the body twice shows that a later evaluation builds a new pane around the
    // existing client instead of making another client.
    for (int evaluation = 0; evaluation < 2; ++evaluation) {
        auto scene = extension.body();
        ASSERT_EQ(scene.scenes().size(), 1u);
        auto pane = scene.scenes().front().content()();
        EXPECT_EQ(pane.client(), extension.preferenceClient);
    }
}

}  // namespace
}  // namespace elvo::testing
