#pragma once

#include <memory>
#include <string>

#include "core/PreferencesViewModel.h"
#include "intelligence/BVAvailabilityProvider.h"
#include "platform/ui/EnvironmentValues.h"
#include "platform/ui/Node.h"

namespace elvo {

// The intelligence block of the main form: a section with the header label and the row the
// eligibility state calls for (join, turn on, the waitlist notice or the on/off toggle), with
// the join sheet, the opt-out and no-network dialogs and the availability monitor attached; then
// a section with the status footer and the download progress.
struct BVSettingsView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider;

    BVSettingsView(std::shared_ptr<PreferencesViewModel> preferencesViewModel,
                   std::shared_ptr<BVAvailabilityProvider> bvAvailabilityProvider)
        : preferencesViewModel(std::move(preferencesViewModel)),
          bvAvailabilityProvider(std::move(bvAvailabilityProvider)) {}

    platform::ui::Node body() const;

    platform::ui::Node headerLabel() const;
    platform::ui::Node stateRow() const;
    platform::ui::Node joinWaitlistRow() const;
    platform::ui::Node turnOnRow() const;
    platform::ui::Node enqueuedRow() const;
    platform::ui::Node optInToggle() const;
    platform::ui::Node waitlistSheetContent() const;
    platform::ui::Node intelligenceIcon(platform::ui::ColorScheme colorScheme) const;
    platform::ui::Node noConnectionIcon(platform::ui::ColorScheme colorScheme) const;
    platform::ui::Node footerContent(const std::string& text) const;
    platform::ui::Node footerText(const std::string& text) const;
    platform::ui::Node downloadProgressRow() const;
    // Keeps the provider following availability changes while the section is on screen.
    platform::ui::TaskBody availabilityMonitorTask() const;

  private:
    platform::ui::Node firstSection(platform::ui::ColorScheme colorScheme) const;
};

}  // namespace elvo
