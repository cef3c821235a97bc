// Car sprites loading from loopback bundles: the body built from the sample car (pivots rebuilt,
// only named objects shown, the bundle let go), every way the body can fail (download, missing
// object, wrong main asset, missing material set) with one failure notification and the bundle's
// lock released, a car removed while its load runs, the copy of another sprite's car without any
// download, removal, and a sprite destroyed while it loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/sprite/car_sprite_operations.h"
#include "engine/asset_bundle.h"
#include "engine/resources.h"
#include "foundation/game_object_util.h"
#include "tests/car/car_loading_fixture.h"

namespace {

using namespace carloading;

class CarSpriteLoadingTest : public CarLoadingTest {
 protected:
  std::string CarUrl(int version = 1) const { return host.Url(Path("car_1"), version); }
  GameObject* Find(GameObject* root, std::string_view name) const {
    return root ? GameObjectUtil::FindChildByName(root->transform(), std::string(name), true, false) : nullptr;
  }
  bool IsLoadOperation() const {
    return dynamic_cast<CarSpriteLoadCarOperation*>(sprite->currentOperation.get()) != nullptr;
  }
  // Until the load operation has given way to the wheel swap (the body is built).
  bool BodyBuilt() const { return sprite->carLoaded && !IsLoadOperation(); }

  std::vector<std::string> errors;
  CarSpriteEvent<CarSprite*, const std::string&>::Token errorToken = sprite->add_onCarSpriteError(
      [this](CarSprite*, const std::string& message) { errors.push_back(message); });
};

TEST_F(CarSpriteLoadingTest, TheSampleBodyIsBuiltAndItsBundleLetGo) {
  LoadMaterialSet();
  PrecacheSampleParts();
  const auto definition = StockDefinition();
  definition->rideHeightDrop = 40.0;
  int newCarEvents = 0;
  auto newCar = sprite->add_LoadNewCarEvent([&] { ++newCarEvents; });
  const int64_t requestsBefore = static_cast<int64_t>(host.Requests());
  sprite->ExternLoadCar(definition);
  EXPECT_EQ(newCarEvents, 1);
  EXPECT_TRUE(sprite->loading);
  ASSERT_TRUE(RunFramesUntil([&] { return BodyBuilt(); }, 40));
  EXPECT_EQ(static_cast<int64_t>(host.Requests()), requestsBefore);  // all from the cache

  GameObject* car = sprite->carObject.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name(), CarSpriteTexts::CarObjectName);
  EXPECT_EQ(car->transform()->parent(), sprite->transform());
  EXPECT_EQ(sprite->bodyObject->name(), "Body");
  EXPECT_EQ(sprite->wheelContainer->name(), "WheelContainer");
  // Only the named objects stay shown (the parts are shown by ActivatePart).
  EXPECT_FALSE(Find(car, "Body_Paint")->activeSelf());
  EXPECT_FALSE(Find(car, "HeadlightFlareLeft")->activeSelf());
  EXPECT_TRUE(Find(car, "ColliderReference")->activeSelf());
  EXPECT_TRUE(sprite->bodyObject->activeSelf());
  // New pivots, raised by the ride drop, under the wheel container.
  const Vector3 bundlePivots[4] = {{-0.78f, 0.33f, 1.32f}, {0.78f, 0.33f, 1.32f}, {-0.78f, 0.33f, -1.3f},
                                   {0.78f, 0.33f, -1.3f}};
  for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
    SCOPED_TRACE(slot);
    GameObject* pivot = sprite->wheelPivots[slot].Get();
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->name(), CarSprite::WheelPivotName(slot));
    EXPECT_EQ(pivot->transform()->parent(), sprite->wheelContainer->transform());
    const Vector3 world = sprite->transform()->TransformPoint(bundlePivots[slot]);
    EXPECT_NEAR(pivot->transform()->position().x, world.x, 1e-5f);
    EXPECT_NEAR(pivot->transform()->position().y, world.y + 0.04f, 1e-5f);
    EXPECT_NEAR(pivot->transform()->position().z, world.z, 1e-5f);
  }
  int pivotsNamed0 = 0;
  for (Transform* child : sprite->wheelContainer->transform()->children()) {
    pivotsNamed0 += child->gameObject()->name() == "WheelPivot0";
  }
  EXPECT_EQ(pivotsNamed0, 1);  // the bundle's pivot is gone
  // An effects holder that does not play by itself.
  ASSERT_TRUE(sprite->effectsHolder);
  EXPECT_EQ(sprite->effectsHolder->name(), CarSpriteTexts::EffectsHolderName);
  EXPECT_FALSE(sprite->effectsHolder->GetComponent<Animation>()->playAutomatically);
  EXPECT_TRUE(sprite->groundEffects->activeSelf());
  // One frame per material of the set went by; the bundle is closed and its URL free.
  EXPECT_FALSE(sprite->rebuildingMaterials);
  EXPECT_FALSE(manager->IsAssetLocked(CarUrl()));
  EXPECT_TRUE(sprite->carAsset->download->assetBundle()->unloaded());
  // The load operation completed and the wheel swap runs now; the load is not finished.
  EXPECT_NE(dynamic_cast<CarSpriteSwapWheelOperation*>(sprite->currentOperation.get()), nullptr);
  EXPECT_TRUE(sprite->loading);
  EXPECT_TRUE(loads.events.empty());
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(CarSpriteLoadingTest, ABodyDownloadFailurePostsOneFailureAndDropsTheLaterOperations) {
  host.Set(Path("car_1"), assetstest::BundleHost::Mode::Status, {}, 404);
  const auto definition = StockDefinition();
  sprite->ExternLoadCar(definition);
  ASSERT_TRUE(RunUntil([&] { return !loads.events.empty(); }));
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(loads.definitions[0], definition);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(std::string(CarLoadingTexts::BodyDownloadFailed), 0), 0u) << errors[0];
  EXPECT_FALSE(sprite->loading);
  EXPECT_FALSE(sprite->busy);
  EXPECT_TRUE(sprite->operations.empty());
  // Nothing else follows: the wheel, tyre and brake operations never run.
  engine.RunFrames(20);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(host.RequestsFor(Path("25_4001")), 0u);
  EXPECT_FALSE(sprite->IsCarLoaded());
}

TEST_F(CarSpriteLoadingTest, AWheelPreloadFailureFailsTheLoadBeforeTheBodyIsBuilt) {
  host.Set(Path("25_4001"), assetstest::BundleHost::Mode::Status, {}, 404);
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(RunUntil([&] { return !loads.events.empty(); }));
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(std::string(CarLoadingTexts::WheelDownloadFailed), 0), 0u) << errors[0];
  EXPECT_FALSE(sprite->carObject);
  EXPECT_FALSE(sprite->busy);
}

TEST_F(CarSpriteLoadingTest, ABrokenBodyFailsNamingWhatIsWrongAndLetsItsBundleGo) {
  LoadMaterialSet();
  nlohmann::ordered_json materialOnly;
  materialOnly["name"] = "car_1";
  materialOnly["mainAsset"] = "car_1_Paint";
  materialOnly["assets"] = {{{"name", "car_1_Paint"}, {"type", "Material"}, {"shader", "Velocare/CarPaint"}}};
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"no body", CarBundle("car_1", CarTree("car_1", kAllPivots, false, true)),
       std::string(CarLoadingTexts::MissingObject) + "Body"},
      {"no wheel container", CarBundle("car_1", CarTree("car_1", kAllPivots, true, false)),
       std::string(CarLoadingTexts::MissingObject) + "WheelContainer"},
      {"no third pivot", CarBundle("car_1", CarTree("car_1", {"WheelPivot0", "WheelPivot1", "WheelPivot3"}, true, true)),
       std::string(CarLoadingTexts::MissingObject) + "WheelPivot2"},
      {"main asset a material", testsupport::MakeBundleBytes(materialOnly),
       std::string(CarLoadingTexts::NotAGameObject) + CarUrl(2)},
  };
  int version = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++version;  // a new version each time, so that the cache holds none of them
    host.Set(Path("car_1"), assetstest::BundleHost::Mode::Serve, c.bytes);
    errors.clear();
    loads.events.clear();
    sprite->ExternLoadCar(StockDefinition(version));
    ASSERT_TRUE(RunUntil([&] { return !loads.events.empty(); }));
    EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
    ASSERT_EQ(errors.size(), 1u);
    const std::string expected = c.text.starts_with(CarLoadingTexts::NotAGameObject)
                                     ? std::string(CarLoadingTexts::NotAGameObject) + CarUrl(version)
                                     : c.text;
    EXPECT_EQ(errors[0], expected);
    EXPECT_FALSE(manager->IsAssetLocked(CarUrl(version)));
    EXPECT_TRUE(sprite->carAsset->download->assetBundle()->unloaded());
    EXPECT_FALSE(sprite->busy);
  }
}

TEST_F(CarSpriteLoadingTest, AMissingMaterialSetFailsTheLoad) {
  PrecacheSampleParts();
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(RunFramesUntil([&] { return !loads.events.empty(); }, 40));
  EXPECT_EQ(loads.events, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(errors, (std::vector<std::string>{std::string(CarLoadingTexts::MissingMaterialSet) + kMaterialSet}));
  EXPECT_FALSE(manager->IsAssetLocked(CarUrl()));
  EXPECT_FALSE(sprite->busy);
}

TEST_F(CarSpriteLoadingTest, ASecondLoadOfTheSameCarJoinsItsRunningDownload) {
  host.Hold(Path("car_1"), "car_1");
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(WaitUntilHeld());
  ASSERT_TRUE(manager->IsAssetDownloading(CarUrl()));
  CarSprite* second = MakeSprite("Second", {-1.8f, 0.0f, 0.0f});
  second->ExternLoadCar(StockDefinition());
  EXPECT_TRUE(manager->IsAssetDownloading(CarUrl())->priority);
  ReleaseHeld("car_1");
  ASSERT_TRUE(RunUntil([&] { return host.RequestsFor(Path("25_4001")) > 0; }));
  EXPECT_EQ(host.RequestsFor(Path("car_1")), 1u);
}

TEST_F(CarSpriteLoadingTest, AJobOfAnotherUrlOrVersionLeavesTheSpriteWaiting) {
  const auto definition = StockDefinition();
  host.Hold(Path("car_1"), "car_1");
  sprite->ExternLoadCar(definition);
  ASSERT_TRUE(WaitUntilHeld());
  for (const Job& other : {Named("car_2", 1), Named("car_1", 7)}) {
    other->loaded = false;
    sprite->HandleCarLoaded(other);
  }
  EXPECT_TRUE(loads.events.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(IsLoadOperation());
  EXPECT_TRUE(sprite->loading);
}

TEST_F(CarSpriteLoadingTest, ALoadWhoseCarIsRemovedBeforeItsBodyArrivesEnds) {
  // A load that began after the car was removed (it waited behind a cancelled operation) would
  // otherwise ignore every job and hold the queue for ever.
  host.Hold(Path("car_1"), "car_1");
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(WaitUntilHeld());
  ASSERT_TRUE(sprite->loading);
  sprite->RemoveCar();
  EXPECT_EQ(sprite->definition, nullptr);
  // No load is running any more: a later failure of the old car's fitting posts no load failure.
  EXPECT_FALSE(sprite->loading);
  ReleaseHeld("car_1");
  ASSERT_TRUE(RunUntil([&] { return !IsLoadOperation(); }));
  EXPECT_NE(dynamic_cast<CarSpriteSwapWheelOperation*>(sprite->currentOperation.get()), nullptr);
  EXPECT_TRUE(loads.events.empty());
  EXPECT_FALSE(sprite->carObject);
}

TEST_F(CarSpriteLoadingTest, DestroyingALoadingSpritePostsTheLoadedNotification) {
  const auto definition = StockDefinition();
  host.Hold(Path("car_1"), "car_1");
  sprite->ExternLoadCar(definition);
  ASSERT_TRUE(WaitUntilHeld());
  GameObject::Destroy(sprite->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(loads.definitions[0], definition);
  EXPECT_TRUE(AssetManager::highPriorityQueue().empty());
  ReleaseHeld("car_1");
  engine.RunFrames(5);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"loaded"}));
}

TEST_F(CarSpriteLoadingTest, RemovingTheCarTwiceDoesNothingTheSecondTime) {
  sprite->definition = StockDefinition();
  GameObject* car = GameObject::Create(std::string(CarSpriteTexts::CarObjectName));
  car->transform()->SetParent(sprite->transform(), false);
  sprite->carObject = car->handle();
  sprite->groundEffects->SetActive(true);
  const int64_t unloads = Resources::unloadUnusedAssetsCount();
  const int64_t collects = Resources::collectGarbageCount();
  sprite->RemoveCar();
  EXPECT_EQ(sprite->definition, nullptr);
  EXPECT_FALSE(sprite->groundEffects->activeSelf());
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);
  EXPECT_EQ(Resources::collectGarbageCount(), collects + 1);
  engine.RunFrames(1);
  EXPECT_FALSE(sprite->carObject);
  EXPECT_EQ(sprite->transform()->childCount(), 1);  // the ground effects only
  sprite->RemoveCar();
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);
  EXPECT_EQ(Resources::collectGarbageCount(), collects + 1);
}

}  // namespace
