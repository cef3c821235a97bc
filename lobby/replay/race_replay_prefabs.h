// The registry rows of the room replay's intro card and header strip, each with the builder of
// its prefab. Added once by the composition root. Main thread only.
#pragma once

void RegisterSpectatorRaceScreens();
