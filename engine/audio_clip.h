// An audio clip: a sound's name and length in seconds on the frame clock (there is no sound data
// headless). Clips come from the resources, or from the bytes of a finished transfer (a local
// file read through a file address), whose sound file is decoded for its real length. Shared like
// every asset; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/asset.h"

class WebRequest;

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
  // How the clip was made from a transfer: positioned in space or not, streamed or loaded whole.
  bool threeD = false;
  bool streamed = false;

  // The clip of a sound file's bytes (any format libsndfile reads: WAV, FLAC, Ogg Vorbis, ...):
  // its length, rate and channels as the file says. Null, with the reason in `error`, for empty,
  // corrupt or unreadable bytes or a file without frames.
  static std::shared_ptr<AudioClip> FromFileBytes(std::string clipName, std::string_view bytes,
                                                  bool threeD, bool stream, std::string* error);
  // The clip of a finished transfer (the engine's GetAudioClip), named after its address's last
  // part. Null, with a warning, when the transfer failed or its bytes are no sound file.
  static std::shared_ptr<AudioClip> FromTransfer(const WebRequest& request, bool threeD,
                                                 bool stream);
};
