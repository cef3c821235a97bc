// The registry rows of the goals screens, each with the builder of its prefab, and the award
// row they load. GoalsView may be opened by a deep link; the row and the popup content are made
// by class name only. Added once by the composition root. Main thread only.
#pragma once

void RegisterGoalsScreens();
