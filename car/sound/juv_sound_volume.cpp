#include "car/sound/juv_sound_volume.h"

#include <algorithm>
#include <cmath>

namespace {

struct Volumes {
  float fx = 1.0f;
  float music = 1.0f;
  bool fxChanged = false;
  bool musicChanged = false;
};

Volumes& State() {
  static Volumes volumes;
  return volumes;
}

float Clamped(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

float JUVSoundVolume::MasterFXVolume() { return State().fx; }
void JUVSoundVolume::SetMasterFXVolume(float volume) {
  State().fx = Clamped(volume);
  State().fxChanged = true;
}
float JUVSoundVolume::MasterMusicVolume() { return State().music; }
void JUVSoundVolume::SetMasterMusicVolume(float volume) {
  State().music = Clamped(volume);
  State().musicChanged = true;
}
bool JUVSoundVolume::FXVolumeChanged() { return State().fxChanged; }
void JUVSoundVolume::SetFXVolumeChanged(bool changed) { State().fxChanged = changed; }
bool JUVSoundVolume::MusicVolumeChanged() { return State().musicChanged; }
void JUVSoundVolume::SetMusicVolumeChanged(bool changed) { State().musicChanged = changed; }
