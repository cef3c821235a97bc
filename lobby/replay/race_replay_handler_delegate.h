// What the spectator race handler asks of the lobby while it replays a race of the room behind
// the idle lobby: to place its intro card and its header strip in the lobby and to take them
// away again. Main thread only.
#pragma once

#include "lobby/replay/replay_race_views.h"

class SpectatorRaceHandlerDelegate {
 public:
  virtual ~SpectatorRaceHandlerDelegate() = default;
  virtual void AddSpectatorIntroView(SpectatorRaceIntroView* view) = 0;
  virtual void RemoveSpectatorIntroView(SpectatorRaceIntroView* view) = 0;
  // Also starts the header's marker blinking.
  virtual void AddSpectatorHeaderView(SpectatorRaceHeaderView* view) = 0;
  virtual void RemoveSpectatorHeaderView(SpectatorRaceHeaderView* view) = 0;
};
