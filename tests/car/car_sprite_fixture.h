// A hand-built car tree under a car sprite, as the loading steps leave it: container, sprite,
// ground effects with their shadow, the car object with its body mesh, the wheel container and
// four pivots each holding a wheel, a tire and a brake. The engine runs on the virtual clock with
// 50 ms frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/engine.h"
#include "engine/hotween.h"
#include "engine/render.h"

// Gives tests a car sprite whose car is already in place, without running any load. The
// constructor builds the object tree first, then adds the sprite component, writes its handles by
// hand and runs one frame. Derived fixtures can hang further objects on the tree through the
// protected pointers, and they start with that first frame already spent.
class CarSpriteFixture : public testing::Test {
 public:
  // Half the length of the body mesh built below: 4.1 / 2 = 2.05, as the mesh is centred on z 0.
  static constexpr float kFrontOffset = 2.05f;

  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = 0.05;
    return options;
  }

  static GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->localPosition = local;
    return object;
  }
  static void AddMesh(GameObject* object, Vector3 center, Vector3 size) {
    object->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>(object->name(), Bounds(center, size)));
    object->AddComponent<MeshRenderer>();
  }

 protected:
  CarSpriteFixture() : engine(Options()) {
    HOTween::Init();
    container = GameObject::Create("CarPosition");
    container->transform()->SetPosition({1.4f, 0.0f, 0.0f});
    spriteObject = Child(container, "CarSprite");
    ground = Child(spriteObject, std::string(CarSpriteTexts::GroundEffectsName));
    AddMesh(Child(ground, std::string(CarSpriteTexts::GroundShadowName)), {}, {2.0f, 0.01f, 5.0f});
    car = Child(spriteObject, std::string(CarSpriteTexts::CarObjectName));
    body = Child(car, std::string(CarSpriteTexts::BodyObjectName));
    AddMesh(body, {0.0f, 0.62f, 0.0f}, {1.76f, 1.24f, 4.1f});
    GameObject* wheels = Child(car, std::string(CarSpriteTexts::WheelContainerName));
    // Indexed by slot: 0 and 1 are the pair at positive z, 2 and 3 the pair at negative z, and the
    // even slots are on the negative x side.
    const Vector3 pivotPositions[4] = {
        {-0.78f, 0.33f, 1.32f}, {0.78f, 0.33f, 1.32f}, {-0.78f, 0.33f, -1.3f}, {0.78f, 0.33f, -1.3f}};
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      pivots[slot] = Child(wheels, CarSprite::WheelPivotName(slot), pivotPositions[slot]);
    }
    sprite = spriteObject->AddComponent<CarSprite>();
    // The handles are filled before the first frame, so Start already finds the sprite with its
    // car.
    sprite->carObject = car->handle();
    sprite->bodyObject = body->handle();
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      sprite->wheelPivots[slot] = pivots[slot]->handle();
      sprite->wheelObjects[slot] = Child(pivots[slot], "Wheel")->handle();
      sprite->tireObjects[slot] = Child(pivots[slot], "Tire")->handle();
      sprite->brakeObjects[slot] = Child(pivots[slot], "Brake")->handle();
    }
    sprite->frontOffset = kFrontOffset;
    engine.RunFrames(1);  // Start
  }

  // Declared first, so it is set up before the constructor body creates any object and outlives
  // the members of derived fixtures. The pointers below only refer to objects and are not deleted
  // here.
  Engine engine;
  GameObject* container = nullptr;
  GameObject* spriteObject = nullptr;
  GameObject* ground = nullptr;
  GameObject* car = nullptr;
  GameObject* body = nullptr;
  GameObject* pivots[4] = {};
  CarSprite* sprite = nullptr;
};

inline void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (either sign of the quaternion).
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // For unit quaternions this is the cosine of half the angle between the rotations, and q and -q
  // give 1 and -1 for the same rotation, hence the absolute value. The tolerance of 1e-4 lets
  // rotations up to about 1.6 degrees apart pass.
  const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                    actual.w * expected.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}
