#pragma once

namespace platform::window {

// Points and sizes in points; y grows downwards from a view's top-left corner.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    // Half-open: the right and bottom edges are outside.
    bool contains(Point point) const {
        return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.width &&
               point.y < origin.y + size.height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform::window
