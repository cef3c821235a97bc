// A scene direction that plays a list of camera operators one after another: the first starts at
// Init, and each time a shot posts CamOperatorSequenceCompleteNotification the next one takes
// over (the previous one cleaned up); after the last, DirectionComplete. A concrete direction
// fills the list in SetOperators. Abort may run twice (from DirectionComplete and when the
// director replaces the direction); the second only stops the observing. Main thread only.
#pragma once

#include <deque>
#include <memory>

#include "foundation/notification_center.h"
#include "scene/camera/camera_manager.h"
#include "scene/direction/abstract_scene_direction.h"

class AbstractCinematicsSceneDirection : public AbstractSceneDirection,
                                         public NotificationObserver {
 public:
  // Keeps the camera and cars, stops the camera object's animation, fills the list and starts it.
  void Init(Camera* camera, CarSprite* car0, CarSprite* car1, CarSprite* car2) override;
  // The running shot aborted and cleaned up, the manager dropped, the observing stopped.
  void Abort() override;
  void Update() override;
  // After the last shot: Abort.
  virtual void DirectionComplete();
  // Appends this direction's shots in order; the base adds none.
  virtual void SetOperators() {}

  // With an empty list nothing happens (no manager, Update does nothing).
  void PlayCinematics();
  void HandleOperatorSequenceComplete();

  // Shared: a shot's completion may drop it from inside its own update.
  std::shared_ptr<CameraManager> cameraManager;
  std::deque<std::shared_ptr<AbstractCamOperator>> operators;
};
