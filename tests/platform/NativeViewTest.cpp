/*
 * Builds a small window with nested, overlapping views and checks how they find their window,
 * convert points, answer hit tests and take the first-responder role. Each test starts from a
 * fresh Tree, so detaching a view in one cannot affect another. Expected points follow from the
 * frames, which are relative to the superview: field lies at (10, 20) in box and so at (110, 70)
 * in the content view.
 */
#include "platform/window/NativeView.h"

#include <gtest/gtest.h>

namespace {

using platform::window::NativeView;
using platform::window::NativeWindow;
using platform::window::Point;

struct Tree {
    std::shared_ptr<NativeWindow> window = NativeWindow::make({400, 300});
    std::shared_ptr<NativeView> box = NativeView::make({{100, 50}, {200, 100}});
    std::shared_ptr<NativeView> field = NativeView::make({{10, 20}, {50, 10}});
    std::shared_ptr<NativeView> cover = NativeView::make({{0, 0}, {20, 25}});
    Tree() {
        window->contentView()->addSubview(box);
        box->addSubview(field);
        box->addSubview(cover);  // in front of the field's top-left corner
    }
};

TEST(NativeViewTest, ViewsKnowTheirWindowThroughTheirAncestors) {
    Tree tree;
    EXPECT_EQ(tree.field->window(), tree.window);
    EXPECT_EQ(tree.window->contentView()->window(), tree.window);
    auto loose = NativeView::make();
    EXPECT_EQ(loose->window(), nullptr);
    tree.field->removeFromSuperview();
    EXPECT_EQ(tree.field->window(), nullptr);
    EXPECT_EQ(tree.box->subviews().size(), 1u);
}

TEST(NativeViewTest, ConvertsBetweenCoordinateSpaces) {
    Tree tree;
    // The point is given in the space of the second argument and comes back in the receiver's own:
    // (115, 75) minus (110, 70) is (5, 5). Null stands for the window's space, which gives the
    // same numbers here.
    EXPECT_EQ(tree.field->convert({115, 75}, tree.window->contentView().get()), (Point{5, 5}));
    EXPECT_EQ(tree.field->convert({115, 75}, nullptr), (Point{5, 5}));
    // With the ancestor as receiver the offset is added instead: (5 + 10, 5 + 20).
    EXPECT_EQ(tree.box->convert({5, 5}, tree.field.get()), (Point{15, 25}));
}

struct HitCase {
    Point inBox;
    const char* expected;  // "box", "field", "cover" or "none"
};

class HitTestTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTest, FindsTheFrontmostDeepestView) {
    Tree tree;
    auto hit = tree.box->hitTest(GetParam().inBox);
    std::string name = !hit                ? "none"
                       : hit == tree.box   ? "box"
                       : hit == tree.field ? "field"
                                           : "cover";
    EXPECT_EQ(name, GetParam().expected);
}

// In box, field spans x 10 to 59 and y 20 to 29, its far edges excluded. (15, 22) lies in both
// children and goes to cover, added last; (60, 30) is just past field and falls to box itself.
INSTANTIATE_TEST_SUITE_P(Points, HitTestTest,
                         ::testing::Values(HitCase{{15, 22}, "cover"}, HitCase{{30, 25}, "field"},
                                           HitCase{{59, 29}, "field"}, HitCase{{60, 30}, "box"},
                                           HitCase{{199, 99}, "box"}, HitCase{{200, 10}, "none"},
                                           HitCase{{-1, 10}, "none"}));

TEST(NativeViewTest, OnlyAViewOfTheWindowBecomesFirstResponder) {
    Tree tree;
    EXPECT_TRUE(tree.window->makeFirstResponder(tree.field));
    EXPECT_EQ(tree.window->firstResponder(), tree.field);
    EXPECT_FALSE(tree.window->makeFirstResponder(NativeView::make()));
    EXPECT_EQ(tree.window->firstResponder(), tree.field);
}

}  // namespace
