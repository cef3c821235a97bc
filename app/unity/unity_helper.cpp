/*
 * Converts between engine scene values and scene names and tells whether a name is known. Two
 * fixed tables serve the name look-ups, while a switch serves the other direction. The tables
 * differ, so the conversions are not exact inverses: value 10 gives the mystery box name, which
 * IsUnitySceneWithString accepts but StringToUnityScene turns into 5.
 */
#include "app/unity/unity_helper.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/unity/unity_texts.h"
#include "foundation/string_x.h"

namespace {

using Row = std::pair<std::string_view, UnityScene>;

// The order in which StringToUnityScene tries the names.
constexpr std::array<Row, 9> kLookupOrder{{
    {UnityTexts::SceneGarage, UnityScenes::kGarage},
    {UnityTexts::SceneBoot, UnityScenes::kBoot},
    {UnityTexts::Scene6, UnityScenes::kScene6},
    {UnityTexts::SceneDebugRace, UnityScenes::kDebugRace},
    {UnityTexts::SceneRace, UnityScenes::kRace},
    {UnityTexts::SceneShowroom, UnityScenes::kShowroom},
    {UnityTexts::Scene4, UnityScenes::kScene4},
    {UnityTexts::Scene8, UnityScenes::kScene8},
    {UnityTexts::SceneDebugRaceAlias, UnityScenes::kDebugRace},
}};

// The names IsUnitySceneWithString knows (scene 9's is not among them).
constexpr std::array<std::string_view, 11> kKnownNames{
    UnityTexts::SceneGarage,    UnityTexts::SceneBoot,
    UnityTexts::Scene6,         UnityTexts::SceneDebugRace,
    UnityTexts::SceneRace,      UnityTexts::SceneShowroom,
    UnityTexts::Scene4,         UnityTexts::SceneWorldMap,
    UnityTexts::Scene8,         UnityTexts::SceneDebugRaceAlias,
    UnityTexts::SceneMysteryBox};

}  // namespace

// The world map has no case of its own and shares the default with unknown values such as 0 or 11.
// Value 3 gives the main debug race name, never the alias.
std::string UnityHelper::UnitySceneToString(UnityScene scene) {
  switch (scene) {
    case UnityScenes::kBoot:
      return std::string(UnityTexts::SceneBoot);
    case UnityScenes::kGarage:
      return std::string(UnityTexts::SceneGarage);
    case UnityScenes::kDebugRace:
      return std::string(UnityTexts::SceneDebugRace);
    case UnityScenes::kScene4:
      return std::string(UnityTexts::Scene4);
    case UnityScenes::kScene6:
      return std::string(UnityTexts::Scene6);
    case UnityScenes::kShowroom:
      return std::string(UnityTexts::SceneShowroom);
    case UnityScenes::kScene8:
      return std::string(UnityTexts::Scene8);
    case UnityScenes::kScene9:
      return std::string(UnityTexts::Scene9);
    case UnityScenes::kMysteryBox:
      return std::string(UnityTexts::SceneMysteryBox);
    case UnityScenes::kRace:
      return std::string(UnityTexts::SceneRace);
    default:
      return std::string(UnityTexts::SceneWorldMap);
  }
}

// A result of 5 does not show whether the name was recognised; IsUnitySceneWithString has to
// answer that.
UnityScene UnityHelper::StringToUnityScene(std::string_view name) {
  const std::string lower = StringX::AsciiLower(name);
  for (const auto& [sceneName, scene] : kLookupOrder) {
    // Only the input is lowered, so a table name containing a capital could never match.
    if (lower == sceneName) return scene;
  }
  return UnityScenes::kWorldMap;
}

// Compares whole names, so a known name with anything added to it is not accepted.
bool UnityHelper::IsUnitySceneWithString(std::string_view name) {
  const std::string lower = StringX::AsciiLower(name);
  return std::find(kKnownNames.begin(), kKnownNames.end(), lower) != kKnownNames.end();
}
