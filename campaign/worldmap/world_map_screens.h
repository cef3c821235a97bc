// The registry row of the world map screen (opened by class name from the home screen's race
// button; not a link target) with the builder of its prefab, the city pages' prefabs, the page
// dot and the map picture shaders. Added once by the composition root. Main thread only.
#pragma once

void RegisterWorldMapScreens();
