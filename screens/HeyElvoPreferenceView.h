#pragma once

#include <memory>
#include <string>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// The voice-activation part of the assistant section. Where the compact trigger phrase is
// available it is a phrase picker (compact phrase, full phrase, off) with a notice under it
// when the chosen phrase needs something the device lacks; elsewhere a switch. Either control
// carries the clamshell alert and the training sheet. It edits only presented values; the view
// model's validation decides what happens. It shows nothing until the first sync has read both
// trigger values, and nothing when neither the device nor anything connected can listen.
//
// Its texts, except the picker's own label, are the voice-trigger style's device texts.
struct HeyElvoPreferenceView {
    HeyElvoPreferenceView(
        std::shared_ptr<PreferencesViewModel> preferencesViewModel,
        BVAvailabilityProviderReference bvAvailabilityProvider,
        std::string clamshellAlertTitleLabel = defaultClamshellAlertTitleLabel(),
        std::string clamshellAlertMessageLabel = defaultClamshellAlertMessageLabel(),
        std::string clamshellAlertButtonLabel = defaultClamshellAlertButtonLabel());

    static std::string defaultClamshellAlertTitleLabel();
    static std::string defaultClamshellAlertMessageLabel();
    static std::string defaultClamshellAlertButtonLabel();

    platform::ui::Node body() const;

    // The switch's label for this device and what is connected; empty when the style has none.
    std::string voiceActivationToggleLabel() const;
    // The notice under the picker for the presented phrase; empty for none.
    std::string voiceActivationNotice() const;
    void closeClamshellAlert() const;

    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;
    std::string clamshellAlertTitleLabel;
    std::string clamshellAlertMessageLabel;
    std::string clamshellAlertButtonLabel;

  private:
    // Something can listen: the device, headphones, or a remote display (connected now, or
    // connected before with the voice enrolled).
    bool hasTriggerInput() const;
    platform::ui::Node voiceActivationSwitch(
        const UIStateRef<bool>& enabled,
        const platform::ui::Binding<UIStateRef<bool>>& toggle) const;
    platform::ui::Node phrasePickerRow(
        const UIStateRef<bool>& enabled,
        const platform::ui::Binding<UIStateRef<std::uint64_t>>& phrase) const;
    // The clamshell alert with its icon, and the training sheet.
    platform::ui::Node withPresentations(platform::ui::Node control) const;
};

}  // namespace elvo
