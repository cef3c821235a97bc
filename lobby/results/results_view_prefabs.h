// The registry rows of the race results view, the winnings overlay, the sponsor bonus and the
// chicken-out results, each with the builder of its prefab. Added once by the composition root.
// Main thread only.
#pragma once

void RegisterRaceResultsViewScreens();
