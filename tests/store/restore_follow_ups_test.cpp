// The restore reply's follow-ups: a finished pending race unlocks the player's car of the race
// (the challenger's or the challenged side) and drops the cars still locked; a null race still
// updates the store and drops them; the splash screens are asked to show again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user.h"
#include "model/user_car.h"
#include "social/restore_call_helper.h"
#include "tests/store/store_fixture.h"

namespace storetest {
namespace {

// Calls two follow-ups of RestoreCallHelper directly and checks what they leave on the store and
// its user. The helpers put locked cars into the user's garage and build a race in which that user
// holds one of the two sides; the test then looks at which cars remain. The garage belongs to the
// shared user, so cars left by one call are still there for the next.
class RestoreFollowUpsTest : public StoreTest {
 protected:
  std::shared_ptr<UserCar> LockedCar(int32_t id) {
    auto car = std::make_shared<UserCar>();
    car->UserCarID = id;
    car->Lock = true;
    store().User()->Cars.push_back(car);
    return car;
  }
  bool Owns(int32_t id) {
    const auto& cars = store().User()->Cars;
    return std::any_of(cars.begin(), cars.end(), [id](const auto& car) { return car && car->UserCarID == id; });
  }
  // Only ChallengeUser is filled in, so the player's side has to follow from it. With challenger
  // false it holds "someone-else", and the player's car is the one in BeingChallengedSSUserCar.
  // The opponent's car is 999, so taking the wrong side would not unlock 501.
  std::shared_ptr<SSRace> RaceOf(int32_t myCar, bool challenger) {
    auto race = std::make_shared<SSRace>();
    auto me = std::make_shared<SSUser>();
    me->UserID = store().User()->UserID;
    auto other = std::make_shared<SSUser>();
    other->UserID = "someone-else";
    race->ChallengeUser = challenger ? me : other;
    auto mine = std::make_shared<SSUserCar>();
    mine->UserCarID = myCar;
    auto theirs = std::make_shared<SSUserCar>();
    theirs->UserCarID = 999;
    race->ChallengeSSUserCar = challenger ? mine : theirs;
    race->BeingChallengedSSUserCar = challenger ? theirs : mine;
    return race;
  }
};

TEST_F(RestoreFollowUpsTest, AFinishedRaceUnlocksThePlayersCarOfEitherSideAndDropsTheOtherLockedOnes) {
  for (const bool challenger : {true, false}) {
    SCOPED_TRACE(challenger);
    LockedCar(501);
    LockedCar(502);
    RestoreCallHelper::ClaimPendingRaceSuccess(RaceOf(501, challenger), nullptr);
    EXPECT_TRUE(Owns(501));
    EXPECT_FALSE(Owns(502));
    // Car 501 is unlocked by now and would outlast the second pass, where Owns(501) would then
    // hold even if the challenged side were never unlocked.
    store().User()->Cars.erase(std::remove_if(store().User()->Cars.begin(), store().User()->Cars.end(),
                                              [](const auto& car) { return car && car->UserCarID == 501; }),
                               store().User()->Cars.end());
  }
}

TEST_F(RestoreFollowUpsTest, ANullRaceStillDropsTheLockedCars) {
  LockedCar(503);
  // LockedCar has just added one car, so this is the count before it; ending there shows that no
  // other car went with it.
  const size_t others = store().User()->Cars.size() - 1;
  RestoreCallHelper::ClaimPendingRaceSuccess(nullptr, nullptr);
  EXPECT_FALSE(Owns(503));
  EXPECT_EQ(store().User()->Cars.size(), others);
}

TEST_F(RestoreFollowUpsTest, TheSplashScreensAreAskedToShowAgain) {
  // Cleared first, so that the true read below has to come from the call.
  store().ShouldDisplaySplashScreens = false;
  RestoreCallHelper::LoadSplashScreens();
  EXPECT_TRUE(store().ShouldDisplaySplashScreens);
}

}  // namespace
}  // namespace storetest
