// A group of named sounds whose engine sources sit on one scene object: the manager keeps one per
// kind (interface, car, music, streamed). New sources play in 2D terms with linear roll-off over
// the category's distance range (1 to 500). A name that is not registered fails an assertion and
// plays nothing. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "car/sound/juv_audio_source.h"
#include "engine/game_object.h"

class JUVSoundCategory {
 public:
  JUVSoundCategory() = default;

  // The object on which new sources are created.
  void SetSourceGameObject(GameObject* object);

  void Add(const std::string& name, const std::string& resourcePath,
           JUVSoundVolume::GetMasterVolumeDelegate masterVolume);
  // An existing name only gets the clip of the new path (its loop flag stays).
  void Add(const std::string& name, const std::string& resourcePath, bool loop,
           JUVSoundVolume::GetMasterVolumeDelegate masterVolume);
  // An existing name gets the clip and loop flag, with a warning. Null when no source could be
  // made (the category has no object).
  JUVAudioSource* Add(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop,
                      JUVSoundVolume::GetMasterVolumeDelegate masterVolume);

  // The entry, or null after an assertion failure naming the sound.
  JUVAudioSource* Get(const std::string& name) const;
  // The entry, or null, without complaint.
  JUVAudioSource* Find(const std::string& name) const;
  void Play(const std::string& name);
  // Own volume of every entry, then re-applied.
  void SetVolume(float volume);
  void OnMasterVolumeChanged();
  // Loop off and stop, for every entry.
  void Stop();

  size_t size() const { return sounds_.size(); }
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }

 private:
  JUVAudioSource* Create(const std::string& name, std::shared_ptr<AudioClip> clip, bool loop,
                         JUVSoundVolume::GetMasterVolumeDelegate masterVolume);

  std::map<std::string, std::unique_ptr<JUVAudioSource>> sounds_;
  Handle<GameObject> object_;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
};
