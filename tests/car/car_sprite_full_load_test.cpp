// Whole car loads through the queue, from the loopback sample bundles: a stock car finished with
// its wheels, tyres and brakes on the pivots; a second load during the body download and one
// during the build (the new car still loads, nothing stalls); a wheel swap whose download fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "car/sprite/car_sprite_operations.h"
#include "engine/engine.h"
#include "player/session_data_manager.h"
#include "car/sprite/car_fitting_texts.h"
#include "tests/car/car_loading_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace carloading;

// Runs whole loads from ExternLoadCar to the end of the queue and checks the car left on the
// sprite, the recorded events and the reported errors. The material set is loaded up front because
// building the body fails without it. Tests with all parts cached wait for a limited number of
// frames, while those with real transfers from the local host wait on a condition. The tests that
// interrupt a load do so at a known point, either a held download or the material rebuild, and
// then expect one finished car.
class CarSpriteFullLoadTest : public CarLoadingTest {
 protected:
  CarSpriteFullLoadTest() { LoadMaterialSet(); }
  // Counts direct children only. A replaced car stays a child until its destruction takes effect,
  // so tests that load twice run one more frame before counting.
  int CarObjectsUnderSprite() const {
    int count = 0;
    for (Transform* child : sprite->transform()->children()) {
      count += child->gameObject()->name() == CarSpriteTexts::CarObjectName;
    }
    return count;
  }
  // A failed ASSERT in here leaves only this helper; the calling test goes on.
  void ExpectFitted() const {
    for (int slot = 0; slot < CarSprite::kWheelSlots; ++slot) {
      SCOPED_TRACE(slot);
      GameObject* pivot = sprite->wheelPivots[slot].Get();
      ASSERT_NE(pivot, nullptr);
      for (const auto* fitted : {&sprite->wheelObjects, &sprite->tireObjects, &sprite->brakeObjects}) {
        GameObject* object = (*fitted)[slot].Get();
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->transform()->IsChildOf(pivot->transform()));
      }
      // Slots 0 and 2 are the mirrored side.
      const bool mirrored = slot == 0 || slot == 2;
      // A tyre is mirrored by a negative x scale and a brake by a negative z scale. Comparing with
      // the flag also catches a mirrored part on the other side.
      EXPECT_EQ(sprite->tireObjects[slot]->transform()->localScale.x < 0.0f, mirrored);
      EXPECT_EQ(sprite->brakeObjects[slot]->transform()->localScale.z < 0.0f, mirrored);
    }
  }

  std::vector<std::string> errors;
  // Declared after the vector its callback writes to, so it is destroyed before that vector.
  CarSpriteEvent<CarSprite*, const std::string&>::Token errorToken = sprite->add_onCarSpriteError(
      [this](CarSprite*, const std::string& message) { errors.push_back(message); });
};

TEST_F(CarSpriteFullLoadTest, AStockCarLoadsWithWheelsTiresAndBrakesOnItsPivots) {
  PrecacheSampleParts();
  const auto definition = StockDefinition();
  // The garage's mirror copy relies on the car reading as loaded when the event comes.
  std::vector<bool> loadedAtEvent;
  auto complete = sprite->add_CarLoadCompleteEvent([&](CarSprite* s) { loadedAtEvent.push_back(s->IsCarLoaded()); });
  const int64_t start = engine.frameCount();
  testsupport::LogCapture log;
  sprite->ExternLoadCar(definition);
  ASSERT_TRUE(RunFramesUntil([&] { return !loads.definitions.empty(); }, 120));
  EXPECT_EQ(loads.events, (std::vector<std::string>{"wheel", "tire", "loaded"}));
  // Shared pointers compare by address, so this asks for one event carrying the very object passed
  // in.
  EXPECT_EQ(loads.definitions, (std::vector<std::shared_ptr<CarDefinition>>{definition}));
  // The streamed text is evaluated only when the check fails, so errors[0] is not read from an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_TRUE(sprite->IsCarLoaded());
  EXPECT_EQ(loadedAtEvent, (std::vector<bool>{true}));
  EXPECT_FALSE(sprite->busy);
  ExpectFitted();
  EXPECT_EQ(sprite->wheelObjectList.size(), 4u);
  EXPECT_EQ(sprite->carTires().size(), 4u);
  // One material of the set per frame.
  const size_t keys = AssetManager::materialCache().at(kMaterialSet).size();
  EXPECT_EQ(sprite->carMaterials.size(), keys);
  // A lower bound: a set of n materials needs at least n frames, and the fitting steps may add
  // more.
  EXPECT_GE(engine.frameCount() - start, static_cast<int64_t>(keys));
  EXPECT_GT(sprite->tireRadius, 0.0f);
  // Two pi times the scaled radius: a radius of 0.33 with a scale of 0.9 would give about 1.87.
  EXPECT_FLOAT_EQ(sprite->wheelCircumference, 3.1415927f * sprite->tireRadius * sprite->tireScaleY * 2.0f);
  EXPECT_EQ(CarObjectsUnderSprite(), 1);
  EXPECT_FALSE(manager->IsAssetLocked(host.Url(Path("car_1"), 1)));
  // The sample tyre model has the sidewall of the car's size.
  for (const std::string& warning : log.Warnings()) {
    EXPECT_EQ(warning.find("Tire model lacks"), std::string::npos) << warning;
  }
}

TEST_F(CarSpriteFullLoadTest, ASecondLoadDuringTheBodyDownloadStillLoadsTheNewCar) {
  // Holding the reply keeps the first load waiting for its body while the second one comes in.
  host.Hold(Path("car_1"), "car_1");
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(WaitUntilHeld());
  const auto second = StockDefinition();
  sprite->ExternLoadCar(second);
  ReleaseHeld("car_1");
  ASSERT_TRUE(RunUntil([&] { return !loads.definitions.empty() && !sprite->busy; }));
  // The replaced load ends silently, neither failed nor loaded, so the single loaded event belongs
  // to the second definition.
  EXPECT_EQ(loads.Count("failed"), 0);
  EXPECT_EQ(loads.Count("loaded"), 1);
  EXPECT_EQ(loads.definitions.back(), second);
  EXPECT_EQ(sprite->definition, second);
  EXPECT_TRUE(sprite->IsCarLoaded());
  ExpectFitted();
  engine.RunFrames(1);
  EXPECT_EQ(CarObjectsUnderSprite(), 1);
}

TEST_F(CarSpriteFullLoadTest, ASecondLoadDuringTheBuildWaitsAndThenLoads) {
  PrecacheSampleParts();
  sprite->ExternLoadCar(StockDefinition());
  // The rebuild takes one material per frame, so it spans several frames and the test can step in
  // while it runs.
  ASSERT_TRUE(RunFramesUntil([&] { return sprite->rebuildingMaterials; }, 40));
  // An operation that cannot be cancelled has to run to its end, so the second load must wait
  // behind it.
  ASSERT_FALSE(sprite->currentOperation->cancellable);
  const auto second = StockDefinition();
  sprite->ExternLoadCar(second);
  EXPECT_EQ(sprite->definition, nullptr);  // removed, the running build waits for nothing
  ASSERT_TRUE(RunFramesUntil([&] { return !loads.definitions.empty() && !sprite->busy; }, 200));
  // Only the last event and the counts are fixed, which leaves room for wheel or tyre events from
  // the first load's queue.
  EXPECT_EQ(loads.events.back(), "loaded");
  EXPECT_EQ(loads.Count("loaded"), 1);
  EXPECT_EQ(loads.Count("failed"), 0);
  EXPECT_EQ(loads.definitions.back(), second);
  EXPECT_TRUE(sprite->IsCarLoaded());
  ExpectFitted();
  engine.RunFrames(1);
  EXPECT_EQ(CarObjectsUnderSprite(), 1);
}

TEST_F(CarSpriteFullLoadTest, AWheelSwapWhoseDownloadFailsStillAnnouncesTheSwap) {
  PrecacheSampleParts();
  sprite->ExternLoadCar(StockDefinition());
  ASSERT_TRUE(RunFramesUntil([&] { return sprite->IsCarLoaded(); }, 120));
  // Drops the events of the full load so that only those of the swap are compared.
  loads.events.clear();
  auto other = std::make_shared<CarSpriteWheel>(std::make_shared<Wheel>(partstore::WheelRow(4002, 0)), 18,
                                                kCarId, false);
  sprite->ExecuteQueueWithOperation(std::make_shared<CarSpriteSwapWheelOperation>(other, sprite, true));
  // The swap has to free the queue even though its download fails; otherwise this wait would not
  // end in success.
  ASSERT_TRUE(RunUntil([&] { return !sprite->busy; }));
  // Listeners hear of the swap as usual, the failure goes to the error event once, and the car
  // still counts as loaded.
  EXPECT_EQ(loads.events, (std::vector<std::string>{"wheel"}));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(sprite->IsCarLoaded());
}

// A tyre or brake bundle that cannot be had: the load still finishes, and the log names the part
// (its bundle) and the reason.
TEST_F(CarSpriteFullLoadTest, ATyreOrBrakeSwapThatFailsDuringALoadLogsThePartAndTheReason) {
  struct Case {
    const char* bundle;
    std::string_view prefix;
    std::string_view reason;
  };
  const Case cases[] = {
      {"tires", CarLoadingTexts::TireSwapFailedPrefix, CarFittingTexts::TireDownloadFailed},
      {"75_1003", CarLoadingTexts::BrakeSwapFailedPrefix, CarFittingTexts::BrakeDownloadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Everything but the part under test is served, so the 404 set below is the only failure in
    // the round.
    for (const char* name : {"car_1", "25_4001", "75_1003", "tires", "car_materials"}) {
      if (std::string_view(name) != c.bundle) host.Serve(Path(name), name);
    }
    host.Set(Path(c.bundle), assetstest::BundleHost::Mode::Status, {}, 404);
    testsupport::LogCapture log;
    errors.clear();
    loads.events.clear();
    sprite->ExternLoadCar(StockDefinition());
    // The error can come while later operations are still queued, so the wait also asks for an
    // idle queue before the log is read.
    ASSERT_TRUE(RunUntil([&] { return !errors.empty() && !sprite->busy; }));
    std::vector<std::string> swaps;
    for (const std::string& line : log.Errors()) {
      if (line.starts_with(c.prefix)) swaps.push_back(line);
    }
    ASSERT_EQ(swaps.size(), 1u) << (log.Errors().empty() ? "nothing logged" : log.Errors()[0]);
    const std::string url = host.Url(Path(c.bundle), 1);
    // rfind with position 0 matches only at the start of the line, so further detail may follow
    // the reason.
    EXPECT_EQ(swaps[0].rfind(std::string(c.prefix) + url + " failed: " + std::string(c.reason), 0), 0u)
        << swaps[0];
  }
}

// The wait for a wrap image that never comes is a minute of engine time: on the virtual clock the
// car finishes on the same frame however fast the machine runs the frames.
TEST_F(CarSpriteFullLoadTest, AWrapImageThatNeverArrivesIsGivenUpAfterAMinuteOfEngineTime) {
  MiniDataTypes::MiniCarWrap wrap;
  wrap.set_car_wrap_id(7);
  wrap.set_asset_version(1);
  storefixture::WriteStore(std::vector{wrap});
  ASSERT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores());
  SessionDataManager::SharedInstance().assetBaseURLString = host.server.Url("/files/");
  // This reply is not released in the test, so its content does not matter.
  host.Hold("/files/wraps/wrap_7.png", "car_1");
  PrecacheSampleParts();
  const auto definition = StockDefinition();
  // Matches the id of the wrap stored above and the held image wrap_7.png.
  definition->wrapId = 7;
  const float start = Time::time();
  sprite->ExternLoadCar(definition);
  // The limit is 70 seconds of engine time turned into frames, beyond the minute being tested; at
  // 0.05 seconds a frame that is 1400 frames.
  ASSERT_TRUE(RunFramesUntil([&] { return !loads.definitions.empty(); },
                             static_cast<int>(70.0 / kFrame)));
  const float waited = Time::time() - start;
  // The lower bound shows that the wait was not cut short, and the upper one leaves two seconds
  // for the rest of the load.
  EXPECT_GE(waited, 60.0f);
  EXPECT_LT(waited, 62.0f);
  EXPECT_EQ(loads.events, (std::vector<std::string>{"wheel", "tire", "loaded"}));
  EXPECT_TRUE(sprite->IsCarLoaded());
  // One reply still held proves that the load ended by giving up and not because the image came.
  EXPECT_EQ(host.server.heldCount(), 1u) << "the wrap image was still on its way";
  const auto logged = log.Errors();
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& line) {
    return line.find(CarLoadingTexts::WrapWaitGivenUp) != std::string::npos;
  }));
}

}  // namespace
