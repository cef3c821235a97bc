/*
 * Supplies the showroom's shots to the sequence base, which does the playing. The base Init calls
 * InitSequence after storing the camera and cars, so the shots can be given them there.
 */
#include "scene/camera/car_sexy_sequence_cam_operator.h"

#include "car/sprite/car_sprite.h"
#include "scene/camera/aerial_crane_cam_operator.h"
#include "scene/camera/showroom_cam_operators.h"

void CarSexySequenceCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                      CarSprite* car3_) {
  AbstractSequenceCamOperator::Init(camera_, car1_, car2_, car3_);
  // Set after the base Init has started the first shot; the flag is read only when the list runs
  // out.
  loop = true;
}

void CarSexySequenceCamOperator::InitSequence() {
  operators = {std::make_shared<SideCamOperator>(),
               std::make_shared<TrunkCamOperator>(),
               std::make_shared<FrontCornerPushCamOperator>(),
               std::make_shared<AerialCraneCamOperator>(),
               std::make_shared<FrontCornerCamOperator>(),
               std::make_shared<QuarterPanelCamOperator>(),
               std::make_shared<GrillCamOperator>()};
  for (const auto& shot : operators) {
    shot->Init(kShotDuration, camera.Get(), car1.Get(), car2.Get(), car3.Get());
  }
}

void CarSexySequenceCamOperator::Cleanup() {
  // With isActive off, UpdateCamera no longer counts time or indexes the emptied list.
  isActive = false;
  operators.clear();
}
