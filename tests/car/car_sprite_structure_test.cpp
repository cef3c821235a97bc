// The car sprite's structure: its events through tokens (a dropped token is never called, a
// listener may remove itself while the event runs) and the base behaviour of queued operations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_abstract_operation.h"
#include "engine/engine.h"

namespace {

// A bare sprite under a parent, with no car and no definition. None of these tests runs a frame,
// so they see the sprite as AddComponent leaves it.
class CarSpriteStructureTest : public testing::Test {
 protected:
  CarSpriteStructureTest() {
    GameObject* position = GameObject::Create("CarPosition");
    GameObject* object = GameObject::Create("CarSprite");
    object->transform()->SetParent(position->transform(), false);
    sprite = object->AddComponent<CarSprite>();
  }
  Engine engine;
  CarSprite* sprite = nullptr;
};

TEST_F(CarSpriteStructureTest, EventsReachTheirListenersUntilTheTokenGoes) {
  std::vector<std::string> seen;
  // The returned token keeps the subscription alive, so each one is stored in a local. Ignoring
  // the return value would unsubscribe the listener at once.
  auto error = sprite->add_onCarSpriteError(
      [&](CarSprite* s, const std::string& message) { seen.push_back(s == sprite ? message : "?"); });
  auto focus = sprite->add_CameraFocusEvent([&](int category) { seen.push_back(std::to_string(category)); });
  // Held in an optional so that the test can destroy this token midway while the others stay in
  // scope.
  std::optional<CarSpriteEvent<>::Token> load =
      sprite->add_LoadNewCarEvent([&] { seen.push_back("load"); });
  auto complete = sprite->add_CarLoadCompleteEvent([&](CarSprite*) { seen.push_back("complete"); });

  sprite->TriggerOnCarSpriteError("no body");
  sprite->TriggerCameraFocusEvent(75);
  sprite->TriggerLoadNewCarEvent();
  sprite->TriggerCarLoadCompleteEvent();
  // The failure path raises the load-complete event too.
  EXPECT_EQ(seen, (std::vector<std::string>{"no body", "complete", "75", "load", "complete"}));

  seen.clear();
  // Three ways to unsubscribe are covered: destroying the token, resetting it, and removing it
  // through the event.
  load.reset();         // destroyed token
  focus.Reset();        // reset token
  sprite->onCarSpriteError.Remove(error);
  sprite->TriggerLoadNewCarEvent();
  sprite->TriggerCameraFocusEvent(1);
  sprite->TriggerOnCarSpriteError("x");
  // The single entry comes from the error trigger, which still raises load-complete although its
  // own listener is gone.
  EXPECT_EQ(seen, (std::vector<std::string>{"complete"}));
  // Removal from the event's side also deactivates the token that the caller still holds.
  EXPECT_FALSE(error.active());
}

TEST_F(CarSpriteStructureTest, AListenerMayDropItselfAndAnotherWhileTheEventRuns) {
  int first = 0, second = 0;
  // Both tokens are declared before the listeners because the first lambda captures them by
  // reference. The token b is still empty when that lambda is added, but is assigned by the time
  // the event is raised.
  CarSpriteEvent<float>::Token a, b;
  a = sprite->add_CarLungedEvent([&](float) { ++first; a.Reset(); b.Reset(); });
  b = sprite->add_CarLungedEvent([&](float) { ++second; });
  sprite->CarLungedEvent.Raise(1.0f);
  sprite->CarLungedEvent.Raise(1.0f);
  // The first raise calls listener one, which drops both tokens. Listener two is skipped within
  // that same raise, and the second raise finds nobody, hence 1 and 0.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(CarSpriteStructureTest, ATokenOutlivingItsSpriteIsHarmless) {
  CarSpriteEvent<int>::Token token;
  {
    CarSpriteEvent<int> event;
    token = event.Add([](int) {});
    EXPECT_TRUE(token.active());
  }
  // Destroying the event deactivates its tokens, so the Reset that follows has nothing left to
  // unsubscribe from.
  EXPECT_FALSE(token.active());
  token.Reset();
}

TEST_F(CarSpriteStructureTest, BaseOperationCompletesOnCancelOnlyWhenCancellableOrForced) {
  struct Case { bool cancellable; bool force; int completions; };
  // Completion is expected when either flag is set, so only {false, false} yields 0.
  for (const Case& c : std::vector<Case>{{true, false, 1}, {false, false, 0}, {false, true, 1}, {true, true, 1}}) {
    CarSpriteAbstractOperation operation(sprite, c.cancellable);
    int completions = 0;
    auto token = operation.add_OperationComplete([&](CarSpriteAbstractOperation* done) {
      EXPECT_EQ(done, &operation);
      ++completions;
    });
    // In the base class neither Execute nor OperationFailed completes the operation; the count
    // stays 0 until Cancel.
    operation.Execute();
    operation.OperationFailed("ignored");
    EXPECT_EQ(completions, 0);
    operation.Cancel(c.force);
    EXPECT_EQ(completions, c.completions) << c.cancellable << c.force;
    EXPECT_EQ(operation.carSprite, sprite);
    EXPECT_FALSE(operation.executing);
  }
  // Complete without listeners raises nothing and does not fail.
  CarSpriteAbstractOperation lonely(sprite, true);
  lonely.Complete();
}

TEST_F(CarSpriteStructureTest, WheelPivotNamesBySlot) {
  EXPECT_EQ(CarSprite::WheelPivotName(0), "WheelPivot0");
  EXPECT_EQ(CarSprite::WheelPivotName(3), "WheelPivot3");
  // Slots run from 0 to 3; one past the end gives an empty name instead of failing.
  EXPECT_EQ(CarSprite::WheelPivotName(4), "");
  EXPECT_EQ(sprite->carMaterial(), "");
  EXPECT_FALSE(sprite->IsCarLoaded());
  // Defaults before any car is loaded: the wrap counts as ready and the move timer is already
  // running.
  EXPECT_TRUE(sprite->wrapReady);
  EXPECT_TRUE(sprite->moveTimer.isRunning());
}

}  // namespace
