// What the screen stack, the lobby and the loading chain ask of the hints engine (built above
// them): hold hints back and let them go again, whether a hint popup is up, whether the player
// has never joined a race room, and dropping the engine on a reload. The engine installs itself
// at start-up; until then the default answers neutrally (nothing held, no popup, a first join).
// Main thread only.
#pragma once

#include "model/model_services.h"

class HintsService {
 public:
  virtual ~HintsService() = default;
  // SupressHints / ResumeHints of the engine.
  virtual void SupressHints() {}
  virtual void ResumeHints() {}
  // A hint popup is on screen.
  virtual bool HintsWindowShowing() { return false; }
  // No race room has been joined yet on this device.
  virtual bool FirstTimeEnteredChatRoom() { return true; }
  // Drops the engine; the next use builds a fresh one.
  virtual void ResetHintsManager() {}
};

using Hints = ServiceSlot<HintsService>;
