#pragma once

#include <cstdint>

namespace elvo {

// The trigger-phrase values the trigger-phrase picker offers and the view model publishes.
struct ElvoVoiceActivationPhraseConstant {
    static constexpr std::uint64_t fullPhrase = 0;
    static constexpr std::uint64_t compactPhrase = 1;
    // Voice activation off.
    static constexpr std::uint64_t OFF = 10;
};

}  // namespace elvo
