// Copying another sprite's car: at once and without any download, the copy finds its body, wheel
// container, pivots and the wheel, tyre and brake of each pivot by name, takes the source's tyre
// measures and finishes as a loaded car; a source without a car leaves the copy empty and fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/sprite/car_sprite_operations.h"
#include "tests/car/car_loading_fixture.h"

namespace {

using namespace carloading;

// Builds a source sprite with a small car tree by hand and copies it into the base fixture's
// sprite. The constructor writes only the source's definition, car object, effects holder and tyre
// measures; it sets no body, wheel container, pivot or fitted-part handles, so the copy has to
// find those by name in the tree. The tests then compare the two sprites and read the recorded
// load events and definitions. Those records build up over a test, so a test that copies twice
// clears them in between.
class CarSpriteCopyTest : public CarLoadingTest {
 protected:
  CarSpriteCopyTest() {
    source = MakeSprite("Source", {1.4f, 0.0f, 0.0f});
    source->definition = StockDefinition();
    GameObject* car = Child(source->gameObject(), std::string(CarSpriteTexts::CarObjectName));
    GameObject* body = Child(car, "Body");
    // The mesh is 4.1 long and centred on z 0, so its front lies at 4.1 / 2 = 2.05, the front
    // offset expected of the copy.
    body->AddComponent<MeshFilter>()->SetMesh(std::make_shared<Mesh>("body", Bounds({0, 0.62f, 0}, {1.76f, 1.24f, 4.1f})));
    body->AddComponent<MeshRenderer>();
    GameObject* wheels = Child(car, "WheelContainer");
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* pivot = Child(wheels, CarSprite::WheelPivotName(slot));
      // Each holds a wheel holder with the wheel model of the same name inside, a tyre and brakes.
      Child(Child(pivot, "25_4001"), "25_4001");
      Child(pivot, "23_5001");
      Child(pivot, "75_1003");
    }
    source->carObject = car->handle();
    GameObject* holder = Child(source->gameObject(), std::string(CarSpriteTexts::EffectsHolderName));
    holder->AddComponent<Animation>()->playAutomatically = false;
    source->effectsHolder = holder->handle();
    // The three measures differ from one another, and the circumference differs from the 1.0
    // expected on the copy, so a measure that is mixed up or wrongly carried over shows.
    source->tireRadius = 0.33f;
    source->tireScaleY = 0.9f;
    source->wheelCircumference = 1.87f;
  }
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object;
  }

  CarSprite* source = nullptr;
};

TEST_F(CarSpriteCopyTest, ACopyLoadsAtOnceWithoutDownloads) {
  int completeEvents = 0;
  auto token = sprite->add_CarLoadCompleteEvent([&](CarSprite*) { ++completeEvents; });
  // No frame runs between this call and the checks, so everything below must be finished inside
  // the call itself.
  sprite->CopyCarFromExistingCar(source, 12, false);

  EXPECT_EQ(host.Requests(), 0u);
  EXPECT_TRUE(sprite->IsCarLoaded());
  EXPECT_EQ(completeEvents, 1);
  ASSERT_EQ(loads.events, (std::vector<std::string>{"loaded"}));
  ASSERT_NE(sprite->definition, nullptr);
  // The copy has a definition object of its own: it carries request id 12 but the same car id as
  // the source's.
  EXPECT_NE(sprite->definition, source->definition);
  EXPECT_EQ(loads.definitions[0], sprite->definition);
  EXPECT_EQ(sprite->definition->requestId, 12);
  EXPECT_EQ(sprite->definition->carID(), kCarId);

  GameObject* car = sprite->carObject.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_NE(car, source->carObject.Get());
  EXPECT_EQ(car->transform()->parent(), sprite->transform());
  EXPECT_EQ(car->name(), CarSpriteTexts::CarObjectName);
  ASSERT_TRUE(sprite->bodyObject);
  EXPECT_TRUE(sprite->bodyObject->transform()->IsChildOf(car->transform()));
  EXPECT_TRUE(sprite->wheelContainer->transform()->IsChildOf(car->transform()));
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    SCOPED_TRACE(slot);
    GameObject* pivot = sprite->wheelPivots[slot].Get();
    ASSERT_NE(pivot, nullptr);
    EXPECT_TRUE(pivot->transform()->IsChildOf(car->transform()));
    // The holder, not the model inside it: the first of the name.
    ASSERT_TRUE(sprite->wheelObjects[slot]);
    // Both objects named 25_4001 lie below the pivot, but only the holder is its direct child, so
    // comparing the parent tells them apart.
    EXPECT_EQ(sprite->wheelObjects[slot]->transform()->parent(), pivot->transform());
    EXPECT_EQ(sprite->tireObjects[slot]->name(), "23_5001");
    EXPECT_EQ(sprite->brakeObjects[slot]->name(), "75_1003");
    EXPECT_EQ(sprite->brakeObjects[slot]->transform()->parent(), pivot->transform());
  }
  EXPECT_FLOAT_EQ(sprite->tireRadius, 0.33f);
  EXPECT_FLOAT_EQ(sprite->tireScaleY, 0.9f);
  EXPECT_FLOAT_EQ(sprite->wheelCircumference, 1.0f);  // not copied
  EXPECT_NEAR(sprite->frontOffset, 2.05f, 1e-5f);
  ASSERT_TRUE(sprite->effectsHolder);
  EXPECT_EQ(sprite->effectsHolder->name(), CarSpriteTexts::EffectsHolderName);
  EXPECT_NE(sprite->effectsHolder.Get(), source->effectsHolder.Get());
  EXPECT_TRUE(sprite->groundEffects->activeSelf());
  // The source keeps its car.
  EXPECT_TRUE(source->carObject);
}

TEST_F(CarSpriteCopyTest, TheQueuedCopyRunsAndTheQueueGoesOn) {
  // Nothing else is queued, so the scheduled copy runs within this call. A queue left busy
  // afterwards would hold up every later operation.
  sprite->ScheduleCopyCarFromExistingCar(source, 3, false);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"loaded"}));
  EXPECT_FALSE(sprite->busy);
  EXPECT_EQ(host.Requests(), 0u);
}

TEST_F(CarSpriteCopyTest, ACopyFromASpriteWithoutACarFailsAndLeavesTheCopyEmpty) {
  // A first, successful copy gives the failing one a car to clear away.
  sprite->CopyCarFromExistingCar(source, 1, false);
  ASSERT_TRUE(sprite->IsCarLoaded());
  // Emptied so that index 0 below belongs to the second copy.
  loads.events.clear();
  loads.definitions.clear();
  CarSprite* empty = MakeSprite("Empty", {});
  sprite->CopyCarFromExistingCar(empty, 2, false);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  // A bare definition carrying the request id, for the copy's waiter to match.
  ASSERT_NE(loads.definitions[0], nullptr);
  EXPECT_EQ(loads.definitions[0]->requestId, 2);
  EXPECT_EQ(loads.definitions[0]->car, nullptr);
  EXPECT_EQ(sprite->definition, nullptr);
  EXPECT_FALSE(sprite->loading);
  EXPECT_FALSE(sprite->IsCarLoaded());
  // The definition and the loading flag are cleared when the call returns, but the object handles
  // are checked only after a frame, once the old car has been destroyed.
  engine.RunFrames(1);
  EXPECT_FALSE(sprite->carObject);
  EXPECT_FALSE(sprite->bodyObject);
}

TEST_F(CarSpriteCopyTest, AQueuedCopyWhoseSourceIsDestroyedFirstFailsWithItsRequestId) {
  // A bare operation occupies the queue until Complete is called on it, which keeps the copy
  // waiting as the one queued entry.
  const auto running = std::make_shared<CarSpriteAbstractOperation>(sprite, false);
  sprite->ExecuteQueueWithOperation(running);
  sprite->ScheduleCopyCarFromExistingCar(source, 9, false);
  ASSERT_EQ(sprite->operations.size(), 1u);
  // The source must be gone, with a frame run, before the running operation completes, because
  // completing it is what starts the queued copy. Request id 9 therefore has to come from the
  // queued copy and not from the source.
  GameObject::Destroy(source->gameObject());
  engine.RunFrames(1);
  running->Complete();
  ASSERT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  ASSERT_NE(loads.definitions[0], nullptr);
  EXPECT_EQ(loads.definitions[0]->requestId, 9);
  EXPECT_FALSE(sprite->busy);
  EXPECT_EQ(sprite->definition, nullptr);
}

TEST_F(CarSpriteCopyTest, FindingTheFittedObjectsKeepsWhatIsNotFound) {
  GameObject* pivot = source->carObject->transform()->Find("WheelContainer/WheelPivot1")->gameObject();
  Handle<GameObject> wheel, tire, brake;
  GameObject* before = GameObject::Create("Before");
  // The brake handle starts out filled and 75_9999 is not under the pivot, so it must still point
  // to this object afterwards. The wheel and tyre handles start empty and are filled.
  brake = before->handle();
  CarSprite::FindWheelsTiresBrakesInObject(pivot, "25_4001", wheel, "23_5001", tire, "75_9999", brake);
  EXPECT_EQ(wheel->transform()->parent(), pivot->transform());
  EXPECT_EQ(tire->name(), "23_5001");
  EXPECT_EQ(brake.Get(), before);
}

}  // namespace
