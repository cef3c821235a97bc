// What the mystery-box scene's steps ask of the store's mystery-box data, which lives above the
// engine bridge: the material names of the boxes in their sorted order, the splash screen shown
// while the crates load, and the catalogue's reload flag and load. The store fills the slots at
// start-up; empty slots answer no boxes, no splash screen and no reload. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/error.h"

class NewsSplashScreen;

struct MysteryBoxAssetSlots {
  // The `Material` of every box of the sorted mystery-box list, in order.
  std::function<std::vector<std::string>()> SortedBoxMaterialNames;
  // The mystery-box loading screen, or null.
  std::function<std::shared_ptr<NewsSplashScreen>()> LoadingScreen;
  // MysteryBoxDataManager.ShouldReload, read and set.
  std::function<bool()> ShouldReload;
  std::function<void(bool)> SetShouldReload;
  // MysteryBoxDataManager.LoadMysteryBoxData.
  std::function<void(std::function<void()> onSuccess, std::function<void(const Error&)> onFailure)>
      LoadMysteryBoxData;
};

// The process's slots.
MysteryBoxAssetSlots& MysteryBoxAssets();
