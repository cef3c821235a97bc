/*
 * Simulates playback by moving a play position along the engine's clock, with no sound output.
 * Play sets the position to zero and notes the frame; Update then advances it each later frame
 * until the clip ends, where it wraps or stops. Enabling may start playback and disabling stops
 * it.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/engine.h"

namespace {
// Needed before clamping, since std::clamp lets NaN through.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

// The play position and playing state are not copied, so a copy starts out stopped.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      rolloffMode(other.rolloffMode),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(Finite(volume, 0.0f), 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(Finite(pitch, 1.0f), -3.0f, 3.0f); }

void AudioSource::SetTime(float seconds) {
  const float length = clip ? clip->length : 0.0f;
  // The inner max keeps the upper bound from falling below zero, which std::clamp requires.
  time_ = std::clamp(Finite(seconds, 0.0f), 0.0f, std::max(length, 0.0f));
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  time_ = 0.0f;
  playFrame_ = Engine::Current() ? Engine::Current()->frameCount() : -1;
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_) return;
  Engine* engine = Engine::Current();
  // Skips the frame in which Play was called, so the sound starts at zero.
  if (!engine || engine->frameCount() == playFrame_) return;
  if (!clip || clip->destroyed()) {
    Stop();
    return;
  }
  const float length = clip->length;
  // Unscaled time ignores the game's time scale. A negative pitch still runs forward: 0.02 s at
  // pitch -2 adds 0.04.
  time_ += static_cast<float>(engine->unscaledDeltaTime()) * std::fabs(pitch_);
  if (time_ < length) return;
  if (loop && length > 0.0f) {
    // Keeps the overshoot: 2.05 s in a 2 s clip becomes 0.05.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

std::string AudioSource::DumpState() const {
  std::ostringstream out;
  out << "clip=" << (clip ? clip->name : "none") << " volume=" << volume_ << " pitch=" << pitch_
      << (loop ? " loop" : "") << (playing_ ? " playing" : "");
  return out.str();
}
