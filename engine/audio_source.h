// An audio source: a component that plays one clip. Headless, so it makes no sound; it keeps the
// state a player would have (clip, loop, volume, pitch, playing, play position) and the 3D
// settings it was given. The play position advances by the frame's unscaled time times the
// pitch, from the next frame that begins after Play (a Play inside a frame counts from the
// following one); a source that does not loop stops once the clip's length has
// passed, a looping one wraps round. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/audio_clip.h"
#include "engine/game_object.h"

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
 public:
  COMPONENT_CLONE(AudioSource)
  AudioSource() = default;
  // Copies the settings and the clip; a copy is not playing.
  AudioSource(const AudioSource& other);

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;
  // 0..1 (clamped when set).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // 1 is the clip's own speed; clamped to -3..3 when set.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }
  void SetTime(float seconds);
  // Plays the clip from its start (again when it plays already); nothing without a clip.
  void Play();
  void Stop();
  // Times Play started the clip, for tests and the tree dump.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string ClassName() const override { return "AudioSource"; }
  std::string DumpState() const override;

 private:
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool playing_ = false;
  float time_ = 0.0f;
  int64_t playFrame_ = -1;
  int playCount_ = 0;
};
