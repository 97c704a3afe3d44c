#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/BVAvailabilityProviderReference.h"
#include "core/PreferencesViewModel.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Node.h"

namespace elvo {

// The content of the requests section: the rows that customise the assistant in a fixed order
// (switch, trigger phrase, allow when locked, keyboard shortcut, language and voice, history,
// spoken responses), then the on-device processing footer while the assistant is committed on
// and the intelligence privacy footer while the intelligence feature is on. Each footer's link
// opens its privacy sheet. It keeps no state.
struct CustomizeElvoPreferencesSectionView {
    std::shared_ptr<PreferencesViewModel> preferencesViewModel;
    BVAvailabilityProviderReference bvAvailabilityProvider;

    platform::ui::Node body() const;

    // Row 3, or nothing.
    platform::ui::Node allowWhenLockedRow(const UIStateRef<bool>& assistant,
                                          const UIStateRef<bool>& trigger) const;
    // Row 8: one of three cases chosen by the data-sharing opt-in and the intelligence feature.
    platform::ui::Node deviceProcessingFooter() const;
    // Row 9.
    platform::ui::Node intelligencePrivacyFooter() const;

    // A footer: its text over the link, and the sheet host while the flag is true. Without a
    // link title there is no link line.
    static platform::ui::Node privacyFooter(const std::string& textKey,
                                            const std::optional<std::string>& linkTitle,
                                            platform::ui::Binding<bool> flag,
                                            platform::ui::Node sheetHost);
};

}  // namespace elvo
