#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

// Presentation values. The toolkit draws nothing: it records these so that the outline shows
// what a view asked for, in one spelling per value.

enum class TextStyle { body, subheadline, caption };
enum class FontWeight { regular };
enum class FontDesign { standard, rounded };
enum class Leading { standard, tight };

struct Font {
    static Font body() { return Font{TextStyle::body}; }
    static Font subheadline() { return Font{TextStyle::subheadline}; }
    static Font caption() { return Font{TextStyle::caption}; }
    // A system font at a fixed size instead of a text style.
    static Font system(double size, FontWeight weight = FontWeight::regular,
                       FontDesign design = FontDesign::standard);

    Font leading(Leading value) const {
        Font copy = *this;
        copy.lineSpacing = value;
        return copy;
    }
    std::string description() const;

    TextStyle style = TextStyle::body;
    std::optional<double> size = std::nullopt;
    FontWeight weight = FontWeight::regular;
    FontDesign design = FontDesign::standard;
    Leading lineSpacing = Leading::standard;
};

// A named colour or style ("secondary" is the toolkit's secondary foreground style).
struct Color {
    static Color primary() { return {"primary"}; }
    static Color secondary() { return {"secondary"}; }
    static Color gray() { return {"gray"}; }
    static Color blue() { return {"blue"}; }
    static Color white() { return {"white"}; }
    static Color black() { return {"black"}; }

    Color opacity(double value) const { return {name, value}; }
    std::string description() const;

    std::string name = {};
    double alpha = 1.0;
};

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom };
enum class Alignment {
    center,
    leading,
    trailing,
    top,
    bottom,
    topLeading,
    topTrailing,
    bottomLeading,
    bottomTrailing
};

// A frame: fixed sizes, bounds, or both; unset values leave the layout's choice.
struct Frame {
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<double> minWidth = std::nullopt;
    std::optional<double> idealWidth = std::nullopt;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> minHeight = std::nullopt;
    std::optional<double> idealHeight = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    Alignment alignment = Alignment::center;

    std::string description() const;
};

// Edges as a set: Edge::top | Edge::trailing.
enum class Edge : unsigned { top = 1, leading = 2, bottom = 4, trailing = 8, all = 15 };
constexpr Edge operator|(Edge a, Edge b) {
    return static_cast<Edge>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// How a shape's outline is drawn.
enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };
struct StrokeStyle {
    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;
    double miterLimit = 10;
    std::vector<double> dash = {};

    std::string description() const;
};

// How an image fills the room it is given.
enum class ContentMode { fit, fill };
enum class ResizingMode { tile, stretch };
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    bool operator==(const EdgeInsets&) const = default;
};

enum class FormStyle { grouped, insetGrouped };
enum class ListStyle { inset, sidebar };

std::string describe(HorizontalAlignment value);
std::string describe(VerticalAlignment value);
std::string describe(Alignment value);
std::string describe(Edge edges);
std::string describe(ContentMode value);
std::string describe(ResizingMode value);
std::string describe(FormStyle value);
std::string describe(ListStyle value);

}  // namespace platform::ui
