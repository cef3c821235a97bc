// Wheels, tyres and brakes of a car sprite: the swaps that fetch their bundles and fit them to the
// four wheel pivots, the sidewall and tread sizing, brake placement and grounding.
#include "car/sprite/car_sprite.h"

#include "car/assets/asset_to_download.h"
#include "car/sprite/car_sprite_part.h"

void CarSprite::SwapWheel(std::shared_ptr<CarSpriteWheel>) {}
void CarSprite::SwapTire(std::shared_ptr<CarSpriteTire>) {}
void CarSprite::SwapBrakes(std::shared_ptr<CarSpritePart>) {}
void CarSprite::HandleWheelLoaded(const std::shared_ptr<AssetToDownload>&) {}
void CarSprite::HandleTireLoaded(const std::shared_ptr<AssetToDownload>&) {}
void CarSprite::HandleBrakeLoaded(const std::shared_ptr<AssetToDownload>&) {}
void CarSprite::UnsubscribeSwapHandlers() {
  wheelLoadedSubscription.Reset();
  tireLoadedSubscription.Reset();
  brakeLoadedSubscription.Reset();
}
Coroutine CarSprite::SwapWheelWithAsset(std::shared_ptr<AssetToDownload>) { co_return; }
Coroutine CarSprite::SwapTireWithAsset(std::shared_ptr<AssetToDownload>) { co_return; }
Coroutine CarSprite::SwapBrakeWithAsset(std::shared_ptr<AssetToDownload>) { co_return; }
void CarSprite::setSidewallAndTread() {}
void CarSprite::positionBrakes() {}
void CarSprite::SetBrakePositionFromPivot(GameObject*, GameObject*, bool) {}
void CarSprite::PositionCarRelativeToGround() {}
void CarSprite::SetTiresToLayer(const std::string&) {}
void CarSprite::SetLayerOnAll(GameObject*, int32_t) {}
