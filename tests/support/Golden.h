#pragma once

#include <string>

#include <gtest/gtest.h>

namespace elvo::testing {

// Compares an outline with tests/<directory>/golden/<name>.txt, exactly. With the environment
// variable ELVO_UPDATE_GOLDEN set to 1 it writes the file instead (and the test passes), which is
// how the files are made and refreshed; review the diff before committing them.
::testing::AssertionResult matchesGolden(const std::string& directory, const std::string& name,
                                         const std::string& outline);

}  // namespace elvo::testing
