// The two master volumes of the game's sound, effects and music, each with a flag that a change
// is pending. The settings screen writes them; the sound manager applies them once per frame
// and clears the flags. Main thread only.
#pragma once

#include <functional>

class JUVSoundVolume {
 public:
  // What a source calls to read the master volume that applies to it.
  using GetMasterVolumeDelegate = std::function<float()>;

  // 0..1 (clamped; NaN gives 0), 1 at first. Setting one also sets its changed flag.
  static float MasterFXVolume();
  static void SetMasterFXVolume(float volume);
  static float MasterMusicVolume();
  static void SetMasterMusicVolume(float volume);

  static bool FXVolumeChanged();
  static void SetFXVolumeChanged(bool changed);
  static bool MusicVolumeChanged();
  static void SetMusicVolumeChanged(bool changed);

  // The callbacks given to sources.
  static float GetMasterFXVolume() { return MasterFXVolume(); }
  static float GetMasterMusicVolume() { return MasterMusicVolume(); }
};
