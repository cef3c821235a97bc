// The registry rows of the racer profile, the racer list and their two row views, each with the
// builder of its prefab. None is a link target; the add-friends screen has no row. Added once by
// the composition root. Main thread only.
#pragma once

#include "engine/game_object.h"

void RegisterProfileScreens();

