/*
 * Reads and replaces whole files through POSIX calls and follows symbolic links by hand, mostly
 * reporting failures as text. Reading opens the file first and checks type and size on the open
 * descriptor, so the checks apply to the very file that is read. Writing fills a temporary file
 * beside the target and renames it into place; since a rename replaces a link instead of following
 * it, a path that may be a link goes through resolveLinks first.
 */
#include "platform/foundation/FileIO.h"

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

// Reads errno, so it has to run before another system call can overwrite the code.
std::string lastError() {
    return std::system_category().message(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    // Takes ownership; a negative value from a failed open is accepted and not closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting the outcome (a failed close can mean lost data).
    bool close() {
        int fd = fd_;
        // Cleared before closing so that the destructor does not close the same number again,
        // which by then might belong to another open file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take only part of the data: if 4 of 10 bytes are accepted, the next turn
        // sends the other 6.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// Follows symbolic links; a stat that fails for another reason than a missing file gives nothing
// too.
std::optional<FileVersion> fileVersion(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileVersion{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

FileContents readFile(const std::filesystem::path& file, std::size_t maximumSize, bool followLink) {
    FileContents result;
    // Non-blocking, so that a FIFO without a writer cannot hold the open; its type is refused
    // right after.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
    Descriptor fd(::open(file.c_str(), flags));
    if (fd.get() < 0) {
        // Other failures, such as a folder without search permission, leave exists true, so the
        // caller does not mistake them for a missing file.
        result.exists = errno != ENOENT;
        result.error = !followLink && errno == ELOOP ? "a symbolic link" : lastError();
        return result;
    }
    result.exists = true;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = lastError();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = "not a regular file";
        return result;
    }
    const std::string tooLarge =
        "larger than the limit of " + std::to_string(maximumSize) + " bytes";
    // Refuses by the reported size before reading anything; the loop below checks again with the
    // bytes really received.
    if (static_cast<std::uint64_t>(info.st_size) > maximumSize) {
        result.error = tooLarge;
        return result;
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            result.error = lastError();
            return result;
        }
        if (count == 0) {
            break;
        }
        // The file may grow while it is read.
        if (contents.size() + static_cast<std::size_t>(count) > maximumSize) {
            result.error = tooLarge;
            return result;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.contents = std::move(contents);
    return result;
}

// Each turn follows one link in the last component; links among the parent folders stay in the
// path for the system to resolve. On failure the path reached so far is returned and error is set;
// on success error is left untouched.
std::filesystem::path resolveLinks(const std::filesystem::path& file, std::string& error) {
    // The same bound on links in a row as the system's own path lookup.
    constexpr int maximumLinks = 40;
    std::filesystem::path resolved = file;
    for (int links = 0; links < maximumLinks; ++links) {
        std::error_code failure;
        auto status = std::filesystem::symlink_status(resolved, failure);
        // Tested before the error code, which may also be set for a missing path; here a missing
        // file is a valid result.
        if (status.type() == std::filesystem::file_type::not_found) {
            return resolved;
        }
        if (failure) {
            error = failure.message();
            return resolved;
        }
        if (status.type() != std::filesystem::file_type::symlink) {
            return resolved;
        }
        auto target = std::filesystem::read_symlink(resolved, failure);
        if (failure) {
            error = failure.message();
            return resolved;
        }
        // A relative target counts from the folder that holds the link: "/a/link" pointing to "b"
        // becomes "/a/b".
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    error = std::system_category().message(ELOOP);
    return resolved;
}

std::string writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // For "/etc/app.conf" this gives "/etc/.app.conf.XXXXXX"; mkostemp overwrites the six X
    // characters in place, hence the writable, zero-terminated copy.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return "cannot create a temporary file in '" + folder.string() + "': " + lastError();
    }
    auto discard = [&](const std::string& what) {
        // The message is built before unlink, which could change errno.
        std::string error = what + ": " + lastError();
        ::unlink(temporary.data());
        return error;
    };
    // mkostemp creates the file readable and writable by its owner only, and that stays when there
    // is no target to copy the mode from.
    struct stat existing {};
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd.get(), existing.st_mode & 07777) != 0) {
        return discard("cannot keep the mode of '" + file.string() + "'");
    }
    if (!writeAll(fd.get(), contents)) {
        return discard("cannot write '" + std::string(temporary.data()) + "'");
    }
    // Flushed before the rename, so that a crash cannot leave the target's name on contents that
    // never reached the disk.
    if (::fsync(fd.get()) != 0) {
        return discard("cannot flush '" + std::string(temporary.data()) + "'");
    }
    if (!fd.close()) {
        return discard("cannot close '" + std::string(temporary.data()) + "'");
    }
    if (::rename(temporary.data(), file.c_str()) != 0) {
        return discard("cannot rename the temporary file to '" + file.string() + "'");
    }
    // The rename lasts only once the folder itself is on disk.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The target already has the new contents and the temporary name is gone, so this failure is
    // reported without discarding anything.
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        return "written, but the folder '" + folder.string() +
               "' cannot be flushed: " + lastError();
    }
    return "";
}

}  // namespace platform::foundation
