#include "platform/foundation/FileIO.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::foundation {

namespace {

std::string lastError() {
    return std::system_category().message(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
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
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileContents readFile(const std::filesystem::path& file) {
    FileContents result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.exists = errno != ENOENT;
        result.error = lastError();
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
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = lastError();
            return result;
        }
        if (count == 0) {
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    result.contents = std::move(contents);
    return result;
}

std::string writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');

    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return "cannot create a temporary file in '" + folder.string() + "': " + lastError();
    }
    auto discard = [&](const std::string& what) {
        std::string error = what + ": " + lastError();
        ::unlink(temporary.data());
        return error;
    };
    if (!writeAll(fd.get(), contents)) {
        return discard("cannot write '" + std::string(temporary.data()) + "'");
    }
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
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return "";
}

}  // namespace platform::foundation
