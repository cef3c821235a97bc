/*
 * Runs two walkaround shots of car 1, each a chain of timed legs that ends in an endless pendulum
 * swing. Each leg looks up what it needs afresh, poses it, and starts a sequence whose move calls
 * the next step on completion; if something has gone by then, the step reports it and the chain
 * stops. The first shot drives the car and slides the camera freely until its pendulum. The second
 * keeps the car still and moves the camera as the child of one pivot.
 */
#include "scene/camera/cinematics_car_walkaround_cam_operators.h"

#include <string>
#include <utility>

#include "car/sprite/car_sprite.h"
#include "foundation/juv_log.h"
#include "scene/camera/shot_requirements.h"

namespace {

// The lead below equals this length, so a leg's picture is fully black just as the leg ends and
// the next step moves the camera. Change both together, or the cut shows.
constexpr float kFadeSeconds = 0.5f;
// Before a leg's end, its fade to black starts.
constexpr float kFadeOutLead = 0.5f;
constexpr float kCarSpin = 0.03f;

// Offsets run along the world axes, not the car's, so a preset that faces another way needs its
// own set: 5 ahead of the car is {0, 0.5, 5} at heading 0 and {5, 0.5, 0} at heading 90. The
// drifts are subtracted, so the camera moves against them.
struct DrivePreset {
  Vector3 carEnd;
  Vector3 carHeading;
  Vector3 cameraOffset;  // from the car's end position
  Vector3 carTravel;     // start = end - travel
  Vector3 firstDrift;
  Vector3 secondOffset;  // from car 1
  Vector3 secondAngles;
  Vector3 secondDrift;
  Vector3 pendulumCameraOffset;  // from car 1
  Vector3 pivotOffset;           // from car 1
};

// Along +z near the start, along +z further down the strip, and across the track facing +x.
constexpr DrivePreset kDrivePresets[CinematicsInspectCarCamOperator::kPresetCount] = {
    {{1.4f, 0, -6},
     {0, 0, 0},
     {0, 0.5f, 5},
     {0, 0, 10},
     {0, 0, 1},
     {0, 2.5f, -5},
     {10, 0, 0},
     {0, -1, -4},
     {0, 1, 5.8f},
     {0, 0.5f, 1.2f}},
    {{1.4f, 0, 346},
     {0, 0, 0},
     {0, 0.5f, 5},
     {0, 0, 10},
     {0, 0, 1},
     {0, 2.5f, -5},
     {10, 0, 0},
     {0, -1, -4},
     {0, 1, 5.8f},
     {0, 0.5f, 1.2f}},
    {{-60, 0, 90},
     {0, 90, 0},
     {5, 0.5f, 0},
     {10, 0, 0},
     {1, 0, 0},
     {-5, 2.5f, 0},
     {10, 90, 0},
     {-4, -1, 0},
     {5.8f, 1, 0},
     {1.2f, 0.5f, 0}},
};

// Camera positions here are world positions, not offsets from the car, so they do not follow a
// change of carPosition. The pivot angles are where each leg's turn ends; it starts from no
// rotation.
struct CirclePreset {
  Vector3 carPosition;
  Vector3 carHeading;
  Vector3 firstCamera, firstAngles, firstPivotAngles;
  Vector3 secondCamera, secondAngles, secondPivotAngles;
  Vector3 thirdCamera, thirdAngles, thirdPivotAngles;
  Vector3 pendulumCamera;
};

constexpr CirclePreset kCirclePresets[CinematicsInspectCarCamOperator2::kPresetCount] = {
    {{-12.94f, 0.13f, 1.2f},
     {0, 118.2f, 0},
     {-8.29f, 1.18f, 1.11f},
     {5.68f, 265, 0},
     {0, 90, 0},
     {-16.85f, 0.88f, 0.2f},
     {2.76f, 75, 0},
     {0, 70, 0},
     {-10.1f, 0.76f, -2.5f},
     {5, -31, 0},
     {8, 10, 0},
     {-8.81f, 1, -2.2f}},
    {{-8, 0.13f, 238},
     {0, 118.2f, 0},
     {-3.35f, 1.18f, 237.91f},
     {5.68f, 265, 0},
     {0, 90, 0},
     {-11.91f, 0.88f, 237},
     {2.76f, 75, 0},
     {0, 70, 0},
     {-10.1f, 0.76f, -2.5f},
     {5, -31, 0},
     {8, 10, 0},
     {-8.81f, 1, -2.2f}},
};

// The index within 0..count-1; another is logged and taken as 0.
int32_t CheckedPreset(const AbstractCinematicsCamOperator& shot, int32_t index, int32_t count) {
  // The result always fits a table of count entries: with count 3, index 2 stays 2, while 3 and -1
  // both give 0.
  if (index >= 0 && index < count) return index;
  JUVLog::Error(shot.ClassName() + ": no preset " + std::to_string(index) + "; preset 0 used");
  return 0;
}

// What every step moves: the camera and car 1's container, or null (after an error) when
// either has gone.
struct Stage {
  Transform* camera = nullptr;
  Transform* container = nullptr;
  explicit operator bool() const { return camera && container; }
};

Stage StageOf(const AbstractCinematicsCamOperator& shot) {
  Stage stage;
  stage.camera = ShotRequirements::Camera(shot);
  // The container is looked up only when there is a camera, so a step without a camera reports
  // just that.
  if (stage.camera) stage.container = ShotRequirements::Container(shot, shot.car1, "car 1");
  return stage;
}

Transform* PivotOf(const AbstractCinematicsCamOperator& shot) {
  GameObject* pivot = shot.pivotObject.Get();
  if (!pivot) ShotRequirements::ReportMissing(shot, "its pivot object");
  return pivot ? pivot->transform() : nullptr;
}

// Takes the member by reference and clears it, so a second call does nothing.
void KillSequence(std::shared_ptr<Sequence>& sequence) {
  if (sequence) sequence->Kill();
  sequence = nullptr;
}

std::shared_ptr<Tweener> Move(Transform* target, float seconds, Vector3 to, EaseType ease,
                              TweenCallback onComplete = {}) {
  TweenParms parms;
  parms.Prop(TransformProperty::Position, to).Ease(ease);
  // Only the camera's move in a drive leg is given a callback; the car's move passes none, so the
  // next step runs once.
  if (onComplete) parms.OnComplete(std::move(onComplete));
  return HOTween::To(target, seconds, parms);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int32_t CinematicsInspectCarCamOperator::Preset() const {
  return CheckedPreset(*this, presetIndex, kPresetCount);
}

void CinematicsInspectCarCamOperator::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                           CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  // Set here, so a value given before Init has no effect. Preset 2 ends at x -60 after a travel of
  // 10, so the car starts at (-70, 0, 90), facing +x.
  presetIndex = 2;
  const DrivePreset& preset = kDrivePresets[Preset()];
  carEndPosition = preset.carEnd;
  carStartPosition = carEndPosition - preset.carTravel;
  const Stage stage = StageOf(*this);
  if (!stage) return;
  car1.Get()->ResetCar();
  stage.container->SetPosition(carStartPosition);
  stage.container->SetEulerAngles(preset.carHeading);
  stage.camera->SetPosition(carEndPosition + preset.cameraOffset);
  // The container must be in place first: this aims the camera once, at where the car stands now,
  // and the first leg slides the camera without turning it.
  stage.camera->LookAt(*car1.Get()->transform());
  FirstLeg();
}

// Car and camera move for the same kLegSeconds, the car easing out into carEndPosition and the
// camera at a steady speed. Callers place both first, as the moves start from where they stand. In
// the first leg of preset 2 the drift is (1, 0, 0), so the camera goes from x -55 to -56, towards
// the car.
void CinematicsInspectCarCamOperator::PlayDriveLeg(Transform* container, Transform* transform,
                                                   Vector3 cameraDrift, TweenCallback next) {
  sequence = Sequence::Create();
  sequence->AppendCallback(Bind<AbstractCinematicsCamOperator, const TweenEvent&>(
                               &AbstractCinematicsCamOperator::SetWheelSpinWithConstant),
                           {kCarSpin, 0.0f});
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                           {kFadeSeconds});
  sequence->Insert(0.0f, Move(container, kLegSeconds, carEndPosition, EaseType::EaseOutSine));
  sequence->Insert(0.0f, Move(transform, kLegSeconds, transform->position() - cameraDrift,
                              EaseType::Linear, std::move(next)));
  sequence->InsertCallback(kLegSeconds - kFadeOutLead,
                           Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen), {kFadeSeconds});
  sequence->Play();
}

void CinematicsInspectCarCamOperator::FirstLeg() {
  const Stage stage = StageOf(*this);
  if (!stage) return;
  PlayDriveLeg(stage.container, stage.camera, kDrivePresets[Preset()].firstDrift,
               Bind(&CinematicsInspectCarCamOperator::SecondLeg));
}

// Runs from the first leg's completion. It ends that leg's sequence and wheel spin, then sends the
// car down the same stretch again, seen from behind: with preset 2 the camera goes from (-75, 2.5,
// 90) to (-71, 3.5, 90).
void CinematicsInspectCarCamOperator::SecondLeg() {
  KillSequence(sequence);
  StopSpinWheels();
  const Stage stage = StageOf(*this);
  if (!stage) return;
  const DrivePreset& preset = kDrivePresets[Preset()];
  car1.Get()->ResetCar();
  stage.container->SetPosition(carStartPosition);
  stage.camera->SetPosition(stage.container->position() + preset.secondOffset);
  stage.camera->SetEulerAngles(preset.secondAngles);
  PlayDriveLeg(stage.container, stage.camera, preset.secondDrift,
               Bind(&CinematicsInspectCarCamOperator::PreparePendulum));
}

// Switches from driving to swinging, with the car left where the second leg ended. That leg's
// finished sequence is killed by Pendulum, not here.
void CinematicsInspectCarCamOperator::PreparePendulum() {
  StopSpinWheels();
  const Stage stage = StageOf(*this);
  if (!stage) return;
  const DrivePreset& preset = kDrivePresets[Preset()];
  const Vector3 car = stage.container->position();
  stage.camera->SetPosition(car + preset.pendulumCameraOffset);
  if (GameObject* old = pivotObject.Get()) GameObject::Destroy(old);
  GameObject* pivot = GameObject::Create(ShotRequirements::kPivotName);
  pivotObject = pivot->handle();
  Transform* pivotTransform = pivot->transform();
  pivotTransform->SetPosition(car + preset.pivotOffset);
  // The camera is parented and aimed before the pivot turns, so it goes round with the pivot and
  // still faces it. In preset 2 the offsets 5.8 and 1.2 put it 4.6 away from the pivot and 0.5
  // above it.
  stage.camera->SetParent(pivotTransform);
  stage.camera->LookAt(pivotTransform->position());
  pivotTransform->SetEulerAngles({0.0f, 50.0f, 0.0f});

  // The fade has a sequence of its own because Pendulum, called just below, kills and replaces the
  // member sequence.
  KillSequence(fadeIn_);
  fadeIn_ = Sequence::Create();
  fadeIn_->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                          {kFadeSeconds});
  fadeIn_->Play();
  Pendulum();
}

// Plays one swing and calls itself when it completes, so the shot has no end of its own. If the
// pivot has gone, the swinging stops with an error.
void CinematicsInspectCarCamOperator::Pendulum() {
  KillSequence(sequence);
  Transform* pivot = PivotOf(*this);
  if (!pivot) return;
  sequence = Sequence::Create();
  sequence->Append(HOTween::To(pivot, kSwingSeconds,
                               TweenParms()
                                   .Prop(TransformProperty::Rotation,
                                         Vector3{0.0f, static_cast<float>(pendulumTargetYaw), 0.0f})
                                   .Ease(EaseType::EaseInOutSine)
                                   .OnComplete(Bind(&CinematicsInspectCarCamOperator::Pendulum))));
  sequence->Play();
  // The tween already holds its own target, so this sets the next one. The yaw alternates between
  // -10 and 50, a swing of 60 degrees about 20; any value other than -10 is followed by -10.
  pendulumTargetYaw = pendulumTargetYaw == -10 ? 50 : -10;
}

void CinematicsInspectCarCamOperator::Cleanup() {
  // Killed here so that a fade still waiting to start cannot run after the shot has been replaced.
  KillSequence(fadeIn_);
  AbstractCinematicsCamOperator::Cleanup();
}

// ---------------------------------------------------------------------------------------------

int32_t CinematicsInspectCarCamOperator2::Preset() const {
  return CheckedPreset(*this, presetIndex, kPresetCount);
}

void CinematicsInspectCarCamOperator2::Init(Camera* camera_, CarSprite* car1_, CarSprite* car2_,
                                            CarSprite* car3_) {
  AbstractCinematicsCamOperator::Init(camera_, car1_, car2_, car3_);
  const Stage stage = StageOf(*this);
  if (!stage) return;
  camera.Get()->fieldOfView = 45.0f;
  // Subtracted from the car's position in the first and third legs: -1 puts the pivot 1 further
  // along +x, at x -11.94 for a car at -12.94. Preset() indexes this list too, so each preset
  // needs an entry.
  pivotOffsets = {{-1.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}};
  presetIndex = 0;
  const CirclePreset& preset = kCirclePresets[Preset()];
  carPosition = preset.carPosition;
  car1.Get()->ResetCar();
  stage.container->SetPosition(carPosition);
  stage.container->SetEulerAngles(preset.carHeading);
  // One pivot serves all three legs and the pendulum. One left by an earlier Init is destroyed
  // before its handle is overwritten.
  if (GameObject* old = pivotObject.Get()) GameObject::Destroy(old);
  pivotObject = GameObject::Create(ShotRequirements::kPivotName)->handle();
  FirstLeg();
}

// The pivot turns and shifts, and the camera follows as its child. The angles are absolute, but
// pivotMove is added to where the pivot stands at the call, so callers place it first. In the
// first leg it turns from yaw 0 to 90 while its height drops from 0.13 to -0.17.
void CinematicsInspectCarCamOperator2::PlayPivotLeg(Transform* pivot, float fadeIn,
                                                    Vector3 pivotAngles, Vector3 pivotMove,
                                                    TweenCallback next) {
  sequence = Sequence::Create();
  sequence->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen), {fadeIn});
  sequence->Insert(0.0f,
                   HOTween::To(pivot, kLegSeconds,
                               TweenParms()
                                   .Prop(TransformProperty::Rotation, pivotAngles)
                                   .Prop(TransformProperty::Position, pivot->position() + pivotMove)
                                   .Ease(EaseType::Linear)
                                   .OnComplete(std::move(next))));
  sequence->InsertCallback(kLegSeconds - kFadeOutLead,
                           Bind(&AbstractCinematicsCamOperator::FadeToBlackScreen), {kFadeSeconds});
  sequence->Play();
}

void CinematicsInspectCarCamOperator2::FirstLeg() {
  const Stage stage = StageOf(*this);
  Transform* pivot = stage ? PivotOf(*this) : nullptr;
  if (!pivot) return;
  const CirclePreset& preset = kCirclePresets[Preset()];
  stage.camera->SetPosition(preset.firstCamera);
  stage.camera->SetEulerAngles(preset.firstAngles);
  pivot->SetPosition(stage.container->position() - pivotOffsets[Preset()]);
  pivot->SetRotation(Quaternion::identity());
  // Parented last, once the camera and the pivot both stand at their start poses.
  stage.camera->SetParent(pivot);
  PlayPivotLeg(pivot, 1.0f, preset.firstPivotAngles, {0.0f, -0.3f, 0.0f},
               Bind(&CinematicsInspectCarCamOperator2::SecondLeg));
}

void CinematicsInspectCarCamOperator2::SecondLeg() {
  KillSequence(sequence);
  const Stage stage = StageOf(*this);
  Transform* pivot = stage ? PivotOf(*this) : nullptr;
  if (!pivot) return;
  const CirclePreset& preset = kCirclePresets[Preset()];
  pivot->SetPosition(stage.container->position());
  pivot->SetRotation(Quaternion::identity());
  // The camera is detached while it gets its new pose, then hung again from the pivot, which
  // already stands at its start for this leg.
  stage.camera->SetParent(nullptr);
  stage.camera->SetPosition(preset.secondCamera);
  stage.camera->SetEulerAngles(preset.secondAngles);
  stage.camera->SetParent(pivot);
  PlayPivotLeg(pivot, kFadeSeconds, preset.secondPivotAngles, {1.0f, -0.1f, 0.0f},
               Bind(&CinematicsInspectCarCamOperator2::ThirdLeg));
}

void CinematicsInspectCarCamOperator2::ThirdLeg() {
  KillSequence(sequence);
  const Stage stage = StageOf(*this);
  Transform* pivot = stage ? PivotOf(*this) : nullptr;
  if (!pivot) return;
  const CirclePreset& preset = kCirclePresets[Preset()];
  // The camera is still the pivot's child here, so the pivot is reset first; resetting it after
  // placing the camera would carry the camera along.
  pivot->SetPosition(stage.container->position() - pivotOffsets[Preset()]);
  pivot->SetRotation(Quaternion::identity());
  stage.camera->SetPosition(preset.thirdCamera);
  stage.camera->SetEulerAngles(preset.thirdAngles);
  PlayPivotLeg(pivot, kFadeSeconds, preset.thirdPivotAngles, {-1.0f, 0.5f, 1.0f},
               Bind(&CinematicsInspectCarCamOperator2::PreparePendulum));
}

// The fade-in starts before the checks, so the picture comes back from the third leg's fade to
// black even when the camera, the car or the pivot has gone.
void CinematicsInspectCarCamOperator2::PreparePendulum() {
  KillSequence(fadeIn_);
  fadeIn_ = Sequence::Create();
  fadeIn_->AppendCallback(Bind(&AbstractCinematicsCamOperator::FadeFromBlackScreen),
                          {kFadeSeconds});
  fadeIn_->Play();
  const Stage stage = StageOf(*this);
  Transform* pivot = stage ? PivotOf(*this) : nullptr;
  if (!pivot) return;
  camera.Get()->fieldOfView = 35.0f;
  const Vector3 car = stage.container->position();
  // The height is fixed at 0.5, whatever the car's own. The camera is aimed at this point before
  // the pivot turns to 25 degrees, and as its child it swings round with it, still facing it.
  pivot->SetPosition({car.x, 0.5f, car.z});
  pivot->SetRotation(Quaternion::identity());
  stage.camera->SetPosition(kCirclePresets[Preset()].pendulumCamera);
  stage.camera->LookAt(pivot->position());
  pivot->SetEulerAngles({0.0f, 25.0f, 0.0f});
  Pendulum();
}

void CinematicsInspectCarCamOperator2::Pendulum() {
  KillSequence(sequence);
  Transform* pivot = PivotOf(*this);
  if (!pivot) return;
  // The quaternion's y component taken as degrees, as the shot has always swung.
  const float y = pivot->rotation().y;
  // The y component lies between -1 and 1 (at yaw 25 it is sin 12.5 degrees, about 0.22), so each
  // target is within 1 degree of amplitude times direction. The swing therefore stays centred near
  // yaw 0 and does not add up from call to call.
  const float target =
      y + static_cast<float>(pendulumAmplitude) * static_cast<float>(pendulumDirection);
  sequence = Sequence::Create();
  sequence->Append(HOTween::To(pivot, kSwingSeconds,
                               TweenParms()
                                   .Prop(TransformProperty::Rotation, Vector3{0.0f, target, 0.0f})
                                   .Ease(EaseType::EaseInOutSine)
                                   .OnComplete(Bind(&CinematicsInspectCarCamOperator2::Pendulum))));
  sequence->Play();
  // Flipped after the target is computed, so the next call swings the other way.
  pendulumDirection = -pendulumDirection;
}

void CinematicsInspectCarCamOperator2::Cleanup() {
  KillSequence(fadeIn_);
  AbstractCinematicsCamOperator::Cleanup();
}
