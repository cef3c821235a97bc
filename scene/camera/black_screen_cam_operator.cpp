/*
 * Blacks the screen out once, during Init, through the CameraEffects on the camera's object;
 * without that component the picture is left as it is.
 */
#include "scene/camera/black_screen_cam_operator.h"

#include "scene/camera/camera_effects.h"

void BlackScreenCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                  CarSprite* car3_) {
  AbstractCamOperator::Init(camera_, car1_, car2_, car3_);
  Camera* live = camera.Get();
  if (!live) return;  // the root Init has warned
  if (auto* effects = live->gameObject()->GetComponent<CameraEffects>())
    effects->CameraBlackScreen();
}
