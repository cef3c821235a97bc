/*
 * Drives the two lobby shots by turning a pivot that the camera hangs from, so one tween on the
 * pivot carries the camera along an arc. Init sets the pose, then the end of one tween starts the
 * next: Pendulum re-arms itself, and the inspection goes through its three legs and
 * PreparePendulum before its own Pendulum. The running tween is held in sequence and killed before
 * another replaces it; a chain stops when the pivot has gone. The member car1 is the car that the
 * log texts call car 0.
 */
#include "scene/camera/race_lobby_cam_operators.h"

#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "foundation/juv_log.h"

namespace {

// Positions are read from and written to this same transform. The car must not be null.
Transform* HolderOf(CarSprite* car) {
  return car->carContainer ? car->carContainer : car->transform();
}

// A pivot turn to the yaw over the seconds, sine in-out, calling `done` at its end.
std::shared_ptr<Sequence> Swing(Transform* pivot, float seconds, float yaw,
                                std::function<void()> done) {
  auto swing = Sequence::Create();
  swing->Insert(0.0f, HOTween::To(pivot, seconds,
                                  TweenParms()
                                      .Prop(TransformProperty::Rotation, Vector3{0.0f, yaw, 0.0f})
                                      .Ease(EaseType::EaseInOutSine)
                                      .OnComplete(std::move(done))));
  swing->Play();
  return swing;
}

void Kill(std::shared_ptr<Sequence>& sequence) {
  if (sequence) sequence->Kill();
  sequence = nullptr;
}

}  // namespace

// ---- The idle lobby ------------------------------------------------------------------------

void RaceLobbyNotRacingCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                         CarSprite* car2_) {
  AbstractCinematicsCamOperator::Init(camera_, car0_, car1_, car2_);
  CarSprite* car = car1.Get();
  Transform* cam = cameraTransform();
  if (!car || !cam) {
    JUVLog::Error(ClassName() + ": needs car 0 and a camera; no shot");
    return;
  }
  const Vector3 h = HolderOf(car)->position();
  cam->SetPosition(h + Vector3{5.5f, 0.5f, 3.0f});
  GameObject* pivot = GameObject::Create("RaceLobbyPivot");
  pivot->transform()->SetPosition(h + Vector3{0.0f, 0.3f, 0.0f});
  pivotObject = pivot->handle();
  // The camera is attached and aimed while the pivot is still unturned, so the turn to swingYaw,
  // -5 at first, carries it to the start of the swing.
  cam->SetParent(pivot->transform());
  cam->LookAt(pivot->transform()->position());
  pivot->transform()->SetEulerAngles({0.0f, swingYaw, 0.0f});
  fadeSequence = Sequence::Create();
  fadeSequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.5f});
  fadeSequence->Play();
  Pendulum();
}

// The toggle picks the end: the first call finds it false and swings from -5 to 60, the next goes
// back to -5, and so on.
void RaceLobbyNotRacingCamOperator::Pendulum() {
  Kill(sequence);
  GameObject* pivot = pivotObject.Get();
  if (!pivot) return;
  swingYaw = swingToggle ? -5.0f : 60.0f;
  swingToggle = !swingToggle;
  sequence = Swing(pivot->transform(), kSwingSeconds, swingYaw,
                   Bind(&RaceLobbyNotRacingCamOperator::Pendulum));
}

void RaceLobbyNotRacingCamOperator::Cleanup() {
  Kill(fadeSequence);
  AbstractCinematicsCamOperator::Cleanup();
}

// ---- The inspection ------------------------------------------------------------------------

void RaceLobbyInspectCarCamOperator::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                          CarSprite* car2_) {
  AbstractCinematicsCamOperator::Init(camera_, car0_, car1_, car2_);
  BlackScreen();
  CarSprite* car = car1.Get();
  if (!car) {
    JUVLog::Error(ClassName() + ": no car 0 to inspect; the screen stays black");
    return;
  }
  if (car->IsCarLoaded()) {
    PositionCar(car);
    return;
  }
  // The handler captures this, so Cleanup drops the token in case the load has not come by then.
  loadToken_ = car->add_CarLoadCompleteEvent([this](CarSprite* loaded) { PositionCar(loaded); });
}

void RaceLobbyInspectCarCamOperator::PositionCar(CarSprite* car) {
  if (GameObject* hidden = GameObject::Find(std::string(LobbyInspectHiddenObjectName))) {
    hidden->SetActive(false);
  }
  // One run only: a second load event would read the holder already raised by 0.145 and lift the
  // car again.
  loadToken_.Reset();
  Camera* live = camera.Get();
  if (!car || !live || !cameraTransform()) {
    JUVLog::Warning(ClassName() + ": needs car 0 and a camera; no shot");
    return;
  }
  Transform* holder = HolderOf(car);
  groundHeight = holder->position().y + 0.145f;
  live->fieldOfView = 45.0f;
  angleIndex = 0;
  carPlacement = {-12.94f, groundHeight, 1.2f};
  holder->SetPosition(carPlacement);
  holder->SetEulerAngles({0.0f, 118.2f, 0.0f});
  if (CarSprite* parked = car2.Get()) HolderOf(parked)->SetPosition(kParkedPosition);
  pivotObject = GameObject::Create("RaceLobbyInspectPivot")->handle();
  FirstLeg();
}

Transform* RaceLobbyInspectCarCamOperator::Pivot() const {
  GameObject* pivot = pivotObject.Get();
  return pivot ? pivot->transform() : nullptr;
}

// Falls back to the place set in PositionCar if the car has gone, so the remaining legs still turn
// about the same spot.
Vector3 RaceLobbyInspectCarCamOperator::HolderPosition() const {
  CarSprite* car = car1.Get();
  return car ? HolderOf(car)->position() : carPlacement;
}

void RaceLobbyInspectCarCamOperator::PlayLeg(const Leg& leg) {
  Kill(sequence);
  Transform* pivot = Pivot();
  Transform* cam = cameraTransform();
  if (!pivot || !cam) return;
  if (leg.detachCamera) cam->SetParent(nullptr);
  // The pivot is reset first, then the camera gets its world pose and is attached. If the pivot
  // moved last, it would drag an attached camera out of that pose.
  pivot->SetPosition(leg.pivotAt);
  pivot->SetRotation(Quaternion::identity());
  cam->SetPosition(leg.cameraPosition);
  cam->SetEulerAngles(leg.cameraEuler);
  cam->SetParent(pivot);
  auto shot = Sequence::Create();
  // Appended while the sequence is empty, so the fade in starts at 0; appended after the tween it
  // would wait 12.1 s.
  shot->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {leg.fadeIn});
  shot->Insert(0.0f, HOTween::To(pivot, kLegSeconds,
                                 TweenParms()
                                     .Prop(TransformProperty::Rotation, leg.pivotEuler)
                                     .Prop(TransformProperty::Position, leg.pivotAt + leg.pivotMove)
                                     .Ease(EaseType::Linear)
                                     .OnComplete(Bind(leg.next))));
  // The fade takes 0.5 s from 11.6 s, so it is done at 12.1 s, just when the tween ends and the
  // next leg jumps to a new pose: black hides the cut.
  shot->InsertCallback(kFadeOutAt, Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen), {0.5f});
  sequence = shot;
  sequence->Play();
}

void RaceLobbyInspectCarCamOperator::FirstLeg() {
  const Vector3 h = HolderPosition();
  // Subtracting the offset (-1, 0, 0) puts the pivot 1 unit further along x than the holder, at
  // -11.94 instead of -12.94. The values follow the field order of Leg.
  PlayLeg({{-8.29f, 1.18f, 1.11f},
           {5.68f, 265.0f, 0.0f},
           h - pivotOffsets[angleIndex],
           {0.0f, 90.0f, 0.0f},
           {0.0f, -0.3f, 0.0f},
           1.0f,
           false,
           &RaceLobbyInspectCarCamOperator::SecondLeg});
}

void RaceLobbyInspectCarCamOperator::SecondLeg() {
  const Vector3 h = HolderPosition();
  PlayLeg({{-16.85f, 0.88f, 0.2f},
           {2.76f, 75.0f, 0.0f},
           h,
           {0.0f, 70.0f, 0.0f},
           {1.0f, -0.1f, 0.0f},
           0.5f,
           true,
           &RaceLobbyInspectCarCamOperator::ThirdLeg});
}

void RaceLobbyInspectCarCamOperator::ThirdLeg() {
  const Vector3 h = HolderPosition();
  PlayLeg({{-10.1f, 0.76f, -2.5f},
           {5.0f, -31.0f, 0.0f},
           h - pivotOffsets[angleIndex],
           {8.0f, 10.0f, 0.0f},
           {-1.0f, 0.5f, 1.0f},
           0.5f,
           false,
           &RaceLobbyInspectCarCamOperator::PreparePendulum});
}

void RaceLobbyInspectCarCamOperator::PreparePendulum() {
  Kill(sequence);
  Kill(fadeSequence);
  // Started before the null checks, because the third leg ends on black: the picture comes back
  // even when the shot cannot go on.
  fadeSequence = Sequence::Create();
  fadeSequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.5f});
  fadeSequence->Play();
  Transform* pivot = Pivot();
  Transform* cam = cameraTransform();
  Camera* live = camera.Get();
  if (!pivot || !cam || !live) return;
  live->fieldOfView = 35.0f;
  const Vector3 h = HolderPosition();
  pivot->SetPosition({h.x, 0.7f, h.z});
  pivot->SetRotation(Quaternion::identity());
  cam->SetPosition({-8.81f, 1.0f, -2.2f});
  cam->LookAt(pivot->position());
  pivot->SetEulerAngles({0.0f, 25.0f, 0.0f});
  Pendulum();
}

void RaceLobbyInspectCarCamOperator::Pendulum() {
  Kill(sequence);
  Transform* pivot = Pivot();
  if (!pivot) return;
  // 30 times -1 gives -30 first, reached from the yaw of 25 set by PreparePendulum; the flip below
  // makes the next target 30, then -30 again.
  sequence = Swing(pivot, kSwingSeconds, static_cast<float>(swingAngle * swingDirection),
                   Bind(&RaceLobbyInspectCarCamOperator::Pendulum));
  swingDirection = -swingDirection;
}

void RaceLobbyInspectCarCamOperator::Cleanup() {
  loadToken_.Reset();
  Kill(fadeSequence);
  AbstractCinematicsCamOperator::Cleanup();
}
