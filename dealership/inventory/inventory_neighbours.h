// What the inventory screen asks of the subsystems above it: the store's mystery-box screens and
// sales, and the turf-war automatic claim of past prizes with its popups. Each is a ServiceSlot
// whose default has nothing to show (no sale, no claim running, nothing opened, logged where a
// tap asked for it), so the screen works before those subsystems exist; they install their own
// at start-up, tests install recording ones. Main thread only.
#pragma once

#include <any>
#include <cstdint>

#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "model/model_services.h"

class UIView;

class InventoryStoreService {
 public:
  virtual ~InventoryStoreService() = default;
  // Opens the mystery-box screen (-1: the default box).
  virtual void LoadMysteryBoxController(int32_t /*boxId*/) {
    JUVLog::Warning("InventoryView: no mystery-box screen to open");
  }
  virtual bool AreThereMysteryBoxSales() { return false; }
  // Whether the rewards of a finished automatic claim (the notification's payload) hold
  // mystery-box tokens or inventory items.
  virtual bool RewardsHoldTokensOrItems(const std::any& /*rewards*/) { return false; }
};

class InventoryAutoClaimService {
 public:
  virtual ~InventoryAutoClaimService() = default;
  // The automatic claim of turf-war prizes is running now.
  virtual bool IsClaiming() { return false; }
  // Shows the popup of that claim state (1 claiming, 2 the result of the rewards given); the
  // shown popup, which the screen hides, or none.
  virtual UIView* ShowAutoClaimPopup(TorvikConstants::TurfWarClaimHandledState /*state*/,
                                     const std::any* /*rewards*/) {
    return nullptr;
  }
};

using InventoryStore = ServiceSlot<InventoryStoreService>;
using InventoryAutoClaim = ServiceSlot<InventoryAutoClaimService>;
