/*
 * Checks the onboarding container's delayed spinner and its single slot for a template view.
 * Disabling the controls takes effect at once but shows the spinner only after the given delay,
 * and enabling them again both hides a visible spinner and calls off a pending one. Time moves
 * only through the test platform's advance, so no test really waits.
 */
#include "platform/services/OnboardingTemplateContainer.h"

#include <gtest/gtest.h>

#include "tests/support/TestPlatform.h"

namespace {

using platform::services::OnboardingTemplateContainer;
using platform::services::OnboardingTemplateView;

TEST(OnboardingTemplateContainer, TheSpinnerShowsAfterItsDelayUnlessTheControlsComeBack) {
    elvo::testing::TestPlatform test;
    auto container = OnboardingTemplateContainer::make(nullptr, "Go", "Back", std::nullopt);
    container->disableControls("Working", 2);
    EXPECT_FALSE(container->firstButton()->isEnabled());
    EXPECT_FALSE(container->spinnerShown());
    test.advance(2);
    EXPECT_TRUE(container->spinnerShown());
    EXPECT_EQ(container->spinnerStatus(), std::optional<std::string>("Working"));

    container->setControlsEnabled(true);
    EXPECT_FALSE(container->spinnerShown());
    EXPECT_TRUE(container->linkButton()->isEnabled());
    // Enabled again before the delay of 1 has passed; advancing past it must then show nothing.
    container->disableControls(std::nullopt, 1);
    container->setControlsEnabled(true);
    test.advance(1);
    EXPECT_FALSE(container->spinnerShown()) << "a spinner due after the controls came back";
}

TEST(OnboardingTemplateContainer, ShowsOneTemplateViewAtATime) {
    elvo::testing::TestPlatform test;
    auto first = OnboardingTemplateView::make();
    auto container = OnboardingTemplateContainer::make(first, "", "", std::nullopt);
    EXPECT_EQ(first->superview(), container->view());
    auto second = OnboardingTemplateView::make();
    container->setTemplateView(second);
    // The container detaches the old view itself when it takes the new one.
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(second->superview(), container->view());
}

}  // namespace
