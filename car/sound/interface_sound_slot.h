// The interface sounds as the screens and widgets play them: the standard click and the forward
// and backward navigation sounds. The sound manager installs itself in ServiceSlot<InterfaceSounds>
// when it wakes; until then the defaults play nothing. Main thread only.
#pragma once

#include "model/model_services.h"

class InterfaceSounds {
 public:
  virtual ~InterfaceSounds() = default;
  virtual void PlayInterfaceSound() {}
  virtual void PlayInterfaceSoundForwards() {}
  virtual void PlayInterfaceSoundBackwards() {}
};
