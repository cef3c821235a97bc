// AdjustScreenHeightByAspectRatio: on the UI root, picks the root's virtual height from the
// screen's aspect ratio (720 on 4:3 screens, 640 on every other), and after a change refreshes
// the layouts four frames later (the screen stack forgets its measured size, then the toolkit
// camera's resize event is raised again). Main thread only.
#pragma once

#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"

class AdjustScreenHeightByAspectRatio : public Component {
 public:
  COMPONENT_CLONE(AdjustScreenHeightByAspectRatio)
  static constexpr int kFourThreeHeight = 720;
  static constexpr int kOtherHeight = 640;
  static constexpr float kFourThreeTolerance = 0.001f;
  static constexpr int kRefreshFrames = 4;

  int lastScreenWidth = 0;
  int lastScreenHeight = 0;

  void Awake() override;
  void ResizeHeight();
  void StartRefreshProcess();
  Coroutine RefreshUI();

 private:
  UIResizeToken resize_;
};
