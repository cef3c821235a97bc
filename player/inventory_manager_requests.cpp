// The inventory manager's server requests, kept apart from the owned-car rules it also uses.
#include "api/vc_web_inventory_requests.h"
#include "player/inventory_manager.h"

using Kind = Item::AwardableEnum;

// The two handlers are moved into whichever request is sent, so each case must return at once:
// falling through would pass emptied handlers to a second request. True means only that a request
// was handed over; acceptance or refusal arrives later through the handlers.
bool InventoryManager::SendClaim(Kind kind, const std::string& itemId,
                                 const std::shared_ptr<UserCar>& car, int16_t diameter,
                                 ClaimSuccess success, ClaimFailure failure) {
  switch (kind) {
    // The car argument is not used for a piece, because the assembled car comes back in the reply.
    case Kind::CarPiece:
      VCWebInventoryItems::ClaimCarPiece(itemId, std::move(success), std::move(failure));
      return true;
    case Kind::CarPart:
      VCWebInventoryItems::ClaimCarPart(itemId, car, std::move(success), std::move(failure));
      return true;
    case Kind::EnginePart:
      VCWebInventoryItems::ClaimEnginePart(itemId, car, std::move(success), std::move(failure));
      return true;
    case Kind::EngineKit:
      VCWebInventoryItems::ClaimEngineKit(itemId, car, std::move(success), std::move(failure));
      return true;
    // Only a wheel claim passes the diameter on; for the other kinds its value has no effect.
    case Kind::Wheel:
      VCWebInventoryItems::ClaimCarWheel(itemId, car, diameter, std::move(success),
                                         std::move(failure));
      return true;
    case Kind::Paint:
      VCWebInventoryItems::ClaimPaint(itemId, car, std::move(success), std::move(failure));
      return true;
    case Kind::PartPackage:
      VCWebInventoryItems::ClaimPartPackage(itemId, car, std::move(success), std::move(failure));
      return true;
    default:
      return false;
  }
}

// Both handlers are empty, so neither answer changes any state here.
void InventoryManager::SendIncreaseLimit() {
  VCWebInventoryItems::IncreaseInventoryLimit([](const Json&) {}, [](const Error&) {});
}

void InventoryManager::SendSell(const std::string& itemId) {
  VCWebInventoryItems::SellItem(itemId, [](const Json&) {}, [](const Error&) {});
}
