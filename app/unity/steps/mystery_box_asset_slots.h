// What the mystery-box crate step asks of the store's mystery-box data, which lives above the
// engine bridge: the material names of the boxes in their sorted order, and the splash screen
// shown while the crates load. The store fills the slots at start-up; empty slots answer no
// boxes and no splash screen. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NewsSplashScreen;

struct MysteryBoxAssetSlots {
  // The `Material` of every box of the sorted mystery-box list, in order.
  std::function<std::vector<std::string>()> SortedBoxMaterialNames;
  // The mystery-box loading screen, or null.
  std::function<std::shared_ptr<NewsSplashScreen>()> LoadingScreen;
};

// The process's slots.
MysteryBoxAssetSlots& MysteryBoxAssets();
