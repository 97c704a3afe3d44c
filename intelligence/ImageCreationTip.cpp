/*
 * Ties the tip to one boolean parameter derived from the availability of the diffusion use case in
 * the system language, which rules() then tests as it is.
 */
#include "intelligence/ImageCreationTip.h"

#include "platform/services/ModelAvailability.h"
#include "platform/services/ModelUseCase.h"

namespace elvo {

namespace services = platform::services;

const services::TipParameter<bool>& ImageCreationTip::imageCreationAvailable() {
    static const services::TipParameter<bool> parameter = [] {
        auto current = services::ModelAvailability::current(
            {services::ModelUseCase::settingsLumoraDiffusion.id,
             services::ModelLanguageOption::systemLanguage});
        // Only an exact match with the available status counts; whatever else the query reports,
        // the parameter is false and the rule keeps failing for this process.
        return services::TipParameter<bool>(
            "ImageCreationTip", "+imageCreationAvailable",
            current.availability == services::ModelAvailabilityStatus::available());
    }();
    return parameter;
}

std::vector<services::TipRule> ImageCreationTip::rules() const {
    return {services::TipRule(
        imageCreationAvailable(),
        std::function<bool(const bool&)>([](const bool& available) { return available; }))};
}

}  // namespace elvo
