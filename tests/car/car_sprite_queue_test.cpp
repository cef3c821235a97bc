// The car sprite's operation queue: one operation at a time in order, the next started inside the
// completion of the one before; cancelling only what may be cancelled; a failure during a load
// dropping the rest of the load, one outside a load dropping nothing; failed wheel and tyre swaps
// still announcing themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "car/sprite/car_add_collider_helper.h"
#include "car/sprite/car_sprite_operations.h"
#include "tests/car/car_loading_fixture.h"

namespace {

using namespace carloading;

// An operation that records its execution and completes only when told (or when cancelled).
class ManualOperation : public CarSpriteAbstractOperation {
 public:
  // The log is held by reference, so it must outlive the operation.
  ManualOperation(CarSprite* sprite, bool cancellable, std::string name, std::vector<std::string>& log)
      : CarSpriteAbstractOperation(sprite, cancellable), name_(std::move(name)), log_(log) {}
  // Does not complete itself, so the operation holds the queue until a test calls Complete or
  // Cancel. That lets a test look at the sprite while an operation is running.
  void Execute() override {
    executing = true;
    log_.push_back("execute " + name_);
  }
  void Complete() override {
    // Logged before the base class is called, because the base call raises the completion in which
    // the next operation starts. In the other order "execute second" would come before "complete
    // first".
    log_.push_back("complete " + name_);
    CarSpriteAbstractOperation::Complete();
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Listens to the sprite's error and load-complete events for the whole test and notes the manual
// operations in a log of its own. The members are built after the base fixture, so the sprite
// already exists when the listeners are added.
class CarSpriteQueueTest : public CarLoadingTest {
 protected:
  // The manual operations write to this fixture's log: none may complete after it is gone.
  ~CarSpriteQueueTest() override {
    // The waiting operations go first, so that nothing is left to start. Then the sprite stops
    // listening to the current operation, and only then is that one released.
    sprite->operations.clear();
    sprite->operationCompleteToken.Reset();
    sprite->currentOperation.reset();
  }
  std::shared_ptr<ManualOperation> Manual(const std::string& name, bool cancellable) {
    return std::make_shared<ManualOperation>(sprite, cancellable, name, log);
  }
  void ExpectIdle() const {
    EXPECT_FALSE(sprite->busy);
    EXPECT_EQ(sprite->currentOperation, nullptr);
    EXPECT_TRUE(sprite->operations.empty());
  }

  std::vector<std::string> log;
  std::vector<std::string> errors;
  // Declared after the vector its callback writes to. Members are destroyed in reverse order, so
  // the token goes before the vector does.
  CarSpriteEvent<CarSprite*, const std::string&>::Token errorToken = sprite->add_onCarSpriteError(
      [this](CarSprite*, const std::string& message) { errors.push_back(message); });
  int completeEvents = 0;
  CarSpriteEvent<CarSprite*>::Token completeToken =
      sprite->add_CarLoadCompleteEvent([this](CarSprite*) { ++completeEvents; });
};

TEST_F(CarSpriteQueueTest, OperationsRunOneAtATimeAndTheNextStartsInsideTheCompletion) {
  const auto first = Manual("first", true);
  const auto second = Manual("second", true);
  sprite->ExecuteQueueWithOperation(first);
  // The sprite is busy with the first, so this one is only queued, which the log shows.
  sprite->ExecuteQueueWithOperation(second);
  EXPECT_EQ(log, (std::vector<std::string>{"execute first"}));
  EXPECT_TRUE(sprite->busy);
  EXPECT_EQ(sprite->currentOperation, first);

  first->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"execute first", "complete first", "execute second"}));
  EXPECT_EQ(sprite->currentOperation, second);
  // A second completion of a finished operation reaches nobody.
  first->Complete();
  // Had the second call still been heard, the sprite would have taken "second" for finished and
  // moved on while it was running.
  EXPECT_EQ(sprite->currentOperation, second);

  second->Complete();
  ExpectIdle();
  engine.RunFrames(1);  // the completed operations are let go
  EXPECT_TRUE(sprite->completedOperations.empty());
}

TEST_F(CarSpriteQueueTest, CancelWithoutForceEndsOnlyCancellableOperations) {
  const auto fixed = Manual("fixed", false);
  // Without force, an operation that is not cancellable ignores the request, so not even a
  // completion is logged.
  fixed->Cancel(false);
  EXPECT_TRUE(log.empty());
  fixed->Cancel(true);
  // Cancelling goes through Complete. Whoever waits for the operation is told in the same way as
  // for a normal end, and the queue can go on.
  EXPECT_EQ(log, (std::vector<std::string>{"complete fixed"}));

  log.clear();
  const auto loose = Manual("loose", true);
  loose->Cancel(false);
  EXPECT_EQ(log, (std::vector<std::string>{"complete loose"}));

  // The load operation: the sprite stops listening only when the load has begun.
  const auto load = std::make_shared<CarSpriteLoadCarOperation>(StockDefinition(), sprite, false);
  int completions = 0;
  auto token = load->add_OperationComplete([&](CarSpriteAbstractOperation*) { ++completions; });
  // The load is created as not cancellable, so it follows the same rule: the plain cancel is
  // refused, and only the forced one raises the completion.
  load->Cancel(false);
  EXPECT_EQ(completions, 0);
  load->Cancel(true);
  EXPECT_EQ(completions, 1);
}

TEST_F(CarSpriteQueueTest, ANewLoadWaitsBehindAnOperationThatCannotBeCancelled) {
  const auto running = Manual("running", false);
  sprite->ExecuteQueueWithOperation(running);
  sprite->ExternLoadCar(StockDefinition());
  EXPECT_EQ(sprite->currentOperation, running);
  ASSERT_EQ(sprite->operations.size(), 4u);  // load, wheel, tyre, brakes
  EXPECT_NE(dynamic_cast<CarSpriteLoadCarOperation*>(sprite->operations[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CarSpriteSwapWheelOperation*>(sprite->operations[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<CarSpriteSwapTireOperation*>(sprite->operations[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<CarSpriteSwapBrakeOperation*>(sprite->operations[3].get()), nullptr);
  // The load and its swaps can all be cancelled by a later load, unlike the operation they are
  // waiting for.
  for (const auto& operation : sprite->operations) EXPECT_TRUE(operation->cancellable);
  EXPECT_EQ(log, (std::vector<std::string>{"execute running"}));

  // A cancellable one is cancelled, and what waited runs at once.
  const auto loose = Manual("loose", true);
  // Put ahead of the four waiting operations, so that completing "running" starts this one and not
  // the load.
  sprite->operations.push_front(loose);
  running->Complete();
  EXPECT_EQ(sprite->currentOperation, loose);
  // This load cancels "loose". Its completion starts the next waiting operation inside the call,
  // which is the load queued earlier. That one is already executing when the call returns.
  sprite->ExternLoadCar(StockDefinition());
  EXPECT_EQ(log.back(), "complete loose");
  EXPECT_NE(dynamic_cast<CarSpriteLoadCarOperation*>(sprite->currentOperation.get()), nullptr);
  EXPECT_TRUE(sprite->currentOperation->executing);
  // The waiting operations of the first load stay ahead of the second load's.
  EXPECT_EQ(sprite->operations.size(), 3u + 4u);
}

TEST_F(CarSpriteQueueTest, WithTheColliderSwitchALoadAndACopyQueueColliders) {
  // The switch is static and shared by all sprites, so it is read when the operations are queued
  // and must be put back. That is done before the ASSERT below, which would leave the test early
  // and keep it on for the tests that follow.
  CarAddColliderHelper::debugColliders = true;
  // Cannot be cancelled, so whatever is scheduled afterwards stays in the queue to be counted.
  const auto running = Manual("running", false);
  sprite->ExecuteQueueWithOperation(running);
  sprite->ExternLoadCar(StockDefinition());
  CarSprite* other = MakeSprite("Other", {});
  sprite->ScheduleCopyCarFromExistingCar(other, 4, false);
  CarAddColliderHelper::debugColliders = false;
  // The load brings its usual four operations and one for colliders; the copy brings itself and
  // one for colliders.
  ASSERT_EQ(sprite->operations.size(), 5u + 2u);
  EXPECT_NE(dynamic_cast<CarSpriteAddColliderOperation*>(sprite->operations[4].get()), nullptr);
  EXPECT_NE(dynamic_cast<CarSpriteCopyCarSpriteOperation*>(sprite->operations[5].get()), nullptr);
  // The copy takes over the false passed to ScheduleCopyCarFromExistingCar, while the collider
  // operation queued behind it stays cancellable.
  EXPECT_FALSE(sprite->operations[5]->cancellable);
  EXPECT_NE(dynamic_cast<CarSpriteAddColliderOperation*>(sprite->operations[6].get()), nullptr);
  EXPECT_TRUE(sprite->operations[6]->cancellable);
}

TEST_F(CarSpriteQueueTest, TheColliderOperationCompletesOnceTheCollidersAreAdded) {
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(sprite->transform(), false);
  sprite->bodyObject = body->handle();
  CarAddColliderHelper::debugColliders = true;
  sprite->ExecuteQueueWithOperation(std::make_shared<CarSpriteAddColliderOperation>(sprite, true));
  CarAddColliderHelper::debugColliders = false;
  // No frame is run, so the colliders are added and the operation completed within the queueing
  // call.
  ExpectIdle();
  EXPECT_TRUE(errors.empty());
}

TEST_F(CarSpriteQueueTest, OperationsWithoutTheirArgumentFailWithTheirText) {
  struct Case {
    const char* what;
    std::shared_ptr<CarSpriteAbstractOperation> operation;
    std::string text;
    std::vector<std::string> notifications;
  };
  // Each operation has its own way of announcing a failure. The copy posts a failed load, and the
  // wheel and tire swaps post their usual swap event, so a listener waiting for it is not left
  // hanging. The others only report the error text. The collider operation has no argument to
  // leave out: it fails because this sprite was given no body.
  const Case cases[] = {
      {"load", std::make_shared<CarSpriteLoadCarOperation>(nullptr, sprite, true),
       std::string(CarLoadingTexts::LoadMissingText), {}},
      {"copy", std::make_shared<CarSpriteCopyCarSpriteOperation>(nullptr, 1, false, sprite, true),
       std::string(CarLoadingTexts::CopyMissingText), {"failed"}},
      {"wheel", std::make_shared<CarSpriteSwapWheelOperation>(nullptr, sprite, true),
       std::string(CarLoadingTexts::SwapMissingText), {"wheel"}},
      {"tire", std::make_shared<CarSpriteSwapTireOperation>(nullptr, sprite, true),
       std::string(CarLoadingTexts::SwapMissingText), {"tire"}},
      {"brake", std::make_shared<CarSpriteSwapBrakeOperation>(nullptr, sprite, true),
       std::string(CarLoadingTexts::SwapMissingText), {}},
      {"collider (no body)", std::make_shared<CarSpriteAddColliderOperation>(sprite, true),
       std::string(CarLoadingTexts::ColliderMissingText), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one sprite and its listeners, so the records are emptied before each. The
    // sprite itself needs no reset, since every case must end idle.
    errors.clear();
    loads.events.clear();
    completeEvents = 0;
    // The operation fails and completes inside this call, so the checks need no frames.
    sprite->ExecuteQueueWithOperation(c.operation);
    EXPECT_EQ(errors, (std::vector<std::string>{c.text}));
    EXPECT_EQ(completeEvents, 1);
    EXPECT_EQ(loads.events, c.notifications);
    ExpectIdle();
  }
}

TEST_F(CarSpriteQueueTest, ASwapFailingOutsideALoadDropsNothing) {
  sprite->operations.push_back(std::make_shared<CarSpriteSwapBrakeOperation>(nullptr, sprite, true));
  sprite->operations.push_back(std::make_shared<CarSpriteSwapWheelOperation>(nullptr, sprite, true));
  const auto last = Manual("last", true);
  sprite->operations.push_back(last);
  // Starts a chain within one call: the brake swap fails and completes, which starts the wheel
  // swap. That fails and completes too, which starts "last", and there the chain stops because a
  // manual operation waits.
  sprite->ExecuteQueue();
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"wheel"}));
  EXPECT_EQ(sprite->currentOperation, last);
  // A failed load is not posted, because the sprite was not loading when the swaps failed.
  EXPECT_EQ(loads.Count("failed"), 0);
}

TEST_F(CarSpriteQueueTest, AFailureDuringALoadPostsOneFailureAndDropsTheRestOfTheLoad) {
  const auto definition = StockDefinition();
  sprite->definition = definition;
  // Puts the sprite in the middle of a load by hand. This flag is what makes the error below drop
  // the waiting operations, unlike in the test before.
  sprite->loading = true;
  const auto current = Manual("current", true);
  sprite->ExecuteQueueWithOperation(current);
  sprite->operations.push_back(Manual("later", true));
  sprite->TriggerOnCarSpriteError("broken");
  EXPECT_EQ(errors, (std::vector<std::string>{"broken"}));
  // The load-complete event is raised for a failed load too, so listeners must not read it as
  // success.
  EXPECT_EQ(completeEvents, 1);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  // The post carries the very definition whose load failed, compared by pointer.
  EXPECT_EQ(loads.definitions[0], definition);
  EXPECT_FALSE(sprite->loading);
  EXPECT_TRUE(sprite->operations.empty());
  // The failing operation completes itself, which leaves the sprite idle.
  current->Complete();
  ExpectIdle();
  // "later" is missing from the log altogether: it was dropped without being executed or
  // completed.
  EXPECT_EQ(log, (std::vector<std::string>{"execute current", "complete current"}));
}

}  // namespace
