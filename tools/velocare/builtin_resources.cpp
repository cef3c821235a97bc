#include "tools/velocare/builtin_resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/worldmap/world_map_texts.h"
#include "car/assets/asset_manager.h"
#include "car/assets/asset_texts.h"
#include "car/sound/sound_names.h"
#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_render_texts.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/car_tire_materials.h"
#include "engine/animation.h"
#include "engine/audio_clip.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "garage/screen/upgrade_view_texts.h"
#include "race/engine_sound_helper.h"
#include "social/notification_texts.h"
#include "ui/display/image_views.h"

namespace {

// Every built-in clip lasts this long (long enough to be heard playing for a few frames).
constexpr float kClipSeconds = 0.25f;
// The built-in reflection textures are this many pixels a side, all black.
constexpr int32_t kReflectionSide = 4;
// The built-in conversion-kit picture's size in pixels (plain).
constexpr int32_t kKitPictureWidth = 240;
constexpr int32_t kKitPictureHeight = 120;
// The default avatars are this many pixels a side.
constexpr int32_t kAvatarSide = 128;
// The world map's city pictures: one per campaign city, this many pixels.
constexpr int kWorldMapCities = 6;
constexpr int32_t kMapPictureWidth = 1400;
constexpr int32_t kMapPictureHeight = 768;
// The shader of the built-in tyre materials.
constexpr const char* kTireShader = "Velocare/Tire";

// The sound manager's clips, by its own paths.
std::vector<std::string> SoundPaths() {
  std::vector<std::string> paths;
  for (const SoundNames::Entry& sound : SoundNames::kInterfaceSounds)
    paths.emplace_back(sound.path);
  for (const SoundNames::Entry& sound : SoundNames::kCarSounds) paths.emplace_back(sound.path);
  // The first blow-off clip is the blow-off entry's own; the others are loaded by valve type.
  for (const std::string_view clip : SoundNames::kBlowOffClips) {
    if (clip != SoundNames::kBlowOffValve.path) paths.emplace_back(clip);
  }
  return paths;
}

// Each interface atlas's reference atlas and its replacements for both device suffixes.
std::vector<std::string> AtlasPaths() {
  std::vector<std::string> paths;
  for (const std::string_view atlas : AssetTexts::AtlasNames) {
    paths.push_back(AssetManager::AtlasReferencePath(atlas));
    for (const std::string_view suffix :
         {AssetTexts::AtlasNormalSuffix, AssetTexts::AtlasLowMemorySuffix}) {
      paths.push_back(AssetManager::AtlasReplacementPath(atlas, suffix));
    }
  }
  return paths;
}

// The car paint's reflection textures, under both device sub-paths (the device's memory class
// picks one when a car is drawn).
std::vector<std::string> ReflectionTexturePaths() {
  std::vector<std::string> paths;
  for (const std::string_view device :
       {DeviceTargetingUtil::kStandardTexturePath, DeviceTargetingUtil::kLowMemoryTexturePath}) {
    for (const std::string_view name :
         {CarRenderTexts::ReflectionTextureName, CarRenderTexts::AlternateReflectionTextureName}) {
      paths.push_back(std::string(CarRenderTexts::ReflectionTextureFolder) + std::string(device) +
                      std::string(name));
    }
  }
  return paths;
}

}  // namespace

void RegisterBuiltInResources() {
  // The client ships no font files: labels without a font of their own (the default font) measure
  // with the standard metrics.
  UIFont::SetMetrics("", UIFontMetrics{});
  // The clips and the atlases are named after their paths' last parts, as the resources name
  // what they load.
  for (const std::string& path : SoundPaths()) {
    Resources::RegisterAsset(
        path, [] { return std::make_shared<AudioClip>(std::string(), kClipSeconds); });
  }
  // Each atlas prefab carries an atlas of its own; the switch makes a reference atlas answer
  // through its replacement.
  for (const std::string& path : AtlasPaths()) {
    Resources::RegisterPrefab(path, [](GameObject& root) {
      root.AddComponent<UIAtlasPrefab>()->atlas = std::make_shared<UIAtlas>(root.name());
    });
  }
  // A car's paint reflects a plain black texture, and each tyre id has a plain material.
  for (const std::string& path : ReflectionTexturePaths()) {
    Resources::RegisterAsset(
        path, [] { return std::make_shared<Texture2D>(kReflectionSide, kReflectionSide); });
  }
  // The conversion-kit alert's picture, under both device sub-paths.
  for (const std::string_view device :
       {DeviceTargetingUtil::kStandardTexturePath, DeviceTargetingUtil::kLowMemoryTexturePath}) {
    Resources::RegisterAsset(std::string(UpgradeViewTexts::KitTexturePrefix) + std::string(device) +
                                 std::string(UpgradeViewTexts::KitTextureName),
                             [] { return std::make_shared<Texture2D>(kKitPictureWidth, kKitPictureHeight); });
  }
  for (const std::string_view name : CarTireMaterials::kNames) {
    Resources::RegisterAsset(
        std::string(CarFittingTexts::TireMaterialPrefix) + std::string(name),
        [] { return std::make_shared<Material>(Shader::Register(kTireShader)); });
  }
  // The default player and team pictures, in both device sizes.
  for (const std::string_view device :
       {DeviceTargetingUtil::kStandardTexturePath, DeviceTargetingUtil::kLowMemoryTexturePath}) {
    for (const std::string_view name : {ImageViewTexts::DefaultUserAvatarName, ImageViewTexts::DefaultTeamAvatarName}) {
      Resources::RegisterAsset(std::string(ImageViewTexts::DefaultAvatarFolder) + std::string(device) + std::string(name),
                               [] { return std::make_shared<Texture2D>(kAvatarSide, kAvatarSide); });
    }
  }
  // The world map's city pictures, plain, in both device sizes.
  for (const char* suffix : {WorldMapTexts::MapPictureNormalSuffix, WorldMapTexts::MapPictureLowMemorySuffix}) {
    for (int city = 0; city < kWorldMapCities; ++city) {
      Resources::RegisterAsset(std::string(WorldMapTexts::MapPictureFolder) + suffix + WorldMapTexts::MapPictureName +
                                   std::to_string(city),
                               [] { return std::make_shared<Texture2D>(kMapPictureWidth, kMapPictureHeight); });
    }
  }
  // A race car's wheel-spin effects: the clips (the even entries of the first eight) are plain
  // clips, the effects plain objects, and the two smokes carry their emitter.
  for (size_t i = 0; i < CarSpriteTexts::WheelSpinResourceNames.size(); ++i) {
    const std::string path(CarSpriteTexts::WheelSpinResourceNames[i]);
    if (i < 8 && i % 2 == 0) {
      Resources::RegisterAsset(path, [path] { return std::make_shared<AnimationClip>(path); });
    } else if (i >= 8) {
      Resources::RegisterPrefab(path, [](GameObject& root) {
        GameObject* emitter = GameObject::Create(std::string(CarSpriteTexts::SmokeEmitterName));
        emitter->transform()->SetParent(root.transform(), false);
        emitter->AddComponent<ParticleEmitter>();
      });
    } else {
      Resources::RegisterPrefab(path, [](GameObject&) {});
    }
  }
  // Each engine-sound model, as a model file the recording engine player takes (it synthesises
  // nothing).
  [[maybe_unused]] const EngineSoundHelper engineSounds;  // fills the table
  for (const auto& entry : EngineSoundHelper::EngineSoundNameArray()) {
    const std::string path = entry.second + std::string(EngineSoundHelper::kModelSuffix);
    Resources::RegisterAsset(path, [path] { return std::make_shared<TextAsset>(path, path); });
  }
  // The push pop-up's background, in both device sizes.
  for (const std::string_view suffix : {NotificationTexts::kNormalSuffix, NotificationTexts::kLowMemorySuffix}) {
    Resources::RegisterAsset(std::string(NotificationTexts::kBackgroundTexturePath) + std::string(suffix),
                             [] { return std::make_shared<Texture2D>(500, 340); });
  }
}
