// Wheels, tyres and brakes fitted to the sample car from bundles on a loopback host: the four
// slots (0 and 2 mirrored), sidewall sizes and the tyre circumference, the run-wide tyre and brake
// models, tyre changes, brake scales after a wheel change, failures and a removed car.
#include <gtest/gtest.h>

#include <cmath>

#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_sprite_operations.h"
#include "engine/layer_mask.h"
#include "tests/car/car_fitting_fixture.h"
#include "tests/car/car_sprite_fixture.h"

namespace {

using fittingtest::FittingTest;
namespace Texts = CarFittingTexts;

constexpr float kPi = 3.1415927f;
// Half of the 0.66 reference height, used as the unscaled tyre radius in the expected values
// below.
constexpr float kTreadHalfHeight = 0.33f;

bool Mirrored(int slot) { return slot == 0 || slot == 2; }

// Gives null for an empty handle as well as for an object at the root, so a part that was never
// attached fails the comparison instead of crashing the test.
GameObject* Parent(const Handle<GameObject>& object) {
  return object && object->transform()->parent() ? object->transform()->parent()->gameObject()
                                                 : nullptr;
}

// The three kinds of part are mirrored in different ways: the wheel is turned to face back with a
// positive scale, the tyre gets a negative x scale, the brake a negative z scale. Code that
// rescales a part later must keep these signs.
TEST_F(FittingTest, WheelsTiresAndBrakesGoUnderThePivotsWithTheMirroredSideMirrored) {
  CarSprite* sprite = MakeSprite(1.4f);
  ASSERT_TRUE(FitAll(sprite));
  EXPECT_EQ(posts.wheelSwapped, 1);
  EXPECT_EQ(posts.tireSwapped, 1);
  const float scale = 0.9f;  // wheel size 18 on car 1: 90 %
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    SCOPED_TRACE(slot);
    GameObject* pivot = sprite->wheelPivots[slot].Get();
    ASSERT_NE(pivot, nullptr);
    // Wheel: a holder under the pivot, the rim inside at the wheel scale, facing back on the
    // mirrored side.
    ASSERT_EQ(Parent(sprite->wheelObjects[slot]), pivot);
    EXPECT_EQ(sprite->wheelObjects[slot]->name(), "25_4001");
    // The object in wheelObjects is only a holder carrying the name; scale and facing sit on its
    // first child.
    Transform* rim = sprite->wheelObjects[slot]->transform()->GetChild(0);
    ExpectVectorNear(rim->localScale, Vector3{scale, scale, scale});
    EXPECT_TRUE(rim->gameObject()->activeInHierarchy());
    EXPECT_TRUE(sprite->tireObjects[slot]->activeInHierarchy());
    EXPECT_TRUE(sprite->brakeObjects[slot]->activeInHierarchy());
    ExpectVectorNear(rim->forward(), Mirrored(slot) ? Vector3{0, 0, -1} : Vector3{0, 0, 1});
    // Tyre: under the pivot, mirrored on x for slots 0 and 2, the default sidewall shown.
    ASSERT_EQ(Parent(sprite->tireObjects[slot]), pivot);
    GameObject* tire = sprite->tireObjects[slot].Get();
    EXPECT_EQ(tire->name(), "23_1");
    ExpectVectorNear(tire->transform()->localScale,
                     Vector3{Mirrored(slot) ? -scale : scale, scale, scale});
    // The default sidewall is as high as the reference, so the tread stays unscaled and only the
    // whole tyre carries the 0.9.
    ExpectVectorNear(Find(tire, Texts::TreadName)->transform()->localScale, Vector3{1, 1, 1});
    EXPECT_TRUE(Find(tire, "Sidewall3")->activeSelf());
    for (const char* hidden : {"Sidewall1", "Sidewall2", "SidewallReference"}) {
      EXPECT_FALSE(Find(tire, hidden)->activeSelf()) << hidden;
    }
    Renderer* tread = Find(tire, Texts::TreadName)->GetComponent<Renderer>();
    // Compares the pointer: the four treads share one material instance, the one stored on the
    // sprite.
    ASSERT_EQ(tread->sharedMaterial(), sprite->tireMaterial);
    EXPECT_EQ(sprite->tireMaterial->name, "tire_street");
    // Brake: under the pivot, z scale negative on the mirrored side, at the wheel's mount.
    ASSERT_EQ(Parent(sprite->brakeObjects[slot]), pivot);
    GameObject* brake = sprite->brakeObjects[slot].Get();
    EXPECT_EQ(brake->name(), "75_1003");
    ExpectVectorNear(brake->transform()->localScale,
                     Vector3{scale, scale, Mirrored(slot) ? -scale : scale});
    // The brake hangs under the pivot, not under the wheel, so its place is compared in world
    // space with the mount inside the wheel.
    GameObject* mount = Find(sprite->wheelObjects[slot].Get(), Texts::BrakeMountName);
    ExpectVectorNear(brake->transform()->position(), mount->transform()->position());
  }
  // The radius is kept unscaled and the scale separately. The circumference combines them: pi x
  // 0.33 x 0.9 x 2 is about 1.866.
  EXPECT_NEAR(sprite->tireRadius, kTreadHalfHeight, 1e-6f);
  EXPECT_NEAR(sprite->tireScaleY, scale, 1e-6f);
  EXPECT_NEAR(sprite->wheelCircumference, kPi * kTreadHalfHeight * scale * 2.0f, 1e-5f);
  // Grounded: the bottom of the slot-0 tyre at height 0.
  EXPECT_NEAR(sprite->wheelPivots[0]->transform()->position().y, kTreadHalfHeight * scale, 1e-5f);
  EXPECT_TRUE(sprite->wheelsAttached);
  EXPECT_TRUE(sprite->tiresAttached);
  EXPECT_EQ(sprite->definition->tire, sprite->pendingTire);
}

// A wheel larger than the car's limit of 18 gets a thinner sidewall. The wheel scale keeps growing
// with the size, and the tyre's outer size follows from both factors.
TEST_F(FittingTest, TheSidewallThinsAboveTheCarsLimitButNeverBelowSizeOne) {
  CarSprite* sprite = MakeSprite(1.4f);
  ASSERT_TRUE(FitAll(sprite));
  // One row of expected results per wheel size, applied one after another to the same sprite.
  struct Case {
    int32_t wheelSize;
    const char* sidewall;
    float ratio;  // sidewall height / reference height (0.66)
    float scale;  // the wheel-to-car row: 80 % at 17 up to 140 % at 23
  };
  // Default 3 at or below the limit of 18; 3 + 18 - size above it; 1 at least.
  for (const Case& c : {Case{17, "Sidewall3", 1.0f, 0.8f}, Case{18, "Sidewall3", 1.0f, 0.9f},
                        Case{19, "Sidewall2", 0.9f, 1.0f}, Case{20, "Sidewall1", 0.75f, 1.1f},
                        Case{21, "Sidewall1", 0.75f, 1.2f}, Case{23, "Sidewall1", 0.75f, 1.4f}}) {
    SCOPED_TRACE(c.wheelSize);
    // Only the number in the definition changes; no wheel is fitted again. The sizes must be
    // worked out from scratch on each call, since a scale multiplied onto the previous one would
    // miss the expected values from the second row on.
    sprite->definition->wheel->wheelSize = c.wheelSize;
    sprite->setSidewallAndTread();
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      GameObject* tire = sprite->tireObjects[slot].Get();
      // The tread keeps its width on x and shrinks on y and z only. For size 19 the sidewall is 3
      // + 18 - 19 = 2 and the ratio 0.9; for size 21 the formula gives 0 and is raised to 1.
      ExpectVectorNear(Find(tire, Texts::TreadName)->transform()->localScale,
                       Vector3{1.0f, c.ratio, c.ratio});
      for (const char* name : {"Sidewall1", "Sidewall2", "Sidewall3", "SidewallReference"}) {
        // Exactly the expected sidewall is active; the reference is for measuring and stays hidden
        // in all rows.
        EXPECT_EQ(Find(tire, name)->activeSelf(), std::string(name) == c.sidewall) << name;
      }
    }
    // Size 23 gives 0.75 x 1.4 = 1.05, so a circumference of about 2.177 and a pivot height of
    // 0.3465.
    EXPECT_NEAR(sprite->tireScaleY, c.ratio * c.scale, 1e-5f);
    EXPECT_NEAR(sprite->wheelCircumference, kPi * kTreadHalfHeight * c.ratio * c.scale * 2.0f, 1e-5f);
    EXPECT_NEAR(sprite->wheelPivots[0]->transform()->position().y,
                kTreadHalfHeight * c.ratio * c.scale, 1e-5f);
  }
}

// The tyre and brake models are static members of CarSprite, shared between sprites. What belongs
// to a single sprite is its tyre objects, their names and the material.
TEST_F(FittingTest, TheTireModelIsOpenedOncePerRunEvenForAnotherTire) {
  std::vector<std::shared_ptr<AssetToDownload>> tireJobs;
  // The token has to stay in scope for the whole test, or the listener is dropped. The jobs are
  // kept as shared pointers so that their flags can be read after the fitting.
  const auto watch = manager->add_AssetLoaded([&](const std::shared_ptr<AssetToDownload>& job) {
    if (job->assetUrl().find("/tires") != std::string::npos) tireJobs.push_back(job);
  });
  CarSprite* first = MakeSprite(-1.8f);
  ASSERT_TRUE(FitAll(first));
  GameObject* model = CarSprite::tirePrefab.Get();
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(tireJobs.size(), 1u);
  EXPECT_TRUE(tireJobs[0]->bundleLoaded);

  CarSprite* second = MakeSprite(1.4f);
  // Another tyre id, set before fitting. It changes the object name and the material but not the
  // model used.
  second->definition->tire = Tire(2);
  ASSERT_TRUE(FitAll(second));
  ASSERT_EQ(tireJobs.size(), 2u);
  EXPECT_FALSE(tireJobs[1]->bundleLoaded) << "the second tyre job's bundle is never opened";
  EXPECT_EQ(CarSprite::tirePrefab.Get(), model);
  EXPECT_EQ(CarSprite::brakePrefab.Get() != nullptr, true);
  EXPECT_EQ(second->tireObjects[0]->name(), "23_2");
  EXPECT_EQ(second->tireMaterial->name, "tire_sport");
  EXPECT_NE(second->tireMaterial, first->tireMaterial) << "each sprite has its own tyre material";
  // Both jobs ask for the same bundle, yet the host sees a single request.
  EXPECT_EQ(host.RequestsFor("/bundles/tires"), 1u);
}

TEST_F(FittingTest, ChangingOnlyTheTireKeepsTheTiresAndReplacesTheMaterialOnlyForAnotherName) {
  CarSprite* sprite = MakeSprite(1.4f);
  ASSERT_TRUE(FitAll(sprite));
  // Object pointers and world positions are remembered so that the checks can tell a kept tyre
  // from one rebuilt in the same place.
  std::array<GameObject*, 4> tires{};
  std::array<Vector3, 4> places{};
  for (int slot = 0; slot < 4; ++slot) {
    tires[slot] = sprite->tireObjects[slot].Get();
    places[slot] = tires[slot]->transform()->position();
  }
  const std::shared_ptr<Material> street = sprite->tireMaterial;

  // Whether the material is replaced depends on its name, not on the tyre's id: id 9 keeps the
  // instance, id 2 brings "tire_sport".
  ASSERT_TRUE(Swap(sprite, [&] { sprite->SwapTire(Tire(9)); }));  // another id, same material name
  EXPECT_EQ(sprite->tireMaterial, street);
  ASSERT_TRUE(Swap(sprite, [&] { sprite->SwapTire(Tire(2)); }));
  ASSERT_NE(sprite->tireMaterial, street);
  EXPECT_EQ(sprite->tireMaterial->name, "tire_sport");
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(sprite->tireObjects[slot].Get(), tires[slot]) << "the same tyre objects";
    EXPECT_EQ(tires[slot]->name(), "23_2");
    ExpectVectorNear(tires[slot]->transform()->position(), places[slot]);
    EXPECT_EQ(Find(tires[slot], Texts::TreadName)->GetComponent<Renderer>()->sharedMaterial(),
              sprite->tireMaterial);
  }
  EXPECT_EQ(sprite->carTires().size(), 4u);
  // One notification from the first fitting and one from each swap, including the swap that kept
  // the material.
  EXPECT_EQ(posts.tireSwapped, 3);
  EXPECT_EQ(sprite->definition->tire->id(), 2);
}

// A wheel change scales the brakes again, from 0.9 to 1.1, and moves them to the new wheel's
// mount. Setting a plain positive scale there would flip the brakes of slots 0 and 2.
TEST_F(FittingTest, BrakesOfTheMirroredSideKeepTheirNegativeZScaleAfterAWheelChange) {
  CarSprite* sprite = MakeSprite(1.4f);
  ASSERT_TRUE(FitAll(sprite));
  ASSERT_TRUE(Swap(sprite, [&] { sprite->SwapWheel(Wheel(20)); }));  // 110 %
  for (int slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    ExpectVectorNear(sprite->brakeObjects[slot]->transform()->localScale,
                     Vector3{1.1f, 1.1f, Mirrored(slot) ? -1.1f : 1.1f});
    // The mount is looked up in the wheel now stored in the slot, since the old wheel and its
    // mount have been replaced.
    GameObject* mount = Find(sprite->wheelObjects[slot].Get(), Texts::BrakeMountName);
    ExpectVectorNear(sprite->brakeObjects[slot]->transform()->position(),
                     mount->transform()->position());
  }
  EXPECT_EQ(sprite->wheelObjectList.size(), 4u) << "the old wheels are replaced";
  EXPECT_EQ(posts.wheelSwapped, 2);
  EXPECT_EQ(sprite->definition->wheel->wheelSize, 20);
  // The larger wheel affects the tyres too: 3 + 18 - 20 = 1, so 0.75 x 1.1 = 0.825.
  EXPECT_NEAR(sprite->tireScaleY, 0.75f * 1.1f, 1e-5f) << "sidewall 1 for size 20";
}

TEST_F(FittingTest, ATireSwapBeforeTheWheelsAreFittedLeavesTheBrakesAlone) {
  CarSprite* sprite = MakeSprite(1.4f);
  // Made by hand with the name a fitted brake has. The scale of 2 matches no wheel size in these
  // tests, so any rescaling would show.
  GameObject* brake = GameObject::Create("75_1003");
  brake->transform()->SetParent(sprite->wheelPivots[0]->transform(), false);
  brake->transform()->localScale = Vector3{2.0f, 2.0f, -2.0f};
  ASSERT_TRUE(Swap(sprite, [&] { sprite->SwapTire(sprite->definition->tire); }));
  ExpectVectorNear(brake->transform()->localScale, Vector3{2.0f, 2.0f, -2.0f});
  EXPECT_FALSE(sprite->wheelsAttached);
  EXPECT_TRUE(sprite->tiresAttached);
}

TEST_F(FittingTest, AFailedWheelDownloadFailsTheOperationAndAnIdleSwapFailsSilently) {
  // Set before the swap so that the first request already gets the 404.
  host.Set("/bundles/25_4001", assetstest::BundleHost::Mode::Status, {}, 404);
  CarSprite* sprite = MakeSprite(1.4f);
  // The test keeps its own reference to the operation, so the counters remain readable after the
  // sprite lets go of it.
  const auto operation = Operation(sprite);
  sprite->SwapWheel(sprite->definition->wheel);
  ASSERT_TRUE(RunUntil([&] { return operation->completed > 0; }));
  ASSERT_EQ(operation->failures.size(), 1u);
  // Finding the text at position 0 means the message starts with it; what follows may vary.
  EXPECT_EQ(operation->failures[0].rfind(std::string(Texts::WheelDownloadFailed), 0), 0u)
      << operation->failures[0];
  EXPECT_FALSE(sprite->wheelsAttached);

  // No current operation: nothing fails, nothing is posted.
  sprite->currentOperation.reset();
  int givenUp = 0;
  // An idle swap gives no failure and no notification to wait for, so the test watches the
  // download manager for a job that ended without being loaded.
  const auto watch = manager->add_AssetLoaded([&](const std::shared_ptr<AssetToDownload>& job) {
    if (!job->loaded) ++givenUp;
  });
  sprite->SwapWheel(sprite->definition->wheel);
  ASSERT_TRUE(RunUntil([&] { return givenUp > 0; }));
  // Extra frames give a late notification the chance to arrive before its absence is checked.
  engine.RunFrames(20);
  EXPECT_EQ(posts.wheelSwapped, 0);
  // Still the one completion from the first swap; the detached operation is not touched again.
  EXPECT_EQ(operation->completed, 1);
}

TEST_F(FittingTest, ASwapWhoseCarWasRemovedEndsItsOperationWithoutFitting) {
  host.Hold("/bundles/25_4001", "25_4001");
  CarSprite* sprite = MakeSprite(1.4f);
  const auto operation = Operation(sprite);
  sprite->SwapWheel(sprite->definition->wheel);
  // Waits until the request has reached the host, so that the car is removed during the download
  // and not before it.
  ASSERT_TRUE(RunUntil([&] { return host.RequestsFor("/bundles/25_4001") > 0; }));
  sprite->definition.reset();  // the car removed while its wheel downloads
  host.Release();
  ASSERT_TRUE(RunUntil([&] { return operation->completed > 0; }));
  // A car removed midway is not an error: the operation completes, without a failure message and
  // without a fitted wheel.
  EXPECT_TRUE(operation->failures.empty());
  EXPECT_FALSE(sprite->wheelsAttached);
  EXPECT_TRUE(sprite->wheelObjectList.empty());
  EXPECT_EQ(posts.wheelSwapped, 0);
}

// Queued swaps, as the engine bridge's steps make them: each ends with its notification whether
// the bundle fits, fails or comes for a car that is gone, and the queue goes idle.
TEST_F(FittingTest, QueuedSwapsPostTheirNotificationOnFailureAndOnARemovedCar) {
  host.Set("/bundles/25_4001", assetstest::BundleHost::Mode::Status, {}, 404);
  CarSprite* sprite = MakeSprite(1.4f);
  sprite->ExecuteQueueWithOperation(
      std::make_shared<CarSpriteSwapWheelOperation>(sprite->definition->wheel, sprite, false));
  // Here the notification does arrive despite the 404, unlike after the direct swap of the idle
  // sprite. Whoever waits for it in a queue would otherwise be stuck.
  ASSERT_TRUE(RunUntil([&] { return posts.wheelSwapped > 0; }));
  EXPECT_FALSE(sprite->wheelsAttached);
  EXPECT_FALSE(sprite->busy);

  // A tyre of no catalogue entry has no URL to fetch.
  sprite->ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapTireOperation>(
      std::make_shared<CarSpriteTire>(nullptr, false), sprite, false));
  ASSERT_TRUE(RunUntil([&] { return posts.tireSwapped > 0; }));
  // The queue has to be idle again here, or the next operation would wait behind this one instead
  // of starting its download.
  EXPECT_FALSE(sprite->busy);

  host.Hold("/bundles/tires", "tires");
  sprite->ExecuteQueueWithOperation(
      std::make_shared<CarSpriteSwapTireOperation>(sprite->definition->tire, sprite, false));
  // The bundle must be held at the host before the definition is reset, so that the removal falls
  // inside the download.
  ASSERT_TRUE(RunUntil([&] { return host.server.heldCount() >= 1; }));
  sprite->definition.reset();  // the car removed while its tyre downloads
  host.Release();
  // The count was at least 1 from the tyre without an entry, so a second notification is the one
  // that belongs to this swap.
  ASSERT_TRUE(RunUntil([&] { return posts.tireSwapped > 1; }));
  EXPECT_FALSE(sprite->tiresAttached);
  EXPECT_FALSE(sprite->busy);
  EXPECT_EQ(posts.wheelSwapped, 1);
}

TEST_F(FittingTest, GroundingWithoutPivotZeroAndLayersOnTheTires) {
  CarSprite* sprite = MakeSprite(1.4f);
  ASSERT_TRUE(FitAll(sprite));
  const Vector3 before = sprite->transform()->position();
  // Pivot 0 is the reference for the height above the ground. With its handle empty, grounding
  // leaves the car where it is.
  sprite->wheelPivots[0] = {};
  sprite->PositionCarRelativeToGround();
  ExpectVectorNear(sprite->transform()->position(), before);

  // The layer is given by name and compared by number. It must reach the children as well,
  // including the sidewalls that are switched off, so that one shown later is already on the right
  // layer.
  sprite->SetTiresToLayer("Water");
  const int32_t carLayer = LayerMask::NameToLayer("Water");
  for (const Handle<GameObject>& tire : sprite->tireObjects) {
    EXPECT_EQ(tire->layer(), carLayer);
    EXPECT_EQ(Find(tire.Get(), "SidewallReference")->layer(), carLayer) << "inactive ones too";
  }
}

}  // namespace
