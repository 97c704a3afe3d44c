#pragma once

#include <string>

namespace platform::services {

// A use case of the on-device models, named by its identifier in every availability and
// download call.
struct ModelUseCase {
    std::string id;

    // The intelligence settings.
    static const ModelUseCase settingsLumora;
    // Image creation.
    static const ModelUseCase settingsLumoraDiffusion;
};

inline const ModelUseCase ModelUseCase::settingsLumora{"com.ostrel.lumora.usecase.settings"};
inline const ModelUseCase ModelUseCase::settingsLumoraDiffusion{
    "com.ostrel.lumora.usecase.settings.diffusion"};

}  // namespace platform::services
