// Particle effects, never simulated: a particle system (play, stop, emission rate, start delay and
// colour) and the older particle emitter (emit flag, emission range, bursts). Only their settings
// and the particles asked for are kept, so that effects can be driven and checked. A copy by
// Instantiate keeps the settings and starts with no particles. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"

class ParticleSystem : public Component {
 public:
  COMPONENT_CLONE(ParticleSystem)
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  float emissionRate = 10.0f;
  bool enableEmission = true;
  float startDelay = 0.0f;
  Color startColor = Color::white();
  float duration = 5.0f;
  bool loop = true;
  // Starts playing when the object first wakes.
  bool playOnAwake = true;

  void Play();
  // Stops emitting; the particles already out stay until Clear.
  void Stop();
  void Clear() { particleCount_ = 0; }
  // Puts `count` particles out at once (a negative count is none).
  void Emit(int32_t count);
  bool isPlaying() const { return playing_; }
  bool isStopped() const { return !playing_; }
  int64_t particleCount() const { return particleCount_; }

  void Awake() override;
  std::string DumpState() const override;

 private:
  bool playing_ = false;
  int64_t particleCount_ = 0;
};

class ParticleEmitter : public Component {
 public:
  COMPONENT_CLONE(ParticleEmitter)
  ParticleEmitter() = default;
  ParticleEmitter(const ParticleEmitter& other);

  // Whether the emitter emits on its own.
  bool emit = true;
  float minEmission = 50.0f;
  float maxEmission = 50.0f;

  void Emit(int32_t count);
  void ClearParticles() { particleCount_ = 0; }
  int64_t particleCount() const { return particleCount_; }
  std::string DumpState() const override;

 private:
  int64_t particleCount_ = 0;
};
