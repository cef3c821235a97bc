/*
 * Keeps both volumes and their flags in one function-local static, built on first use, which every
 * getter and setter here reaches through VolumeState. A volume setter raises its flag even when
 * the value stays the same, and the flag stays up until the matching flag setter lowers it.
 */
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

Volumes& VolumeState() {
  static Volumes volumes;
  return volumes;
}

// NaN is tested first because its comparisons are all false, so std::clamp would not bring it into
// range.
float Clamped(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

float JUVSoundVolume::MasterFXVolume() { return VolumeState().fx; }
void JUVSoundVolume::SetMasterFXVolume(float volume) {
  VolumeState().fx = Clamped(volume);
  VolumeState().fxChanged = true;
}
float JUVSoundVolume::MasterMusicVolume() { return VolumeState().music; }
void JUVSoundVolume::SetMasterMusicVolume(float volume) {
  VolumeState().music = Clamped(volume);
  VolumeState().musicChanged = true;
}
bool JUVSoundVolume::FXVolumeChanged() { return VolumeState().fxChanged; }
void JUVSoundVolume::SetFXVolumeChanged(bool changed) { VolumeState().fxChanged = changed; }
bool JUVSoundVolume::MusicVolumeChanged() { return VolumeState().musicChanged; }
void JUVSoundVolume::SetMusicVolumeChanged(bool changed) { VolumeState().musicChanged = changed; }
