// The engine-sound player of the car audio kit, as a recording fake: it synthesises nothing, it
// keeps what the game sets (state, volume, normalised engine speed, throttle, gear, pitch, the
// engine model's bytes) and, at each late update, appends the frame's values to its history, so
// a test reads what a listener would have heard frame by frame. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/game_object.h"

class REVEnginePlayer : public Component {
 public:
  enum class eState { Stopped = 0, Running = 1, Paused = 2 };

  // What the player held at the end of one frame.
  struct Sample {
    int64_t frame = 0;
    double time = 0.0;
    eState state = eState::Stopped;
    float volume = 0.0f;
    float rpm = 0.0f;
    float throttle = 0.0f;
    int32_t gear = 0;
    float pitch = 1.0f;
  };

  REVEnginePlayer() = default;

  eState State = eState::Stopped;
  float Volume = 1.0f;
  // Engine speed normalised to 0..1 by the game.
  float Rpm = 0.0f;
  float Throttle = 0.0f;
  int32_t Gear = 0;
  float Pitch = 1.0f;

  // Loads an engine model from a model file's bytes; empty bytes load nothing (false).
  bool LoadModelFileData(const std::string& bytes);
  bool hasModel() const { return !modelBytes_.empty(); }
  const std::string& modelBytes() const { return modelBytes_; }
  int modelLoadCount() const { return modelLoads_; }

  // One sample per frame the player lived through, oldest first.
  const std::deque<Sample>& history() const { return history_; }
  // The values as they stand now, as a sample of the current frame.
  Sample Current() const;

  void LateUpdate() override;
  std::string ClassName() const override { return "REVEnginePlayer"; }
  std::string DumpState() const override;

  // The history keeps at most this many frames (the oldest are dropped): ten minutes at 60 fps.
  static constexpr size_t kHistoryLimit = 36'000;

 private:
  std::string modelBytes_;
  int modelLoads_ = 0;
  std::deque<Sample> history_;
};
