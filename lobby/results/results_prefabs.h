// The registry rows of the results screens, each with the builder of its prefab, and the
// resources they load (the prize slot prefab and the header textures). Added once by the
// composition root. Main thread only.
#pragma once

void RegisterRaceResultsScreens();
