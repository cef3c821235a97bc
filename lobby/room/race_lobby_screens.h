// The race lobby's screens in the screen registry: the lobby overlay, the turf-war ended alert's
// content, the race's heads-up display and the racer panel, each with its prefab builder, and
// the racer cell template. None is a deep-link target: each needs a joined room or a race. Added once by the
// composition root. Main thread only.
#pragma once

class RaceControlsView;

// Adds the four rows and the cell template; a second call does nothing.
void RegisterRaceLobbyScreens();

// Makes the heads-up display by class name through the screen stack; null (with the factory's
// error) while its row is not registered.
RaceControlsView* MakeRaceControlsViewByClassName();
