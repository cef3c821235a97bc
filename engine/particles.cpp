/*
 * Changes the play flag and the particle tallies on request and prints them as text; nothing here
 * advances with time.
 */
#include "engine/particles.h"

#include "engine/dump_format.h"

// playing_ and particleCount_ are not listed, so a copy starts stopped and empty. A new setting
// must be added here, or copies get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      emissionRate(other.emissionRate),
      enableEmission(other.enableEmission),
      startDelay(other.startDelay),
      startColor(other.startColor),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void ParticleSystem::Awake() {
  if (playOnAwake) playing_ = true;
}

void ParticleSystem::Play() { playing_ = true; }

void ParticleSystem::Stop() { playing_ = false; }

// Adds to the tally whether or not the system is playing, and without looking at enableEmission.
void ParticleSystem::Emit(int32_t count) {
  if (count > 0) particleCount_ += count;
}

std::string ParticleSystem::DumpState() const {
  return std::string(playing_ ? "playing" : "stopped") + " rate=" + DumpFormat::Number(emissionRate) +
         " particles=" + std::to_string(particleCount_);
}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other), emit(other.emit), minEmission(other.minEmission), maxEmission(other.maxEmission) {}

void ParticleEmitter::Emit(int32_t count) {
  if (count > 0) particleCount_ += count;
}

std::string ParticleEmitter::DumpState() const {
  return std::string(emit ? "emitting" : "idle") + " particles=" + std::to_string(particleCount_);
}
