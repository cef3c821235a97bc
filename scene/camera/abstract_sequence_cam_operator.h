// A shot that plays a list of timed shots one after another, optionally looping. A shot ends on
// the first frame whose accumulated time exceeds its duration (strictly); the next shot's
// InitCamera and first UpdateCamera run in that same frame. Shots left behind get no Cleanup.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/camera/abstract_timed_cam_operator.h"

class AbstractSequenceCamOperator : public AbstractCamOperator {
 public:
  // The root Init, InitSequence, then the first shot and its first frame.
  void Init(Camera* camera, CarSprite* car1, CarSprite* car2, CarSprite* car3) override;
  // Advances the running shot by the frame time, moving to the next when it is over, then
  // gives the running shot its frame. Does nothing once the sequence has ended.
  void UpdateCamera() override;
  // Fills `operators`. The default is one EmptyTimedCamOperator that is never initialised, so
  // the sequence ends on its first frame that adds time. A subclass initialises its own shots
  // (duration, camera, cars): the sequence passes nothing on.
  virtual void InitSequence();
  // Starts the next shot (or the first again when looping), or ends the sequence.
  void NextOperator();

  // The shots in playing order.
  std::vector<std::shared_ptr<AbstractTimedCamOperator>> operators;
  // The running shot; null once a non-looping sequence has ended.
  std::shared_ptr<AbstractTimedCamOperator> currentOperator;
  int32_t operatorIndex = 0;
  float elapsedTime = 0.0f;
  // After the last shot, start again with the first.
  bool loop = false;
};
