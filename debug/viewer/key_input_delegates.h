// The key actions a tool scene binds: lunging the car and steering its front wheels, turning it
// and jumping to the front and back presets of the staging scene, showing or hiding the tool
// interface; and the small records and the animator of the same scenes. Main thread only.
#pragma once

#include "car/sprite/car_sprite.h"
#include "engine/game_object.h"
#include "engine/math.h"

class SceneCameraMouseOrbit;

class CarKeyInputControllerDelegate {
 public:
  static constexpr float kWheelTurn = 35.0f;
  explicit CarKeyInputControllerDelegate(CarSprite* car) : car_(car) {}
  void lungeForward();
  void lungeBackward();
  void turnWheelsToLeft() { rotateAndTurnWheels(-kWheelTurn); }
  void turnWheelsToRight() { rotateAndTurnWheels(kWheelTurn); }
  void turnWheelsToCenter() { rotateAndTurnWheels(0.0f); }
  // The two front wheel pivots, found by name anywhere in the scene.
  void rotateAndTurnWheels(float angle);

 private:
  CarSprite* car_;
};

class StagingKeyInputControllerDelegate {
 public:
  static constexpr float kDegreesPerSecond = 57.29578f;
  static constexpr float kFrontPreset = 30.0f;
  static constexpr float kBackPreset = 210.0f;
  StagingKeyInputControllerDelegate(CarSprite* car, SceneCameraMouseOrbit* orbit)
      : car_(car), orbit_(orbit) {}
  void rotateCarCW();
  void rotateCarCCW();
  void setToPresetFront() { SetToPreset(kFrontPreset); }
  void setToPresetBack() { SetToPreset(kBackPreset); }

 private:
  void Turn(float degrees);
  void SetToPreset(float degrees);
  CarSprite* car_;
  SceneCameraMouseOrbit* orbit_;
};

class GUIKeyInputControllerDelegate {
 public:
  explicit GUIKeyInputControllerDelegate(Component* gui) : gui_(gui) {}
  void toggleGUI();
  bool guiVisible = true;

 private:
  Component* gui_;
};

struct StagingCarSetupData {
  StagingCarSetupData(Quaternion first, Quaternion second) : rotation1(first), rotation2(second) {}
  Quaternion rotation1;
  Quaternion rotation2;
};

// Nothing reads or writes it.
struct CarDescriptionData {};

class CarSpriteAnimator : public Component {
 public:
  COMPONENT_CLONE(CarSpriteAnimator)
  void Update() override;
  void Rev(CarSprite* /*sprite*/) {}
  Handle<CarSprite> car;
  int revs = 0;  // frames in which the up arrow went down
};
