/*
 * Drives one engine audio source through a handle that is looked up again in each operation, so a
 * source that has gone leads to a failed assertion instead of a stale pointer. The sound's own
 * volume is kept here, apart from the volume the engine source holds. SetVolume and
 * OnMasterVolumeChanged multiply it by the current master volume and write the product to the
 * source.
 */
#include "car/sound/juv_audio_source.h"

#include "engine/resources.h"
#include "foundation/juv_debug.h"

JUVAudioSource::JUVAudioSource(AudioSource* source,
                               JUVSoundVolume::GetMasterVolumeDelegate masterVolume)
    : source_(ObjectMap::HandleOf(source)), masterVolume_(std::move(masterVolume)) {}

AudioSource* JUVAudioSource::Checked() const {
  AudioSource* source = source_.Get();
  JUVDebug::Assert(source, "JUVAudioSource has no audio source");
  return source;
}

bool JUVAudioSource::HasCallback() const {
  JUVDebug::Assert(static_cast<bool>(masterVolume_), "JUVAudioSource has no master volume");
  return static_cast<bool>(masterVolume_);
}

void JUVAudioSource::LoadAudioFile(const std::string& path) {
  if (AudioSource* source = Checked()) source->clip = Resources::Load<AudioClip>(path);
}

void JUVAudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (AudioSource* source = Checked()) source->clip = std::move(clip);
}

void JUVAudioSource::SetLoop(bool loop) {
  if (AudioSource* source = Checked()) source->loop = loop;
}

bool JUVAudioSource::DoesLoop() const {
  AudioSource* source = Checked();
  return source && source->loop;
}

void JUVAudioSource::SetPitch(float pitch) {
  if (AudioSource* source = Checked()) source->SetPitch(pitch);
}

std::string JUVAudioSource::GetName() const {
  AudioSource* source = Checked();
  return source ? source->gameObject()->name() : std::string();
}

// The own volume is stored even when the source is gone, but not when the callback is missing.
// With own volume 0.5 and master 0.8 the source gets 0.4.
void JUVAudioSource::SetVolume(float volume) {
  AudioSource* source = Checked();
  if (!HasCallback()) return;
  ownVolume_ = volume;
  if (source) source->SetVolume(ownVolume_ * masterVolume_());
}

void JUVAudioSource::OnMasterVolumeChanged() {
  AudioSource* source = Checked();
  if (!HasCallback() || !source) return;
  source->SetVolume(ownVolume_ * masterVolume_());
}

// Checked is called only for its assertion. The result leaves out the master factor, so a fade can
// step it and hand it back to SetVolume.
float JUVAudioSource::GetSourceVolume() const {
  Checked();
  return ownVolume_;
}

bool JUVAudioSource::IsPlaying() const {
  AudioSource* source = Checked();
  return source && source->isPlaying();
}

void JUVAudioSource::Play() {
  if (AudioSource* source = Checked()) source->Play();
}

void JUVAudioSource::Stop() {
  if (AudioSource* source = Checked()) source->Stop();
}
