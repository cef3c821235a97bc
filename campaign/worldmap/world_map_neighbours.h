// What the world map asks of the store's mystery boxes: whether a mystery-box sale runs, the
// sales still running, the player's tokens, the token badge of a page and the mystery-box screen.
// A ServiceSlot whose default has nothing to say (no sale, no tokens, no badge, no screen); the
// store installs its own at start-up, tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/notification_center.h"
#include "model/model_services.h"

class GameObject;

// One running mystery-box sale as the shipyard side bar shows it: the percentage and the box's name
// (what the store makes of its MysteryBoxSaleInfo, the box with its sale).
struct WorldMapMysteryBoxSale {
  int32_t Value = 0;
  std::string Name;
};

class WorldMapMysteryBoxService {
 public:
  virtual ~WorldMapMysteryBoxService() = default;
  // JUVSalesManager.AreThereMysteryBoxSales.
  virtual bool AreThereMysteryBoxSales() { return false; }
  // The count of JUVSalesManager.NonExpiredMysteryBoxSales.
  virtual int32_t NonExpiredMysteryBoxSaleCount() { return 0; }
  // The running sales, for the shipyard side bar's ribbon.
  virtual std::vector<WorldMapMysteryBoxSale> NonExpiredMysteryBoxSales() { return {}; }
  // User.TotalMysteryBoxTokens.
  virtual int32_t TotalMysteryBoxTokens() { return 0; }
  // MysteryBoxHelper.WereTokensUpdatedBasedOnNotification of a player-value change.
  virtual bool WereTokensUpdatedBasedOnNotification(const NSNotification& /*notification*/) { return false; }
  // MysteryBoxHelper.AddTokenViewToParent: makes the token badge in the object.
  virtual void AddTokenViewToParent(GameObject& /*parent*/) {}
  // MysteryBoxHelper.UpdateMysteryBoxTokenCountView of the badge made in the object.
  virtual void UpdateMysteryBoxTokenCountView(GameObject& /*parent*/, int32_t /*tokens*/) {}
  // MysteryBoxHelper.LoadMysteryBoxController.
  virtual void LoadMysteryBoxController(int32_t /*boxID*/) {}
};

using WorldMapMysteryBoxes = ServiceSlot<WorldMapMysteryBoxService>;
