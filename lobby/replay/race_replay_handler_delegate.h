// What the spectator race handler hands to the lobby while it replays a race of the room behind
// the idle lobby: its intro panel and its header strip, each added when the replay shows it and
// removed when the replay is over. The two views are the spectator replay's; this header gives
// them the little the lobby calls on them. Main thread only.
#pragma once

#include "ui/view/ui_view.h"

// The intro panel of a replayed race.
class SpectatorRaceIntroView : public UIView {
 public:
  COMPONENT_CLONE(SpectatorRaceIntroView)
};

// The header strip of a replayed race: its live triangle blinks while the replay runs.
class SpectatorRaceHeaderView : public UIView {
 public:
  COMPONENT_CLONE(SpectatorRaceHeaderView)
  virtual void StartTriangleBlink() {}
};

class SpectatorRaceHandlerDelegate {
 public:
  virtual ~SpectatorRaceHandlerDelegate() = default;
  virtual void AddSpectatorIntroView(SpectatorRaceIntroView* view) = 0;
  virtual void RemoveSpectatorIntroView(SpectatorRaceIntroView* view) = 0;
  virtual void AddSpectatorHeaderView(SpectatorRaceHeaderView* view) = 0;
  virtual void RemoveSpectatorHeaderView(SpectatorRaceHeaderView* view) = 0;
};
