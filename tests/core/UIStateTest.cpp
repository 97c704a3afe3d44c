/*
 * Checks the pair of a committed and a user-presented value, where commit copies the presented
 * side over the committed one and revert copies the other way.
 */
#include "core/UIState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using elvo::UIState;

TEST(UIState, CommitAndRevertMoveOneSideOntoTheOther) {
    auto same = UIState<int>::make(5);
    same->commit();
    same->revert();
    EXPECT_EQ(same->committedValue(), 5);
    EXPECT_EQ(same->userPresentedValue(), 5);

    auto pair = UIState<unsigned long long>::make(1, 10);
    EXPECT_EQ(pair->committedValue(), 1u);
    EXPECT_EQ(pair->userPresentedValue(), 10u);
    // From (1, 10), revert turns the 10 into 1, so the commit after it has nothing left to move.
    pair->revert();
    pair->commit();
    EXPECT_EQ(pair->committedValue(), 1u);
    EXPECT_EQ(pair->userPresentedValue(), 1u);

    pair->setUserPresentedValue(0);
    pair->commit();
    EXPECT_EQ(pair->committedValue(), 0u);
}

// make returns a shared pointer, so copying it copies the reference and not the values.
TEST(UIState, HoldersShareOnePair) {
    auto first = UIState<bool>::make(false, true);
    auto second = first;
    second->revert();
    EXPECT_FALSE(first->userPresentedValue());
}

TEST(UIState, RevertGoesThroughTheOverridableAccessors) {
    struct Counting : UIState<int> {
        using UIState<int>::UIState;
        int sets = 0;
        void setUserPresentedValue(int v) override {
            ++sets;
            UIState<int>::setUserPresentedValue(v);
        }
    };
    Counting pair(1, 2);
    // Revert has to call the virtual setter; writing the field directly would bypass a subclass
    // that reacts to changes.
    pair.revert();
    EXPECT_EQ(pair.sets, 1);
}

TEST(UIState, DescriptionShowsCommittedThenPresented) {
    EXPECT_EQ(UIState<bool>(false, true).description(), "[Commited: false, user presented:true]");
    EXPECT_EQ(UIState<std::string>("en-US", "fr-FR").description(),
              "[Commited: en-US, user presented:fr-FR]");
}

}  // namespace
