/*
 * Maps each sound name to a wrapper around its own engine source, so different sounds of a
 * category can overlap. The Add overloads look the name up first and reach Create only when it is
 * new; playing then works by name. SetSourceGameObject has to come before the first Add, or Create
 * logs an error and registers nothing.
 */
#include "car/sound/juv_sound_category.h"

#include "engine/resources.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"

void JUVSoundCategory::SetSourceGameObject(GameObject* object) {
  object_ = object ? object->handle() : Handle<GameObject>();
}

void JUVSoundCategory::Add(const std::string& name, const std::string& resourcePath,
                           JUVSoundVolume::GetMasterVolumeDelegate masterVolume) {
  Add(name, resourcePath, false, std::move(masterVolume));
}

void JUVSoundCategory::Add(const std::string& name, const std::string& resourcePath, bool loop,
                           JUVSoundVolume::GetMasterVolumeDelegate masterVolume) {
  // A known name also keeps its volume and master callback; the loop and masterVolume arguments
  // are ignored.
  if (JUVAudioSource* existing = Find(name)) {
    existing->LoadAudioFile(resourcePath);
    return;
  }
  Create(name, Resources::Load<AudioClip>(resourcePath), loop, std::move(masterVolume));
}

JUVAudioSource* JUVSoundCategory::Add(const std::string& name, std::shared_ptr<AudioClip> clip,
                                      bool loop,
                                      JUVSoundVolume::GetMasterVolumeDelegate masterVolume) {
  // The entry itself is reused, so pointers handed out earlier stay valid. Its volume and callback
  // do not change.
  if (JUVAudioSource* existing = Find(name)) {
    JUVLog::Warning("Sound added twice: " + name);
    existing->SetClip(std::move(clip));
    existing->SetLoop(loop);
    return existing;
  }
  return Create(name, std::move(clip), loop, std::move(masterVolume));
}

JUVAudioSource* JUVSoundCategory::Create(const std::string& name, std::shared_ptr<AudioClip> clip,
                                         bool loop,
                                         JUVSoundVolume::GetMasterVolumeDelegate masterVolume) {
  GameObject* object = object_.Get();
  if (!object) {
    JUVLog::Error("Sound category has no object for the sound " + name);
    return nullptr;
  }
  auto* source = object->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = std::move(clip);
  source->loop = loop;
  // Matches the wrapper's own volume, which starts at 0: a new sound is silent until its SetVolume
  // is called.
  source->SetVolume(0.0f);
  source->rolloffMode = AudioRolloffMode::Linear;
  source->minDistance = minDistance_;
  source->maxDistance = maxDistance_;
  auto entry = std::make_unique<JUVAudioSource>(source, std::move(masterVolume));
  // Taken before the move empties entry. The map owns the wrapper and no method here removes one,
  // so the pointer lasts as long as the category.
  JUVAudioSource* raw = entry.get();
  sounds_[name] = std::move(entry);
  return raw;
}

JUVAudioSource* JUVSoundCategory::Find(const std::string& name) const {
  const auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second.get();
}

JUVAudioSource* JUVSoundCategory::Get(const std::string& name) const {
  JUVAudioSource* entry = Find(name);
  if (!entry) JUVDebug::Assert(false, "No sound registered as " + name);
  return entry;
}

void JUVSoundCategory::Play(const std::string& name) {
  if (JUVAudioSource* entry = Get(name)) entry->Play();
}

// Overwrites any individual volumes and reaches only the sounds added so far.
void JUVSoundCategory::SetVolume(float volume) {
  for (auto& [name, entry] : sounds_) {
    entry->SetVolume(volume);
    entry->OnMasterVolumeChanged();
  }
}

void JUVSoundCategory::OnMasterVolumeChanged() {
  for (auto& [name, entry] : sounds_) entry->OnMasterVolumeChanged();
}

void JUVSoundCategory::Stop() {
  for (auto& [name, entry] : sounds_) {
    // With the flag cleared, a later Play that sets no loop flag runs the clip once.
    entry->SetLoop(false);
    entry->Stop();
  }
}
