// The audio listener: the ear of the scene, one on the camera object. Headless there is nothing
// to hear; the component and its enabled flag are kept. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"

class AudioListener : public Component {
 public:
  COMPONENT_CLONE(AudioListener)
  AudioListener() = default;
  AudioListener(const AudioListener&) = default;
  std::string ClassName() const override { return "AudioListener"; }
};
