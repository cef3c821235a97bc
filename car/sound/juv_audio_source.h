// One sound of the game: an engine audio source with the sound's own volume and the master volume
// it follows. The source plays at own volume x master volume, as of the last SetVolume or
// OnMasterVolumeChanged; a master change reaches it only when it is re-applied. A missing source
// or callback fails an assertion (logged) and the operation does nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "car/sound/juv_sound_volume.h"
#include "engine/audio_source.h"

class JUVAudioSource {
 public:
  JUVAudioSource(AudioSource* source, JUVSoundVolume::GetMasterVolumeDelegate masterVolume);

  // The clip at that resource path becomes the source's clip (none when the path holds none).
  void LoadAudioFile(const std::string& path);
  void SetClip(std::shared_ptr<AudioClip> clip);
  void SetLoop(bool loop);
  bool DoesLoop() const;
  void SetPitch(float pitch);
  // The source object's name.
  std::string GetName() const;
  void SetVolume(float volume);
  void OnMasterVolumeChanged();
  // The sound's own volume.
  float GetSourceVolume() const;
  bool IsPlaying() const;
  void Play();
  void Stop();

  // The engine source, null once its object is gone.
  AudioSource* source() const { return source_.Get(); }

 private:
  AudioSource* Checked() const;
  bool HasCallback() const;

  Handle<AudioSource> source_;
  JUVSoundVolume::GetMasterVolumeDelegate masterVolume_;
  float ownVolume_ = 0.0f;
};
