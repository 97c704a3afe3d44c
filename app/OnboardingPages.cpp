/*
 * Describes onboarding pages embedded in the pane as native views and finds their buttons by name.
 * Both public functions gather the pages from the runtime on each call and share one filter for
 * buttons, so a button that can be found is also one that is printed. Nothing is cached between
 * calls.
 */
#include "app/OnboardingPages.h"

#include <vector>

#include "platform/services/OnboardingTemplateContainer.h"
#include "platform/ui/Query.h"

namespace elvo::host {

namespace ui = platform::ui;
using platform::services::OnboardingTemplateContainer;
using platform::window::NativeButton;

namespace {

// A native host may hold some other type of view; the typed lookup then gives null and the host is
// skipped.
std::vector<std::shared_ptr<OnboardingTemplateContainer>> pagesOnScreen(
    const ui::Runtime& runtime) {
    std::vector<std::shared_ptr<OnboardingTemplateContainer>> pages;
    for (const auto& host : ui::findAll(runtime, ui::Query::kind(ui::Kind::nativeHost))) {
        if (auto page = host->nativeView<OnboardingTemplateContainer>()) {
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

// Leaves out buttons that are absent, hidden or untitled. The order is first, second, link, and it
// settles which button wins when names repeat.
std::vector<std::shared_ptr<NativeButton>> shownButtons(const OnboardingTemplateContainer& page) {
    std::vector<std::shared_ptr<NativeButton>> buttons;
    for (const auto& button : {page.firstButton(), page.secondButton(), page.linkButton()}) {
        if (button && !button->isHidden() && !button->title().empty()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

}  // namespace

std::string describeOnboardingPages(const ui::Runtime& runtime) {
    std::string text;
    for (const auto& page : pagesOnScreen(runtime)) {
        const auto& view = page->templateView();
        // A page without a template view is still listed, with an empty title, so its spinner and
        // buttons are not lost.
        text += "Onboarding page \"" + (view ? view->title() : std::string()) + "\"";
        if (page->spinnerShown()) {
            text += " spinner=\"" + page->spinnerStatus().value_or("") + "\"";
        }
        text += "\n";
        if (view && !view->bodyText().empty()) {
            text += "  Text \"" + view->bodyText() + "\"\n";
        }
        for (const auto& button : shownButtons(*page)) {
            text += "  NativeButton \"" + button->title() + "\"";
            if (!button->accessibilityIdentifier().empty()) {
                text += " id=" + button->accessibilityIdentifier();
            }
            // A page can switch off its controls as a whole, so a button that is itself enabled
            // may still be printed as disabled.
            if (!button->isEnabled() || !page->controlsEnabled()) {
                text += " disabled";
            }
            text += "\n";
        }
    }
    return text;
}

std::shared_ptr<NativeButton> findOnboardingButton(const ui::Runtime& runtime,
                                                   const std::string& target) {
    for (const auto& page : pagesOnScreen(runtime)) {
        for (const auto& button : shownButtons(*page)) {
            // Identifier and title are tested together on each button, so an earlier button's
            // title beats a later one's identifier. Disabled buttons are returned too, which
            // leaves that check to the caller.
            if (button->accessibilityIdentifier() == target || button->title() == target) {
                return button;
            }
        }
    }
    return nullptr;
}

}  // namespace elvo::host
