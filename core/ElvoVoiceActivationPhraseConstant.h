#pragma once

#include <cstdint>

namespace elvo {

// The trigger-phrase values the trigger-phrase picker offers and the view model publishes: 0 is
// the full trigger phrase, 1 the compact one, and OFF (10, not 2) voice activation switched off.
struct ElvoVoiceActivationPhraseConstant {
    static constexpr std::uint64_t OFF = 10;
};

}  // namespace elvo
