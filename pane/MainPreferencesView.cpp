/*
 * Composes the main form from rows that each decide for themselves whether they appear, returning
 * an empty node when they do not. Their conditions come from the view model, the tips manager and
 * the availability provider, which the body observes so that a change rebuilds the rows. The
 * provider may be null, so rows that use it directly test it first. The onboarding sheet hangs on
 * the requests section and is opened and closed through the view model's flag.
 */
#include "pane/MainPreferencesView.h"

#include "core/Describe.h"
#include "core/Log.h"
#include "intelligence/BVAnalyticsProvider.h"
#include "intelligence/BVSettingsView.h"
#include "intelligence/ExternalAIModelSettingsView.h"
#include "intelligence/VNXSettingsView.h"
#include "intelligence/WizletView.h"
#include "platform/Platform.h"
#include "platform/services/CloudFeatureManager.h"
#include "platform/services/ExternalModelSection.h"
#include "platform/services/TipBanner.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Views.h"
#include "screens/CustomizeElvoPreferencesSectionView.h"
#include "screens/DeviceProcessingFooterView.h"
#include "screens/DeviceText.h"
#include "screens/ElvoHeroPlacardView.h"
#include "screens/ElvoUseRestrictedView.h"
#include "screens/SafetyComplianceButton.h"
#include "suggestions/SuggestionsSettingsButton.h"

namespace elvo {

namespace ui = platform::ui;
namespace services = platform::services;

ui::Node MainPreferencesView::intelligenceRow() const {
    // Both tests are needed: an eligible device without a provider also falls back to the plain
    // placard.
    if (bvAvailabilityProvider && BVAvailabilityProvider::deviceEligibleForBV()) {
        return ui::Section{BVSettingsView(preferencesViewModel, bvAvailabilityProvider)};
    }
    return ui::Section{ElvoHeroPlacardView()};
}

ui::Node MainPreferencesView::imageCreationRow() const {
    return bvEnabled() ? ui::Node(ui::Section{VNXSettingsView()}) : ui::Node(ui::Empty());
}

ui::Node MainPreferencesView::restrictionRow() const {
    return isRestricted() ? ui::Node(ui::Section{ElvoUseRestrictedView{restrictedReason()}})
                          : ui::Node(ui::Empty());
}

// Without the device's text there is nothing to say: the notice is left out rather than showing
// its key.
ui::Node MainPreferencesView::managedIntelligenceRow() const {
    // The text is looked up only when a provider exists and reports the restriction; otherwise the
    // title is empty and the row disappears.
    auto title = bvAvailabilityProvider && bvAvailabilityProvider->isLumoraRestricted()
                     ? deviceText("BV_MDM_MANAGED_TITLE")
                     : std::nullopt;
    if (!title) {
        return ui::Empty();
    }
    return ui::Section{ui::Text(*title)
                           .font(ui::Font::subheadline().leading(ui::Leading::tight))
                           .foregroundStyle(ui::Color::secondary())};
}

ui::Node MainPreferencesView::tipRow() const {
    // The null test comes first, so a pane without a provider shows no tip, whatever the tips
    // manager says.
    if (!bvAvailabilityProvider || !BVAvailabilityProvider::deviceEligibleForBV() ||
        !tipsManager->shouldShowTip.get()) {
        return ui::Empty();
    }
    const auto& tip = tipsManager->tipToDisplay.get();
    // The flag and the tip are separate values, so the flag can be on while no tip is set; reading
    // the value without this test would then fail.
    if (!tip.has_value()) {
        return ui::Empty();
    }
    // The section has no rows of its own; the banner is placed in its actions area.
    return ui::Section(std::vector<ui::Node>{})
        .sectionActions(ui::Node(services::TipBanner{tip.value()})
                            .attribute("multilineTextAlignment", "leading"));
}

ui::Node MainPreferencesView::onboardingSheetContent() const {
    // The sheet's coordinator calls the provider without a null check, so the sheet stays empty
    // when there is none.
    if (!bvAvailabilityProvider) {
        return ui::Empty();
    }
    return ui::Node(
               WizletView(ui::bind(preferencesViewModel, &PreferencesViewModel::showWizletSheet),
                          WizletType::bvOnboarding, bvAvailabilityProvider))
        .frame(480, 640)
        .onAppear([] {
            // The event goes out first; the follow-up is cleared on a later turn.
            platform::mainQueue().async([] {
                Log::info({}, "body", "#BVS : Clearing BV CFU");
                services::CloudFeatureManager::shared()->clearFollowUp(
                    [](const std::optional<services::ServiceError>&) {});
            });
            BVAnalyticsProvider::create()->sendAction(BVAnalyticsAction::onboardingSheetShown);
        });
}

ui::Node MainPreferencesView::requestsSection() const {
    // The suggestions button is present in every region, and the compliance button is added below
    // it for one region only. With a single action the stack simply holds one item.
    std::vector<ui::Node> actions{SuggestionsSettingsButton{preferencesViewModel}};
    if (PreferencesViewModel::isCurrentRegionGB()) {
        actions.push_back(SafetyComplianceButton{preferencesViewModel});
    }
    return ui::Section(
               ui::Text::localized("ELVO_REQUESTS"),
               {CustomizeElvoPreferencesSectionView{preferencesViewModel, bvAvailabilityProvider}})
        .sectionActions(ui::VStack(std::move(actions), ui::HorizontalAlignment::trailing))
        .formStyle(ui::FormStyle::grouped)
        .disabled(isRestricted())
        .sheet(ui::bind(preferencesViewModel, &PreferencesViewModel::showWizletSheet),
               [view = *this] { return view.onboardingSheetContent(); });
}

ui::Node MainPreferencesView::deviceProcessingRow() const {
    auto text = preferencesViewModel->deviceProcessingFooterText.get();
    // A missing text and an empty one are treated alike, which avoids an empty footer.
    if (!text || text->empty()) {
        return ui::Empty();
    }
    return DeviceProcessingFooterView{preferencesViewModel};
}

ui::Node MainPreferencesView::externalModelRow() const {
    // The log line records the state and the opt-in value, with "nil" standing for a missing
    // provider, so that a hidden section can be explained from the log.
    if (!bvEnabled()) {
        const auto& provider = bvAvailabilityProvider;
        Log::notice(
            {}, "body",
            "Not showing ExternalAI extensions because bvEnabled: false, bvState: " +
                (provider ? describe(provider->state()) : std::string("nil")) + ", bvOptedIn: " +
                (provider ? describe(provider->bvOptedInToggleValue()) : std::string("nil")));
        return ui::Empty();
    }
    // The section gets the navigation path binding and the route identifier that the root view
    // recognises; a different identifier would lead to an empty page.
    return ui::Node(services::ExternalModelSection{
                        ExternalAIModelSettingsView::navigationID,
                        ui::bind(preferencesViewModel, &PreferencesViewModel::navigationPath)})
        .listStyle(ui::ListStyle::inset)
        .formStyle(ui::FormStyle::grouped);
}

ui::Node MainPreferencesView::body() const {
    // The order in this list is the order on screen. Hidden rows still occupy their place as empty
    // nodes.
    return ui::Node(ui::Group{intelligenceRow(), imageCreationRow(), restrictionRow(),
                              managedIntelligenceRow(), tipRow(), requestsSection(),
                              deviceProcessingRow(), externalModelRow()})
        .observing(preferencesViewModel, tipsManager, bvAvailabilityProvider);
}

}  // namespace elvo
