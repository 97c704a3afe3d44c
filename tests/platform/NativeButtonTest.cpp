/*
 * Checks when a NativeButton passes a click to its target: the target must still be alive, and the
 * button enabled and visible. The button refers to its target without owning it, so whoever sets a
 * target must keep it alive for as long as clicks should arrive.
 */
#include "platform/window/NativeButton.h"

#include <gtest/gtest.h>

namespace {

using platform::window::NativeButton;

// Counts clicks and remembers which button sent the last one.
struct Target {
    int clicks = 0;
    NativeButton* sender = nullptr;
    void clicked(NativeButton& button) {
        ++clicks;
        sender = &button;
    }
};

TEST(NativeButton, AClickReachesTheTargetOnlyWhileTheTargetLives) {
    auto button = NativeButton::make("Go");
    button->performClick();  // no target: nothing happens
    auto target = std::make_shared<Target>();
    button->setTarget(target, &Target::clicked);
    button->performClick();
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(target->sender, button.get());

    std::weak_ptr<Target> gone = target;
    target.reset();
    EXPECT_TRUE(gone.expired()) << "the button does not keep its target";
    // With the target gone, the click must do nothing rather than call into a destroyed object.
    button->performClick();
}

TEST(NativeButton, ADisabledOrHiddenButtonTakesNoClick) {
    auto button = NativeButton::make("Go");
    auto target = std::make_shared<Target>();
    button->setTarget(target, &Target::clicked);
    button->setEnabled(false);
    button->performClick();
    // Enabled again before hiding, so that the second click is refused for being hidden alone.
    button->setEnabled(true);
    button->setHidden(true);
    button->performClick();
    EXPECT_EQ(target->clicks, 0);
    button->setHidden(false);
    button->performClick();
    EXPECT_EQ(target->clicks, 1);
}

}  // namespace
