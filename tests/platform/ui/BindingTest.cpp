/*
 * Checks how bindings carry a control's reads and writes to a model property. Writes go through
 * the property's setter, so hooks run. Bindings can also be narrowed to a part of a value,
 * unwrapped from an optional, a shared pointer or a weak reference, or marked as animated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

// A shared presented-and-committed pair, as the view model publishes them.
struct Pair {
    bool presented = false;
    bool committed = false;
};

struct PairModel : ObservableObject {
    Published<std::shared_ptr<Pair>> pair{*this, nullptr};
    Published<std::optional<bool>> optionalFlag{*this, std::nullopt};
};

TEST(Binding, AControlWritesThroughThePropertysSetterSoItsHookRuns) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    int hooks = 0;
    model->flag.setHook([&] { ++hooks; });
    auto runtime =
        ui::Runtime::mount(ui::Toggle(ui::Text("Switch"), ui::bind(model, &Model::flag)));
    // The flip is sent to the mounted toggle, not to the model, so the hook count below covers the
    // whole path from control to property.
    ASSERT_TRUE(ui::flip(*runtime, ui::Query::kind(ui::Kind::toggle)));
    EXPECT_TRUE(model->flag.get());
    EXPECT_EQ(hooks, 1);
}

TEST(Binding, APartOfASharedPairIsWrittenInPlaceAndThePairStoredBack) {
    auto model = std::make_shared<PairModel>();
    auto pair = std::make_shared<Pair>();
    model->pair.initialize(pair);
    std::shared_ptr<Pair> hookSaw;
    model->pair.setHook([&] { hookSaw = model->pair.get(); });

    // A null pointer counts as absent, so unwrapping succeeds only because a pair was put in
    // beforehand.
    auto present = ui::unwrap(ui::bind(model, &PairModel::pair));
    ASSERT_TRUE(present);
    auto presented = present->projecting<bool>(
        [](const std::shared_ptr<Pair>& p) { return p->presented; },
        [](std::shared_ptr<Pair>& p, bool value) { p->presented = value; });
    // Sets presented inside the shared object, then assigns the same pointer to the property,
    // which runs the hook. Other holders of the pair therefore see the change, and committed keeps
    // its value.
    presented.set(true);
    EXPECT_TRUE(pair->presented);
    EXPECT_FALSE(pair->committed);
    EXPECT_EQ(hookSaw, pair) << "the same pair object is assigned back";
}

TEST(Binding, UnwrapGivesNothingForAnAbsentValueAndWritesAPresentOne) {
    auto model = std::make_shared<PairModel>();
    EXPECT_FALSE(ui::unwrap(ui::bind(model, &PairModel::pair)));
    EXPECT_FALSE(ui::unwrap(ui::bind(model, &PairModel::optionalFlag)));
    // A stored false is still a present value; unwrap asks whether there is a value, not whether
    // it is true.
    model->optionalFlag.set(false);
    auto flag = ui::unwrap(ui::bind(model, &PairModel::optionalFlag));
    ASSERT_TRUE(flag);
    flag->set(true);
    EXPECT_EQ(model->optionalFlag.get(), std::optional<bool>(true));
    model->optionalFlag.set(std::nullopt);
    // The binding was unwrapped while a value existed and last held true, so it gives true
    // although the model now holds nothing.
    EXPECT_TRUE(flag->get()) << "a value that went away reads as the last one";
}

struct Owner {
    std::weak_ptr<Model> helper;
};

TEST(Binding, AWeakReferenceReadsAsTheObjectWhileItLivesAndIsReplacedByAWrite) {
    auto owner = std::make_shared<Owner>();
    auto helper = std::make_shared<Model>();
    auto binding = ui::bind(owner, &Owner::helper);
    EXPECT_FALSE(ui::unwrap(binding)) << "an empty reference is absent";
    // The owner keeps only a weak reference, so the local helper is what keeps the object alive
    // for the checks below.
    binding.set(helper);
    EXPECT_EQ(owner->helper.lock(), helper);
    auto present = ui::unwrap(binding);
    ASSERT_TRUE(present);
    EXPECT_EQ(present->get(), helper);
}

TEST(Binding, AnAnimatedBindingWritesTheSameAndTheToggleSaysItAnimates) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto animated = ui::bind(model, &Model::flag).animation();
    EXPECT_EQ(animated.writeAnimation(), ui::Animation::standard);
    // The animation belongs to the binding it was requested on; a fresh binding to the same
    // property has none.
    EXPECT_FALSE(ui::bind(model, &Model::flag).writeAnimation());
    auto runtime = ui::Runtime::mount(ui::Toggle(ui::Text("Switch"), animated));
    ASSERT_TRUE(ui::flip(*runtime, ui::Query::kind(ui::Kind::toggle)));
    EXPECT_TRUE(model->flag.get());
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime), "Toggle \"Switch\" on animation=default\n");
}

}  // namespace
