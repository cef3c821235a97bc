/*
 * Exercises an AIManager against an in-memory world that answers catalogue and player queries from
 * plain fields and logs what it was asked to build, fit and remove. A test fills those fields,
 * creates a manager from the world and a seed, calls it, then checks both the result and the logs.
 * The manager works on the very world object the test holds, so a test can change the catalogue,
 * the round or the player between calls. Random results are checked by bounds over many seeds or
 * by comparing managers with equal seeds. The owned-car test also installs a recording factory for
 * the length of its scope.
 */
#include "race/ai_manager.h"

#include <gtest/gtest.h>

#include "model/model_services.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A catalogue of cars with ET ranges, a player, and a car builder that records what it built.
class FakeWorld : public AIWorld {
 public:
  std::vector<CatalogueCar> cars;
  // Target times in the order they were queried, which lets tests count the steps of a search and
  // see where it stopped.
  std::vector<double> asked;
  int32_t xp = 0, streetCredits = 0;
  std::optional<CatalogueCar> currentCar;
  std::vector<int32_t> built;
  // Holds the latest list of fitted parts, because FitCatalogueParts overwrites it instead of
  // appending.
  std::vector<int32_t> fitted;
  std::vector<int64_t> removed;
  std::optional<MissionAIRacer> round;

  std::vector<CatalogueCar> PurchasableCarsWithinTargetET(double t) const override {
    // The interface method is const but the query must be logged. The cast is well defined because
    // the tests create their worlds as non-const objects.
    const_cast<FakeWorld*>(this)->asked.push_back(t);
    std::vector<CatalogueCar> out;
    // Both ends of a range count as inside, so a target of 11.0 matches a car of 10.0 to 11.0 as
    // well as one of 11.0 to 12.0.
    for (const auto& car : cars)
      if (car.MinET <= t && t <= car.MaxET) out.push_back(car);
    return out;
  }
  std::optional<CatalogueCar> CarByID(int32_t id) const override {
    for (const auto& car : cars)
      if (car.CarID == id) return car;
    return std::nullopt;
  }
  int32_t PlayerXp() const override { return xp; }
  int32_t PlayerStreetCredits() const override { return streetCredits; }
  std::optional<CatalogueCar> PlayerCurrentPurchasableCar() const override { return currentCar; }
  std::optional<AICarRecord> PlayerCurrentCarRecord() const override { return std::nullopt; }
  std::optional<AICarRecord> BuildCarForUser(int32_t carID, int32_t,
                                             const std::optional<std::string>&) override {
    built.push_back(carID);
    AICarRecord record;
    record.CarID = carID;
    // The id is the build count after the push, so cars get 1, 2, 3 and so on. Clearing built
    // starts again at 1, so removed has to be cleared with it, or new cars would pass for removed
    // ones.
    record.UserCarID = static_cast<int64_t>(built.size());
    // The rating and power are the same for whichever car is built. The expected figures below
    // follow from 11.5 s, 300 hp, 280 torque and 3000 lb.
    record.SpeedRating = 11.5;
    record.Hp = 300;
    record.Torque = 280;
    record.Weight = 3000;
    return record;
  }
  std::vector<CatalogueCar> Cars() const override { return cars; }
  std::optional<AICarRecord> BuildAICar(int32_t carID, int32_t colorID,
                                        const std::string& userID) override {
    // Both ways of building end in the same log and take ids from the same count. The colour and
    // user are ignored.
    return BuildCarForUser(carID, colorID, userID);
  }
  void FitCatalogueParts(AICarRecord&, const std::vector<int32_t>& partIDs) override {
    fitted = partIDs;
  }
  std::optional<MissionAIRacer> CurrentRoundAIRacer() const override { return round; }
  std::vector<double> WheelSizes(int32_t, int32_t) const override { return {16, 17, 18}; }
  void RemoveUserCar(int64_t id) override { removed.push_back(id); }

  std::shared_ptr<SSUser> player;
  std::shared_ptr<SSUserCar> playerCar;
  std::shared_ptr<SSUser> PlayerSSUser() const override { return player; }
  std::shared_ptr<SSUserCar> PlayerCurrentSSUserCar() const override { return playerCar; }
  // A built car's record carries race physics; a removed car has none.
  std::shared_ptr<SSUserCarAI> SsUserCarAIForBuiltCar(int64_t id) const override {
    // Makes the order of calls visible: a race record requested after its car was removed comes
    // back null instead of with physics.
    if (std::find(removed.begin(), removed.end(), id) != removed.end()) return nullptr;
    auto record = std::make_shared<SSUserCarAI>();
    record->RaceCarData = ::RaceCarData{};
    // The part's value depends on the car's id, so built car 1 carries 101 and car 2 carries 102.
    record->UserCarParts = std::vector<SSUserCarPart>{{static_cast<int32_t>(id) + 100}};
    return record;
  }
};

// Replaces the player and the car with new objects, so pointers taken before a second call no
// longer match the world's. The two are not linked here; the campaign race is expected to set the
// player's SsUserCar itself.
void SignIn(FakeWorld& world) {
  world.player = std::make_shared<SSUser>();
  world.player->UserID = "u-1";
  world.playerCar = std::make_shared<SSUserCar>();
  world.playerCar->CarID = 4;
}

TEST(AIManager, NameHashIsTheFixedFnv1a) {
  // With no bytes to mix in, the result is the 32-bit FNV offset basis itself.
  EXPECT_EQ(AINameHash(""), 2166136261u);
  // FNV-1a applies the xor before the multiplication. The opposite order gives a different value
  // for even a single letter.
  EXPECT_EQ(AINameHash("a"), 0xe40c292cu);
  EXPECT_EQ(AINameHash("foobar"), 0xbf9cf968u);
}

TEST(AIManager, SlowCarIsMadeToLookLikeItsTargetAndAFastOneKeepsItsValues) {
  auto world = std::make_shared<FakeWorld>();
  AIManager manager(world, 1);
  struct Case {
    double rated, target, hp, torque, weight;
  };
  // The seconds by which the rating exceeds the target set the change. Power grows by a fifth of
  // itself per second, and torque gains the same amount, not the same percentage: at 1 s, 300 * 1
  // / 5 = 60, giving 360 hp and 280 + 60 = 340 torque. At 0.01 s both gain 0.6, while the weight
  // gain of about half a pound rounds to 0.
  const Case cases[] = {
      {11.5, 10.5, 360, 340, 3050},  // one second slower: 20 % more power, 50 lb more
      {10.0, 10.5, 300, 280, 3000},  // faster than it must look: unchanged
      {10.5, 10.5, 300, 280, 3000},
      {10.51, 10.5, 300.6, 280.6, 3000},  // 0.5 lb, halves to even
  };
  for (const Case& c : cases) {
    AIUserRecord user;
    AICarRecord car;
    car.Hp = 300;
    car.Torque = 280;
    car.Weight = 3000;
    // The target travels in the car's own SpeedRating, which must be set before the call. The time
    // the car is really rated at is the first argument.
    car.SpeedRating = c.target;
    manager.FillInFakeUserAndUserCarStuff(c.rated, user, car);
    EXPECT_NEAR(car.Hp, c.hp, 1e-9) << c.rated;
    EXPECT_NEAR(car.Torque, c.torque, 1e-9) << c.rated;
    // Compared exactly because the added weight is rounded to whole pounds.
    EXPECT_EQ(car.Weight, c.weight) << c.rated;
  }
}

TEST(AIManager, InventedExperienceAndStreetCredHaveTheirFloors) {
  auto world = std::make_shared<FakeWorld>();
  world->xp = 5;
  world->streetCredits = 0;
  std::set<int32_t> xps;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    // A new manager per seed means that every pass checks the first values drawn from that seed.
    AIManager manager(world, seed);
    AIUserRecord user;
    AICarRecord car;
    manager.FillInFakeUserAndUserCarStuff(0, user, car);
    // The player's 5 plus an offset of -20 to 19 could go as low as -15, so the floor of 10 has to
    // catch it.
    EXPECT_GE(user.Xp, 10);
    EXPECT_LE(user.Xp, 24);  // 5 + 39 - 20
    // With 0 street credits the offset alone could give -20. The floor here is 4.
    EXPECT_GE(user.StreetCred, 4);
    EXPECT_LE(user.StreetCred, 29);  // 0 + 49 - 20
    xps.insert(user.Xp);
  }
  // Guards against a constant result, which would satisfy the bounds above. Between 10 and 24
  // there are 15 possible values.
  EXPECT_GT(xps.size(), 5u);
}

TEST(AIManager, TargetWithoutACarMovesTowardsTenSecondsInTenthSteps) {
  auto world = std::make_shared<FakeWorld>();
  world->cars = {{7, 8.45, 9.0, {1}}, {8, 12.0, 13.0, {2}}};
  AIManager manager(world, 1);
  const auto up = manager.GetCarsWithinTargetETSafe(8.0);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].CarID, 7);
  // Car 7 starts at 8.45, so 8.4 still misses and 8.5 is the first hit: five misses and one hit
  // make six queries.
  ASSERT_EQ(world->asked.size(), 6u);  // 8.0, 8.1 ... 8.5
  // Compared with a tolerance because tenths have no exact binary form.
  EXPECT_NEAR(world->asked.back(), 8.5, 1e-9);

  world->asked.clear();
  // Lies below the target of 12.0, so this search must step downwards. The narrow range around
  // 11.0 is hit after ten steps.
  world->cars = {{9, 10.95, 11.05, {1}}};
  const auto down = manager.GetCarsWithinTargetETSafe(12.0);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_NEAR(world->asked.back(), 11.0, 1e-9);
}

TEST(AIManager, NoCarAlongTheWayEndsTheSearchAndFallsBackToThePlayersCar) {
  auto world = std::make_shared<FakeWorld>();
  // A range of 14 to 15 s can't be met from any of the three targets, since the search moves
  // towards ten seconds and ends there.
  world->cars = {{3, 14.0, 15.0, {1}}};
  world->currentCar = world->cars[0];
  AIManager manager(world, 1);
  for (const double target : {8.0, 10.0, 12.0}) {
    world->asked.clear();
    EXPECT_TRUE(manager.GetCarsWithinTargetETSafe(target).empty()) << target;
    // From 8.0 or 12.0 to 10.0 is twenty steps, about 21 queries. The limit of 30 leaves some room
    // but catches a search that runs on past ten seconds.
    EXPECT_LE(world->asked.size(), 30u) << target;
  }
  // Comparisons with NaN are false, so a NaN target matches no range. The search must still come
  // to an end.
  EXPECT_TRUE(manager.GetCarsWithinTargetETSafe(std::nan("")).empty());

  const AIUserRecord racer = manager.CreateSSUserForAIUsername("Rusty Vega", true, 9.0);
  ASSERT_TRUE(racer.SsUserCar.has_value());
  EXPECT_EQ(racer.SsUserCar->CarID, 3);
  // The record shows the requested time, not the 11.5 s the car was built with.
  EXPECT_EQ(racer.SsUserCar->SpeedRating, 9.0);
  // Rated 11.5 s against a target of 9.0 s, the car is 2.5 s too slow and gains half its power:
  // 300 + 150 = 450.
  EXPECT_NEAR(racer.SsUserCar->Hp, 300 + 300 * 2.5 / 5, 1e-9);
  EXPECT_EQ(racer.UserID, "Rusty Vega");
  EXPECT_EQ(racer.NickName, "Rusty Vega");
  EXPECT_TRUE(racer.Ai);
}

TEST(AIManager, OneSeedGivesTheSameOpponentsAndNoNameTwice) {
  auto world = std::make_shared<FakeWorld>();
  auto names = [&](uint32_t seed, int32_t n) {
    AIManager manager(world, seed);
    std::vector<std::string> out;
    for (const auto& user : manager.GetRandomCampaignAIUsers(n)) out.push_back(user.UserID);
    return out;
  };
  const auto all = names(42, 29);
  // A set drops duplicates, so a size of 29 proves that no name was drawn twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 29u);
  EXPECT_EQ(names(42, 29), all);
  // Both draws use up the 29 names, so what differs between the seeds is their order.
  EXPECT_NE(names(43, 29), all);
  EXPECT_EQ(names(7, 40).size(), 29u);  // no more than there are names

  AIManager a(world, 0), b(world, 0);
  a.SeedRandomFromText("room-17");
  b.SeedRandomFromText("room-17");
  // Compares the second opponent, so the two managers must agree beyond their first draw.
  EXPECT_EQ(a.GetRandomCampaignAIUsers(2)[1].UserID, b.GetRandomCampaignAIUsers(2)[1].UserID);
}

TEST(AIManager, CampaignOpponentIsTheRoundsRacerMadeToLookLikeTheTarget) {
  auto world = std::make_shared<FakeWorld>();
  // Only car 8 covers 10.5. Getting car 7 below therefore proves that the round's configured car
  // wins over a match by time.
  world->cars = {{7, 11.0, 12.0, {1}}, {8, 10.0, 11.0, {2}}};
  AIManager manager(world, 3);
  EXPECT_FALSE(manager.GetCampaignAIWithTargetET(10.5).UserCar.has_value());  // no round
  EXPECT_FALSE(manager.CurrentCampaignAIUserCar().has_value());

  world->round = AIWorld::MissionAIRacer{"Dex Marlow", 7, 3, 55, {101, 102}};
  const AIInfo info = manager.GetCampaignAIWithTargetET(10.5);
  ASSERT_TRUE(info.SsUser.SsUserCar.has_value());
  EXPECT_EQ(info.SsUser.UserID, "Dex Marlow");
  EXPECT_EQ(info.SsUser.SsUserCar->CarID, 7);
  EXPECT_EQ(info.SsUser.SsUserCar->SpeedRating, 10.5);
  EXPECT_NEAR(info.SsUser.SsUserCar->Hp, 360, 1e-9);  // rated 11.5 s: 20 % more power
  // The wheel 55 goes in as a catalogue part ahead of the racer's own parts.
  EXPECT_EQ(world->fitted, (std::vector<int32_t>{55, 101, 102}));
  EXPECT_EQ(info.TargetET, 10.5);

  const std::optional<AICarRecord> shown = manager.CurrentCampaignAIUserCar();
  ASSERT_TRUE(shown.has_value());
  // This path fits the parts without the wheel and reports the wheel in WheelID and Diameter
  // instead. The 18 comes from the fake's sizes of 16, 17 and 18.
  EXPECT_EQ(world->fitted, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(shown->WheelID, 55);
  EXPECT_EQ(shown->Diameter, 18);
  EXPECT_EQ(shown->SpeedRating, 11.5);  // its own rating: values unchanged
  EXPECT_EQ(shown->Hp, 300);

  // A racer without a configured car gets a car whose ET range holds the target.
  world->round->CarID = 0;
  const AIInfo random = manager.GetCampaignAIWithTargetET(10.5);
  ASSERT_TRUE(random.UserCar.has_value());
  EXPECT_EQ(random.UserCar->CarID, 8);
  // The random replacement belongs to the race just created. A round without a configured car
  // still has no current car to show.
  EXPECT_FALSE(manager.CurrentCampaignAIUserCar().has_value());
}

TEST(AIManager, SpectatorRacePairsTwoRacersOnCarsOfNearbyTimesAndCleansUp) {
  auto world = std::make_shared<FakeWorld>();
  // Car 8's range encloses car 7's, so a time between 11.0 and 12.0 fits both cars, and the two
  // ranges together span 9.5 to 13.0.
  world->cars = {{7, 11.0, 12.0, {1}}, {8, 9.5, 13.0, {2}}};
  for (uint32_t seed = 0; seed < 30; ++seed) {
    // Ids restart at 1 on every pass, so both logs are emptied together; a leftover removed id
    // would make a new car look gone.
    world->built.clear();
    world->removed.clear();
    AIManager manager(world, seed);
    // The callback decides the race by returning the winner's user id. Here it picks the
    // challenger.
    const auto race = manager.CreateRandomAISpectatorRace(
        [](const AISpectatorRace& r) { return r.ChallengeUser.UserID; });
    ASSERT_TRUE(race.has_value());
    EXPECT_NE(race->ChallengeUser.UserID, race->BeingChallengedUser.UserID);
    EXPECT_GE(race->ElapsedTime1, 9.5);
    EXPECT_LE(race->ElapsedTime1, 13.0);
    EXPECT_LE(std::fabs(race->ElapsedTime2 - race->ElapsedTime1), 1.0);
    for (double rt : {race->ReactionTime1, race->ReactionTime2}) {
      EXPECT_GE(rt, 0);
      EXPECT_LE(rt, 0.49);
    }
    EXPECT_EQ(race->WinnerUserID, race->ChallengeUser.UserID);
    // Both cars were built just for this race, and the world must not keep them afterwards.
    EXPECT_EQ(world->removed.size(), 2u);
  }
}

TEST(AIManager, RaceRecordsPutThePlayerAgainstTheRacerAndNeedAPlayer) {
  auto world = std::make_shared<FakeWorld>();
  world->cars = {{7, 11.0, 12.0, {1}}};
  world->xp = 100;
  world->round = AIWorld::MissionAIRacer{"Dex Marlow", 7, 3, 55, {}};
  AIManager manager(world, 5);
  // Without a signed-in player there is no race, whatever the round offers.
  EXPECT_EQ(manager.CreateCampaignAIRaceWithTargetET(10.5), nullptr);
  // Null cars are passed as well, so the call must return null without reading them.
  EXPECT_EQ(manager.CreateDriversChallengeAIRaceWithUserSSUserCar(nullptr, nullptr), nullptr);

  SignIn(*world);
  const auto campaign = manager.CreateCampaignAIRaceWithTargetET(10.5);
  ASSERT_NE(campaign, nullptr);
  EXPECT_EQ(campaign->ChallengeUser, world->player);
  // Compares pointers: the race refers to the player's own car object, not to a copy.
  EXPECT_EQ(campaign->ChallengeSSUserCar, world->playerCar);
  EXPECT_EQ(world->player->SsUserCar, world->playerCar);
  EXPECT_EQ(campaign->MessageVersion, SSConstants::RaceRecordMessageVersion);
  // The race holds its users by base type. A null result of the cast would mean the opponent is
  // not an AI user.
  const auto racer = std::dynamic_pointer_cast<SSUserAI>(campaign->BeingChallengedUser);
  ASSERT_NE(racer, nullptr);
  EXPECT_EQ(racer->UserID, "Dex Marlow");
  EXPECT_TRUE(racer->Ai);
  EXPECT_TRUE(campaign->AiRace());
  // 100 plus the offset of -20 to 19 gives 80 to 119, well above the floor of 10.
  EXPECT_GE(racer->Xp, 80);
  EXPECT_LE(racer->Xp, 119);
  const auto car = std::dynamic_pointer_cast<SSUserCarAI>(campaign->BeingChallengedSSUserCar);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(racer->SsUserCar, car);
  EXPECT_EQ(car->CarID, 7);
  EXPECT_EQ(car->SpeedRating, 10.5);
  EXPECT_EQ(car->Hp, 300);  // the fresh record shows the car's own power
  EXPECT_TRUE(car->RaceCarData.has_value());

  // Without a current car there is no campaign race either.
  world->playerCar = nullptr;
  EXPECT_EQ(manager.CreateCampaignAIRaceWithTargetET(10.5), nullptr);

  SignIn(*world);
  auto aiCar = std::make_shared<SSUserCarAI>();
  // The AI car is handed in by the caller, so the opponent is invented around it, and the race
  // must refer to that same object.
  const auto challenge =
      manager.CreateDriversChallengeAIRaceWithUserSSUserCar(world->playerCar, aiCar);
  ASSERT_NE(challenge, nullptr);
  EXPECT_EQ(challenge->ChallengeSSUserCar, world->playerCar);
  EXPECT_EQ(challenge->BeingChallengedSSUserCar, aiCar);
  const auto opponent = std::dynamic_pointer_cast<SSUserAI>(challenge->BeingChallengedUser);
  ASSERT_NE(opponent, nullptr);
  EXPECT_GE(opponent->Xp, 80);
  EXPECT_GE(opponent->StreetCred, 4);
  EXPECT_EQ(opponent->SsUserCar, aiCar);
}

TEST(AIManager, SpectatorRaceRecordKeepsTheCarsTheirTimesAndTheWinner) {
  auto world = std::make_shared<FakeWorld>();
  world->cars = {{7, 11.0, 12.0, {1}}, {8, 9.5, 13.0, {2}}};
  AIManager manager(world, 9);
  // The callback returns the challenged racer this time, so winner and loser swap sides compared
  // with the previous spectator test.
  const auto race = manager.CreateRandomAISpectatorSSRace(
      [](const AISpectatorRace& r) { return r.BeingChallengedUser.UserID; });
  ASSERT_NE(race, nullptr);
  ASSERT_NE(race->ChallengeSSUserCar, nullptr);
  ASSERT_NE(race->BeingChallengedSSUserCar, nullptr);
  // The records were taken before the built cars went away, so they carry their physics.
  EXPECT_TRUE(race->ChallengeSSUserCar->RaceCarData.has_value());
  EXPECT_TRUE(race->BeingChallengedSSUserCar->RaceCarData.has_value());
  EXPECT_EQ(world->removed.size(), 2u);
  EXPECT_NE(race->ChallengeUserID(), race->BeingChallengedUserID());
  EXPECT_EQ(race->Winner, race->BeingChallengedUserID());
  EXPECT_EQ(race->Loser, race->ChallengeUserID());
  EXPECT_GE(race->ChallengeSimulatedET, 9.5);
  EXPECT_LE(std::fabs(race->BeingChallengedSimulatedET - race->ChallengeSimulatedET), 1.0);
  EXPECT_LE(race->BeingChallengedSimulatedRT, 0.49);

  AIManager empty(nullptr, 0);
  // Without a world there are no cars to race, so the result is null even though no callback was
  // given.
  EXPECT_EQ(empty.CreateRandomAISpectatorSSRace(nullptr), nullptr);
}

TEST(AIManager, NameListsHaveTheirFixedSizes) {
  // The name lists don't depend on a world, so a null one is enough.
  AIManager manager(nullptr, 0);
  EXPECT_EQ(manager.AiNameListCampaign().size(), 29u);
  EXPECT_EQ(manager.AINameListMultiplayerRoom().size(), 11u);
}

}  // namespace

namespace {

// The owned cars asked for, made plain.
class RecordingFactory : public OwnedObjectFactory {
 public:
  // Copies just the car id and the colour. The speed rating the test finds on the car must
  // therefore come from the manager, which takes it from the world's record.
  std::shared_ptr<UserCar> CreateUserCar(const NewUserCar& values) override {
    asked.push_back(values);
    auto car = std::make_shared<UserCar>();
    car->CarID = values.CarID;
    car->BodyColorID = values.BodyColorID;
    return car;
  }
  std::vector<NewUserCar> asked;
};

TEST(AIManager, TheAIUsersOwnedCarCarriesTheRecordsCarColourAndSpeedRating) {
  auto world = std::make_shared<FakeWorld>();
  world->cars = {{.CarID = 7, .MinET = 12, .MaxET = 14, .StockColorIDs = {31}}};
  AIManager manager(world, 5);
  RecordingFactory factory;
  // The returned object is held in a named variable for the rest of the test. The factory is
  // declared before it and so is destroyed after it.
  const auto installed = ServiceSlot<OwnedObjectFactory>::InstallScoped(factory);
  const std::shared_ptr<UserCar> car = manager.PurchaseUserCarForAIUser(7);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->CarID, 7);
  EXPECT_EQ(car->BodyColorID, 31) << "the colour the record was bought in";
  EXPECT_DOUBLE_EQ(car->SpeedRating, 11.5);
  ASSERT_EQ(factory.asked.size(), 1u);
  EXPECT_EQ(world->built, std::vector<int32_t>{7});
  // A car the catalogue lacks buys nothing.
  EXPECT_EQ(manager.PurchaseUserCarForAIUser(99), nullptr);
  // The count stays at one, so the unknown id was turned away before anything was built.
  EXPECT_EQ(world->built.size(), 1u);
}

}  // namespace
