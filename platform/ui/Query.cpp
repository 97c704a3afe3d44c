/*
 * Describes a search of the element tree and carries it out. A Query holds up to three optional
 * conditions, and the and... methods return a changed copy, so a query can be extended without
 * touching the one it came from. findAll and find walk the tree with visitTree and ask matches
 * about each element they meet; an absent root gives an empty result.
 */
#include "platform/ui/Query.h"

namespace platform::ui {

Query Query::identifier(std::string accessibilityIdentifier) {
    return Query{}.andIdentifier(std::move(accessibilityIdentifier));
}

Query Query::label(std::string text) {
    return Query{}.andLabel(std::move(text));
}

Query Query::kind(Kind kind) {
    return Query{}.andKind(kind);
}

Query Query::andIdentifier(std::string accessibilityIdentifier) const {
    Query copy = *this;
    copy.accessibilityIdentifier_ = std::move(accessibilityIdentifier);
    return copy;
}

Query Query::andLabel(std::string text) const {
    Query copy = *this;
    copy.label_ = std::move(text);
    return copy;
}

Query Query::andKind(Kind kind) const {
    Query copy = *this;
    copy.kind_ = kind;
    return copy;
}

bool Query::matches(const Element& element) const {
    // Transparent elements are passed over because their identifier and tag move onto the root of
    // what they show; counting both would find one thing twice.
    if (isTransparent(element.kind()) || element.kind() == Kind::empty) {
        return false;
    }
    return (!accessibilityIdentifier_ ||
            element.accessibilityIdentifier() == *accessibilityIdentifier_) &&
           (!label_ || element.label() == *label_) && (!kind_ || element.kind() == *kind_);
}

std::string Query::description() const {
    std::string text;
    // Puts a space between parts but not before the first, as in: identifier "ok" label "Save".
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (kind_) {
        add("kind " + std::string(kindName(*kind_)));
    }
    if (accessibilityIdentifier_) {
        add("identifier \"" + *accessibilityIdentifier_ + "\"");
    }
    if (label_) {
        add("label \"" + *label_ + "\"");
    }
    return text.empty() ? "anything" : text;
}

std::vector<ElementRef> findAll(const ElementRef& root, const Query& query) {
    std::vector<ElementRef> found;
    if (root) {
        visitTree(root, [&](const ElementRef& element) {
            if (query.matches(*element)) {
                found.push_back(element);
            }
            return true;
        });
    }
    return found;
}

std::vector<ElementRef> findAll(const Runtime& runtime, const Query& query) {
    return findAll(runtime.root(), query);
}

ElementRef find(const ElementRef& root, const Query& query) {
    ElementRef found;
    if (root) {
        visitTree(root, [&](const ElementRef& element) {
            if (query.matches(*element)) {
                found = element;
                // Returning false ends the walk, so later elements are not tested.
                return false;
            }
            return true;
        });
    }
    return found;
}

ElementRef find(const Runtime& runtime, const Query& query) {
    return find(runtime.root(), query);
}

}  // namespace platform::ui
