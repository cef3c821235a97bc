// The scene load configurations: each one's load and reset chain as a table of steps, built when
// asked from the bridge's state; the dealership and upgrades aborting an abortable running
// request but waiting behind a plain scene load; the world-map chains with and without a track;
// the mystery-box preview by the class of its item.
#include <gtest/gtest.h>

#include "app/unity/scene_load_configs.h"
#include "model/inventory_item_kinds.h"
#include "model/reward_car.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/unity_setups_fixture.h"

namespace setups {
namespace {

// The store's prize classes as the preview sees them.
class CarListable : public InventoryItem {
 public:
  // Carries just the car id, which the callback registered in the fixture's constructor reads back
  // to pick the stock car.
  explicit CarListable(int32_t carId) : carId(carId) {}
  int32_t carId;
};
class RewardCarListable : public InventoryItem {
 public:
  std::shared_ptr<IRewardCar> rewardCar;
};
// Deliberately not registered itself: the preview has to recognise it through its base class
// RewardCarListable.
class TurfWarRewardCarListable : public RewardCarListable {};
// A prize that is neither a registered listable nor an inventory item.
class OtherListable : public IInventoryItemMysteryBoxListable {
 public:
  std::string ObjectID() const override { return ""; }
  std::string Type() const override { return ""; }
  int32_t ID() const override { return 0; }
  // Answers Car, yet the preview expects no car steps for this class, so the choice rests on the
  // item's class and not on this value.
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::Car; }
  int32_t ListedQuantity() const override { return 1; }
  int32_t ListingID() const override { return 0; }
  std::string ListingName() const override { return ""; }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 0; }
  std::string OverlayListingImageFileName() const override { return ""; }
  int32_t OverlayListingImageVersion() const override { return 0; }
  std::string BackgroundSpriteName() const override { return ""; }
  void ProcessOverlayTexture(Color& /*widgetColor*/) const override {}
  bool ListedIsCarOfSomeSort() const override { return false; }
  bool HighlightTurfWarEligible() const override { return false; }
};
// A hood (part 1203 of car 1) whose fit the test sets.
class FittingPart : public InventoryItemCarPart {
 public:
  using InventoryItemCarPart::InventoryItemCarPart;
  bool fitsPlayersCar = false;
  CarList applicable;
  // Needs both the flag and car 1, the model the player's car has in these tests, so a true flag
  // does not make the part fit other cars.
  bool CanCarUseItem(const OwnedCarFacts& car) const override {
    return fitsPlayersCar && car.CarID == 1;
  }
  // The order counts, since the preview takes the first car of this list.
  CarList GetApplicableCars() const override { return applicable; }
};

class SceneLoadConfigsTest : public SetupsTest {
 protected:
  SceneLoadConfigsTest() {
    auto& classes = MysteryBoxListableClasses::SharedInstance();
    classes.RegisterCarListable<CarListable>([](const CarListable& l) { return l.carId; });
    classes.RegisterRewardCarListable<RewardCarListable>(
        [](const RewardCarListable& l) { return l.rewardCar; });
    UnityBridge().UserCarFromRewardCar = [](const IRewardCar& reward) {
      auto car = std::make_shared<UserCar>();
      // Ids are 900 plus the car id, which keeps them apart from the player's car 7: a prize of
      // car 2 shows up in the chains as user car 902.
      car->UserCarID = 900 + reward.CarID();
      car->CarID = reward.CarID();
      return car;
    };
  }
  // Returns the derived turf-war prize under its base type, so each test using it also exercises
  // the base-class lookup.
  std::shared_ptr<RewardCarListable> RewardPrize(int32_t carId) {
    auto prize = std::make_shared<TurfWarRewardCarListable>();
    prize->rewardCar =
        std::make_shared<RewardCar>(StaticDataManager::SharedInstance().CarByCarID(carId));
    return prize;
  }
};

const std::string kGarageScene = "UnityLoadSceneProcess(garage)";
const std::string kGarageBundle = "UnityLoadGarageProcess(garage_environment_a)";
// The expected text of a user-car step in the garage. The argument is the user car's id, not its
// model, so the player's car appears as 7 although it is model 1.
std::string GarageCar(const std::string& userCarId) {
  return "UnityLoadUserCarProcess(car " + userCarId +
         ", slot 0, car_materials, garage, race false, progress true, ground true)";
}

TEST_F(SceneLoadConfigsTest, GarageConfigurationsLoadAndResetChains) {
  auto car = GivePlayerACar();
  auto repairCar = std::make_shared<UserCar>();
  // Differs from the player's id 7, so the repair chain is seen to load the car it was given and
  // not the one being driven.
  repairCar->UserCarID = 55;
  // A step created by class name is listed as the name followed by its arguments as JSON. The keys
  // must stand in the order they were inserted.
  const std::string upgrade = R"(ShowCarUpgradeProcess{"path":"a/b","host":"upgrades"})";
  const std::string showroom = R"(ShowShowroomProcess{"path":"cars/1","id":4})";
  const WorldMapRepairSceneLoadConfig repair(repairCar);
  const UpgradesSceneLoadConfig upgrades("a/b", "upgrades");
  const VCDealershipSceneLoadConfig dealership("cars/1", 4);
  const PrizeCarSceneLoadConfig prize(RewardPrize(2));
  const struct {
    const SceneLoadConfig* config;
    std::vector<std::string> load;
    // For these configurations the reset chain is the load chain without its first two steps, the
    // scene and its environment bundle, since a reset keeps both.
    std::vector<std::string> reset;
  } rows[] = {
      {&repair,
       {kGarageScene, kGarageBundle, GarageCar("55"), kDismiss},
       {GarageCar("55"), kDismiss}},
      {&upgrades,
       {kGarageScene, kGarageBundle, GarageCar("7"), upgrade, kDismiss},
       {GarageCar("7"), upgrade, kDismiss}},
      {&dealership,
       {kGarageScene, "UnityLoadShowroomProcess(showroom_environment_a)", showroom, kDismiss},
       {showroom, kDismiss}},
      {&prize,
       {kGarageScene, kGarageBundle, GarageCar("902"), kDismiss},
       {GarageCar("902"), kDismiss}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.config->UnitySceneInst(), UnityScenes::kGarage);
    EXPECT_EQ(Steps(row.config->LoadSceneProcess()), row.load);
    EXPECT_EQ(Steps(row.config->ResetSceneProcess()), row.reset);
  }
  // Built at the call: the upgrades chain takes the car the player drives now.
  car->UserCarID = 8;
  // The car's own id and the user's current id change together, because the driven car is found by
  // matching them. The configuration was built while the id was 7, so seeing 8 shows that nothing
  // was stored at construction.
  UserDataManager::SharedInstance().User()->CurrentUserCarID = 8;
  EXPECT_EQ(Steps(upgrades.ResetSceneProcess()).front(), GarageCar("8"));
}

TEST_F(SceneLoadConfigsTest, UnregisteredShowroomStepLogsAndTheChainGoesOn) {
  // The id -1 is passed on unchanged, as the arguments compared at the end show.
  const VCDealershipSceneLoadConfig dealership("cars/1", -1);
  manager.LoadUnityScene(UnityScenes::kGarage, &dealership);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(Logged("ShowShowroomProcess does nothing in this build"));
  // A registered class replaces the stand-in and gets the arguments.
  std::string seen;
  UnityStepClasses::SharedInstance().Register(
      "ShowShowroomProcess", [&seen](const nlohmann::ordered_json& args) {
        seen = args.dump();
        // An empty chain is enough, as the test is interested in the arguments and not in running
        // the step.
        return Chain({});
      });
  // The result is dropped on purpose: building the chain already calls the registered factory,
  // which fills seen.
  dealership.ResetSceneProcess();
  EXPECT_EQ(seen, R"({"path":"cars/1","id":-1})");
}

TEST_F(SceneLoadConfigsTest, DealershipAndUpgradesAbortAnAbortableRequestButWaitBehindSceneLoads) {
  GivePlayerACar();
  const VCDealershipSceneLoadConfig dealership("cars/1", 4);
  const UpgradesSceneLoadConfig upgrades("a/b", "upgrades");
  // The casts give both pointers one type, without which the braced list has no element type to
  // deduce.
  for (const SceneLoadConfig* config : {static_cast<const SceneLoadConfig*>(&dealership),
                                        static_cast<const SceneLoadConfig*>(&upgrades)}) {
    // An abortable preview runs: it is stopped before the configuration's chain is queued.
    auto preview = Step("preview", true);
    // Nobody calls Finish on this held step, so reaching idle below is possible only if the
    // request was aborted.
    manager.AddProcessToQueue(Chain({preview, Step("after preview")}), true, true, nullptr);
    engine.RunFrames(3);
    // "preview" has seven letters, so the prefix matches that step's entry while "after preview"
    // would give "after p". The same check after the reset therefore shows that the second step
    // never ran.
    ASSERT_EQ(log.back().substr(0, 7), "preview");
    manager.ResetUnityScene(UnityScenes::kGarage, config);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(log.back().substr(0, 7), "preview") << "the aborted preview went on";
    log.clear();

    // A plain scene load runs: it is not aborted and the chain waits behind it.
    auto sceneLoad = Step("scene load", true);
    // Both flags are false here where the preview passed true, which makes this request one that
    // the configurations must leave running.
    manager.AddProcessToQueue(Chain({sceneLoad}), false, false, nullptr);
    engine.RunFrames(3);
    ASSERT_EQ(sceneLoad->runs, 1);
    manager.LoadUnityScene(UnityScenes::kGarage, config);
    // The queue holds just the waiting chain; the running scene load is not counted in it.
    EXPECT_EQ(manager.requestQueue().size(), 1u);
    // The bridge already names the garage as its current scene while the chain for it is still
    // waiting.
    EXPECT_EQ(manager.CurrentUnityScene, UnityScenes::kGarage);
    // Frames in which a chain that failed to wait would have left the queue, so an unchanged size
    // of 1 means something.
    engine.RunFrames(3);
    EXPECT_EQ(manager.requestQueue().size(), 1u) << "the chain did not wait";
    sceneLoad->Finish();
    ASSERT_TRUE(RunUntilIdle());
    log.clear();
  }
}

TEST_F(SceneLoadConfigsTest, WorldMapRaceChains) {
  GivePlayerACar();
  // The opponent sources are distinct cars, so the rows show which one lands where: the campaign's
  // car 2 in slot 0, the challenge's cars 2 and 1 in slots 0 and 1.
  UnityBridge().CurrentCampaignAIUserCar = [] { return Racer(2); };
  UnityBridge().DriversChallengeCurrentChallengeInfo = [] {
    return std::optional<DriversChallengeCars>({Racer(2), Racer(1)});
  };
  const std::vector<std::string> track = {"UnityLoadSceneProcess(race)",
                                          "UnityLoadRaceTrackProcess(track)",
                                          "UnityLoadRaceTrackObjectsProcess",
                                          "RaceTrackRaceProcess"};
  const std::string black = "UnitySetCamOperatorProcess(BlackScreenCamOperator, '')";
  const std::string reset = "UnitySetSceneDirectorProcess(ResetRaceSceneDirection, '')";
  // The player's own car, user car 7, is staged in slot 2. The campaign chain then copies from
  // slot 2 to slot 1 instead of loading the car a second time.
  const std::string staging =
      "UnityLoadUserCarProcess(car 7, slot 2, car_materials, race, race false, progress false, "
      "ground false)";
  auto racer = [](const std::string& car, int slot) {
    return "UnityLoadSSUserCarProcess(car " + car + ", slot " + std::to_string(slot) +
           ", car_materials, race, race true, progress true, overrides false, size 0, id -1)";
  };
  // Both lists are taken by value, so the shared track steps are not altered when one row is put
  // together.
  auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const WorldMapCampaignLoadConfig campaign;
  const WorldMapDriversChallengeLoadConfig challenge;
  const WorldMapTurfWarLoadConfig turfWar;
  for (const bool hasTrack : {true, false}) {
    // City 0 has a track in this fixture and city 6 has none. Without one the four track steps
    // drop out, but the opening step stays and is given null.
    manager.CurrentTrackCity = hasTrack ? 0 : 6;
    const auto trackSteps = hasTrack ? track : std::vector<std::string>{};
    const std::string opening = std::string("UnityLoadRaceTrackOpeningProcess(") +
                                (hasTrack ? "track" : "null") + ")";
    // The order within a row is part of the check: the campaign resets the direction before
    // staging the car, the turf war after it. The turf-war chain also ends without a dismiss.
    const struct {
      const WorldMapRaceLoadConfig* config;
      std::vector<std::string> steps;
    } rows[] = {
        {&campaign,
         with(with({opening}, trackSteps),
              {black, reset, staging, racer("2", 0), "UnityRepositionCarProcess(0)",
               "UnityCopyCarProcess(2, 1, true)", "UnityCamEffectNoneProcess",
               "ExecuteBlockProcess", kDismiss})},
        {&challenge,
         with(trackSteps, {black, reset, racer("2", 0), racer("1", 1),
                           "UnityRepositionCarProcess(0)", "UnityRepositionCarProcess(1)",
                           "ExecuteBlockProcess", kDismiss})},
        {&turfWar,
         with(with({opening}, trackSteps), {black, staging, reset, "ExecuteBlockProcess"})},
    };
    for (const auto& row : rows) {
      EXPECT_EQ(row.config->UnitySceneInst(), UnityScenes::kRace);
      EXPECT_EQ(Steps(row.config->LoadSceneProcess()), row.steps) << "track " << hasTrack;
      // Unlike the garage configurations, a race reset repeats the whole load chain, scene step
      // included.
      EXPECT_EQ(Steps(row.config->ResetSceneProcess()), row.steps) << "track " << hasTrack;
    }
  }
  // Without their owners the opponent cars are missing, and their steps are still there.
  UnityBridge() = UnityBridgeSlots{};
  // The loop ended on city 6, so no track steps shift the positions: opening 0, black 1, reset 2,
  // staging 3 and the opponent 4. The challenge has no opening or staging, which puts its second
  // racer at 3.
  EXPECT_EQ(Steps(campaign.LoadSceneProcess())[4], racer("null", 0));
  EXPECT_EQ(Steps(challenge.LoadSceneProcess())[3], racer("null", 1));
}

TEST_F(SceneLoadConfigsTest, LobbySignalsReachTheLobbyOnlyWhenThereIsOne) {
  GivePlayerACar();
  // No track for city 6, so the chains run without the track loading steps.
  manager.CurrentTrackCity = 6;
  std::vector<std::string> signals;
  const WorldMapCampaignLoadConfig campaign;
  const WorldMapDriversChallengeLoadConfig challenge;
  const WorldMapTurfWarLoadConfig turfWar;
  for (const SceneLoadConfig* config :
       {static_cast<const SceneLoadConfig*>(&campaign), static_cast<const SceneLoadConfig*>(&challenge),
        static_cast<const SceneLoadConfig*>(&turfWar)}) {
    manager.LoadUnityScene(UnityScenes::kRace, config);
  }
  // This pass runs before the lobby callbacks are set, so reaching idle shows that the closing
  // block copes with their absence.
  ASSERT_TRUE(RunUntilIdle(3000));
  EXPECT_TRUE(signals.empty());
  UnityBridge().SetRaceLobbySceneIsLoaded = [&](bool b) { signals.push_back("live " + Flag(b)); };
  UnityBridge().SetRaceLobbySceneIsLoadedForCampaign = [&](bool b) {
    signals.push_back("campaign " + Flag(b));
  };
  UnityBridge().SetRaceLobbySceneIsLoadedForDriversChallenge = [&](bool b) {
    signals.push_back("challenge " + Flag(b));
  };
  // The same configurations again, now through a reset; its chain ends in the same block, so the
  // signals are sent from there too.
  for (const SceneLoadConfig* config :
       {static_cast<const SceneLoadConfig*>(&campaign), static_cast<const SceneLoadConfig*>(&challenge),
        static_cast<const SceneLoadConfig*>(&turfWar)}) {
    manager.ResetUnityScene(UnityScenes::kRace, config);
  }
  ASSERT_TRUE(RunUntilIdle(3000));
  // One signal per request, in the order queued. The turf war uses the plain lobby callback, hence
  // "live" for the third.
  EXPECT_EQ(signals, (std::vector<std::string>{"campaign true", "challenge true", "live true"}));
}

TEST_F(SceneLoadConfigsTest, MysteryBoxPreviewByTheClassOfItsItem) {
  GivePlayerACar();
  auto& catalogue = StaticDataManager::SharedInstance();
  // One part object serves three rows, so its fit is kept in the row and written to it before each
  // check.
  auto part = std::make_shared<FittingPart>(1203);
  const struct {
    std::shared_ptr<IInventoryItemMysteryBoxListable> item;
    bool fits;
    // With cars 2 and 1 listed in that order, the preview is expected to choose car 2, although
    // the player drives a car 1.
    CarList applicable;
    // The middle of the chain only; the loop adds the steps around it. An empty list means that
    // the preview shows the garage without a car.
    std::vector<std::string> carSteps;
  } rows[] = {
      // A stock car in its mystery-box colour.
      {std::make_shared<CarListable>(2), false, {},
       {"UnityLoadCarProcess(car 2, slot 0, car_materials, stockcar, race false, parts false, "
        "size 0, colour 8)"}},
      // A reward car (the turf-war listable counts as its registered base class).
      {RewardPrize(1), false, {}, {GarageCar("901")}},
      // An item the player's car can use: on that car.
      {part, true, {},
       {"UnityLoadSSUserCarProcess(car 1, slot 0, car_materials, garage, race false, progress "
        "true, overrides false, size 0, id -1)",
        "UnitySwapCarPartProcess(1203, 0)"}},
      // Else on the first car it fits, in its default colour.
      {part, false, {catalogue.CarByCarID(2), catalogue.CarByCarID(1)},
       {"UnityLoadCarProcess(car 2, slot 0, car_materials, stockcar, race false, parts false, "
        "size 0, colour 8)",
        "UnitySwapCarPartProcess(1203, 0)"}},
      // No car fits: no car steps.
      {part, false, {}, {}},
      // Neither a listable nor an inventory item: no car steps.
      {std::make_shared<OtherListable>(), false, {}, {}},
  };
  for (const auto& row : rows) {
    // Must be set before the chains are built below, because building them asks the part which
    // cars it fits.
    part->fitsPlayersCar = row.fits;
    part->applicable = row.applicable;
    const MysteryBoxItemPreviewLoadConfig config(row.item);
    auto load = row.carSteps;
    // Inserting the pair as one list keeps the scene ahead of its bundle.
    load.insert(load.begin(), {kGarageScene, kGarageBundle});
    load.push_back(kDismiss);
    EXPECT_EQ(Steps(config.LoadSceneProcess()), load);
    auto reset = row.carSteps;
    // This reset also begins with a dismiss, which the other garage resets do not. A row without
    // car steps therefore expects two dismisses in a row.
    reset.insert(reset.begin(), kDismiss);
    reset.push_back(kDismiss);
    EXPECT_EQ(Steps(config.ResetSceneProcess()), reset);
  }
  // Comes from the OtherListable row, the one item here that is neither a registered class nor an
  // inventory item.
  EXPECT_TRUE(Logged("neither a car prize nor an inventory item"));
}

}  // namespace
}  // namespace setups
