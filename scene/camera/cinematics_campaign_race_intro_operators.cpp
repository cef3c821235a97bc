/*
 * Plays the campaign intro's camera shots from constant plans. Each operator's Init runs the base
 * Init, which takes in the camera, and then hands its own plan to PlayPlan, which places the
 * camera and builds the sequence. The completion hangs on the camera move itself, so a shot
 * without a camera never posts it. The shots differ only in their plans.
 */
#include "scene/camera/cinematics_campaign_race_intro_operators.h"

#include "scene/camera/shot_requirements.h"

void CinematicsCampaignRaceIntroShot::PlayPlan(const Plan& plan) {
  // A plan that keeps its fades may do without a camera, so it uses the plain lookup; the others
  // use the one that reports a missing camera.
  Transform* transform =
      plan.fadesWithoutCamera ? cameraTransform() : ShotRequirements::Camera(*this);
  if (!transform && !plan.fadesWithoutCamera) return;
  if (transform) {
    transform->SetPosition(plan.startPosition);
    transform->SetEulerAngles(plan.startAngles);
  }
  if (plan.blackFirst) BlackScreen();
  sequence = Sequence::Create();
  // The callback takes up no time on the sequence, so the move appended below also starts at 0,
  // under the fade.
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                           {kFadeSeconds});
  if (transform) {
    TweenParms parms;
    // A path takes the place of endPosition, which is then not read.
    if (plan.path.empty()) {
      parms.Prop(TransformProperty::Position, plan.endPosition);
    } else {
      parms.Prop(TransformProperty::Position, PlugVector3Path(plan.path));
    }
    if (plan.endAngles) parms.Prop(TransformProperty::Rotation, *plan.endAngles);
    parms.Ease(plan.ease).OnComplete(
        Bind(&AbstractCinematicsCamOperator::DispatchSequenceComplete));
    sequence->Append(HOTween::To(transform, plan.duration, parms));
  }
  // The time is absolute, and the plans that set it use their duration minus kFadeSeconds: kIntro1
  // fades from 4.5 s to 5 s, the end of its move.
  if (plan.fadeOutAt) {
    sequence->InsertCallback(
        *plan.fadeOutAt, Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen), {kFadeSeconds});
  }
  sequence->Play();
}

namespace {

using Plan = CinematicsCampaignRaceIntroShot::Plan;

// The pitch holds at 358, which is 2 degrees above level, while the yaw turns by 2 degrees during
// the descent.
const Plan kIntro1{.startPosition = {7.18f, 3.86f, -5.96f},
                   .startAngles = {358.0f, -60.0f, 0.0f},
                   .blackFirst = true,
                   .endPosition = {7.18f, 0.46f, -5.96f},
                   .endAngles = Vector3{358.0f, -62.0f, 0.0f},
                   .duration = 5.0f,
                   .ease = EaseType::EaseOutSine,
                   .fadeOutAt = 4.5f};

// The path begins at startPosition and ends at endPosition; keep them in step when changing any of
// the three.
const Plan kIntro2{.startPosition = {-0.16f, 0.71f, 1.5f},
                   .startAngles = {5.0f, 239.0f, 0.0f},
                   .path = {{-0.16f, 0.71f, 1.5f}, {1.4f, 0.71f, 1.5f}, {3.54f, 0.71f, 0.0f}},
                   .endPosition = {3.54f, 0.71f, 0.0f},
                   .endAngles = Vector3{5.0f, 260.0f, 0.0f},
                   .duration = 4.0f,
                   .ease = EaseType::Linear,
                   .fadeOutAt = 3.5f,
                   .fadesWithoutCamera = true};

// The rotation stays as placed.
const Plan kIntro3{.startPosition = {-0.95f, 0.5f, 3.0f},
                   .startAngles = {0.0f, -130.0f, 0.0f},
                   .endPosition = {5.0f, 0.5f, 3.0f},
                   .duration = 4.0f,
                   .ease = EaseType::Linear,
                   .fadeOutAt = 3.5f};

// No fade out.
const Plan kIntro4{.startPosition = {10.41f, 3.5f, 0.0f},
                   .startAngles = {8.0f, 255.0f, 0.0f},
                   .endPosition = {7.41f, 2.8f, 0.0f},
                   .endAngles = Vector3{15.0f, 255.0f, 0.0f},
                   .duration = 4.0f,
                   .ease = EaseType::EaseOutSine};

}  // namespace

void CinematicsCampaignRaceIntroOperator1::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  PlayPlan(kIntro1);
}

void CinematicsCampaignRaceIntroOperator2::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  PlayPlan(kIntro2);
}

void CinematicsCampaignRaceIntroOperator3::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  PlayPlan(kIntro3);
}

void CinematicsCampaignRaceIntroOperator4::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                                CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  PlayPlan(kIntro4);
}
