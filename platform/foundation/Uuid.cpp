/*
 * Wraps libuuid, copying between its raw array and the class's own sixteen bytes, and hashes those
 * bytes for unordered containers.
 */
#include "platform/foundation/Uuid.h"

#include <uuid/uuid.h>

#include <algorithm>
#include <cstring>

namespace platform::foundation {

Uuid Uuid::random() {
    uuid_t raw;
    uuid_generate_random(raw);
    Bytes bytes;
    std::memcpy(bytes.data(), raw, bytes.size());
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    // uuid_parse wants a terminated string of exactly this shape.
    constexpr std::size_t kLength = 36;
    // Must come before the copy: the buffer below holds exactly 36 characters and a terminator.
    if (text.size() != kLength) {
        return std::nullopt;
    }
    char buffer[kLength + 1];
    std::copy(text.begin(), text.end(), buffer);
    buffer[kLength] = '\0';
    uuid_t raw;
    // Length alone is not enough: 36 letters "z" get this far and are rejected here.
    if (uuid_parse(buffer, raw) != 0) {
        return std::nullopt;
    }
    Bytes bytes;
    std::memcpy(bytes.data(), raw, bytes.size());
    return Uuid(bytes);
}

std::string Uuid::uuidString() const {
    uuid_t raw;
    std::memcpy(raw, bytes_.data(), bytes_.size());
    // 36 characters plus the terminator that uuid_unparse_upper writes.
    char buffer[37];
    uuid_unparse_upper(raw, buffer);
    return buffer;
}

bool Uuid::isNil() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace platform::foundation

std::size_t std::hash<platform::foundation::Uuid>::operator()(
    const platform::foundation::Uuid& uuid) const noexcept {
    // FNV-1a over the sixteen bytes.
    std::uint64_t hash = 1469598103934665603ull;
    // XOR comes before the multiplication, as FNV-1a requires; the unsigned product wraps modulo
    // 2^64.
    for (auto byte : uuid.bytes()) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}
