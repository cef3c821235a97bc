// An audio clip: a sound's name and length in seconds on the frame clock (there is no sound data
// headless). Shared like every asset; main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/asset.h"

class AudioClip : public Asset {
 public:
  ASSET_CLONE(AudioClip)
  AudioClip() = default;
  AudioClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) {
    name = std::move(clipName);
  }
  float length = 0.0f;
  int32_t frequency = 44100;
  int32_t channels = 1;
};
