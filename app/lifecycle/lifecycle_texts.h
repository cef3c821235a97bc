// Fixed texts of the application life cycle: the kept object's name, the outdated-static-data
// alert's localisation keys and the install-attribution app-open event. The static-version
// reply's keys are the server operation's (api/vc_web_constants.h). docs/protocol.md lists them.
#pragma once

#include <string_view>

namespace LifecycleTexts {
// The object of the first scene that carries the component and survives scene loads.
inline constexpr std::string_view ObjectName = "ApplicationLifecycleNotifier";
// The alert shown when the server reports the static data outdated (no title).
inline constexpr std::string_view OutdatedMessageKey = "STATIC_DATA_OUTDATED_MESSAGE";
inline constexpr std::string_view OutdatedButtonKey = "STATIC_DATA_OUTDATED_RELOAD";
// The app-open event sent to the install tracker on every return to the foreground; the third
// and fourth texts are empty.
inline constexpr std::string_view AppOpenEventName = "Launch";
inline constexpr std::string_view AppOpenEventData = "AppOpen";
}  // namespace LifecycleTexts
