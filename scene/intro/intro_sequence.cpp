/*
 * Plays an introduction of five shots with two cars and one camera. Start prepares the cars and
 * runs the first shot; shots 1, 2 and 4 report their end, go black and leave the next shot in
 * resumeAction for TutorialResumePlaying to run, while shot 3 leads into shot 4 by itself and shot
 * 5 is the last. Each shot begins with BeginShot, which clears away the previous one, and then
 * builds a timed sequence of tweens and callbacks. The shake and wheel callbacks set fields that
 * Update turns into motion frame by frame, and OnGUI draws the label once shot 5 has switched it
 * on.
 */
#include "scene/intro/intro_sequence.h"

#include <any>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "car/sprite/car_definition.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/screen_bounds_util.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/layer_mask.h"
#include "engine/messages.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/texture.h"
#include "foundation/color_extension.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "scene/camera/camera_effects.h"
#include "scene/intro/intro_texts.h"

namespace {

constexpr int kIntroWheelSize = 17;
constexpr int kIntroCarId = 20;
// HOTween axis flags 2 (x) and 8 (z).
constexpr int kRigLockedAxes = PlugVector3Path::kLockX | PlugVector3Path::kLockZ;
constexpr float kPathLookAhead = 0.1f;

void IntroError(const std::string& text) {
  JUVLog::Error("IntroSequence: " + text);
}

// Tween arguments written as whole numbers arrive as int, so both kinds count as numbers.
bool IsNumber(const TweenArgument& a) {
  return std::holds_alternative<float>(a.value()) || std::holds_alternative<int>(a.value());
}

// At least `numbers` leading numbers; an error naming the callback otherwise.
bool LeadingNumbers(const char* callback, const TweenEvent& e, size_t numbers) {
  bool good = e.size() >= numbers;
  // The size test decides whether the loop runs at all, so parms is not indexed past its end when
  // too few arguments were given.
  for (size_t i = 0; good && i < numbers; ++i) good = IsNumber(e.parms()[i]);
  if (!good) {
    IntroError(std::string(callback) + " needs " + std::to_string(numbers) +
          " numbers as its first arguments; given " + std::to_string(e.size()) + ", ignored");
  }
  return good;
}

float Finite(float value) {
  return std::isfinite(value) ? value : 0.0f;
}

GameObject* Child(Transform* root, std::string_view name) {
  return GameObjectUtil::FindChildByName(root, std::string(name), true, false);
}

void SetActive(const Handle<ParticleSystem>& emitter, bool active) {
  if (ParticleSystem* live = emitter.Get()) live->gameObject()->SetActive(active);
}

}  // namespace

void IntroSequence::RegisterMessages() {
  // The static's initialiser runs once per process, so further intro objects calling this from
  // Awake do not register the message again.
  static const bool registered = [] {
    MessageTable::Register<IntroSequence>(
        "TutorialResumePlaying", std::function<void(IntroSequence&, const std::any&)>(
                                     [](IntroSequence& intro, const std::any& argument) {
                                       // The pointer form of any_cast gives null instead of
                                       // throwing when the argument is not a std::string; the
                                       // handler then gets an empty text.
                                       const std::string* text =
                                           std::any_cast<std::string>(&argument);
                                       intro.TutorialResumePlaying(text ? *text : std::string());
                                     }));
    return true;
  }();
  (void)registered;
}

IntroSequence::~IntroSequence() {
  // Without a running engine the tweens are left alone; otherwise this catches an object that goes
  // away with its sequence or rig tween still held.
  if (!Engine::Current()) return;
  if (sequence_) sequence_->Kill();
  if (rigTween_) rigTween_->Kill();
}

void IntroSequence::Awake() {
  RegisterMessages();
}

void IntroSequence::OnDestroy() {
  if (sequence_) sequence_->Kill();
  if (rigTween_) rigTween_->Kill();
  // Sequence and rig tween are held in members, but the fade-out of a shake is not. It is reached
  // through its target, this object as a Component, the same pointer cameraShake gives the tween.
  killTweens(static_cast<const Component*>(this));
}

// Wraps a method so that a tween may call it at any later time. The weak pointer does not keep the
// component alive, and the raw this is used only after the lock succeeds and the component is not
// marked destroyed; otherwise the callback does nothing. The arguments are deduced from the
// method, so the same helper serves plain callbacks and those taking a TweenEvent.
template <class... Args>
std::function<void(Args...)> IntroSequence::Bind(void (IntroSequence::*method)(Args...)) {
  std::weak_ptr<Component> weak = weak_from_this();
  return [weak, this, method](Args... args) {
    const std::shared_ptr<Component> self = weak.lock();
    if (self && !self->destroyed()) (this->*method)(args...);
  };
}

// ---- scene references ------------------------------------------------------------------------

Transform* IntroSequence::cameraTransform(const char* use) const {
  if (GameObject* object = cameraObject.Get()) return object->transform();
  IntroError(std::string("no camera object; ") + use + " skipped");
  return nullptr;
}

Camera* IntroSequence::camera(const char* use) const {
  GameObject* object = cameraObject.Get();
  Camera* live = object ? object->GetComponent<Camera>() : nullptr;
  if (!live) IntroError(std::string("no camera on the camera object; ") + use + " skipped");
  return live;
}

CameraEffects* IntroSequence::cameraEffects(const char* use) const {
  GameObject* object = cameraObject.Get();
  CameraEffects* effects = object ? object->GetComponent<CameraEffects>() : nullptr;
  if (!effects) IntroError(std::string("no CameraEffects on the camera object; ") + use + " skipped");
  return effects;
}

// Any index other than 1 means car 2. The use text goes into the error, so the log tells which
// part of a shot was left out.
CarSprite* IntroSequence::car(int index, const char* use) const {
  CarSprite* live = (index == 1 ? car1 : car2).Get();
  if (!live) IntroError("car " + std::to_string(index) + " is not set; " + use + " skipped");
  return live;
}

// ---- start -----------------------------------------------------------------------------------

void IntroSequence::Start() {
  // The definition is put together by hand from default car, wheel and tyre records. It has to be
  // on the sprite before SetUpCar runs, as the colour change there writes into it.
  auto definition = std::make_shared<CarDefinition>(std::make_shared<Car>());
  definition->wheel = std::make_shared<CarSpriteWheel>(
      std::make_shared<Wheel>(MiniDataTypes::MiniWheel{}), kIntroWheelSize, kIntroCarId, false);
  definition->tire =
      std::make_shared<CarSpriteTire>(std::make_shared<Tire>(MiniDataTypes::MiniTire{}), false);

  if (GameObject* finalShot = finalShotObject.Get()) {
    // Hidden here and shown again by the last shot.
    finalShot->SetActive(false);
  } else {
    IntroError("no final-shot object");
  }

  // Each car gets its own copy: the colour change writes the colour into the definition, and a
  // shared one would leave car 1 holding car 2's colour for its next repaint.
  if (CarSprite* sprite = car(1, "its set-up")) {
    sprite->definition = definition;
    SetUpCar(*sprite, IntroTexts::IntroCar1ColorHex);
    markerObject = ObjectMap::HandleOf(Child(sprite->transform(), IntroTexts::MarkerObjectName));
    if (!markerObject) {
      IntroError("no object named " + std::string(IntroTexts::MarkerObjectName) + " under car 1");
    }
  }
  if (CarSprite* sprite = car(2, "its set-up")) {
    // The copy is taken after car 1 was painted, and SetUpCar then overwrites the colour in the
    // copy alone.
    sprite->definition = definition->Copy();
    SetUpCar(*sprite, IntroTexts::IntroCar2ColorHex);
  }
  sequence1();
}

// Paints the car and fills in by hand what the later shots rely on: ground effects, wheel and tyre
// objects, wheel circumference and layer. A part that is not found is skipped and the remaining
// steps still run.
void IntroSequence::SetUpCar(CarSprite& sprite, std::string_view hex) {
  sprite.ExternChangeColor(ColorExtension::FromHex(hex), std::string());
  Transform* root = sprite.transform();
  if (GameObject* effects = Child(root, CarSpriteTexts::GroundEffectsName)) {
    effects->SetActive(true);
  }
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    GameObject* pivot = Child(root, CarSprite::WheelPivotName(slot));
    if (!pivot)
      IntroError("car " + sprite.gameObject()->name() + " has no " + CarSprite::WheelPivotName(slot));
    sprite.wheelObjects[slot] = ObjectMap::HandleOf(pivot);
    // Wheel and tyre share one pivot, so turning that pivot turns both.
    sprite.tireObjects[slot] = ObjectMap::HandleOf(pivot);
  }
  sprite.wheelCircumference = kWheelCircumference;
  const int layer = LayerMask::NameToLayer(std::string(IntroTexts::CarLayerName));
  GameObject* carObject = Child(root, CarSpriteTexts::CarObjectName);
  // A negative number means that no layer has the name; it must not reach the layer call below.
  if (layer < 0) {
    IntroError("no layer named " + std::string(IntroTexts::CarLayerName));
  } else if (carObject) {
    LayerUtil::SetAllChildrenToLayer(carObject->transform(), layer);
  }
}

// ---- resume ----------------------------------------------------------------------------------

void IntroSequence::TutorialResumePlaying(const std::string& /*argument*/) {
  if (!resumeAction) return;
  // The shot sets the next one while it runs.
  const std::function<void()> action = resumeAction;
  // Runs the copy: assigning resumeAction from inside the shot would otherwise destroy the
  // function object that is still executing.
  action();
}

// Must come first in every shot. Tweens are stopped before the rig is released, so none of them
// goes on driving a transform that is about to be destroyed. It also permits a resume before a
// shot has ended: what was still running is cut off here.
void IntroSequence::BeginShot(int shot) {
  currentShot_ = shot;
  if (sequence_) sequence_->Kill();
  sequence_.reset();
  if (rigTween_) rigTween_->Kill();
  rigTween_.reset();
  killTweens(static_cast<const Component*>(this));
  ReleaseRig();
}

// Frees the cars and the camera from the rig, then destroys it. The order matters, since
// destroying a game object takes its children along, and the cars and the camera are needed by the
// next shot.
void IntroSequence::ReleaseRig() {
  GameObject* rig = rigObject.Get();
  rigObject = {};
  if (!rig) return;
  Transform* rigTransform = rig->transform();
  std::vector<Transform*> carried;
  for (const Handle<CarSprite>* sprite : {&car1, &car2}) {
    if (CarSprite* live = sprite->Get()) carried.push_back(live->transform());
  }
  if (GameObject* cam = cameraObject.Get()) carried.push_back(cam->transform());
  for (Transform* t : carried) {
    // Only objects still directly below this rig are detached; one that has been given another
    // parent keeps it.
    if (t->parent() == rigTransform) t->SetParent(nullptr);
  }
  killTweens(rigTransform);
  GameObject::Destroy(rig);
}

// Overwrites rigObject without releasing an older rig, so BeginShot must have run before. Position
// and rotation are set while the rig has no children; moving it later would carry them along.
Transform* IntroSequence::NewRig(Vector3 position, Quaternion rotation) {
  GameObject* rig = GameObject::Create("IntroRig");
  rigObject = rig->handle();
  rig->transform()->SetPosition(position);
  rig->transform()->SetRotation(rotation);
  return rig->transform();
}

// ---- the shots -------------------------------------------------------------------------------

void IntroSequence::sequence1() {
  BeginShot(1);
  Transform* cam = cameraTransform("the fly-over");
  if (cam) {
    cam->SetPosition({17.6f, 7.8f, 660.0f});
    cam->SetEulerAngles({4.5f, 280.0f, 0.0f});
  }
  // Black at once, before the sequence starts; its first callback then fades the picture in over 3
  // seconds.
  blackScreen();
  sequence_ = Sequence::Create();
  sequence_->AppendCallback(Bind(&IntroSequence::fadeFromBlackScreen), {3.0f});
  if (cam) {
    sequence_->Append(HOTween::To(
        cam, 5.0f, TweenParms().Prop(TransformProperty::Rotation, {-12.0f, 310.0f, 0.0f}).Ease(0)));
  } else {
    // Stands in for the missing camera move with the same length, so the step is still reported at
    // 5 seconds. The later shots keep their timing in the same way.
    sequence_->AppendInterval(5.0f);
  }
  sequence_->AppendCallback(Bind(&IntroSequence::sendStepComplete));
  sequence_->Play();
  resumeAction = [this] { sequence2(); };
}

// Standing start: the camera sinks for 4.5 seconds, then the cars leave one after the other. Car 2
// spins its wheels at 5.0 and drives at 5.25; car 1 follows at 5.2 and 5.45. Both drives end at
// 6.25, as car 1 needs 0.8 seconds for 34 units and car 2 one second for 24.
void IntroSequence::sequence2() {
  BeginShot(2);
  Transform* cam = cameraTransform("the standing start's camera");
  killTweens(cam);
  SetActive(smokeEmitter1, false);
  SetActive(smokeEmitter2, false);
  CarSprite* sprite1 = car(1, "its standing start");
  CarSprite* sprite2 = car(2, "its standing start");
  Transform* body1 = nullptr;
  Transform* body2 = nullptr;
  if (sprite1) {
    sprite1->transform()->SetPosition({1.5f, 0.0f, 774.0f});
    sprite1->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    if (GameObject* body = Child(sprite1->transform(), CarSpriteTexts::BodyObjectName)) {
      body1 = body->transform();
    }
  }
  if (sprite2) {
    sprite2->transform()->SetPosition({-1.9f, 0.0f, 774.0f});
    sprite2->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    if (GameObject* body = Child(sprite2->transform(), CarSpriteTexts::BodyObjectName)) {
      body2 = body->transform();
    }
  }
  if (cam) {
    cam->SetPosition({-0.15f, 2.6f, 767.0f});
    // 383 degrees is a full turn plus 23, and the target of 354 equals -6, so the view tilts from
    // looking down to looking slightly up.
    cam->SetEulerAngles({383.0f, 360.0f, 0.0f});
  }

  sequence_ = Sequence::Create();
  sequence_->AppendCallback(Bind(&IntroSequence::fadeFromBlackScreen), {0.0f});
  if (cam) {
    sequence_->Append(HOTween::To(cam, 4.5f,
                                  TweenParms()
                                      .Prop(TransformProperty::Position, {-0.3f, 0.2f, 767.0f})
                                      .Prop(TransformProperty::Rotation, {354.0f, 360.0f, 0.0f})
                                      .Ease(3)));
  } else {
    sequence_->AppendInterval(4.5f);
  }
  sequence_->AppendInterval(1.0f);
  // The first number is car 1's spin and the second car 2's: here only car 2's wheels turn, and
  // from 5.2 seconds on both do.
  sequence_->InsertCallback(5.0f, Bind(&IntroSequence::setWheelSpinWithConstant), {0.0f, 0.03f});
  sequence_->InsertCallback(5.0f, Bind(&IntroSequence::startSmoke2));
  if (body2) {
    sequence_->Insert(5.2f, HOTween::To(body2, 0.5f,
                                        TweenParms().Prop(TransformProperty::LocalRotation,
                                                          {-1.0f, 0.0f, 0.0f})));
  }
  sequence_->InsertCallback(5.2f, Bind(&IntroSequence::setWheelSpinWithConstant), {0.03f, 0.03f});
  sequence_->InsertCallback(5.2f, Bind(&IntroSequence::startSmoke1));
  if (sprite2) {
    sequence_->Insert(
        5.25f,
        HOTween::To(sprite2->transform(), 1.0f,
                    TweenParms().Prop(TransformProperty::Position, {-1.9f, 0.0f, 750.0f}).Ease(4)));
  }
  if (body1) {
    sequence_->Insert(5.4f, HOTween::To(body1, 0.5f,
                                        TweenParms().Prop(TransformProperty::LocalRotation,
                                                          {-1.0f, 0.0f, 0.0f})));
  }
  if (sprite1) {
    sequence_->Insert(
        5.45f,
        HOTween::To(sprite1->transform(), 0.8f,
                    TweenParms().Prop(TransformProperty::Position, {1.5f, 0.0f, 740.0f}).Ease(4)));
  }
  // Reported while the cars are still driving, a quarter of a second before their tweens end, so
  // the picture goes black during the motion.
  sequence_->InsertCallback(6.0f, Bind(&IntroSequence::sendStepComplete));
  sequence_->Play();
  resumeAction = [this] { sequence3(); };
}

// Chase shot: cars and camera hang on one rig that rushes along the track, so they keep their
// places in the picture while the surroundings pass. This shot posts no step; the rig tween's
// completion starts shot 4.
void IntroSequence::sequence3() {
  BeginShot(3);
  Transform* cam = cameraTransform("the chase's camera");
  CarSprite* sprite1 = car(1, "its chase");
  CarSprite* sprite2 = car(2, "its chase");
  killTweens(cam);
  if (sprite1) killTweens(sprite1->transform());
  if (sprite2) killTweens(sprite2->transform());
  SetActive(smokeEmitter1, false);
  SetActive(smokeEmitter2, false);
  stopSpinWheels();
  if (sprite1) {
    sprite1->transform()->SetPosition({1.3f, 0.0f, 493.0f});
    sprite1->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
  }
  if (sprite2) {
    sprite2->transform()->SetPosition({-1.7f, 0.0f, 494.0f});
    sprite2->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
  }
  const Vector3 cameraPosition{10.0f, 1.75f, 502.0f};
  if (cam) {
    cam->SetPosition(cameraPosition);
    cam->SetEulerAngles({365.5f, -125.0f, 0.0f});
    if (Camera* live = camera("the chase's field of view")) live->fieldOfView = 17.0f;
  }
  // The rig starts at the camera's position without rotation. Cars and camera are already in place
  // when they are attached below, so their local positions become offsets from the camera.
  Transform* rig = NewRig(cameraPosition, Quaternion::identity());
  if (sprite1) sprite1->transform()->SetParent(rig);
  if (sprite2) sprite2->transform()->SetParent(rig);
  if (cam) cam->SetParent(rig);

  sequence_ = Sequence::Create();
  sequence_->AppendCallback(Bind(&IntroSequence::setWheelSpinWithConstant), {0.03f, 0.03f});
  sequence_->AppendCallback(Bind(&IntroSequence::fadeFromBlackScreen), {0.0f});
  sequence_->AppendCallback(Bind(&IntroSequence::cameraShake), {0.05f, 0.02f, 0.0f});
  if (sprite1) {
    // Has to be read after the car was attached to the rig. Car 1 then sits at (-8.7, -1.75, -9)
    // locally and gains half a unit on the camera over 2 seconds, ending at z = -8.5.
    const Vector3 target = sprite1->transform()->localPosition + Vector3{0.0f, 0.0f, 0.5f};
    sequence_->Append(
        HOTween::To(sprite1->transform(), 2.0f,
                    TweenParms().Prop(TransformProperty::LocalPosition, target).Ease(0)));
  } else {
    sequence_->AppendInterval(2.0f);
  }
  sequence_->InsertCallback(2.0f, Bind(&IntroSequence::stopCameraShake));
  sequence_->Play();

  // Runs beside the sequence and not inside it, which is why BeginShot kills it separately. Five
  // loops of 0.4 seconds give 2 seconds, the length of the sequence; each loop covers z 502 to
  // 618, and the height is kept by passing the rig's own y.
  rigTween_ = HOTween::To(rig, 0.4f,
                          TweenParms()
                              .Prop(TransformProperty::Position, {10.0f, rig->position().y, 618.0f})
                              .Ease(0)
                              .Loops(5)
                              .OnComplete(Bind(&IntroSequence::sequence4)));
}

// Passing shot: the camera stands at z = 709 while the cars drive from 615 and 617 to 755 and 757,
// so they go past it between seconds 1 and 2. The wheel spin set in shot 3 is not reset here, and
// the wheels go on turning.
void IntroSequence::sequence4() {
  BeginShot(4);
  Transform* cam = cameraTransform("the passing shot's camera");
  CarSprite* sprite1 = car(1, "its passing shot");
  CarSprite* sprite2 = car(2, "its passing shot");
  if (sprite1) sprite1->transform()->SetPosition({1.3f, 0.0f, 615.0f});
  if (sprite2) sprite2->transform()->SetPosition({-1.7f, 0.0f, 617.0f});
  if (cam) {
    if (Camera* live = camera("the passing shot's field of view")) live->fieldOfView = 35.0f;
    cam->SetPosition({6.62f, 0.2f, 709.0f});
    cam->SetEulerAngles({343.0f, 224.0f, 0.0f});
  }

  sequence_ = Sequence::Create();
  sequence_->AppendCallback(Bind(&IntroSequence::fadeFromBlackScreen), {0.15f});
  if (cam) {
    sequence_->Append(HOTween::To(
        cam, 2.0f, TweenParms().Prop(TransformProperty::Rotation, {349.0f, 216.0f, 0.0f}).Ease(0)));
  } else {
    sequence_->AppendInterval(2.0f);
  }
  if (sprite1) {
    sequence_->Insert(
        1.0f,
        HOTween::To(sprite1->transform(), 1.0f,
                    TweenParms().Prop(TransformProperty::Position, {3.0f, 0.0f, 755.0f}).Ease(0)));
  }
  if (sprite2) {
    sequence_->Insert(
        1.0f,
        HOTween::To(sprite2->transform(), 1.0f,
                    TweenParms().Prop(TransformProperty::Position, {0.0f, 0.0f, 757.0f}).Ease(0)));
  }
  // Step duration 0.1, magnitude 1.35 and a fade-out of 1 second; the text limits the shake to
  // rotation. The fade-out would last until 2.8 seconds, past the step report at 2.5.
  sequence_->InsertCallback(1.8f, Bind(&IntroSequence::cameraShake),
                            {0.1f, 1.35f, 1.0f, std::string(IntroTexts::RotationShakeText)});
  sequence_->AppendInterval(0.5f);
  sequence_->AppendCallback(Bind(&IntroSequence::sendStepComplete));
  sequence_->Play();
  resumeAction = [this] { sequence5(); };
}

void IntroSequence::sequence5() {
  BeginShot(5);
  if (GameObject* finalShot = finalShotObject.Get()) finalShot->SetActive(true);
  if (GameObject* marker = markerObject.Get()) marker->SetActive(true);
  // Clears what shot 4 left running. The shake must be stopped before the camera is placed below,
  // or its last step could still move the camera.
  stopSpinWheels();
  stopCameraShake();
  CarSprite* sprite1 = car(1, "its final drive");
  CarSprite* sprite2 = car(2, "its final drive");
  if (sprite1) killTweens(sprite1->transform());
  if (sprite2) killTweens(sprite2->transform());
  SetUpLabel();
  // Wheel distances are running totals, so they start again from zero for this drive.
  car1WheelDistance = 0.0f;
  car2WheelDistance = 0.0f;
  const std::vector<Vector3> path{
      {-13.7f, 0.0f, 696.0f}, {-1.5f, 0.0f, 690.0f}, {4.1f, 0.0f, 677.0f}};
  const Vector3 start{-13.7f, 0.0f, 696.0f};
  const Quaternion heading = Quaternion::Euler({0.0f, 115.0f, 0.0f});
  if (sprite1) {
    sprite1->transform()->SetPosition(start);
    sprite1->transform()->SetRotation(heading);
  }
  Transform* rig = NewRig(start, heading);
  if (sprite1) {
    sprite1->transform()->SetParent(rig);
    // Set after attaching, as it counts from the rig: the car rides 2 units ahead of it. Car and
    // rig have the same heading, so the car points wherever the rig is turned along the path.
    sprite1->transform()->localPosition = {0.0f, 0.0f, 2.0f};
  }
  if (Transform* cam = cameraTransform("the final drive's camera")) {
    cam->SetPosition({10.5f, 4.86f, 682.38f});
    cam->SetEulerAngles({17.12f, 293.06769f, 0.0f});
  }

  sequence_ = Sequence::Create();
  sequence_->AppendCallback(Bind(&IntroSequence::setWheelSpinWithConstant), {0.03f, 0.0f});
  sequence_->AppendCallback(Bind(&IntroSequence::fadeFromBlackScreen), {0.0f});
  sequence_->Append(HOTween::To(
      rig, 10.0f,
      TweenParms()
          .Prop(TransformProperty::Position, PlugVector3Path(path, EaseType::EaseInOutCirc)
                                                 .OrientToPath(kPathLookAhead, kRigLockedAxes))
          .Ease(0)));
  // Asks for the rig's tweens to be killed 1.5 seconds before the 10-second path would end; the
  // step report follows a tenth of a second later.
  sequence_->InsertCallback(8.5f, Bind(&IntroSequence::killSequence));
  sequence_->InsertCallback(8.6f, Bind(&IntroSequence::sendStepComplete));
  sequence_->Play();
  // The last shot: a further resume message finds no action and does nothing.
  resumeAction = nullptr;
  // Set last, when style, rectangle and camera are ready for OnGUI.
  showLabel = true;
}

// Chooses one of two label layouts by screen width, the narrow one with half the size of the wide
// one. Only width and height of the rectangle last; OnGUI recomputes x and y on every pass.
void IntroSequence::SetUpLabel() {
  const bool narrow = Screen::width() < kNarrowScreenWidth;
  labelStyle = GUIStyle{};
  labelStyle.normal.background =
      Resources::Load<Texture2D>(std::string(IntroTexts::IntroLabelTexturePath));
  labelStyle.normal.textColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
  labelStyle.fontSize = narrow ? 11 : 21;
  labelStyle.richText = true;
  labelStyle.padding = narrow ? RectOffset{20, 10, 10, 0} : RectOffset{40, 20, 20, 0};
  labelRect = narrow ? Rect{0.0f, 0.0f, 256.0f, 64.0f} : Rect{0.0f, 0.0f, 512.0f, 128.0f};
}

// ---- callbacks -------------------------------------------------------------------------------

void IntroSequence::sendStepComplete() {
  NSNotificationCenter::DefaultCenter().PostNotification(TutorialIntroAnimationStepNotification);
  // The picture stays black until the next shot's own fadeFromBlackScreen callback lifts it.
  blackScreen();
}

void IntroSequence::blackScreen() {
  if (CameraEffects* effects = cameraEffects("the black screen")) effects->CameraBlackScreen();
}

void IntroSequence::fadeFromBlackScreen(const TweenEvent& e) {
  if (!LeadingNumbers("fadeFromBlackScreen", e, 1)) return;
  if (CameraEffects* effects = cameraEffects("the fade from black")) {
    effects->FadeFromBlack(e.GetFloat(0));
  }
}

// Arguments: step duration, magnitude, fade-out time and optionally a keyword. It only records the
// resting pose and the settings; Update starts the actual steps. A fade-out time of 0 means the
// shake goes on until stopCameraShake is called, as in shot 3.
void IntroSequence::cameraShake(const TweenEvent& e) {
  if (!LeadingNumbers("cameraShake", e, 3)) return;
  Transform* cam = cameraTransform("the camera shake");
  if (!cam) return;
  // Local values, so the shake also works while a moving rig carries the camera.
  shakeBasePosition = cam->localPosition;
  shakeBaseEulerAngles = cam->localEulerAngles();
  shakeStepDuration = e.GetFloat(0);
  shakeMagnitude = e.GetFloat(1);
  const float fadeOutTime = e.GetFloat(2);
  // With three arguments the keyword of the previous shake stays in force. A null fourth argument
  // clears it, and one that yields no string leaves it unchanged.
  if (e.size() > 3) {
    if (e.parms()[3].isNull()) {
      shakeKeyword.reset();
    } else if (std::optional<std::string> keyword = e.GetString(3)) {
      shakeKeyword = *keyword;
    }
  }
  if (fadeOutTime > 0.0f) {
    // Shrinks magnitude and step duration to zero together, so the steps get smaller and quicker
    // until the shake is switched off at the end. The target is this component, not the camera, so
    // the tween does not count as a camera tween in Update.
    HOTween::To(static_cast<Component*>(this), fadeOutTime,
                TweenParms()
                    .Prop("shakeMagnitude", &shakeMagnitude, 0.0f)
                    .Prop("shakeStepDuration", &shakeStepDuration, 0.0f)
                    .Ease(EaseType::Linear)
                    .OnComplete(Bind(&IntroSequence::stopCameraShake)));
  }
  isShaking = true;
}

// Ends the tweens on the camera's transform, whoever started them, and leaves the camera where the
// last step had brought it; the resting pose is not restored.
void IntroSequence::stopCameraShake() {
  isShaking = false;
  if (GameObject* cam = cameraObject.Get()) killTweens(cam->transform());
}

void IntroSequence::setWheelSpinWithConstant(const TweenEvent& e) {
  if (!LeadingNumbers("setWheelSpinWithConstant", e, 2)) return;
  car1WheelSpin = e.GetFloat(0);
  car2WheelSpin = e.GetFloat(1);
}

// Stops further turning but keeps the distances travelled, so the wheels hold their angle.
void IntroSequence::stopSpinWheels() {
  car1WheelSpin = 0.0f;
  car2WheelSpin = 0.0f;
  car1ReferencePosition = Vector3{};
  car2ReferencePosition = Vector3{};
}

void IntroSequence::spinWheelsWithRelativeDistance() {
  if (CarSprite* live = car1.Get()) {
    live->RaceRotateWheelToCarPosition(
        Vector3::Distance(car1ReferencePosition, live->transform()->position()));
  }
  if (CarSprite* live = car2.Get()) {
    live->RaceRotateWheelToCarPosition(
        Vector3::Distance(car2ReferencePosition, live->transform()->position()));
  }
}

void IntroSequence::startSmoke1() {
  if (ParticleSystem* emitter = smokeEmitter1.Get()) {
    // The emitter's object was switched off at the start of shot 2, so it has to be active again
    // before the rate can show.
    emitter->gameObject()->SetActive(true);
    emitter->emissionRate = kSmoke1Rate;
  } else {
    IntroError("no smoke emitter 1");
  }
}

void IntroSequence::startSmoke2() {
  if (ParticleSystem* emitter = smokeEmitter2.Get()) {
    emitter->gameObject()->SetActive(true);
    emitter->emissionRate = kSmoke2Rate;
  } else {
    IntroError("no smoke emitter 2");
  }
}

void IntroSequence::killSequence() {
  if (GameObject* rig = rigObject.Get()) killTweens(rig->transform());
}

// ---- per frame -------------------------------------------------------------------------------

void IntroSequence::Update() {
  GameObject* cam = cameraObject.Get();
  GameObject* marker = markerObject.Get();
  if (marker && cam && marker->activeInHierarchy()) {
    marker->transform()->LookAt(cam->transform()->position());
  }
  // A new step starts only when no tween holds the camera. Steps therefore follow one another
  // instead of piling up, and a shake waits while a shot's own camera move is running.
  if (isShaking && cam && !HOTween::IsTweening(cam->transform())) ShakeStep(*cam->transform());
  SpinWheels(car1, car1WheelSpin, car1WheelDistance);
  SpinWheels(car2, car2WheelSpin, car2WheelDistance);
}

// Starts one step towards a random pose. The offset is added to the recorded resting pose and not
// to the current one, so the camera does not wander off however many steps run. One offset serves
// as units for the position and as degrees for the angles.
void IntroSequence::ShakeStep(Transform& cam) {
  const float r1 = Random::Range(-shakeMagnitude, shakeMagnitude);
  const float r2 = Random::Range(-shakeMagnitude, shakeMagnitude);
  const float r3 = Random::Range(-shakeMagnitude, shakeMagnitude);
  const Vector3 offset{r1, r2, r3};
  const bool rotationOnly = shakeKeyword && *shakeKeyword == IntroTexts::RotationShakeText;
  const bool positionOnly = shakeKeyword && *shakeKeyword == IntroTexts::PositionShakeText;
  // A part excluded by the keyword is still tweened, but to its resting value. Without a keyword
  // both parts shake.
  const Vector3 position = rotationOnly ? shakeBasePosition : shakeBasePosition + offset;
  const Vector3 angles = positionOnly ? shakeBaseEulerAngles : shakeBaseEulerAngles + offset;
  HOTween::To(&cam, shakeStepDuration,
              TweenParms()
                  .Prop(TransformProperty::LocalPosition, position)
                  .Prop(TransformProperty::LocalRotation, angles)
                  .Ease(3));
}

// The spin is a distance per Update, not per second: 0.03 over 60 updates adds 1.8. The sprite is
// given the running total, and the total grows even while the car is gone.
void IntroSequence::SpinWheels(const Handle<CarSprite>& sprite, float spin, float& distance) {
  // Written as a negated test so that NaN is turned away along with zero and negative values.
  if (!(spin > 0.0f)) return;
  distance += spin;
  if (CarSprite* live = sprite.Get()) live->RaceRotateWheelToCarPosition(distance);
}

void IntroSequence::OnGUI() {
  if (!showLabel) return;
  GameObject* marker = markerObject.Get();
  GameObject* object = cameraObject.Get();
  // Looked up directly, because the camera helper would log an error on each GUI pass without a
  // camera.
  Camera* cam = object ? object->GetComponent<Camera>() : nullptr;
  if (!marker || !cam) return;
  const Vector3 p = cam->WorldToScreenPoint(marker->transform()->position());
  // Only the height of the marker's box on screen is used, to lift the label clear of it.
  const Rect s = ScreenBoundsUtil::GetGameObjectScreenData(marker, *cam).screenRect;
  // Moves the label left by half its width and this offset: on a wide screen a marker at x = 600
  // gives 600 - 256 - 85 = 259.
  const float xOffset = Screen::width() < kNarrowScreenWidth ? 40.0f : 85.0f;
  const float yOffset = Screen::height() < kLowScreenHeight ? 50.0f : 100.0f;
  // A marker far off the view can project to a huge or undefined point; the label then goes to
  // the screen's origin rather than to no place at all.
  labelRect.x = Finite(Finite(p.x) - labelRect.width / 2.0f - xOffset);
  // Screen points count y from the bottom and GUI rectangles from the top, hence the subtraction.
  // With a height of 768, a marker at 300, a box 40 high and the offset 100, the label's top is at
  // 768 - 300 - 20 - 100 = 348.
  labelRect.y = Finite(static_cast<float>(Screen::height()) - Finite(p.y) -
                       Finite(s.height) / 2.0f - yOffset);
  GUI::Label(labelRect, std::string(IntroTexts::IntroLabelText), labelStyle);
}
