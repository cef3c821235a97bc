/*
 * Keeps the model bytes and control values it is given and records them as one sample per
 * LateUpdate, so the history shows how they changed over frames.
 */
#include "engine/rev_engine_player.h"

#include <sstream>

#include "engine/engine.h"

bool REVEnginePlayer::LoadModelFileData(const std::string& bytes) {
  // Empty data is refused before anything changes, so an earlier model and the load count stay.
  if (bytes.empty()) return false;
  modelBytes_ = bytes;
  ++modelLoads_;
  return true;
}

REVEnginePlayer::Sample REVEnginePlayer::Current() const {
  Sample sample;
  // Without an engine, frame and time keep the defaults of Sample.
  if (Engine* engine = Engine::Current()) {
    sample.frame = engine->frameCount();
    sample.time = engine->time();
  }
  sample.state = State;
  sample.volume = Volume;
  sample.rpm = Rpm;
  sample.throttle = Throttle;
  sample.gear = Gear;
  sample.pitch = Pitch;
  return sample;
}

void REVEnginePlayer::LateUpdate() {
  // Dropping the oldest sample first keeps the history within kHistoryLimit.
  if (history_.size() >= kHistoryLimit) history_.pop_front();
  history_.push_back(Current());
}

std::string REVEnginePlayer::DumpState() const {
  std::ostringstream out;
  out << "state=" << static_cast<int>(State) << " volume=" << Volume << " rpm=" << Rpm
      << " throttle=" << Throttle << " gear=" << Gear << " pitch=" << Pitch
      << (hasModel() ? " model" : "");
  return out.str();
}
