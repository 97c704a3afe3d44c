/*
 * Checks the section that shows a requested-access row while the waitlist status for the image
 * model is joined. Its model fetches the status when the section appears and again after each
 * availability change, so the tests steer it by answering, holding or failing those queries on the
 * simulated waitlist. Host ties the section to the view model's showBVSheet flag, which lets a
 * test remove it and bring it back. The row's presence is read from the rendered outline.
 */
#include "intelligence/VNXSettingsView.h"

#include <gtest/gtest.h>

#include "intelligence/VNXWaitlistViewModel.h"
#include "platform/services/ModelUseCase.h"
#include "platform/ui/Views.h"
#include "tests/intelligence/ViewHarness.h"
#include "tests/support/Golden.h"

namespace elvo::testing {
namespace {

using platform::services::ModelWaitlistStatus;
using platform::services::ServiceError;
using Json = nlohmann::json;

const std::string& diffusion() {
    return platform::services::ModelUseCase::settingsLumoraDiffusion.id;
}

// A device profile patch that sets the waitlist status for the image model alone.
Json waitlist(const char* status) {
    return {{"modelWaitlist", {{"statuses", {{diffusion(), status}}}}}};
}

// The section in a form that shows it while the view model's flag is up.
struct Host {
    std::shared_ptr<PreferencesViewModel> model;
    ui::Node body() const {
        // Dropping the section from the tree is what makes it leave, and with it ends its
        // monitoring.
        return model->showBVSheet.get() ? ui::Node(VNXSettingsView{}) : ui::Node(ui::Empty());
    }
};

class ImageCreation {
  public:
    explicit ImageCreation(const Json& overrides = Json::object()) : harness(overrides) {
        // Raised before show(), so the section is part of the first rendering.
        harness.viewModel->showBVSheet.set(true);
    }
    // Observing the view model makes the Host render again when the flag changes after mounting.
    void show() { harness.mount(ui::Node(Host{harness.viewModel}).observing(harness.viewModel)); }
    bool rowShown() { return harness.outline().find("Access Requested") != std::string::npos; }
    platform::sim::SimModelWaitlist& waitlists() { return harness.device().modelWaitlist(); }
    // Sends available() each time. Repeating the same status still counts as a change, and the
    // test with three held queries relies on that.
    void changeAvailability() {
        harness.device().modelAvailability().setAvailability(
            diffusion(), platform::services::ModelAvailabilityStatus::available());
        harness.run();
    }

    ViewHarness harness;
};

TEST(VNXSettingsViewTest, TheRowShowsOnlyWhileTheStatusIsJoined) {
    ImageCreation joined(waitlist("joined"));
    joined.show();
    EXPECT_TRUE(matchesGolden("intelligence", "VNXSettingsView-joined", joined.harness.outline()));
    EXPECT_EQ(joined.harness.count("init() #VNX Waitlist View Model: initializing"), 1u);

    // With another status the section itself stays, but empty.
    ImageCreation other(waitlist("notJoined"));
    other.show();
    EXPECT_EQ(other.harness.outline(), "Section\n");
}

TEST(VNXSettingsViewTest, ANewModelShowsNothingUntilItsFirstFetchAnswers) {
    ImageCreation section(waitlist("joined"));
    // Must precede show(), because the first fetch starts when the section appears and would
    // otherwise be answered at once.
    section.waitlists().holdQueries(true);
    section.show();
    EXPECT_FALSE(section.rowShown());
    ASSERT_EQ(section.waitlists().heldQueries(), 1u);
    section.waitlists().answerHeldQuery(0, ModelWaitlistStatus::joined);
    section.harness.run();
    EXPECT_TRUE(section.rowShown());
}

// The device says joined the whole time, so the missing row is due to the error alone. Nothing is
// retried by itself; the next availability change triggers the fetch that succeeds.
TEST(VNXSettingsViewTest, AFailedFetchChangesNothingAndTheNextChangeFetchesAgain) {
    ImageCreation section(waitlist("joined"));
    section.waitlists().setError(ServiceError{"no connection"});
    section.show();
    EXPECT_FALSE(section.rowShown());
    EXPECT_EQ(section.harness.count("fetchVNXWaitlistStatus() Could not fetch VNX Waitlist Status "
                                    "because of no connection."),
              1u);
    section.waitlists().setError(std::nullopt);
    section.changeAvailability();
    EXPECT_TRUE(section.rowShown());
    EXPECT_EQ(section.harness.count("monitorVNXAvailabilityChanges() #VNX Availability: received "
                                    "updated vnx availability: "),
              1u);
}

// Answers can arrive out of order, and only one newer than the last applied may change the row.
TEST(VNXSettingsViewTest, AnOlderFetchThatAnswersLastDoesNotOverwriteANewerOne) {
    ImageCreation section(waitlist("joined"));
    section.waitlists().holdQueries(true);
    section.show();
    section.changeAvailability();
    section.changeAvailability();
    // One fetch from showing the section and one from each of the two changes, held in the order
    // they were made.
    ASSERT_EQ(section.waitlists().heldQueries(), 3u);
    // The newest fetch answers first, then the two before it.
    section.waitlists().answerHeldQuery(2, ModelWaitlistStatus::joined);
    // Applies the newest answer before the older two are given, so that they really come last.
    section.harness.run();
    section.waitlists().answerHeldQuery(1, ModelWaitlistStatus::notJoined);
    section.waitlists().answerHeldQuery(0, ModelWaitlistStatus::notJoined);
    section.harness.run();
    EXPECT_TRUE(section.rowShown());
    // A newer fetch still replaces it.
    section.changeAvailability();
    // Index 0 again, since the earlier queries have been answered and this fetch is the only one
    // held.
    section.waitlists().answerHeldQuery(0, ModelWaitlistStatus::notJoined);
    section.harness.run();
    EXPECT_FALSE(section.rowShown());
}

TEST(VNXSettingsViewTest, TheMonitorEndsWhenTheSectionLeavesAndStartsAgainWhenItReturns) {
    ImageCreation section(waitlist("joined"));
    auto& availability = section.harness.device().modelAvailability();
    section.show();
    EXPECT_EQ(availability.openChangeSequences(diffusion()), 1u);
    section.harness.viewModel->showBVSheet.set(false);
    section.harness.run();
    EXPECT_EQ(availability.openChangeSequences(diffusion()), 0u);
    // Remembered because showing the section has already made a query; only the absence of further
    // ones matters.
    const auto queries = section.waitlists().queries();
    section.changeAvailability();
    EXPECT_EQ(section.waitlists().queries(), queries);

    section.harness.viewModel->showBVSheet.set(true);
    section.harness.run();
    EXPECT_EQ(availability.openChangeSequences(diffusion()), 1u);
    // One line for each appearance of the section: the monitor was started again, not merely kept.
    EXPECT_EQ(section.harness.count("#VNX Availability: monitoring VNX availability changes"), 2u);
}

}  // namespace
}  // namespace elvo::testing
