#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

struct FileContents {
    // False only when nothing exists at the path.
    bool exists = false;
    // The bytes of a regular file that could be read whole.
    std::optional<std::string> contents;
    // Why it could not be read ("No such file or directory", "not a regular file", ...).
    std::string error;
};

// Reads a whole regular file.
FileContents readFile(const std::filesystem::path& file);

// Replaces a file so that readers see the old or the new contents, never a part: the contents go
// to a temporary file in the same folder, are flushed to disk, and the temporary file is renamed
// over the target. Nothing is left behind on failure. Returns the error, or the empty text.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace platform::foundation
