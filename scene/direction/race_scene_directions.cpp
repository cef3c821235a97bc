/*
 * Implements the race scene's directions, which come in three shapes. Cinematic ones push camera
 * operators into the list that their base class plays, and some also pose the camera and cars
 * after the base Init. Placing ones do all their work once, in Init. The racing and results
 * directions own a CameraManager: Init builds it and gives it an operator, Update forwards to it,
 * and Abort stops it and takes back changes such as hidden car parts or the added light. The base
 * Init runs first because the code after it reads the handles that it fills.
 */
#include "scene/direction/race_scene_directions.h"

#include <cmath>
#include <string>

#include "car/sprite/car_render_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/race_scene_constants.h"
#include "engine/audio_listener.h"
#include "engine/layer_mask.h"
#include "engine/light.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/cinematic_notifications.h"
#include "scene/camera/cinematics_after_finish_cam_operator.h"
#include "scene/camera/cinematics_campaign_race_intro_operators.h"
#include "scene/camera/cinematics_drivers_challenge_cam_operator.h"
#include "scene/camera/cinematics_finish_cam_operator1.h"
#include "scene/camera/cinematics_race_track_results_cam_operators.h"
#include "scene/camera/race_side_fulcrum_operator.h"
#include "scene/tracks/race_track.h"
#include "scene/tracks/race_track_services.h"

namespace {

// The reset and the idle lobby share this pose, so going straight from one to the other does not
// move the camera. Angles are in degrees: 353.7 is the same turn as -6.3.
const Vector3 kLobbyCameraPosition{3.6f, 1.36f, -18.5f};
const Vector3 kLobbyCameraAngles{353.7f, 205.2f, 0.0f};
const Vector3 kPreviewCameraPosition{4.62f, 1.5959f, 2.8787178f};
const Vector3 kPreviewCameraAngles{8.151748f, 223.6807f, 359.9552f};

// The car's holder (its own transform when it has none).
Transform* Holder(CarSprite* car) {
  return car->carContainer ? car->carContainer : car->transform();
}

// The car, or null with one warning naming the direction and the slot.
CarSprite* Required(const Handle<CarSprite>& car, const AbstractSceneDirection& direction,
                    const char* slot) {
  // Each call that finds no car logs again, so use in a per-frame path would repeat the warning;
  // the callers here are all Init methods.
  CarSprite* live = car.Get();
  if (!live) JUVLog::Warning(direction.ClassName() + ": no car in " + slot + "; it is skipped");
  return live;
}

// The pose is written after ResetCar, so it wins over any pose the reset leaves. Null is accepted,
// which lets callers pass the result of Get or Required directly.
void ResetOnto(CarSprite* car, Vector3 position, Quaternion rotation) {
  if (!car) return;
  car->ResetCar();
  Transform* holder = Holder(car);
  holder->SetPosition(position);
  holder->SetRotation(rotation);
}

// Absent and not yet loaded cars both give null, without a warning. The test is made at the moment
// of the call; nothing is remembered from an earlier one.
CarSprite* Loaded(const Handle<CarSprite>& car) {
  CarSprite* live = car.Get();
  return live && live->IsCarLoaded() ? live : nullptr;
}

// Accepts null, so a part that the track does not have can be passed unchecked.
void SetActive(Transform* t, bool active) {
  if (t) t->gameObject()->SetActive(active);
}

CameraEffects* EffectsOf(Camera* camera) {
  return camera ? camera->gameObject()->GetComponent<CameraEffects>() : nullptr;
}

}  // namespace

// ---- Cinematic directions ------------------------------------------------------------------

void CampaignRacingRaceSceneDirection::SetOperators() {
  // Push order is play order: the second shot starts when the first one posts its completion.
  operators.push_back(std::make_shared<CinematicsCampaignRaceIntroOperator1>());
  operators.push_back(std::make_shared<CinematicsCampaignRaceIntroOperator2>());
}

void CampaignRacingRaceSceneDirection::DirectionComplete() {
  // The base call aborts the shots before the notification goes out, so an observer that reacts by
  // asking for the next direction finds this one already stopped.
  AbstractCinematicsSceneDirection::DirectionComplete();
  NSNotificationCenter::DefaultCenter().PostNotification(CampaignIntroCompleteNotification);
}

void PlayerFinishLineRaceSceneDirection::SetOperators() {
  operators.push_back(std::make_shared<CinematicsFinishCamOperator1>());
  operators.push_back(std::make_shared<CinematicsAfterFinishCamOperator>());
}

// Writes position and angles only. The field of view stays as it was, so a direction that needs a
// certain one sets it itself.
void PlacingSceneDirection::PlaceCamera(Camera* camera) const {
  if (!camera) return;
  camera->transform()->SetPosition(cameraPosition);
  camera->transform()->SetEulerAngles(cameraAngles);
}

DriversChallengeCarPreviewSceneDirection::DriversChallengeCarPreviewSceneDirection()
    : PlacingSceneDirection(kPreviewCameraPosition, kPreviewCameraAngles) {}

void DriversChallengeCarPreviewSceneDirection::SetOperators() {
  operators.push_back(std::make_shared<CinematicsDriversChallengeCamOperator>());
}

void DriversChallengeCarPreviewSceneDirection::Init(Camera* camera_, CarSprite* car0_,
                                                    CarSprite* car1_, CarSprite* car2_) {
  // This call also starts the shot, so the poses and the field of view below are written
  // afterwards and replace any that the shot set as it started.
  AbstractCinematicsSceneDirection::Init(camera_, car0_, car1_, car2_);
  ResetOnto(car0.Get(), RaceSceneConstants::Car0StartPosition,
            RaceSceneConstants::Car0StartRotation);
  ResetOnto(car1.Get(), RaceSceneConstants::Car1StartPosition,
            RaceSceneConstants::Car1StartRotation);
  // The third car is only moved: it is not reset, it keeps its rotation, and its absence gives no
  // warning.
  if (CarSprite* parked = car2.Get())
    Holder(parked)->SetPosition(RaceSceneConstants::Car2HiddenPosition);
  if (Camera* live = camera.Get()) {
    PlaceCamera(live);
    live->fieldOfView = 35.0f;
  }
}

void CinematicsWaitingAtFinishLineRaceSceneDirection::SetOperators() {
  operators.push_back(std::make_shared<CinematicsWaitingAtFinishLineRaceCamOperator>());
}

void CinematicsWaitingAtFinishLineRaceSceneDirection::Init(Camera* camera_, CarSprite* car0_,
                                                           CarSprite* car1_, CarSprite* car2_) {
  AbstractCinematicsSceneDirection::Init(camera_, car0_, car1_, car2_);
  // The pose comes from the finish shot's own constants, so changing them there moves this view
  // too.
  if (Camera* live = camera.Get()) {
    live->fieldOfView = CinematicsFinishCamOperator1::FinishFieldOfView;
    live->transform()->SetPosition(CinematicsFinishCamOperator1::FinishCameraPosition);
    live->transform()->SetRotation(CinematicsFinishCamOperator1::FinishCameraRotation);
  }
}

// ---- Placing directions ----------------------------------------------------------------------

ResetRaceSceneDirection::ResetRaceSceneDirection()
    : PlacingSceneDirection(kLobbyCameraPosition, kLobbyCameraAngles) {}

void ResetRaceSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                   CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  // The screen goes black before anything moves, so the cars and the camera jump to their places
  // behind it.
  if (CameraEffects* effects = EffectsOf(camera.Get())) effects->CameraBlackScreen();
  ResetOnto(Required(car0, *this, "car0"), RaceSceneConstants::Car0StartPosition,
            RaceSceneConstants::Car0StartRotation);
  ResetOnto(Required(car1, *this, "car1"), RaceSceneConstants::Car1StartPosition,
            RaceSceneConstants::Car1StartRotation);
  PlaceCamera(camera.Get());
}

MPIdleNoReplaySceneDirection::MPIdleNoReplaySceneDirection()
    : PlacingSceneDirection(kLobbyCameraPosition, kLobbyCameraAngles) {}

void MPIdleNoReplaySceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                        CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  ResetOnto(Required(car0, *this, "car0"), RaceSceneConstants::Car0StartPosition,
            RaceSceneConstants::Car0StartRotation);
  // Car 1 takes the hidden spot named for car 2 but keeps its own start rotation. Car 2 itself is
  // not touched here.
  ResetOnto(Required(car1, *this, "car1"), RaceSceneConstants::Car2HiddenPosition,
            RaceSceneConstants::Car1StartRotation);
  PlaceCamera(camera.Get());
}

// ---- Racing --------------------------------------------------------------------------------

void PlayerRacingRaceSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                          CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  cameraManager = std::make_shared<CameraManager>(camera_, car0_, car1_, car2_);
  cameraManager->SetCamOperator(std::make_shared<RaceSideFulcrumOperator>());
  if (CameraEffects* effects = EffectsOf(camera.Get())) effects->FadeFromBlack(1.0f);
  // The shared pointer keeps the track alive while its parts are switched. Without a current track
  // this block is skipped, and the camera and cars are still set up.
  if (const std::shared_ptr<RaceTrack> track =
          ServiceSlot<RaceTrackServices>::Get().CurrentRaceTrack()) {
    // Extra meshes are asked for only when the track has them. They get the same swap as the main
    // meshes below: the intro and outro version off, the racing version on.
    if (track->hasExtras()) {
      SetActive(track->trackMeshExtra(), true);
      SetActive(track->introOutroMeshExtra(), false);
    }
    SetActive(track->introOutroMesh(), false);
    SetActive(track->introCamera(), false);
    SetActive(track->outroCamera(), false);
    SetActive(track->trackMesh(), true);
    if (Transform* main = track->mainCamera()) {
      if (auto* mainCamera = main->gameObject()->GetComponent<Camera>())
        mainCamera->SetEnabled(true);
      if (auto* listener = main->gameObject()->GetComponent<AudioListener>()) {
        listener->SetEnabled(true);
      }
    }
  }
  // Only cars 0 and 1 get wheel spin; car 2 just has its parts hidden. Abort follows the same
  // split, so a change here needs its counterpart there.
  for (const Handle<CarSprite>* slot : {&car0, &car1}) {
    if (CarSprite* car = Loaded(*slot)) {
      car->HideOccludedPartsForRace();
      car->AddWheelSpin();
    }
  }
  if (CarSprite* car = Loaded(car2)) car->HideOccludedPartsForRace();
}

void PlayerRacingRaceSceneDirection::Update() {
  // Cars move before the camera manager updates, so the camera works from this frame's positions.
  // The other order would leave it one frame behind.
  moveCars();
  if (std::shared_ptr<CameraManager> manager = cameraManager) manager->Update();
}

void PlayerRacingRaceSceneDirection::moveCars() {
  CarSprite* opponent = car0.Get();
  CarSprite* player = car1.Get();
  // Car 0 is placed relative to car 1, so both must exist; with one gone, the other is not moved
  // either.
  if (!opponent || !player) return;
  const float d0 = opponent->distanceInMeters;
  const float d1 = player->distanceInMeters;
  // Without a finite d1 neither car can be placed, while a bad d0 holds back only car 0. With d0 =
  // 105 and d1 = 100, car 0 is placed at 100 with a gap of 5; with d0 = 97 the gap is -3, behind
  // car 1.
  if (!std::isfinite(d1)) return;
  if (std::isfinite(d0)) opponent->SetRelativeRacePosition(d1, d0 - d1);
  player->SetRacePosition(d1);
}

void PlayerRacingRaceSceneDirection::Abort() {
  // Stops the camera work and then restores the cars. The track's meshes and cameras stay as Init
  // set them.
  if (std::shared_ptr<CameraManager> manager = cameraManager) manager->Abort();
  for (const Handle<CarSprite>* slot : {&car0, &car1}) {
    if (CarSprite* car = Loaded(*slot)) {
      car->ShowOccludedPartsForRace();
      car->RemoveWheelSpin();
    }
  }
  if (CarSprite* car = Loaded(car2)) car->ShowOccludedPartsForRace();
}

// ---- Results -------------------------------------------------------------------------------

void ResultsRaceSceneDirection::Init(Camera* camera_, CarSprite* car0_, CarSprite* car1_,
                                     CarSprite* car2_) {
  AbstractSceneDirection::Init(camera_, car0_, car1_, car2_);
  GameObject* lightObject = GameObject::Create("ResultsLight");
  auto* light = lightObject->AddComponent<Light>();
  light->type = LightType::Directional;
  light->intensity = kLightIntensity;
  lightObject->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  const int32_t carLayer = LayerMask::NameToLayer(std::string(CarRenderTexts::CarLayerName));
  // A negative layer means the name is unknown, and shifting by it would be undefined, so the mask
  // becomes 0 and the light reaches no layer. Layer 8, for example, would give 1 << 8 = 256, which
  // selects that layer alone.
  light->cullingMask = carLayer >= 0 ? (1 << carLayer) : 0;
  if (Camera* live = camera.Get()) lightObject->transform()->SetParent(live->transform());
  resultsLight = lightObject->handle();

  // Tweens are cancelled before the cars are placed, since one still running could move a car off
  // its new spot.
  for (const Handle<CarSprite>* slot : {&car0, &car1, &car2}) {
    if (CarSprite* car = slot->Get()) car->CancelTweens();
  }
  CarSprite* first = Required(car0, *this, "car0");
  CarSprite* second = Required(car1, *this, "car1");
  // Car 1 counts as the winner whenever car 0 is missing or not flagged, even if car 1 has no flag
  // either. If car 0 is present without a flag and car 1 is missing, the winner is null and car 0
  // is the loser.
  const bool firstWon = first && first->isWinner;
  CarSprite* winner = firstWon ? first : second;
  CarSprite* loser = firstWon ? second : first;
  if (loser) {
    // The height is read before the move, because moving the car's own transform can carry the
    // holder with it.
    const float y = Holder(loser)->position().y;
    loser->transform()->SetPosition({0.0f, y, 0.0f});
  }
  cameraManager = std::make_shared<CameraManager>(camera_, car0_, car1_, car2_);
  // Set before the winner is placed, so the early returns below still leave the results shot
  // running.
  SetCameraOperator();
  if (!winner) return;
  const std::shared_ptr<RaceTrack> track = ServiceSlot<RaceTrackServices>::Get().CurrentRaceTrack();
  Transform* spot = track ? track->outroCar() : nullptr;
  if (!spot) {
    JUVLog::Warning(ClassName() + ": the track has no outro car spot; the winner stays");
    return;
  }
  Transform* holder = Holder(winner);
  holder->localPosition = spot->localPosition;
  holder->SetRotation(spot->localRotation);
  // Comes last, so the car is fitted to the ground at the outro spot and not where it stood
  // before.
  winner->PositionCarRelativeToGround();
}

// The manager must already exist, as it is used without a check; Init creates it just before this
// call. Overrides change the shot and share the rest of Init.
void ResultsRaceSceneDirection::SetCameraOperator() {
  cameraManager->SetCamOperator(std::make_shared<CinematicsRaceTrackResultsCamOperator>());
}

void PinkSlipResultsRaceSceneDirection::SetCameraOperator() {
  cameraManager->SetCamOperator(std::make_shared<CinematicsRaceTrackPinkSlipResultsCamOperator>());
}

void ResultsRaceSceneDirection::Update() {
  if (std::shared_ptr<CameraManager> manager = cameraManager) manager->Update();
}

void ResultsRaceSceneDirection::Abort() {
  if (std::shared_ptr<CameraManager> manager = cameraManager) manager->Abort();
  if (GameObject* light = resultsLight.Get()) {
    light->transform()->SetParent(nullptr);
    GameObject::Destroy(light);
  }
  // The director keeps an aborted direction as its current one, so Abort can come again; with the
  // handle cleared, the second call finds no light.
  resultsLight = {};
}
