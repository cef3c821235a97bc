// The screens this folder registers at start-up: the main navigation controller (with its top
// bar) and the least form of the home screen (a plain overlay), which the dealership's home
// screen replaces where it is linked in. Each row comes with the builder of its prefab. Main
// thread only.
#pragma once

#include "ui/screens/juv_base_overlay_view.h"

// Adds the two animated group children every overlay prefab has.
void AddOverlayGroups(GameObject& root);

// Adds this folder's registry rows (once; later calls do nothing).
void RegisterUserInterfaceScreens();
