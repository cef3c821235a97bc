/*
 * Plays a list of timed shots in order, measuring each by accumulated frame time. Init fills the
 * list before starting the first shot, and UpdateCamera calls NextOperator when a shot's time is
 * up.
 */
#include "scene/camera/abstract_sequence_cam_operator.h"

#include <string>

#include "engine/engine.h"
#include "foundation/juv_log.h"
#include "scene/camera/empty_timed_cam_operator.h"

void AbstractSequenceCamOperator::Init(Camera* camera, CarSprite* car1, CarSprite* car2,
                                       CarSprite* car3) {
  AbstractCamOperator::Init(camera, car1, car2, car3);
  InitSequence();
  // NextOperator increments before it picks, so -1 makes the first shot index 0.
  operatorIndex = -1;
  NextOperator();
  UpdateCamera();
}

void AbstractSequenceCamOperator::InitSequence() {
  operators = {std::make_shared<EmptyTimedCamOperator>()};
}

void AbstractSequenceCamOperator::NextOperator() {
  operatorIndex += 1;
  if (operatorIndex >= static_cast<int32_t>(operators.size())) {
    if (loop && !operators.empty()) {
      operatorIndex = 0;
    } else {
      if (loop) JUVLog::Warning(ClassName() + ": a looping sequence without shots ends at once");
      isActive = false;
      currentOperator = nullptr;
    }
  }
  if (isActive) {
    currentOperator = operators[static_cast<size_t>(operatorIndex)];
    if (currentOperator) {
      currentOperator->InitCamera();
    } else {
      JUVLog::Error(ClassName() + ": shot " + std::to_string(operatorIndex) +
                    " of the sequence is missing; the sequence ends");
      isActive = false;
    }
  }
  // Time beyond the duration is dropped: a 7 s shot left at 7.02 s starts its successor at 0, not
  // 0.02.
  elapsedTime = 0.0f;
}

void AbstractSequenceCamOperator::UpdateCamera() {
  if (isActive) {
    elapsedTime += Time::deltaTime();
    if (currentOperator->duration() < elapsedTime) NextOperator();
  }
  // Tested again because NextOperator may just have ended the sequence and left currentOperator
  // null.
  if (isActive) currentOperator->UpdateCamera();
}
