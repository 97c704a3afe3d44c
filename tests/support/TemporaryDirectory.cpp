/*
 * Creates a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/support/TemporaryDirectory.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace elvo::testing {

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "elvo-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = name.data();
}

TemporaryDirectory::~TemporaryDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace elvo::testing
