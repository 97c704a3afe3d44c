#pragma once

#include <string>

#include "tests/support/Golden.h"

namespace elvo::testing {

// The screens' golden outlines, in tests/screens/golden/.
inline ::testing::AssertionResult matchesGolden(const std::string& name,
                                                const std::string& outline) {
    return matchesGolden("screens", name, outline);
}

}  // namespace elvo::testing
