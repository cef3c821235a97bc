// Two screens of the crate flow opened by class name: the loot splash and the contents-entry
// preview, and their registration. Main thread only.
#pragma once

#include "store/mystery/mystery_box_loot_splash_screen_view.h"
#include "store/mystery/mystery_box_preview_controller.h"

// The two screens' registry rows and prefabs (not link targets; once).
void RegisterMysteryBoxCrateScreens();
