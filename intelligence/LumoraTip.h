#pragma once

#include <string>
#include <vector>

#include "platform/services/Tips.h"

namespace elvo {

// The tip that advertises the intelligence feature; it ignores the display frequency.
struct LumoraTip : platform::services::TipDefinition {
    static constexpr const char* identifier = "CID-bv-elvo-deskos-settings-mini-tip";

    std::string id() const override { return identifier; }
    std::string image() const override { return "LumoraIcon"; }
    std::vector<platform::services::TipsBoolOption> options() const override {
        return {platform::services::TipsBoolOption{true}};
    }
};

}  // namespace elvo
