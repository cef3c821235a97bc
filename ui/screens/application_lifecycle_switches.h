// The application life cycle's two switches, for the screens that send the player out of the
// app (a rewarded video, a Facebook log-in, a platform sign-in). The life cycle lives above the
// user interface, so it installs itself here at start-up; until it does, both calls do nothing.
// Main thread only.
#pragma once

#include "model/model_services.h"

class ApplicationLifecycleSwitchesService {
 public:
  virtual ~ApplicationLifecycleSwitchesService() = default;
  // Just before leaving the app for a rewarded video or a Facebook log-in: a player in a race
  // lobby that may be left keeps the lobby, the race socket and the analytics session across the
  // pause, and is reported busy meanwhile.
  virtual void DontPopHomeOnPause() {}
  // Before a platform sign-in that may take the player out of the app: the analytics session
  // stays open across the pause.
  virtual void DontStartNewSession() {}
};
using ApplicationLifecycleSwitches = ServiceSlot<ApplicationLifecycleSwitchesService>;
