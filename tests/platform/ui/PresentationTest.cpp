/*
 * Checks the life of sheets, alerts and confirmation dialogs that are bound to flags in the model.
 * Raising a flag presents, and closing by any route writes the flag back to false. The owners'
 * closures append to a shared events list, so the tests can check which callbacks ran, how often
 * and in what order. The flag changes during the call that dismisses, while the presentation
 * itself is gone once the platform has run until idle, and the tests check the two moments
 * separately.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace ui_test;

// Has no state; it gives the native host something to make, so that each building of the sheet's
// content leaves a "made" in the events.
struct Sheet {};

// A button that presents a sheet from the model's flag; the sheet hosts a native object and
// carries a dismiss button of its own.
struct SheetOwner {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<std::string>> events;
    ui::Node body() const {
        // The closures below run after body has returned, so they capture these copies of the
        // shared pointers and not the view itself.
        auto model = this->model;
        auto events = this->events;
        // The button does no more than raise the flag; the binding given to the sheet is what
        // turns that into a presentation.
        return ui::Button(ui::Text("Open"), [model] { model->flag.set(true); })
            .sheet(
                ui::bind(model, &Model::flag),
                [events] {
                    return ui::VStack{ui::NativeHost(ui::NativeHostSpec<Sheet>{
                                          .name = "SheetHost",
                                          .make =
                                              [events](const ui::NativeContext&) {
                                                  events->push_back("made");
                                                  return std::make_shared<Sheet>();
                                              },
                                      }),
                                      ui::WithEnvironment([](const ui::Environment& env) {
                                          // The dismiss action is read from the environment inside
                                          // the sheet's content, which is why it closes this
                                          // sheet. The button captures the action itself, as the
                                          // environment reference belongs to the builder call.
                                          auto dismiss = env[ui::env::dismiss];
                                          return ui::Button(ui::Text("Done"),
                                                            [dismiss] { dismiss(); });
                                      })};
                },
                [events] { events->push_back("dismissed"); })
            .observing(model);
    }
};

TEST(Presentation, ASheetFollowsItsFlagAndDismissingWritesTheFlagBack) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(SheetOwner{model, events});
    EXPECT_TRUE(runtime->presentations().empty());

    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("Open")));
    platform.runUntilIdle();
    ASSERT_EQ(runtime->presentations().size(), 1u);
    EXPECT_EQ(outline(*runtime),
              "Button \"Open\"\n"
              "  Sheet\n"
              "    VStack\n"
              "      NativeHost \"SheetHost\"\n"
              "      Button \"Done\"\n");

    ASSERT_TRUE(ui::dismiss(*runtime));
    // The flag is already down here, before the queue has run, while the events still hold just
    // "made". The "dismissed" entry follows when the platform runs.
    EXPECT_FALSE(model->flag.get());
    EXPECT_TRUE(events->size() == 1) << "onDismiss waits until the sheet has gone";
    platform.runUntilIdle();
    EXPECT_TRUE(runtime->presentations().empty());
    EXPECT_EQ(*events, (std::vector<std::string>{"made", "dismissed"}));
}

TEST(Presentation, EveryWayASheetGoesRunsItsOnDismissOnceAndEachOpeningBuildsItAnew) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(SheetOwner{model, events});

    model->flag.set(true);  // from elsewhere
    platform.runUntilIdle();
    // The "Done" button exists only inside the sheet, so this tap also proves that raising the
    // flag directly presented it.
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("Done")));  // the environment's dismiss
    platform.runUntilIdle();
    model->flag.set(true);
    platform.runUntilIdle();
    model->flag.set(false);  // the owner closes it
    platform.runUntilIdle();
    // Two openings give two pairs. A second "made" shows that the content was built again, and a
    // single "dismissed" per closing shows that neither route reports twice.
    EXPECT_EQ(*events, (std::vector<std::string>{"made", "dismissed", "made", "dismissed"}));
}

TEST(Presentation, WhatASheetCoversTakesNoInput) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(SheetOwner{model, events});
    model->flag.set(true);
    platform.runUntilIdle();
    // The button is still in the tree, so the error says what covers it instead of reporting that
    // no such button was found.
    auto result = ui::tap(*runtime, ui::Query::label("Open"));
    EXPECT_EQ(result.error, "Button \"Open\" is behind the Sheet");
    // An empty error means success; the same call fails below once the sheet has gone.
    EXPECT_EQ(ui::dismiss(*runtime).error, "");
    platform.runUntilIdle();
    EXPECT_EQ(ui::dismiss(*runtime).error, "nothing is presented");
}

// An alert and a confirmation dialog on one row, as the pane's sections carry them.
struct DialogOwner {
    std::shared_ptr<Model> model;
    std::shared_ptr<std::vector<std::string>> events;
    ui::Node body() const {
        auto model = this->model;
        auto events = this->events;
        // Builds an action that reads the flag when it runs, not when it is built. The suffix
        // therefore tells whether the alert's flag had already been cleared by the time the action
        // was called.
        auto log = [events, model](std::string what) {
            return [events, model, what] {
                events->push_back(what + (model->flag.get() ? " (flag on)" : " (flag off)"));
            };
        };
        return ui::Text("row")
            .alert(
                ui::bind(model, &Model::flag), ui::Text("Title"),
                ui::VStack{ui::Button(ui::Text("Continue"), log("continue")),
                           ui::Button(ui::Text("Cancel"), log("cancel"), ui::ButtonRole::cancel)},
                ui::Text("Message"))
            .confirmationDialog(
                ui::bind(model, &Model::other), ui::Text(""), ui::TitleVisibility::automatic,
                ui::VStack{
                    ui::Button(ui::Text("Turn Off"), log("turn off"), ui::ButtonRole::destructive),
                    ui::Button(ui::Text("Keep"), log("keep"), ui::ButtonRole::cancel)})
            .dialogIcon(ui::Image::asset("extension-icon"))
            .observing(model);
    }
};

TEST(Presentation, AnAlertButtonClosesTheAlertThenRunsItsAction) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(DialogOwner{model, events});
    model->flag.set(true);
    platform.runUntilIdle();
    EXPECT_EQ(outline(*runtime),
              "Text \"row\"\n"
              "  Alert \"Title\" message=\"Message\"\n"
              "    icon: Image \"extension-icon\" source=asset\n"
              "    VStack\n"
              "      Button \"Continue\"\n"
              "      Button \"Cancel\" role=cancel\n");
    // A failed press leaves the alert open, which the successful press that follows depends on.
    EXPECT_EQ(ui::pressAlertButton(*runtime, "Missing").error,
              "Alert \"Title\" has no button \"Missing\"");
    ASSERT_TRUE(ui::pressAlertButton(*runtime, "Continue"));
    // "flag off" proves the order: the binding was cleared first and the action ran second. The
    // reverse order would log "continue (flag on)". Both happen within the press, before the queue
    // runs.
    EXPECT_EQ(*events, (std::vector<std::string>{"continue (flag off)"}));
    platform.runUntilIdle();
    EXPECT_TRUE(runtime->presentations().empty());
}

TEST(Presentation, ADialogDismissedWithoutAButtonRunsItsCancelRoleAction) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    auto events = std::make_shared<std::vector<std::string>>();
    auto runtime = ui::Runtime::mount(DialogOwner{model, events});
    model->other.set(true);
    platform.runUntilIdle();
    auto dialog = runtime->presentations().back();
    EXPECT_EQ(dialog->kind(), ui::Kind::confirmationDialog);
    EXPECT_EQ(ui::renderText(*dialog),
              "ConfirmationDialog \"\" titleVisibility=automatic\n"
              "  icon: Image \"extension-icon\" source=asset\n"
              "  VStack\n"
              "    Button \"Turn Off\" role=destructive\n"
              "    Button \"Keep\" role=cancel\n");
    ASSERT_TRUE(ui::dismiss(*runtime));
    EXPECT_FALSE(model->other.get());
    // The suffix reports model->flag, which this test never raises; that the dialog closed is seen
    // from model->other above. Only "keep" is logged, so the destructive button's action did not
    // run.
    EXPECT_EQ(*events, (std::vector<std::string>{"keep (flag off)"}));
}

TEST(Presentation, ASheetOfADisabledSectionTakesInput) {
    elvo::testing::TestPlatform platform;
    auto model = std::make_shared<Model>();
    // Raised before mounting, so the sheet is up from the first render and can be tapped without
    // running the queue.
    model->flag.set(true);
    auto tapped = std::make_shared<int>(0);
    struct Disabled {
        std::shared_ptr<Model> model;
        std::shared_ptr<int> tapped;
        ui::Node body() const {
            auto tapped = this->tapped;
            // The sheet is attached to the section after disabled(true), yet its content must not
            // inherit the disabled state: the tap inside has to succeed and count once.
            return ui::Section{ui::Text("rows")}.disabled(true).sheet(
                ui::bind(model, &Model::flag),
                [tapped] { return ui::Button(ui::Text("Inside"), [tapped] { ++*tapped; }); });
        }
    };
    auto runtime = ui::Runtime::mount(Disabled{model, tapped});
    ASSERT_TRUE(ui::tap(*runtime, ui::Query::label("Inside")));
    EXPECT_EQ(*tapped, 1);
}

}  // namespace
