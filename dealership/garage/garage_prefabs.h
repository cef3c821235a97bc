// The registry rows of the car detail, engine maintenance and post-race maintenance screens, with
// their prefab builders (none is a link target: each needs a car), and the car bar the garage and
// home layouts share. Main thread only.
#pragma once

#include "engine/math.h"

class CarBar;
class CarClassView;
class GameObject;

// A car class badge (class name, speed rating and badge sprite) as the named child of the parent.
CarClassView* BuildClassBadge(GameObject& parent, const char* name, Vector3 at);

// The car header bar as a child named "CarBar" of the parent at `at`: make, model, class badge and
// best time, with the detail group and, when asked, a back button; its widgets are moved by
// `offset` (a bar that its screen puts at the screen's origin keeps them along the top).
CarBar* BuildGarageCarBar(GameObject& parent, Vector3 at, Vector3 offset = {}, bool withBack = false);

// Once per process; later calls do nothing.
void RegisterGarageScreens();
