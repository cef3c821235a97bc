// A full-screen image effect on a camera: what the camera renders is post-processed before it is
// shown (the crate screen dims the interface behind a won item with one on the UI camera).
// Nothing is drawn headless; the component's presence and its enabled flag are its whole state.
// Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"

class CameraImageEffect : public Component {
 public:
  COMPONENT_CLONE(CameraImageEffect)
  static constexpr const char* kTypeName = "CameraImageEffect";
  std::string ClassName() const override { return kTypeName; }
};
