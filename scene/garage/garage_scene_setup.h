// GarageSceneSetup: a component of the garage scene that prepares the player's car each time its
// sprite finishes a load: the car and its tyres on their layers, on capable devices a copy of the
// car beneath it mirrored in height (the floor's reflection), and the front wheels turned to a
// set angle. Main thread only.
#pragma once

#include "car/sprite/car_sprite.h"
#include "engine/game_object.h"

class GarageSceneSetup : public Component {
 public:
  void Start() override;
  void Update() override {}

  void onCarLoadComplete(CarSprite* sprite);
  void rotateAndTurnWheels();

  // Set in the scene: the object carrying the garage's car sprite, the sprite that receives the
  // mirrored copy (none: no copy), and the front wheels' steering angle in degrees.
  Handle<GameObject> carObject;
  Handle<CarSprite> mirrorCar;
  float wheelTurnAngle = 0.0f;

 private:
  void MakeMirrorCopy(CarSprite& source, CarSprite& mirror);
  CarSpriteEvent<CarSprite*>::Token loadComplete_;
};
