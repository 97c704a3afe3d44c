#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::foundation {

// The largest profile or state file read (1 MiB): a real one is a few KiB, and a reader that
// takes anything would let one huge file stall the pane and fill memory.
inline constexpr std::size_t maximumInputFileSize = std::size_t{1} << 20;

struct FileContents {
    // False only when nothing exists at the path.
    bool exists = false;
    // The bytes of a regular file that could be read whole.
    std::optional<std::string> contents;
    // Why it could not be read ("No such file or directory", "not a regular file", ...).
    std::string error;
};

// What identifies one version of a file on disk: a file written over, replaced or changed in
// place reads as another version.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};

// The version of the file now at the path, or nothing when there is none.
std::optional<FileVersion> fileVersion(const std::filesystem::path& file);

// Reads a whole regular file of at most `maximumSize` bytes. A FIFO, device or folder at the
// path is refused without blocking; with `followLink` false a symbolic link is refused too.
FileContents readFile(const std::filesystem::path& file,
                      std::size_t maximumSize = maximumInputFileSize, bool followLink = true);

// The file a path names once every symbolic link on the way is followed; the path itself when
// nothing exists there yet. Fails on a loop or a dangling link's unreadable folder.
std::filesystem::path resolveLinks(const std::filesystem::path& file, std::string& error);

// Replaces a file so that readers see the old or the new contents, never a part: the contents go
// to a temporary file in the same folder, are flushed to disk, and the temporary file is renamed
// over the target, which keeps the mode of the file it replaces (a new file is private to its
// owner). `file` must not be a symbolic link: resolve it first. Nothing is left behind on
// failure. A folder that cannot be flushed after the rename is an error too, since the rename
// may not last. Returns the error, or the empty text.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace platform::foundation
