/*
 * Starts the fade-in and, 0.05 s later while that fade is still running, the hand-held sway; Init
 * sets no camera pose, so the view is the one the camera already had.
 */
#include "scene/camera/cinematics_drivers_challenge_cam_operator.h"

#include "scene/camera/hand_held_sway.h"

void CinematicsDriversChallengeCamOperator::Init(Camera* camera_, CarSprite* car1_,
                                                 CarSprite* car2_, CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  sequence = Sequence::Create();
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                           {kFadeSeconds});
  sequence->InsertCallback(kSwayStartsAt, Bind(&AbstractCinematicsCamOperator::CameraShake),
                           HandHeldSwayArguments());
  sequence->Play();
}
