// The client's start registers the resources it ships: the sound manager's clips and the
// interface atlases load as the kinds their callers take, the atlas switch finds every
// reference atlas and its replacement for either device suffix, and the bold alert's
// conversion-kit bodies are the garage's, with their picture. The start runs in a process of
// its own (as the client's would), forked before any thread exists, which writes down what it
// found wrong.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "car/assets/asset_manager.h"
#include "car/assets/asset_texts.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_tire_materials.h"
#include "engine/audio_clip.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_sprite.h"
#include "garage/screen/upgrade_dialog_bodies.h"
#include "tests/support/child_process.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/log_capture.h"
#include "tools/velocare/startup_registration.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/screen_registry.h"

namespace {

// What went wrong, one fault a line; empty when every load held.
std::vector<std::string> StartAndLoad() {
  // The game's log first: its error reporter takes the engine's log callback when it starts,
  // and the engine's log capture takes it over after.
  testsupport::LogCapture log;
  testsupport::EngineLogCapture engineLog;
  testsupport::DeviceFlagsOverride device;
  std::vector<std::string> faults;
  Engine engine;
  RegisterStartupSlots();
  if (!JUVSoundManager::SharedInstance()) faults.push_back("no sound manager after the start");

  // The sound manager's clips, by its own paths, and the blow-off valve's other clips.
  std::vector<std::string_view> sounds;
  for (const SoundNames::Entry& sound : SoundNames::kInterfaceSounds) sounds.push_back(sound.path);
  for (const SoundNames::Entry& sound : SoundNames::kCarSounds) sounds.push_back(sound.path);
  sounds.insert(sounds.end(), SoundNames::kBlowOffClips.begin(), SoundNames::kBlowOffClips.end());
  for (const std::string_view path : sounds) {
    const auto clip = Resources::Load<AudioClip>(std::string(path));
    if (!clip) {
      faults.push_back("no clip at " + std::string(path));
    } else if (!(clip->length > 0.0f) || !path.ends_with("/" + clip->name)) {
      faults.push_back("the clip at " + std::string(path) + " is '" + clip->name + "', " +
                       std::to_string(clip->length) + " s");
    }
  }

  // The tyre materials, one per tyre id.
  for (const std::string_view name : CarTireMaterials::kNames) {
    const std::string path = std::string(CarFittingTexts::TireMaterialPrefix) + std::string(name);
    if (!Resources::Load<Material>(path)) faults.push_back("no tyre material at " + path);
  }

  // The bold alert's conversion-kit bodies are the garage's, by class name, with the kit picture
  // for either memory class.
  const std::pair<const char*, bool> bodies[] = {
      {JUVAlertViewBold::kConversionKitInstallViewClassName, true},
      {JUVAlertViewBold::kPartUninstallViewClassName, false}};
  for (const auto& [className, kit] : bodies) {
    const std::string& path = ScreenRegistry::SharedInstance().GetPrefabPathFromClassName(className);
    const GameObject* prefab =
        path.empty() ? nullptr : Resources::Load(std::string(ScreenRegistry::kPrefabPathPrefix) + path);
    const bool garageBody = prefab && (kit ? prefab->GetComponent<ConversionKitInstallView>() != nullptr
                                           : prefab->GetComponent<PartUninstallView>() != nullptr);
    if (!garageBody) faults.push_back(std::string("no garage body for ") + className);
  }
  for (const bool lowMemory : {false, true}) {
    device.SetLowMemory(lowMemory);
    if (!Resources::Load<Texture2D>(ConversionKitInstallView::KitTexturePath()))
      faults.push_back("no kit picture at " + ConversionKitInstallView::KitTexturePath());
  }

  AssetManager* assets = AssetManager::Instance();
  if (!assets) faults.push_back("no asset manager after the start");
  for (const bool lowMemory : {false, true}) {
    if (!assets) break;
    device.SetLowMemory(lowMemory);
    const std::string suffix(lowMemory ? AssetTexts::AtlasLowMemorySuffix : AssetTexts::AtlasNormalSuffix);
    assets->UpdateAtlasReferences();
    if (assets->switchedAtlases().size() != std::size(AssetTexts::AtlasNames)) {
      faults.push_back(suffix + ": " + std::to_string(assets->switchedAtlases().size()) + " atlases switched");
    }
    for (const std::string_view name : AssetTexts::AtlasNames) {
      const GameObject* prefab = Resources::Load(AssetManager::AtlasReferencePath(name));
      const UIAtlasPrefab* holder = prefab ? prefab->GetComponent<UIAtlasPrefab>() : nullptr;
      const auto& reference = holder ? holder->atlas : nullptr;
      // The reference atlas answers through its own replacement, the one of the device's suffix.
      const std::string expected = std::string(name) + std::string(AssetTexts::AtlasSeparator) + suffix;
      if (!reference || !reference->replacement || reference->replacement == reference ||
          reference->name() != expected) {
        faults.push_back(suffix + ": the reference atlas of " + std::string(name) + " answers as '" +
                         (reference ? reference->name() : std::string("(none)")) + "', not '" +
                         expected + "'");
      }
    }
    assets->ClearAtlasReferences();
  }

  for (const std::string& error : log.Errors()) {
    if (error.find(AssetTexts::AtlasMissingLog) != std::string::npos) faults.push_back("logged: " + error);
  }
  for (const std::string& line : engineLog.lines) {
    if (line.find("Resources::Load") != std::string::npos) faults.push_back("engine logged: " + line);
  }
  return faults;
}

TEST(BuiltInResourcesTest, TheStartRegistersTheSoundsAndAtlasesItsCallersLoad) {
  // The start's process reports its faults a line each.
  EXPECT_EQ(testsupport::CheckInChild([] {
              std::string report;
              for (const std::string& fault : StartAndLoad()) report += fault + "\n";
              return report;
            }),
            "");
}

}  // namespace
