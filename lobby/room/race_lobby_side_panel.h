// What the lobby manager reads of the side panel it attaches to the lobby overlay: which kind of
// panel it is (the challenge machine admits challenges only over the racer panel, a results panel
// or none). The panels' shared loading overlay is kept here as well. The racer panel and the results views implement it; any other
// attached view counts as another panel. Main thread only.
#pragma once

#include "engine/game_object.h"

class RaceLobbySidePanel {
 public:
  enum class Kind {
    // RaceLobbyMultiplayerView (or a class derived from it).
    Multiplayer,
    // RaceResultsView or RaceResultsConsolidatedView (or a class derived from them).
    Results,
    Other,
  };
  virtual ~RaceLobbySidePanel() = default;
  virtual Kind SidePanelKind() const = 0;

  // The loading overlay the side panels share while one of them loads; the lobby manager
  // destroys it when the lobby closes.
  static Handle<GameObject>& SharedLoadingOverlay() {
    static Handle<GameObject> overlay;
    return overlay;
  }
};
