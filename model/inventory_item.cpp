/*
 * Answers the owned-car questions, builds the inventory item for an award kind and works out how
 * long an overflow item has left. The item life goes through the overflow service, whose default
 * answer comes from the catalogue, so installing another service in either slot can change it. The
 * paint check joins the catalogue car's lock with the owned car's own flag.
 */
#include "model/inventory_item.h"

#include <algorithm>
#include <chrono>

#include "model/car.h"
#include "model/catalogue_lookup.h"
#include "model/inventory_item_kinds.h"

int32_t InventoryOverflowService::OverflowItemLifeInMinutes() {
  return InventoryCatalogue::Get().InventoryItemExpirationInMinutes();
}

bool OwnedCarFacts::OwnsCarPartID(int32_t partId) const {
  return std::find(CarPartIDs.begin(), CarPartIDs.end(), partId) != CarPartIDs.end();
}

bool OwnedCarFacts::OwnsEnginePartID(int32_t partId) const {
  return std::any_of(EngineParts.begin(), EngineParts.end(),
                     [partId](const EnginePartRow& row) { return row.PartID == partId; });
}

bool OwnedCarFacts::OwnsEnginePart(int32_t partCategoryId, int32_t partId) const {
  return std::any_of(EngineParts.begin(), EngineParts.end(), [&](const EnginePartRow& row) {
    return row.PartCategoryID == partCategoryId && row.PartID == partId;
  });
}

bool OwnedCarFacts::IsPaintLocked() const {
  const std::shared_ptr<Car> car = CarCatalogue::Get().CarByCarID(CarID);
  if (!car) return false;
  return car->LockPaint() || PaintLocked;
}

InventoryItem::InventoryItem(int32_t referenceId) : Count(1) {
  // Inside this constructor the virtual call stops at the base's setter; an override in a kind
  // class is not reached.
  SetReferenceID(referenceId);
}

std::shared_ptr<InventoryItem> InventoryItem::Create(int32_t referenceId, AwardableEnum kind,
                                                     GameTimer::DateTime /*date*/) {
  // EngineKit has no case here and gives null, while UserInventoryItem::SetInventoryItem turns it
  // into an engine part.
  switch (kind) {
    case AwardableEnum::CarPiece:
      return std::make_shared<InventoryItemCarPiece>(referenceId);
    case AwardableEnum::CarPart:
      return std::make_shared<InventoryItemCarPart>(referenceId);
    case AwardableEnum::EnginePart:
      return std::make_shared<InventoryItemEnginePart>(referenceId);
    case AwardableEnum::Wheel:
      // The id taken here is a wheel reward id; the constructor passes the matching wheel id on as
      // the reference id.
      return std::make_shared<InventoryItemWheel>(referenceId);
    case AwardableEnum::Paint:
      return std::make_shared<InventoryItemPaint>(referenceId);
    case AwardableEnum::PartPackage:
      return std::make_shared<InventoryItemUpgradePackage>(referenceId);
    default:
      return nullptr;
  }
}

bool InventoryItem::BothContainSameItem(const InventoryItem& a, const InventoryItem& b) {
  return a.ItemType() == b.ItemType() && a.ReferenceID() == b.ReferenceID();
}

double InventoryItem::SecondsToExpiration() const {
  const double lifetime =
      static_cast<double>(InventoryOverflow::Get().OverflowItemLifeInMinutes()) * 60.0;
  const double elapsed =
      std::chrono::duration<double>(GameTimer::SharedInstance().GetDateTime() - DateAdded).count();
  // With a life of 60 minutes (3600 s), an item added 600 s ago has 3000 s left and one added 4000
  // s ago has 0.
  return std::max(0.0, lifetime - elapsed);
}

const std::vector<std::shared_ptr<UserInventoryItem>>& UserInventory::Items() const {
  static const std::vector<std::shared_ptr<UserInventoryItem>> empty;
  return Inventory ? *Inventory : empty;
}
