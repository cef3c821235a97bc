// The player's cars in the store against the game-server double: the garage-order rule of a lost
// pink slip, locked cars, best times, pink-slip counts and lists, registration, paint and the
// current car (each change reaching the double as a sync action), and the cars' installation
// timers restarted on a data update.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/car_color.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/engine_part.h"
#include "model/owned_services.h"
#include "foundation/game_timer.h"
#include "player/part_installation_manager.h"
#include "player/player_car_neighbours.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_cars_double_support.h"
#include "timed_jobs_test_support.h"

namespace {

using Ids = std::vector<int32_t>;

// Sets nothing but the two ids, so everything else keeps the UserCar default. A test that needs a
// lock, a pending registration or a delivery date sets it afterwards.
std::shared_ptr<UserCar> OwnedCar(int32_t userCarId, int32_t carId = 1) {
  auto car = std::make_shared<UserCar>();
  car->UserCarID = userCarId;
  car->CarID = carId;
  return car;
}

Ids IdsOf(const std::vector<std::shared_ptr<UserCar>>& cars) {
  Ids ids;
  for (const auto& car : cars) ids.push_back(car->UserCarID);
  return ids;
}

// Hands out stored installs keyed like the garage's installers.
struct Installers : OwnedInstallerFactory {
  // Parts and kits both come here, so they share one key form: the car's id text followed by the
  // row's, as in "402100" for car 40 and part 2100. The reference cast throws std::bad_cast for a
  // row that is not identifiable. The start is the time of this call, not the row's own start
  // date.
  std::shared_ptr<IInstaller> Make(const IUserInstallableObject& row,
                                   const std::shared_ptr<UserCar>& car) {
    const auto& id = dynamic_cast<const IIdentifiableObject&>(row);
    return std::make_shared<timedjobs::StoredInstall>(car->ObjectID() + id.ObjectID(),
                                                      GameTimer::SharedInstance().GetTime(), 600);
  }
  std::shared_ptr<IInstaller> CreatePartInstaller(const IUserInstallableObject& row,
                                                  const std::shared_ptr<UserCar>& car) override {
    return Make(row, car);
  }
  std::shared_ptr<IInstaller> CreateKitInstaller(const IUserInstallableObject& kit,
                                                 const std::shared_ptr<UserCar>& car) override {
    return Make(kit, car);
  }
};

// Puts the cars in the order of the ids given (a garage organiser as the home screen has it).
struct FixedOrder : PlayerGarageOrganizerService {
  // A test has to fill this before it relies on the garage order; while it is empty, OrganizeCars
  // hands back an empty list.
  Ids order;
  // Walks the ids, not the cars, so a car whose id is not in the order drops out of the result,
  // and an id without a car adds nothing. With order 1, 2, 3 the list 3, 1, 2 comes back as 1, 2,
  // 3.
  bool OrganizeCars(int32_t, std::vector<std::shared_ptr<UserCar>>& cars, bool) override {
    std::vector<std::shared_ptr<UserCar>> sorted;
    for (int32_t id : order) {
      for (const auto& car : cars) {
        if (car->UserCarID == id) sorted.push_back(car);
      }
    }
    cars = sorted;
    return true;
  }
};

// Both services write to one list, so a test can check the order of calls across them. The two
// installations are declared after the list and are therefore destroyed before it.
struct RecordingCarNeighbours : PlayerMissionQueueService, PlayerRaceRoomCarService {
  std::vector<std::string> calls;
  void QueueMissionNotification(const std::string& name, int32_t carClass,
                                const std::string& property, float value, int32_t count,
                                int32_t /*awardBaseValue*/) override {
    // The value is cut to a whole number before it becomes text, so 78.0 is recorded as "78" and a
    // fraction would not show up in a comparison.
    calls.push_back("Queue " + name + " " + std::to_string(carClass) + " " + property + " " +
                    std::to_string(static_cast<int>(value)) + " " + std::to_string(count));
  }
  void StartMissionQueue() override { calls.push_back("Start"); }
  void UpdateRaceRoomCurrentCar() override { calls.push_back("RaceRoom"); }
  SlotInstallation<PlayerMissionQueueService> queue = PlayerMissionQueue::InstallScoped(*this);
  SlotInstallation<PlayerRaceRoomCarService> room = PlayerRaceRoomCar::InstallScoped(*this);
};

class PlayerCarsTest : public playertest::StoreOnDoubleTest {
 protected:
  // Declared before the installation that refers to it, so it is built first and destroyed last.
  FixedOrder garage;
  SlotInstallation<PlayerGarageOrganizerService> organizer =
      PlayerGarageOrganizer::InstallScoped(garage);
  RecordingCarNeighbours carNeighbours;
};

TEST_F(PlayerCarsTest, ALostCarHandsTheCurrentCarToTheNextInGarageOrder) {
  struct Case {
    int32_t lost;
    int32_t current;
  };
  // Garage order 1, 2, 3 (list order 3, 1, 2): the next car, the one before for the last,
  // the first when the lost car is not in the garage.
  for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 2}, Case{99, 1}}) {
    // Each case signs in afresh because LoseCar takes a car out of the list. The list order
    // differs from the garage order on purpose: after losing car 2, the garage gives 3, whereas in
    // list order car 2 is the last and would give 1.
    const auto user = SignIn({OwnedCar(3), OwnedCar(1), OwnedCar(2)});
    garage.order = {1, 2, 3};
    // The list's own element, as the pink-slip result passes it.
    const auto it = std::ranges::find_if(user->Cars, [&](const auto& car) { return car->UserCarID == c.lost; });
    store().LoseCar(it == user->Cars.end() ? OwnedCar(99) : *it);
    EXPECT_EQ(user->CurrentUserCarID, c.current) << "lost " << c.lost;
    if (c.lost != 99) {
      EXPECT_EQ(store().GetUserCarForUserCarID(c.lost), nullptr);
    }
  }
  ASSERT_TRUE(WaitForSyncActions(4));
  EXPECT_EQ(SyncActions(), (std::vector<std::string>(4, "SetCurrentCar")));
  // Entry 1 belongs to the second case, where losing car 2 makes car 3 current.
  EXPECT_EQ(SyncEntries()[1]["data"]["userCarID"], 3);
}

TEST_F(PlayerCarsTest, LockedCarsSideBySideAreAllRemoved) {
  const auto user = SignIn({OwnedCar(1), OwnedCar(2), OwnedCar(3), OwnedCar(4)});
  // The two locked cars are neighbours because a loop that erases one and then steps on would skip
  // the car that moved into its place, leaving car 3 in the list.
  user->Cars[1]->Lock = true;
  user->Cars[2]->Lock = true;
  store().RemoveAllLockedCars();
  EXPECT_EQ(IdsOf(user->Cars), (Ids{1, 4}));
}

TEST_F(PlayerCarsTest, OnlyABetterTimeIsKeptAndSent) {
  const auto user = SignIn({OwnedCar(7)});
  store().UpdateUserCarID(7, 12.3);
  // An equal time is not an improvement, so this call must send nothing, just like the slower 12.5
  // below.
  store().UpdateUserCarID(7, 12.3);
  store().UpdateUserCarID(7, 12.5);
  // The player has no car 8; the call is ignored and sends nothing, however good the time.
  store().UpdateUserCarID(8, 1.0);
  EXPECT_DOUBLE_EQ(user->Cars[0]->BestET, 12.3);
  store().UpdateUserBestET(11.9, 0.4, 300, 5, 9);
  EXPECT_DOUBLE_EQ(user->BestET, 11.9);
  EXPECT_EQ(user->TotalRacesRan, 9);
  ASSERT_TRUE(WaitForSyncActions(2));
  // The repeated, slower and unknown-car calls were all made before the player's own best time, so
  // an action sent by one of them would show up between these two.
  EXPECT_EQ(SyncActions(), (std::vector<std::string>{"UpdateBestETForUserCar", "UpdateUserBestET"}));
  EXPECT_DOUBLE_EQ(SyncEntries()[0]["data"]["userCar"]["bestET"].get<double>(), 12.3);
}

TEST_F(PlayerCarsTest, PinkSlipCountsAndLists) {
  auto delivering = OwnedCar(1);
  // A delivery date still ahead keeps this car out of both the pink-slip count and the available
  // cars below.
  delivering->DeliveredDate = GameTimer::SharedInstance().GetTime() + 600;
  auto older = OwnedCar(2, 4);
  older->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(1000);
  auto newer = OwnedCar(3, 7);
  newer->LostPinkSlipDate = GameTimer::GetDateTimeFromEpoch(2000);
  auto usable = OwnedCar(4, 4);
  SignIn({delivering, older, newer, usable});

  // Only car 4 counts: car 1 is still on its way and cars 2 and 3 are lost. One usable car is not
  // enough for a bet, since losing it would leave none.
  EXPECT_EQ(store().UserCarCountAvailbleForPinkSlip(), 1);
  EXPECT_FALSE(store().CanBetPinkSlip());
  // Lost cars still count as available here; only the car being delivered is left out.
  EXPECT_EQ(IdsOf(store().UserCarsAvailable()), (Ids{2, 3, 4}));
  EXPECT_TRUE(store().DidLosePinkSlip());
  // Newest loss first: date 2000 (car 3) comes before date 1000 (car 2). The catalogue cars below
  // are not sorted this way, as car 4 comes first there despite its older loss.
  EXPECT_EQ(IdsOf(store().UserCarsWithLostPinkSlip()), (Ids{3, 2}));
  const auto lostCars = store().CarsWithLostPinkSlip();
  ASSERT_EQ(lostCars.size(), 2u);
  EXPECT_EQ(lostCars[0]->CarID(), 4);
  EXPECT_EQ(lostCars[1]->CarID(), 7);
  // User cars 2 and 4 share catalogue car 4. The pink-slip lookup has to give the lost one, and
  // the plain lookup gives the first match in the list, lost or not.
  EXPECT_EQ(store().GetPinkSlipUserCarByCarID(4), older);
  EXPECT_EQ(store().GetUserCarByCarID(4), older);
  EXPECT_TRUE(store().UserCarWasLostInPinkSlip(newer));
  EXPECT_FALSE(store().UserCarWasLostInPinkSlip(usable));
}

TEST_F(PlayerCarsTest, SellingIsAllowedWhileAnotherUsableCarOfTheCampaignClassRemains) {
  // Cars 1 and 9 are of class 1, car 2 of class 2.
  auto only = OwnedCar(1, 1);
  auto other = OwnedCar(2, 9);
  auto otherClass = OwnedCar(3, 2);
  SignIn({only, other, otherClass});
  const auto campaign = StaticDataManager::SharedInstance().GetCarClassWithClassID(1);
  ASSERT_TRUE(campaign);
  // Registration and lock are set one at a time, so each is shown to be enough by itself to stop
  // the other class 1 car from counting as the one that remains.
  other->NeedsRegistration = true;
  EXPECT_FALSE(store().AllowedToSellUserCar(only, campaign.get()));
  other->NeedsRegistration = false;
  other->Lock = true;
  EXPECT_FALSE(store().AllowedToSellUserCar(only, campaign.get()));
  other->Lock = false;
  EXPECT_TRUE(store().AllowedToSellUserCar(only, campaign.get()));
  // Selling the class 2 car takes nothing from class 1, so the campaign can still be raced.
  EXPECT_TRUE(store().AllowedToSellUserCar(otherClass, campaign.get()));
  EXPECT_EQ(IdsOf(store().GetUserCarsForCarClassID(1)), (Ids{1, 2}));
}

TEST_F(PlayerCarsTest, RegistrationChargesTheClassCostOnlyForACarThatNeedsIt) {
  auto car = OwnedCar(5, 4);
  const auto user = SignIn({car});
  // RegisterCar takes no argument and works on the current car, so this id has to be set first.
  user->CurrentUserCarID = 5;
  user->SetPoints(100);
  const auto carClass = StaticDataManager::SharedInstance().GetCarClassWithClassID(3);
  ASSERT_TRUE(carClass);
  store().RegisterCar();
  EXPECT_EQ(user->Points(), 100);

  car->NeedsRegistration = true;
  // The expected answer is worked out from the catalogue's cost, so the check follows the sample
  // data if that changes.
  EXPECT_EQ(store().CanRegisterCar(car), 100 >= carClass->RegisterCost());
  store().RegisterCar();
  // RegisterCar charges whatever CanRegisterCar says. At a cost of 400 the check is false, yet the
  // points go from 100 to -300 and the car is registered, so the caller has to ask first.
  EXPECT_EQ(user->Points(), 100 - carClass->RegisterCost());
  EXPECT_FALSE(car->NeedsRegistration);
}

TEST_F(PlayerCarsTest, BalancesStopAtTheEndsOfTheIntRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  auto sold = OwnedCar(1, 1);
  auto registered = OwnedCar(5, 4);
  const auto user = SignIn({sold, registered});
  // The sale price (2250) would carry the coins past the top.
  user->SetCoins(kMax - 1000);
  store().SellCar(sold);
  // The plain sum would be 1250 over the top, and signed overflow is undefined in C++, so the
  // balance has to be clamped rather than added and tested afterwards.
  EXPECT_EQ(user->Coins(), kMax);
  ASSERT_TRUE(WaitForSyncActions(2));

  // The class's cost (400) would carry the points past the bottom.
  user->CurrentUserCarID = 5;
  registered->NeedsRegistration = true;
  // Taking 400 from here would end 300 below the lowest int, so the points stop at the bottom
  // while the registration still goes through.
  user->SetPoints(kMin + 100);
  store().RegisterCar();
  EXPECT_EQ(user->Points(), kMin);
  EXPECT_FALSE(registered->NeedsRegistration);
}

TEST_F(PlayerCarsTest, PaintSendsItsSyncActionAndQueuesTheMissionValue) {
  auto car = OwnedCar(5, 4);
  SignIn({car});
  const auto color = StaticDataManager::SharedInstance().CarColorForCarColorID(20);
  ASSERT_TRUE(color);
  store().PaintBodyOfUserCar(car, color);
  EXPECT_EQ(car->BodyColorID, 20);
  // The mission is queued before the queue is started. The list is compared whole, so painting
  // must not touch the race room; that call comes only with the change of current car below.
  EXPECT_EQ(carNeighbours.calls,
            (std::vector<std::string>{"Queue PartPurchased 0 PartCategoryID 78 1", "Start"}));
  store().SetCurrentUserCar(car, true);
  EXPECT_EQ(carNeighbours.calls.back(), "RaceRoom");
  ASSERT_TRUE(WaitForSyncActions(2));
  EXPECT_EQ(SyncActions(), (std::vector<std::string>{"PaintCar", "SetCurrentCar"}));
  EXPECT_EQ(SyncEntries().front()["data"]["carColorID"], 20);
}

TEST_F(PlayerCarsTest, SellingCreditsThePriceAndMakesTheLastCarCurrent) {
  const auto user = SignIn({OwnedCar(1, 1), OwnedCar(2, 4), OwnedCar(3, 9)});
  user->SetCoins(1000);
  // The argument is an element of the list the sale shrinks. Once slot 0 is erased, car 2 moves
  // into it, so an id read through that element after the removal would be 2 instead of 1.
  store().SellCar(user->Cars[0]);
  // A quarter of the Civa Hatch's 9000.
  EXPECT_EQ(user->Coins(), 1000 + 2250);
  EXPECT_EQ(IdsOf(user->Cars), (Ids{2, 3}));
  // Cars 2 and 3 remain and the last in the list becomes current. That change is sent before the
  // sale itself, as the order of the actions below shows.
  EXPECT_EQ(user->CurrentUserCarID, 3);
  ASSERT_TRUE(WaitForSyncActions(2));
  EXPECT_EQ(SyncActions(), (std::vector<std::string>{"SetCurrentCar", "SellCar"}));
  // The sold car, although the caller passed the list's own element.
  EXPECT_EQ(SyncEntries()[1]["data"]["userCarID"], 1);
}

TEST_F(PlayerCarsTest, ADataUpdateRestartsTheTimersOfRowsStillInstalling) {
  Installers installers;
  // Declared after the installers it refers to, so it is destroyed before them when the test ends.
  SlotInstallation<OwnedInstallerFactory> slot = OwnedInstallers::InstallScoped(installers);
  const double now = GameTimer::SharedInstance().GetTime();
  auto car = OwnedCar(40, 4);
  car->UserEngine = std::make_shared<UserEngine>();
  car->UserEngine->EngineID = 4;
  car->UserEngine->UserCar = car;
  for (const int32_t id : {2100, 2101}) {
    auto row = std::make_shared<UserEnginePart>(
        StaticDataManager::SharedInstance().EnginePartByEnginePartID(id));
    // Both rows are marked installed, so that flag cannot tell them apart; a start date of 0 is
    // what marks the second as no longer installing.
    row->Installed = true;
    // Only the first is still installing.
    row->SetInstallStartDate(id == 2100 ? static_cast<int64_t>(now) : 0);
    car->UserEngine->AddUserEnginePartsObject(row);
  }
  SignIn({car});
  PartInstallationManager& manager = PartInstallationManager::SharedInstance();
  // The timers are put in by hand under the keys that Installers::Make would build, so the cancel
  // below has both to find, including the one for the finished row.
  manager.Install(std::make_shared<timedjobs::StoredInstall>("402100", now, 600));
  manager.Install(std::make_shared<timedjobs::StoredInstall>("402101", now, 600));
  store().CancelUserCarTimers(car);
  EXPECT_FALSE(manager.TimerExistsForID("402100"));
  EXPECT_FALSE(manager.TimerExistsForID("402101"));
  // The update has to rebuild the timer from the row itself, as both were just cancelled. Only row
  // 2100 has a start date, so only "402100" returns.
  store().DataUpdate();
  EXPECT_TRUE(manager.TimerExistsForID("402100"));
  EXPECT_FALSE(manager.TimerExistsForID("402101"));
  // Removing a car must also stop its timers. The manager is a shared instance, so a timer left
  // behind would outlive this test.
  store().RemoveUserCar(car);
  EXPECT_FALSE(manager.TimerExistsForID("402100"));
}

TEST_F(PlayerCarsTest, SellingOrLosingTheOnlyCarIsGuardedByTheCallersAndLeavesNoCurrentCar) {
  // The guards the callers use say no.
  const auto user = SignIn({OwnedCar(1, 1)});
  user->CurrentUserCarID = 1;
  EXPECT_FALSE(store().CanBetPinkSlip());
  EXPECT_FALSE(store().AllowedToSellUserCar(
      user->Cars[0], StaticDataManager::SharedInstance().GetCarClassWithClassID(1).get()));
  // Called anyway: the car goes, nothing else is made current and nothing fails.
  store().LoseCar(user->Cars[0]);
  EXPECT_TRUE(user->Cars.empty());
  // The id is not cleared: it still says 1 although no such car is left, so code that reads it
  // must cope with finding no car.
  EXPECT_EQ(user->CurrentUserCarID, 1);
  const auto again = SignIn({OwnedCar(2, 1)});
  store().SellCar(again->Cars[0]);
  EXPECT_TRUE(again->Cars.empty());
  ASSERT_TRUE(WaitForSyncActions(1));
  // Nothing but the sale is sent. Neither losing nor selling the only car sends SetCurrentCar,
  // because there is no car left to name.
  EXPECT_EQ(SyncActions(), std::vector<std::string>{"SellCar"});
}

TEST_F(PlayerCarsTest, ABoughtCarIsBuiltInItsColourForItsDeliveryJob) {
  // The dealership makes the delivery job; this one notes the car it was made for.
  struct Deliveries : OwnedInstallerFactory {
    std::vector<std::pair<int32_t, int32_t>> made;
    std::shared_ptr<CarDelivery> CreateCarDelivery(const UserCar& car) override {
      made.emplace_back(car.CarID, car.BodyColorID);
      // The test needs no job, only the note above, so the purchase has to cope with getting none.
      return nullptr;
    }
  } deliveries;
  SlotInstallation<OwnedInstallerFactory> slot = OwnedInstallers::InstallScoped(deliveries);
  SignIn({OwnedCar(1, 1)});
  const auto car = StaticDataManager::SharedInstance().CarByCarID(4);
  const auto color = StaticDataManager::SharedInstance().CarColorForCarColorID(2);
  ASSERT_TRUE(car && color);
  store().PurchaseCarWithDeliveryDelegate(car, 0, color, {},
                                          TorvikConstants::Locations::Dealership);
  store().PurchaseCarWithDeliveryDelegate(car, 0, nullptr, {},
                                          TorvikConstants::Locations::Dealership);
  // The first call keeps the chosen colour 2; the second passes no colour and the car is built
  // with 20. Both ids must be on the car before the delivery job is asked for, since they are read
  // at that moment.
  EXPECT_EQ(deliveries.made, (std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {4, 20}}));
  EXPECT_EQ(store().User()->Cars.size(), 1u) << "the purchase adds the car, not the build";
}

TEST_F(PlayerCarsTest, OnlyThePlayersOwnCarsAreGivenByUserID) {
  SignIn({OwnedCar(5)});
  EXPECT_EQ(store().GetUserCarForUserID(userId, 5)->UserCarID, 5);
  // The player does have car 5, but the user id does not match, so the owner has to be checked as
  // well as the car id.
  EXPECT_EQ(store().GetUserCarForUserID("someone-else", 5), nullptr);
  EXPECT_EQ(store().GetUserCarForUserID(userId, 6), nullptr);
}

}  // namespace
