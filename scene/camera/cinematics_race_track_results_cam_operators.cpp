/*
 * SetUpResultsScene does the shared work: black screen, track parts and cameras switched, then the
 * fade in. Its result tells the caller whether to go on. The plain results shot needs nothing
 * more, while the pink-slip shot picks the loser, switches the trailer on and hands over to
 * PositionCar, directly or through the load event held by loadToken_. PositionCar computes its car
 * targets from the trailer's own position and forward direction, so they follow wherever a track
 * puts it.
 */
#include "scene/camera/cinematics_race_track_results_cam_operators.h"

#include <string>

#include "car/sprite/car_sprite.h"
#include "engine/camera.h"
#include "foundation/juv_log.h"
#include "scene/camera/camera_effects.h"
#include "scene/tracks/race_track.h"
#include "scene/tracks/race_track_services.h"

namespace {

// A null transform is skipped, so callers can pass track parts that a given track does not have.
void SetActive(Transform* t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}

void HideCompanion(const Handle<Component>& companion) {
  if (Component* live = companion.Get()) live->gameObject()->SetActive(false);
}

}  // namespace

// Any number other than 0, 3 and 5, including an unknown one, counts as a city whose track mesh is
// hidden.
bool CinematicsRaceTrackResultsShot::CityKeepsTrackMesh(int32_t city) {
  return city == 5 || city == 3 || city == 0;
}

// The steps run in order and are not undone on failure: a false return for missing CameraEffects
// comes after the track parts and cameras have been switched.
bool CinematicsRaceTrackResultsShot::SetUpResultsScene(Camera* camera_, CarSprite* car0_,
                                                       CarSprite* car1_, CarSprite* car2_,
                                                       bool fadeIn) {
  AbstractCinematicsCamOperator::Init(camera_, car0_, car1_, car2_);
  BlackScreen();
  Camera* live = camera.Get();
  if (live) live->SetEnabled(false);
  RaceTrackServices& tracks = ServiceSlot<RaceTrackServices>::Get();
  track_ = tracks.CurrentRaceTrack();
  if (!track_) {
    JUVLog::Error(ClassName() + ": no current race track; no results set");
    return false;
  }
  const bool otherCity = !CityKeepsTrackMesh(tracks.CurrentTrackCity());
  if (otherCity) SetActive(track_->trackMesh(), false);
  if (track_->hasExtras()) {
    if (otherCity) SetActive(track_->trackMeshExtra(), false);
    SetActive(track_->introOutroMeshExtra(), true);
  }
  SetActive(track_->introOutroMesh(), true);
  SetActive(track_->introCamera(), false);
  SetActive(track_->outroCamera(), true);
  if (Transform* main = track_->mainCamera()) {
    // Only the Camera component is disabled; its game object stays active.
    if (auto* mainCamera = main->gameObject()->GetComponent<Camera>())
      mainCamera->SetEnabled(false);
  }
  // A missing camera also ends up here as null effects, and so returns false.
  CameraEffects* effects = live ? live->gameObject()->GetComponent<CameraEffects>() : nullptr;
  cameraEffects = ObjectMap::HandleOf(effects);
  if (!effects) {
    JUVLog::Warning(ClassName() + ": the camera has no CameraEffects; no fade");
    return false;
  }
  effects->CameraBlackScreen();
  if (fadeIn) effects->FadeFromBlack(1.0f);
  return true;
}

void CinematicsRaceTrackResultsCamOperator::Init(Camera* camera_, CarSprite* car0_,
                                                 CarSprite* car1_, CarSprite* car2_) {
  SetUpResultsScene(camera_, car0_, car1_, car2_);
}

void CinematicsRaceTrackPinkSlipResultsCamOperator::Init(Camera* camera_, CarSprite* car0_,
                                                         CarSprite* car1_, CarSprite* car2_) {
  // A losing car still loading would show the empty trailer: the screen is held black until it
  // has loaded and the shot fades in itself.
  CarSprite* loser = car0_ && car0_->isWinner ? car1_ : car0_;
  if (!SetUpResultsScene(camera_, car0_, car1_, car2_, !loser || loser->IsCarLoaded())) return;
  Transform* trailer = track_->carTrailer();
  carTrailer = trailer ? trailer->gameObject()->handle() : Handle<GameObject>();
  SetActive(trailer, true);
  // The members count from 1 and the arguments from 0, so car1 is the car0_ argument and this
  // choice agrees with the loser picked above. If car1 is not flagged, it is the one shown.
  CarSprite* opponent = car1.Get();
  const bool opponentWon = opponent && opponent->isWinner;
  shotCar = opponentWon ? car2 : car1;
  car1WheelSpin = opponentWon ? 0.0f : kLoserWheelSpin;
  car2WheelSpin = opponentWon ? kLoserWheelSpin : 0.0f;
  CarSprite* car = shotCar.Get();
  if (!car) {
    JUVLog::Warning(ClassName() + ": no losing car to drive onto the trailer");
    return;
  }
  if (car->IsCarLoaded()) {
    PositionCar(car);
    return;
  }
  loadToken_ = car->add_CarLoadCompleteEvent([this](CarSprite* loaded) { PositionCar(loaded); });
}

void CinematicsRaceTrackPinkSlipResultsCamOperator::PositionCar(CarSprite* car) {
  // Removed first, so that a later load does not restart the shot.
  loadToken_.Reset();
  GameObject* trailerObject = carTrailer.Get();
  Camera* live = camera.Get();
  Transform* cam = cameraTransform();
  if (!car || !trailerObject || !live || !cam) {
    JUVLog::Warning(ClassName() + ": needs the car, the trailer and the camera; no shot");
    return;
  }
  HideCompanion(car->companionA);
  HideCompanion(car->companionB);
  const Transform* trailer = trailerObject->transform();
  const Vector3 t = trailer->position();
  const Vector3 f = trailer->forward();
  const float yaw = trailer->eulerAngles().y;
  // A car without a container is placed by its own transform.
  Transform* holder = car->carContainer ? car->carContainer : car->transform();
  // For a trailer at the origin facing +z, the car is placed at (0, 0.5, 3), reaches (0, 0.7, 2)
  // at 10 s and (0, 0.7, 0) at 20 s.
  holder->SetPosition(t + 3.0f * f + Vector3{0.0f, 0.5f, 0.0f});
  holder->SetEulerAngles({-2.9f, yaw - 180.0f, 0.0f});
  live->fieldOfView = kShotFieldOfView;
  cam->SetPosition(kCameraStart);
  cam->SetEulerAngles(kCameraStartEuler);

  // Read after the turn above, so both later poses keep that yaw and change only the pitch: -2.9
  // to -6.2, then 0.
  const Vector3 placed = holder->eulerAngles();
  const Vector3 p2 = t + 2.0f * f + Vector3{0.0f, 0.7f, 0.0f};
  const Vector3 e2{-6.2f, placed.y, placed.z};
  const Vector3 p3 = t + Vector3{0.0f, 0.7f, 0.0f};
  const Vector3 e3{0.0f, placed.y, placed.z};
  Transform* body = car->transform();
  const auto move = [](Vector3 to) {
    return TweenParms().Prop(TransformProperty::Position, to).Ease(EaseType::Linear);
  };
  const auto turn = [](Vector3 to) {
    return TweenParms().Prop(TransformProperty::Rotation, to).Ease(EaseType::Linear);
  };
  auto shot = Sequence::Create();
  shot->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {0.5f});
  shot->Insert(0.0f, HOTween::To(body, 10.0f, move(p2)));
  shot->Insert(0.0f, HOTween::To(body, 6.19f, turn(e2)));
  // This leg starts as the first one ends, and its end at 20 s stops the wheels.
  shot->Insert(
      10.0f,
      HOTween::To(body, 10.0f,
                  move(p3).OnComplete(Bind(&AbstractCinematicsCamOperator::StopSpinWheels))));
  // The first turn ends at 6.19 s, so the two never overlap on the car's rotation.
  shot->Insert(6.2f, HOTween::To(body, 8.0f, turn(e3)));
  shot->Insert(0.0f, HOTween::To(cam, 4.0f,
                                 TweenParms()
                                     .Prop(TransformProperty::Position, kCameraEnd)
                                     .Prop(TransformProperty::Rotation, kCameraEndEuler)
                                     .Ease(EaseType::EaseOutSine)));
  // Begins when the 4 s crane move is over, so the shake and that tween do not both drive the
  // camera.
  shot->InsertCallback(
      4.0f, Bind(&AbstractCinematicsCamOperator::CameraShake),
      {2.7f, 0.9f, 0.0f, std::string(PositionShakeText), std::string(RotationZShakeText), 3});
  sequence = shot;
  sequence->Play();
}

void CinematicsRaceTrackPinkSlipResultsCamOperator::Cleanup() {
  // Dropped before anything else, so a car that finishes loading later cannot start the shot after
  // clean-up.
  loadToken_.Reset();
  if (GameObject* trailer = carTrailer.Get()) trailer->SetActive(false);
  AbstractCinematicsCamOperator::Cleanup();
}

// No sequence or fade is started here, so this shot itself never lifts the black.
void CinematicsWaitingAtFinishLineRaceCamOperator::Init(Camera* camera_, CarSprite* car0_,
                                                        CarSprite* car1_, CarSprite* car2_) {
  AbstractCinematicsCamOperator::Init(camera_, car0_, car1_, car2_);
  BlackScreen();
}
