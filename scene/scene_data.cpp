/*
 * Chooses the fixed settings of a scene, either by its numeric value or by its file name. Both
 * ways fall back to the street settings, so callers get an object they own and need no null check.
 */
#include "scene/scene_data.h"

#include <map>
#include <string>

#include "scene/scene_texts.h"

namespace {
// The showroom's scene value (the engine bridge names the values above the screen stack's).
constexpr UnityScene kShowroomScene = 7;
}  // namespace

std::unique_ptr<ISceneData> SceneDataFactory::CreateFromUnityScene(UnityScene scene) {
  if (scene == UnityScenes::kGarage) return std::make_unique<GarageSceneData>();
  if (scene == kShowroomScene) return std::make_unique<ShowroomSceneData>();
  return std::make_unique<StreetSceneData>();
}

std::unique_ptr<ISceneData> SceneDataFactory::CreateFromFilename(std::string_view fileName) {
  // Built once, on the first call. The transparent comparator lets find take the string_view
  // directly; names must match exactly, including case.
  static const std::map<std::string, int, std::less<>> kinds = {
      {std::string(SceneTexts::GarageSceneFileName), 0},
      {std::string(SceneTexts::ShowroomSceneFileName), 1}};
  const auto it = kinds.find(fileName);
  if (it != kinds.end() && it->second == 0) return std::make_unique<GarageSceneData>();
  if (it != kinds.end() && it->second == 1) return std::make_unique<ShowroomSceneData>();
  return std::make_unique<StreetSceneData>();
}
