// A running engine with the sound manager on its first object, every interface, car and
// blow-off clip registered in the resources, the engine models registered as text resources, and
// helpers that write real streamed sound files into the data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "car/sound/juv_sound_manager.h"
#include "car/sound/juv_sound_volume.h"
#include "car/sound/sound_names.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "race/engine_sound_helper.h"
#include "tests/support/sound_files.h"

namespace soundtest {

inline constexpr float kClipSeconds = 0.5f;

inline void RegisterClip(std::string_view path, float seconds = kClipSeconds) {
  const std::string name(path.substr(path.find_last_of('/') + 1));
  Resources::RegisterAsset(std::string(path),
                           [name, seconds] { return std::make_shared<AudioClip>(name, seconds); });
}

inline void RegisterSoundClips() {
  for (const auto& sound : SoundNames::kInterfaceSounds) RegisterClip(sound.path);
  for (const auto& sound : SoundNames::kCarSounds) RegisterClip(sound.path);
  for (const auto path : SoundNames::kBlowOffClips) RegisterClip(path);
}

// The model text of an engine id ("model <id>").
inline std::string ModelText(int id) { return "model " + std::to_string(id); }

inline void RegisterEngineModel(int id) {
  const std::string path = EngineSoundHelper().GetEngineSoundNameForEngineSoundID(id);
  Resources::RegisterAsset(path, [id, path] { return std::make_shared<TextAsset>(path, ModelText(id)); });
}

inline bool WriteStreamFile(std::string_view name, double seconds = 1.0) {
  return testsupport::WriteTone(JUVSoundManager::StreamSoundFilePath(std::string(name)), seconds);
}

// The master volumes are process-wide: this puts back the volumes and change flags it found, so a
// test's volumes are not the next test's starting volumes.
class MasterVolumesRestorer {
 public:
  MasterVolumesRestorer()
      : fx_(JUVSoundVolume::MasterFXVolume()),
        music_(JUVSoundVolume::MasterMusicVolume()),
        fxChanged_(JUVSoundVolume::FXVolumeChanged()),
        musicChanged_(JUVSoundVolume::MusicVolumeChanged()) {}
  ~MasterVolumesRestorer() {
    JUVSoundVolume::SetMasterFXVolume(fx_);
    JUVSoundVolume::SetMasterMusicVolume(music_);
    JUVSoundVolume::SetFXVolumeChanged(fxChanged_);
    JUVSoundVolume::SetMusicVolumeChanged(musicChanged_);
  }
  MasterVolumesRestorer(const MasterVolumesRestorer&) = delete;
  MasterVolumesRestorer& operator=(const MasterVolumesRestorer&) = delete;

 private:
  float fx_, music_;
  bool fxChanged_, musicChanged_;
};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() : engine(EngineOptions{ClockMode::Virtual, 1.0 / 60.0}) {
    RegisterSoundClips();
    object = GameObject::Create("SoundManager");
  }
  // Adds the manager (Awake runs) and runs the first frame (Start runs).
  JUVSoundManager& Manager() {
    if (!manager) {
      manager = object->AddComponent<JUVSoundManager>();
      engine.RunFrame();
    }
    return *manager;
  }
  // Loads the streamed sounds and runs the frames their reads take.
  void LoadStreams() {
    Manager().LoadStreamSounds();
    engine.RunFrames(2);
  }
  AudioSource* Source(JUVSoundCategory& category, std::string_view name) {
    JUVAudioSource* sound = category.Find(std::string(name));
    return sound ? sound->source() : nullptr;
  }

  MasterVolumesRestorer volumes;
  Engine engine;
  GameObject* object = nullptr;
  JUVSoundManager* manager = nullptr;
};

}  // namespace soundtest
