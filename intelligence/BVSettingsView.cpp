/*
 * Builds the intelligence section of the settings pane from the provider's current state. body()
 * watches the view model and the provider, so a change in either rebuilds the rows, dialogs and
 * footer. User actions go the other way: bindings and button closures write to the provider or
 * raise sheet flags on the view model, and the resulting change comes back as a new body. Closures
 * hold shared pointers or a copy of the view, because they can run after the view value that made
 * them is gone.
 */
#include "intelligence/BVSettingsView.h"

#include "intelligence/BetaBadge.h"
#include "intelligence/WizletView.h"
#include "platform/dispatch/Cancellation.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/StringTable.h"
#include "platform/host/PaneEnvironment.h"
#include "platform/services/CloudFollowUp.h"
#include "platform/services/IntelligenceImages.h"
#include "platform/services/SystemIcon.h"
#include "platform/services/TypeIdentifier.h"
#include "platform/services/Workspace.h"
#include "platform/ui/Views.h"
#include "screens/DeviceText.h"

namespace elvo {

namespace ui = platform::ui;
namespace host = platform::host;
namespace services = platform::services;
namespace foundation = platform::foundation;

namespace {

// Both directions call the provider's own accessors, so the binding stores no copy of the flag and
// the setter's side effects are kept. The captured pointer keeps the provider alive as long as the
// binding.
ui::Binding<bool> providerFlag(const std::shared_ptr<BVAvailabilityProvider>& provider,
                               bool (BVAvailabilityProvider::*get)() const,
                               void (BVAvailabilityProvider::*set)(bool)) {
    return ui::Binding<bool>([provider, get] { return ((*provider).*get)(); },
                             [provider, set](bool value) { ((*provider).*set)(value); });
}

// The spacer takes up the free width and pushes the button to the trailing edge.
ui::Node trailingButton(ui::Node button) {
    return ui::HStack({ui::Spacer(), std::move(button)});
}

ui::Font footerFont() {
    return ui::Font::subheadline().leading(ui::Leading::tight);
}

}  // namespace

ui::Node BVSettingsView::body() const {
    // Copied because the environment closure may run after this view value is gone.
    auto view = *this;
    return ui::WithEnvironment([view](const ui::Environment& environment) {
               const auto& provider = view.bvAvailabilityProvider;
               // Read once per build, so the test and the content below work on the same text.
               // Without a text the second section is still there, but empty.
               auto footer = provider->statusFooterText();
               return ui::Node(ui::Group{
                   view.firstSection(environment[ui::env::colorScheme]),
                   ui::Section({footer ? ui::Node(ui::VStack({view.footerContent(*footer)},
                                                             ui::HorizontalAlignment::leading))
                                       : ui::Node(ui::Empty())}),
               });
           })
        .observing(preferencesViewModel, bvAvailabilityProvider);
}

// Attaches the sheet, both dialogs and the monitor to the section rather than to a row, so they
// stay in place when the state swaps the row. The two dialogs share one icon, chosen by whether
// the waitlist failure alert is up.
ui::Node BVSettingsView::firstSection(ui::ColorScheme colorScheme) const {
    auto provider = bvAvailabilityProvider;
    // Captures a copy of the view, so the sheet's content can be built later, when the sheet is
    // shown.
    auto sheetContent = [view = *this] { return view.waitlistSheetContent(); };
    return ui::Section({headerLabel(), stateRow()})
        .sheet(ui::bind(preferencesViewModel, &PreferencesViewModel::showBVSheet), sheetContent)
        .confirmationDialog(
            providerFlag(provider, &BVAvailabilityProvider::showOptOutAlert,
                         &BVAvailabilityProvider::setShowOptOutAlert),
            ui::Text(""), ui::TitleVisibility::automatic,
            ui::VStack(
                {ui::Button(
                     ui::Text::localized("BV_OPTOUT_ALERT_TURN_OFF"),
                     [provider] { provider->didConfirmOutout(); }, ui::ButtonRole::destructive),
                 ui::Button(
                     ui::Text::localized("BV_OPTOUT_ALERT_CANCEL"),
                     [provider] { provider->cancelOptout(); }, ui::ButtonRole::cancel)}),
            ui::Text::localized("BV_OPTOUT_WARNING_MESSAGE"))
        .confirmationDialog(providerFlag(provider, &BVAvailabilityProvider::joinWaitlistFailedAlert,
                                         &BVAvailabilityProvider::setJoinWaitlistFailedAlert),
                            ui::Text::localized("BV_NO_NETWORK_WARNING_TITLE"),
                            ui::TitleVisibility::automatic,
                            ui::VStack({ui::Button(
                                ui::Text::localized("BV_NO_NETWORK_OK"),
                                [provider] { provider->setJoinWaitlistFailedAlert(false); },
                                ui::ButtonRole::cancel)}),
                            ui::Text::localized("BV_NO_NETWORK_WARNING_MESSAGE"))
        .dialogIcon(provider->joinWaitlistFailedAlert() ? noConnectionIcon(colorScheme)
                                                        : intelligenceIcon(colorScheme))
        .task(availabilityMonitorTask(), ui::TaskPriority::userInitiated);
}

ui::Node BVSettingsView::headerLabel() const {
    // The device texts may themselves be keys of the table.
    return ui::Label(ui::Group{ui::Text::localized(deviceTextOrKey("BV_FEATURE_TITLE")),
                               ui::Text::localized(deviceTextOrKey("BV_FEATURE_SUBTITLE"))},
                     ui::Node(services::SystemIconView{
                                  services::SystemIcon{"com.ostrel.graphic-icon.intelligence"}})
                         .aspectRatio(ui::ContentMode::fit)
                         .apply(host::paneIconSize(host::PaneIconStyle::formLarge))
                         .overlay(BetaBadge{}, ui::Alignment::bottomTrailing));
}

ui::Node BVSettingsView::stateRow() const {
    // One snapshot of the state drives the whole switch. Access and engagement are read separately
    // below, since the state does not carry them.
    const auto state = bvAvailabilityProvider->state();
    switch (state.kind()) {
        // No row for either case; the header label stays, because firstSection() adds it
        // regardless of the state.
        case BVEligibilityUIState::Case::unavailable:
        case BVEligibilityUIState::Case::hidden:
            return ui::Empty();
        // A restricted feature can still be switched on and off, so the toggle is shown without
        // the access and engagement checks made below.
        case BVEligibilityUIState::Case::restricted:
            return optInToggle();
        case BVEligibilityUIState::Case::notYetQueued:
            return joinWaitlistRow();
        case BVEligibilityUIState::Case::enqueued:
        case BVEligibilityUIState::Case::available:
            // Both cases pass the same checks in order: without access the waitlist notice, with
            // access but no engagement the turn-on button, with both the toggle. An available
            // state can thus still show the waitlist notice, for instance when the provider
            // reports no access yet.
            if (!bvAvailabilityProvider->accessGranted()) {
                return enqueuedRow();
            }
            if (!services::CloudFollowUp::shared()->hasEngaged()) {
                return turnOnRow();
            }
            return optInToggle();
    }
    return ui::Empty();
}

ui::Node BVSettingsView::joinWaitlistRow() const {
    return trailingButton(
        ui::Button(ui::Text(deviceTextOrKey("BV_FEATURE_JOIN_BUTTON")),
                   [model = preferencesViewModel, provider = bvAvailabilityProvider] {
                       // Raising the flag presents the sheet that firstSection() binds to it. The
                       // analytics action marks the tap; the sheet reports its own appearance
                       // separately.
                       model->showBVSheet.set(true);
                       provider->analyticsProvider()->sendAction(
                           BVAnalyticsAction::joinButtonTapped);
                   })
            .accessibilityIdentifier("bv_join_button"));
}

// Raises showWizletSheet, not the showBVSheet flag that the join button uses.
ui::Node BVSettingsView::turnOnRow() const {
    return trailingButton(
        ui::Button(ui::Text(deviceTextOrKey("BV_TURN_ON_BV_BUTTON_TITLE")),
                   [model = preferencesViewModel] { model->showWizletSheet.set(true); })
            .accessibilityIdentifier("bv_turn_on_button"));
}

ui::Node BVSettingsView::enqueuedRow() const {
    return ui::HStack({ui::LabeledContent(ui::Text(deviceTextOrKey("BV_FEATURE_TITLE_ENQUEUED")),
                                          ui::Text(deviceTextOrKey("BV_FEATURE_LABEL_ENQUEUED")))});
}

ui::Node BVSettingsView::optInToggle() const {
    auto provider = bvAvailabilityProvider;
    // An empty value means the opt-in is not known, so no toggle is drawn rather than one that
    // reads off.
    if (!provider->bvOptedInToggleValue()) {
        return ui::Empty();
    }
    // Switching off goes through the provider, which stores the value and then may raise the
    // opt-out alert; cancelling writes true again and the toggle moves back. The getter's fallback
    // covers a value that becomes empty after this row was built.
    return ui::Toggle(ui::Text(deviceTextOrKey("BV_FEATURE_TITLE_ACTIVE")),
                      ui::Binding<bool>(
                          [provider] { return provider->bvOptedInToggleValue().value_or(false); },
                          [provider](bool on) { provider->setBvOptedInToggleValue(on); }))
        .accessibilityIdentifier("BV_TOGGLE");
}

ui::Node BVSettingsView::waitlistSheetContent() const {
    auto provider = bvAvailabilityProvider;
    // The wizlet gets the same flag that presents the sheet, so clearing it from inside closes the
    // sheet.
    return ui::Node(WizletView(ui::bind(preferencesViewModel, &PreferencesViewModel::showBVSheet),
                               WizletType::joinWaitlist, provider))
        .frame(480, 640)
        .onAppear([provider] {
            provider->analyticsProvider()->sendAction(BVAnalyticsAction::waitlistSheetShown);
        });
}

ui::Node BVSettingsView::intelligenceIcon(ui::ColorScheme colorScheme) const {
    return ui::Image::platform(services::IntelligenceImages::intelligenceIconWithBetaBadge(
        colorScheme == ui::ColorScheme::dark));
}

ui::Node BVSettingsView::noConnectionIcon(ui::ColorScheme colorScheme) const {
    auto type = services::TypeIdentifier::fromString("com.ostrel.graphic-icon.no-connection");
    // The type may not resolve on this system; the dialog then gets the feature's own icon instead
    // of none.
    if (!type) {
        return intelligenceIcon(colorScheme);
    }
    return ui::Image::platform(services::Workspace::shared()->icon(*type));
}

// body() calls this only when there is a footer text, so download progress is never shown without
// one. The footnote styling is applied to the text alone; the progress row sets its own.
ui::Node BVSettingsView::footerContent(const std::string& text) const {
    return ui::Group{
        ui::Group{footerText(text)}
            .font(footerFont())
            .foregroundStyle(ui::Color::secondary())
            .accessibilityIdentifier("bv_footer_note"),
        bvAvailabilityProvider->shouldShowDownloadProgress() ? downloadProgressRow()
                                                             : ui::Node(ui::Empty()),
    };
}

// The text is either one of two marker values of the provider, which need wording of their own, or
// a string table key that is looked up as it is.
ui::Node BVSettingsView::footerText(const std::string& text) const {
    if (text == BVAvailabilityProvider::languageMismatchCase) {
        // The device language name is optional; without one the sentence is built with an empty
        // name in its place. The order of the two arguments must match the placeholders of the
        // localized format.
        auto deviceLanguage = BVAvailabilityProvider::deviceLanguageName().value_or("");
        auto elvoLanguage = BVAvailabilityProvider::elvoLanguageName();
        auto formatted = foundation::localizedFormat("BV_ELVO_AND_DEVICE_LANGUAGE_MISMATCH",
                                                     {deviceLanguage, elvoLanguage});
        return ui::Text::localized(deviceTextOrKey(formatted));
    }
    if (text == BVAvailabilityProvider::deviceIsInsecureCase) {
        return ui::Text::localized("BV_TQP_DISABLED_UNAVAILABLE");
    }
    return ui::Text::localized(text);
}

ui::Node BVSettingsView::downloadProgressRow() const {
    auto fraction = bvAvailabilityProvider->bvAssetDownloadingProgress();
    // Showing progress and having a value are separate questions to the provider, so the row stays
    // empty until a first fraction has been stored.
    if (!fraction) {
        return ui::Empty();
    }
    return ui::HStack(
               {ui::ProgressView()
                    .attribute("controlSize", "small")
                    .attribute("fixedSize", "ideal"),
                ui::Text(foundation::localizedFormat("BV_ASSET_DOWNLOAD_PERCENTAGE_COMPLETE",
                                                     {foundation::percentString(*fraction)}))},
               ui::VerticalAlignment::center, 3)
        .font(footerFont())
        .foregroundStyle(ui::Color::secondary());
}

ui::TaskBody BVSettingsView::availabilityMonitorTask() const {
    // Captures the provider instead of the view, so the monitor does not depend on a view value
    // that is rebuilt on every change.
    return [provider = bvAvailabilityProvider](const std::shared_ptr<ui::TaskHandle>& task) {
        // Leaving the screen cancels the task, which ends the wait for the next change.
        provider->monitorBVSAvailabilityChanges(nullptr, ui::cancellationOf(task));
    };
}

}  // namespace elvo
