#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Locale.h"
#include "platform/foundation/StringTable.h"
#include "platform/ui/Environment.h"
#include "platform/ui/Node.h"
#include "platform/window/NativeView.h"

namespace platform::ui {

enum class ColorScheme { light, dark };
enum class OpenURLResult { handled, systemAction };

using DismissAction = std::function<void()>;
using OpenURLAction = std::function<OpenURLResult(const std::string& url)>;
using OpenHelpAction = std::function<void(const std::string& anchor, const std::string& book)>;

// The toolkit's own environment values. Other layers add keys of their own next to their code
// (the settings host's undo proxy and pane-dismiss action live in platform/host).
namespace env {

// False below a disabled node: controls there take no input.
inline const EnvironmentKey<bool> isEnabled{true};
// The locale the views below show their texts for; nothing means the user's current locale.
inline const EnvironmentKey<std::optional<foundation::Locale>> locale{std::nullopt};
// The string table localized texts are looked up in; nothing means the pane's own table
// "Localizable" of the current platform (and, without one, a key shows as itself).
inline const EnvironmentKey<std::shared_ptr<const foundation::StringTable>> stringTable{nullptr};
// Closes what presents the node: a sheet (writing false into its flag) or a pushed page
// (removing the last route). Elsewhere it does nothing.
inline const EnvironmentKey<DismissAction> dismiss{DismissAction()};
// Handles a followed link; without a handler the link goes to the system.
inline const EnvironmentKey<OpenURLAction> openURL{OpenURLAction()};
// Opens a help anchor in a help book; the host program decides what that shows.
inline const EnvironmentKey<OpenHelpAction> openHelp{OpenHelpAction()};
inline const EnvironmentKey<ColorScheme> colorScheme{ColorScheme::light};
// The icon of alerts and dialogs (set with Node::dialogIcon).
inline const EnvironmentKey<std::optional<Node>> dialogIcon{std::nullopt};
// The native view that native hosts below place their native views in: the pane's view in its
// window. Without one, native views stay in no window.
inline const EnvironmentKey<std::shared_ptr<window::NativeView>> hostingView{nullptr};

}  // namespace env

}  // namespace platform::ui
