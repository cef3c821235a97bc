// UnityHelper: the engine scenes' values and names. Every value 1-10 and 30 has one scene name
// (UnityTexts); the debug race scene has a second. Names are lower case and look-ups lower-case
// their input, so a name in any case finds its scene; anything unknown answers the world map.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

#include "ui/screens/screen_types.h"

// The engine scenes (UnityScene is the screen stack's int value).
namespace UnityScenes {
inline constexpr UnityScene kDebugRace = 3;
inline constexpr UnityScene kScene4 = 4;
inline constexpr UnityScene kScene6 = 6;
inline constexpr UnityScene kShowroom = 7;
inline constexpr UnityScene kScene8 = 8;
inline constexpr UnityScene kScene9 = 9;
inline constexpr UnityScene kMysteryBox = 10;
inline constexpr UnityScene kRace = 30;
}  // namespace UnityScenes

class UnityHelper {
 public:
  // The name of scenes 1-10 and 30; the world map's for any other value.
  static std::string UnitySceneToString(UnityScene scene);
  // Tries the names of scenes 2, 1, 6, 3, 30, 7, 4, 8, then the alias (3); else 5, also for the
  // names of 5, 9 and 10.
  static UnityScene StringToUnityScene(std::string_view name);
  // One of the names of 2, 1, 6, 3, 30, 7, 4, 5, 8, the alias or 10 (not 9).
  static bool IsUnitySceneWithString(std::string_view name);
};

// Has no members.
class UnityHelperConstants {
 public:
  UnityHelperConstants() = default;
};
