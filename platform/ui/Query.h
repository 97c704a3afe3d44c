#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Element.h"
#include "platform/ui/Runtime.h"

namespace platform::ui {

// What to look for on the screen: every condition given must hold.
struct Query {
    static Query identifier(std::string accessibilityIdentifier);
    static Query label(std::string text);
    static Query kind(Kind kind);

    Query andIdentifier(std::string accessibilityIdentifier) const;
    Query andLabel(std::string text) const;
    Query andKind(Kind kind) const;

    bool matches(const Element& element) const;
    std::string description() const;

  private:
    std::optional<std::string> accessibilityIdentifier_;
    std::optional<std::string> label_;
    std::optional<Kind> kind_;
};

// The elements on screen (the pane, its toolbars and what it presents; not the pages a
// navigation stack covers) that match, in reading order.
std::vector<ElementRef> findAll(const ElementRef& root, const Query& query);
std::vector<ElementRef> findAll(const Runtime& runtime, const Query& query);
// The first match, or nothing.
ElementRef find(const ElementRef& root, const Query& query);
ElementRef find(const Runtime& runtime, const Query& query);

}  // namespace platform::ui
