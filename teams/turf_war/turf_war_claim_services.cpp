/*
 * Two stateless adapters pass each call on to the turf-war automatic-claim manager and its popup
 * helper. Install registers the claim views before it hands over the adapters by address.
 */
#include "teams/turf_war/turf_war_claim_services.h"

#include "dealership/inventory/inventory_neighbours.h"
#include "teams/turf_war/vc_turf_war_auto_claim_manager.h"
#include "teams/turf_war/vc_turf_war_claim_views.h"
#include "teams/turf_war/vc_turf_war_manager.h"

namespace {

class AutoClaimHook : public TurfWarAutoClaimHook {
 public:
  void CheckForAvailableTurfWarPrizeClaims() override {
    VCTurfWarAutoClaimManager::SharedInstance().CheckForAvailableTurfWarPrizeClaims();
  }
};

class InventoryClaims : public InventoryAutoClaimService {
 public:
  bool IsClaiming() override { return VCTurfWarAutoClaimManager::SharedInstance().IsAutoClaiming(); }
  UIView* ShowAutoClaimPopup(TorvikConstants::TurfWarClaimHandledState state,
                             const std::any* /*rewards*/) override {
    return VCTurfWarAutoClaimHelper::ShowAutoClaimPopup(state);
  }
};

}  // namespace

void TurfWarClaimServices::Install() {
  // Function-local statics last until the program ends, so the addresses handed over below stay
  // valid after Install returns, and a repeated call passes the same objects.
  static AutoClaimHook hook;
  static InventoryClaims inventory;
  RegisterTurfWarClaimViews();
  TurfWarAutoClaimHooks::Install(&hook);
  InventoryAutoClaim::Install(&inventory);
}
