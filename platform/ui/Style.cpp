/*
 * Spells presentation values as the compact text that ends up in outline attributes. Fonts,
 * colours, frames and strokes build theirs in description() members, while plain enumerations go
 * through the describe overloads, which Frame also uses for its alignment. Numbers pass through
 * formatReal. Several defaults, such as full opacity or a centred frame, are left out, so what is
 * printed marks a departure from them.
 */
#include "platform/ui/Style.h"

#include "platform/ui/OutlineFormat.h"

namespace platform::ui {

// Leaves style at its body default; description() ignores it once size is set.
Font Font::system(double size, FontWeight weight, FontDesign design) {
    Font font;
    font.size = size;
    font.weight = weight;
    font.design = design;
    return font;
}

std::string Font::description() const {
    std::string text;
    // A set size wins over the text style, and the design is spelled only on this branch. A
    // rounded system font with tight leading reads "system:", the size, then ":rounded:tight"; the
    // caption style with tight leading reads "caption:tight".
    if (size) {
        text = "system:" + formatReal(*size);
        if (design == FontDesign::rounded) {
            text += ":rounded";
        }
    } else {
        switch (style) {
            case TextStyle::body:
                text = "body";
                break;
            case TextStyle::subheadline:
                text = "subheadline";
                break;
            case TextStyle::caption:
                text = "caption";
                break;
        }
    }
    if (lineSpacing == Leading::tight) {
        text += ":tight";
    }
    return text;
}

std::string Color::description() const {
    // The comparison with 1.0 is exact, so even 0.999 gets an "@" suffix.
    return alpha == 1.0 ? name : name + "@" + formatReal(alpha);
}

std::string Frame::description() const {
    std::string text = "{";
    // Unset values add nothing. The opening brace is already in the text, so a size above 1 means
    // an earlier entry exists and a space is due. A frame with nothing set ends as "{}".
    auto add = [&text](const char* name, const std::optional<double>& value) {
        if (value) {
            if (text.size() > 1) {
                text += ' ';
            }
            text += name;
            text += ':';
            text += formatReal(*value);
        }
    };
    add("width", width);
    add("height", height);
    add("minWidth", minWidth);
    add("idealWidth", idealWidth);
    add("maxWidth", maxWidth);
    add("minHeight", minHeight);
    add("idealHeight", idealHeight);
    add("maxHeight", maxHeight);
    if (alignment != Alignment::center) {
        text += text.size() > 1 ? " " : "";
        text += "alignment:" + describe(alignment);
    }
    return text + "}";
}

std::string describe(HorizontalAlignment value) {
    switch (value) {
        case HorizontalAlignment::leading:
            return "leading";
        case HorizontalAlignment::center:
            return "center";
        case HorizontalAlignment::trailing:
            return "trailing";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is not handled.
    return "?";
}

std::string describe(VerticalAlignment value) {
    switch (value) {
        case VerticalAlignment::top:
            return "top";
        case VerticalAlignment::center:
            return "center";
        case VerticalAlignment::bottom:
            return "bottom";
    }
    return "?";
}

std::string describe(Alignment value) {
    switch (value) {
        case Alignment::center:
            return "center";
        case Alignment::leading:
            return "leading";
        case Alignment::trailing:
            return "trailing";
        case Alignment::top:
            return "top";
        case Alignment::bottom:
            return "bottom";
        case Alignment::topLeading:
            return "topLeading";
        case Alignment::topTrailing:
            return "topTrailing";
        case Alignment::bottomLeading:
            return "bottomLeading";
        case Alignment::bottomTrailing:
            return "bottomTrailing";
    }
    return "?";
}

std::string describe(Edge edges) {
    // The four single edges combined give 1+2+4+8 = 15, the value of all, so listing each of them
    // also reads "all".
    if (edges == Edge::all) {
        return "all";
    }
    std::string text;
    // The table fixes the order of the names, whatever order the edges were combined in: trailing
    // | top is 9 and reads "top,trailing". An empty set gives an empty text.
    const std::pair<Edge, const char*> names[] = {{Edge::top, "top"},
                                                  {Edge::leading, "leading"},
                                                  {Edge::bottom, "bottom"},
                                                  {Edge::trailing, "trailing"}};
    for (auto [edge, name] : names) {
        if (static_cast<unsigned>(edges) & static_cast<unsigned>(edge)) {
            text += text.empty() ? "" : ",";
            text += name;
        }
    }
    return text;
}

std::string StrokeStyle::description() const {
    // Both tables are indexed by the enumerator's number, so their order must follow the
    // declarations of LineCap and LineJoin.
    static constexpr const char* caps[] = {"butt", "round", "square"};
    static constexpr const char* joins[] = {"miter", "round", "bevel"};
    std::string text =
        "lineWidth:" + formatReal(lineWidth) + " lineCap:" + caps[static_cast<int>(lineCap)] +
        " lineJoin:" + joins[static_cast<int>(lineJoin)] + " miterLimit:" + formatReal(miterLimit);
    if (!dash.empty()) {
        text += " dash:";
        for (std::size_t i = 0; i < dash.size(); ++i) {
            text += (i > 0 ? "," : "") + formatReal(dash[i]);
        }
    }
    return text;
}

std::string describe(ContentMode value) {
    // Everything but fit reads "fill", so a third mode would need its own case here; the two-way
    // functions below work the same way.
    return value == ContentMode::fit ? "fit" : "fill";
}

std::string describe(ResizingMode value) {
    return value == ResizingMode::stretch ? "stretch" : "tile";
}

std::string describe(FormStyle value) {
    return value == FormStyle::grouped ? "grouped" : "insetGrouped";
}

std::string describe(ListStyle value) {
    return value == ListStyle::inset ? "inset" : "sidebar";
}

}  // namespace platform::ui
