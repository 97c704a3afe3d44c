#pragma once

#include <string>

namespace elvo {

// The two block lists of the suggestions preference domain: the bundle identifiers for which
// the assistant may not learn from the app, and those in which it may not show suggestions.
// Each read consults the domain afresh; each write rewrites the whole list, then posts
// "com.ostrel.suggestions.settingsChanged" on the system-wide notify center. Identifiers match
// exactly. Outside writers exist: a value that is not an array reads as an empty list, elements
// that are not texts are ignored and dropped at the next write of that list.

// False when the learn list holds the app.
bool canLearnFromApp(const std::string& bundleId);
// Removes every copy of the app from the learn list (allowed) or appends it once (not allowed).
void setCanLearnFromApp(const std::string& bundleId, bool allowed);
bool canShowSuggestionsInApp(const std::string& bundleId);
void setCanShowSuggestionsInApp(const std::string& bundleId, bool allowed);

}  // namespace elvo
