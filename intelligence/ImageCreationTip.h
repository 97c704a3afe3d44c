#pragma once

#include <string>
#include <vector>

#include "platform/services/Tips.h"

namespace elvo {

// The tip that advertises image creation; it shows only while image creation was available when
// the process first asked.
struct ImageCreationTip : platform::services::TipDefinition {
    static constexpr const char* identifier = "CID-bv-elvo-deskos-settings-image-creation-mini-tip";

    // "+imageCreationAvailable": whether image creation was available at the first access, worked
    // out once per process and never written afterwards.
    static const platform::services::TipParameter<bool>& imageCreationAvailable();

    std::string id() const override { return identifier; }
    std::string image() const override { return "PictoraIcon"; }
    std::vector<platform::services::TipRule> rules() const override;
};

}  // namespace elvo
