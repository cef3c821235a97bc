// Installs the mystery-box catalogue behind what the lower folders declared for it: the model's
// expiry question, the player store's log-in boxes and loading screens, the crate step's material
// names and loading screen, the world map's sales and tokens, the turf-war reward listables and
// the preview's car-prize classes. At start-up; a later call fills the slots again and registers
// nothing twice. Main thread only.
#pragma once

#include <vector>

#include "store/mystery/mystery_box_records.h"

void InstallMysteryBoxServices();

// A box with its sale for each running mystery-box sale of a box in the catalogue, in the sales'
// order.
std::vector<MysteryBoxSaleInfo> NonExpiredMysteryBoxSaleInfos();
