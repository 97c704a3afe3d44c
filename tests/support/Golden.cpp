/*
 * Finds a golden file relative to this source file, then either rewrites it or compares it byte
 * for byte, and reports the outcome as a gtest result.
 */
#include "tests/support/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace elvo::testing {

namespace {

// Two parent_path() calls climb from tests/support/Golden.cpp to tests, so "core" and "pane" give
// tests/core/golden/pane.txt. __FILE__ is fixed at compile time, so the source tree must still be
// there at run time.
std::filesystem::path goldenPath(const std::string& directory, const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / directory / "golden" /
           (name + ".txt");
}

bool updating() {
    const char* flag = std::getenv("ELVO_UPDATE_GOLDEN");
    return flag && std::string(flag) == "1";
}

}  // namespace

::testing::AssertionResult matchesGolden(const std::string& directory, const std::string& name,
                                         const std::string& outline) {
    const auto path = goldenPath(directory, name);
    if (updating()) {
        // The stream creates no folders, so the golden folder must already exist or the write
        // fails.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << outline;
        return out ? ::testing::AssertionSuccess()
                   : ::testing::AssertionFailure() << "cannot write " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return ::testing::AssertionFailure()
               << "no golden file " << path << " (run with ELVO_UPDATE_GOLDEN=1 to make it)";
    }
    std::stringstream expected;
    // An empty file sets failbit on expected, but str() is still empty and matches an empty
    // outline.
    expected << in.rdbuf();
    if (expected.str() == outline) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the outline differs from " << path << "\nexpected:\n"
                                         << expected.str() << "actual:\n"
                                         << outline;
}

}  // namespace elvo::testing
