#pragma once

#include <cstdint>
#include <memory>

#include "platform/window/Geometry.h"

namespace platform::window {

class NativeWindow;

// Input event types, with the platform's raw values.
enum class EventType : int {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    keyDown = 10,
    keyUp = 11,
    scrollWheel = 22,
    otherMouseDown = 25,
    otherMouseUp = 26,
};

// A set of event types: bit n stands for type n.
using EventMask = std::uint64_t;

constexpr EventMask eventMask(EventType type) {
    return EventMask{1} << static_cast<int>(type);
}

struct Event {
    EventType type;
    Point locationInWindow;
    std::weak_ptr<NativeWindow> window;
};

}  // namespace platform::window
