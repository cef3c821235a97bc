// Turf-war timing on the engine's virtual clock: the time left in a leg (seconds, text, near
// expiry), the player's qualifying cars and the one-car check against the live event, and both
// countdown views driven by the frame timers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "model/extra_login_info.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_countdown_views.h"
#include "teams/turf_war/vc_turf_war_event_helper.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_qualifying_user_cars_helper.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "ui/navigation_commander.h"

namespace {

using H = VCTurfWarEventHelper;
namespace T = TurfWarTexts;

// An empty carIDs argument is not stored, so such a leg keeps the carIDs value it was constructed
// with. The first two arguments after the ID are absolute times on the virtual clock, and callers
// build them from `now`.
std::shared_ptr<TurfWarEventLeg> Leg(int32_t id, double start, double end, std::vector<int32_t> carIDs = {}) {
  auto leg = std::make_shared<TurfWarEventLeg>();
  leg->TurfWarEventLegID = id;
  leg->StartDate = start;
  leg->EndDate = end;
  if (!carIDs.empty()) leg->carIDs = std::move(carIDs);
  return leg;
}

// TurfWarCities is given a value here, an empty city list, instead of being left unset. The legs
// are moved in, so an event may hold several, one, or none, as in the countdown test.
std::shared_ptr<TurfWarEvent> Event(int32_t id, TurfWarEventType type, double start, double end,
                                    std::vector<std::shared_ptr<TurfWarEventLeg>> legs) {
  auto event = std::make_shared<TurfWarEvent>();
  event->TurfWarEventID = id;
  event->Type = type;
  event->StartDate = start;
  event->EndDate = end;
  event->TurfWarCities.emplace();
  event->TurfWarEventLegs = std::move(legs);
  return event;
}

// The two IDs must not be mixed up: userCarID names one owned copy, carID the model it is a copy
// of. A player can own 901 and 903 and both can be car 1.
std::shared_ptr<UserCar> Owned(int32_t userCarID, int32_t carID) {
  auto car = std::make_shared<UserCar>();
  car->UserCarID = userCarID;
  car->CarID = carID;
  car->UserEngine = std::make_shared<UserEngine>();
  return car;
}

// Tests share the libraries loaded once for the suite, but each gets a fresh fixture, so the clock
// and the user start over. The fixture's `now` is the engine's time: dates are written relative to
// it, and At is the way to move it.
class TurfWarTimingTest : public UIFixture {
 protected:
  // Runs once before the first test and fills the shared libraries, so a test must not alter them.
  // Both cars name engine 11, the one engine loaded below.
  static void SetUpTestSuite() {
    std::vector<MiniDataTypes::MiniCar> cars(2);
    cars[0].set_car_id(1);
    cars[0].set_engine_id(11);
    cars[1].set_car_id(2);
    cars[1].set_engine_id(11);
    storefixture::Load(StaticDataLibraryManager::SharedInstance().CarLibrary(), cars);
    std::vector<MiniDataTypes::MiniEngine> engines(1);
    engines[0].set_engine_id(11);
    storefixture::Load(StaticDataLibraryManager::SharedInstance().EngineLibrary(), engines);
  }
  void SetUp() override {
    UIFixture::SetUp();
    // The menu root is created before FindRoot runs, since the views made later by class name need
    // a place in the hierarchy.
    Child(root, "MenuRoot");
    NavigationCommander::SharedInstance().ResetStacks();
    NavigationCommander::SharedInstance().FindRoot();
    RegisterTurfWarCountdownViews();
    // The lambda reads the member on each call and does not copy it, so assigning `now` is enough
    // to change the engine's time. It captures this fixture and must not be called once the
    // fixture is gone.
    engine->SetUtcNowOverride([this] { return now; });
    // The two-digit formats in this text are what separate "01:02:05" from "1:2:5" in the tests
    // below: the helper is expected to apply them, the countdown views are not.
    Localization::Set(T::TimeFormatKey, "{0:00}:{1:00}:{2:00}");
    Localization::Set(T::LegEndedKey, "Ended");
    Localization::Set(T::TimeLeftHeadingKey, "Time Left");
    Localization::Set(T::NextEventHeadingKey, "Next Event");
    UserDataManager::SharedInstance().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    // The fixture keeps its own pointer to the user, so a test can fill in Cars after SetUser and
    // the qualifying helper still sees them.
    user = std::make_shared<User>();
    user->UserID = "player-1";
    UserDataManager::SharedInstance().SetUser(user);
  }
  void TearDown() override {
    NavigationCommander::SharedInstance().ResetStacks();
    // The managers belong to a shared store and outlive the fixture. Both go back to the
    // background state with no events, otherwise a live event from one test would decide which
    // cars qualify in the next.
    for (const auto type : {TurfWarEventType::TurfWar, TurfWarEventType::RacerShowdown}) {
      VCTurfWarManager& m = manager(type);
      m.SetState(std::make_unique<VCTurfWarStateBackground>());
      m.UpdateEventList(nullptr, nullptr, nullptr);
    }
    UserDataManager::OnApplicationQuit();
  }
  static VCTurfWarManager& manager(TurfWarEventType type) {
    return *VCTurfWarEventStore::SharedInstance().GetTurfWarManager(type);
  }
  // Advances the virtual clock and runs a frame, so the frame timers see the new time.
  void At(double time) {
    // The time is set before the frame runs, because the timers read the clock during the frame.
    // An argument such as `now + 1` is evaluated first, so it counts from the previous time, and
    // At(now) runs a frame without moving the clock.
    now = time;
    engine->RunFrame();
  }

  double now = 10'000;
  std::shared_ptr<User> user;
};

TEST_F(TurfWarTimingTest, TimeLeftInALegAsSecondsTextAndNearExpiry) {
  StaticDataManager::SharedInstance().GameSettings().EventLegNearExpirationInSeconds = 300;
  // The fraction is dropped, not rounded: 3725.9 gives 3725 seconds, which is 3600 + 2 * 60 + 5
  // and so reads 01:02:05.
  const auto leg = Leg(1, now - 100, now + 3725.9);
  EXPECT_EQ(H::GetSecondsRemainingForLeg(leg.get()), 3725);
  EXPECT_EQ(H::GetFormattedTimeRemainingForLeg(leg.get()), "01:02:05");
  EXPECT_FALSE(H::EventLegNearExpiring(leg.get()));
  // `left` is the distance from now to the leg's end and may be negative; the other fields are
  // what the three helper calls must return for it.
  struct Case {
    double left;
    int32_t seconds;
    std::string text;
    bool near;
  };
  // With the limit at 300, 301 is not near and 300 is, so the bound is inclusive. Half a second
  // truncates to 0 and already reads "Ended", although the end is still ahead. An end ten seconds
  // past gives 0, not -10, and still counts as near.
  for (const Case& c : {Case{301, 301, "00:05:01", false}, Case{300, 300, "00:05:00", true},
                        Case{0.5, 0, "Ended", true}, Case{0, 0, "Ended", true}, Case{-10, 0, "Ended", true}}) {
    SCOPED_TRACE(c.left);
    const auto l = Leg(2, now - 100, now + c.left);
    EXPECT_EQ(H::GetSecondsRemainingForLeg(l.get()), c.seconds);
    EXPECT_EQ(H::GetFormattedTimeRemainingForLeg(l.get()), c.text);
    EXPECT_EQ(H::EventLegNearExpiring(l.get()), c.near);
  }
  // A leg end that is no number has nothing left.
  EXPECT_EQ(H::GetSecondsRemainingForLeg(Leg(3, 0, std::nan("")).get()), 0);
  // Numbers take the text's number formats; texts do not.
  EXPECT_EQ(H::FormatTime("{0:00}h {1}m {2:000}s", 1, 2, 5, true), "01h 2m 005s");
  EXPECT_EQ(H::FormatTime("{0:00}h {1}m {2:000}s", 1, 2, 5, false), "1h 2m 5s");
  // Anything that is not a placeholder for one of the three values stays as written: an index past
  // 2, a name in braces, and a brace that is never closed.
  EXPECT_EQ(H::FormatTime("{3} {x} {", 1, 2, 3, true), "{3} {x} {");
}

TEST_F(TurfWarTimingTest, QualifyingCarsArePerLegAndAKeptListKeepsItsContents) {
  user->Cars = {Owned(901, 1), Owned(902, 2), Owned(903, 1)};
  VCTurfWarQualifyingUserCarsHelper qualifier;
  // Before any load the getter returns a valid pointer to an empty list, so callers can
  // dereference it without a null check.
  EXPECT_TRUE(qualifier.EligibleUserCarIDs()->empty());
  int completions = 0;
  const auto leg = Leg(1, now - 10, now + 100, {1});
  // The completion runs before this call returns, which is why the count can be checked on the
  // next line with no frame in between.
  qualifier.LoadEligibleUserCarIDs(leg.get(), [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  // The result holds user car IDs in the order of the user's cars. Car 1 is owned twice, so 901
  // and 903 qualify and 902, a copy of car 2, drops out.
  const auto kept = qualifier.EligibleUserCarIDs();
  EXPECT_EQ(*kept, (std::vector<int32_t>{901, 903}));
  // Clearing has to put a new list in place of the old one. Emptying the shared vector would also
  // empty `kept`.
  qualifier.ClearEligibleUserCarIDs();
  EXPECT_TRUE(qualifier.EligibleUserCarIDs()->empty());
  EXPECT_EQ(*kept, (std::vector<int32_t>{901, 903})) << "a holder of the old list keeps its contents";
  // Every car fails: an empty list, and the completion still runs once.
  qualifier.LoadEligibleUserCarIDs(Leg(2, now - 10, now + 100, {77}).get(), [&] { ++completions; });
  EXPECT_TRUE(qualifier.EligibleUserCarIDs()->empty());
  EXPECT_EQ(completions, 2);
  // A null leg admits nothing; a null completion is allowed.
  qualifier.LoadEligibleUserCarIDs(nullptr, nullptr);
  EXPECT_TRUE(qualifier.EligibleUserCarIDs()->empty());
}

TEST_F(TurfWarTimingTest, OneCarIsCheckedAgainstTheShowdownBeforeTheTurfWar) {
  VCTurfWarQualifyingUserCarsHelper qualifier;
  const auto car = Owned(901, 1);
  EXPECT_FALSE(qualifier.IsUserCarIDEligible(car.get())) << "nothing is live";
  VCTurfWarManager& team = manager(TurfWarEventType::TurfWar);
  VCTurfWarManager& solo = manager(TurfWarEventType::RacerShowdown);
  // The second argument is the running event and the third the next one. Each event here has a leg
  // that is already running, and the two legs admit different cars: 1 for the turf war, 2 for the
  // showdown.
  team.UpdateEventList(nullptr, Event(1, TurfWarEventType::TurfWar, now - 100, now + 100, {Leg(11, now - 50, now + 100, {1})}),
                       nullptr);
  solo.UpdateEventList(nullptr,
                       Event(2, TurfWarEventType::RacerShowdown, now - 100, now + 100, {Leg(21, now - 50, now + 100, {2})}),
                       nullptr);
  // Having an event in the list does not make it live; the manager's state decides. The showdown
  // already has its event here but not the race state, so the turf war's leg is the one consulted.
  team.SetState(std::make_unique<VCTurfWarStateRace>());
  EXPECT_TRUE(qualifier.IsUserCarIDEligible(car.get())) << "only the turf war is live";
  solo.SetState(std::make_unique<VCTurfWarStateRace>());
  // The live showdown settles the answer alone. Car 1 would pass the turf war's leg, but there is
  // no falling back to it.
  EXPECT_FALSE(qualifier.IsUserCarIDEligible(car.get())) << "the showdown's leg admits only car 2";
  EXPECT_TRUE(qualifier.IsUserCarIDEligible(Owned(902, 2).get()));
  // A live event whose legs have not started: no leg, no car.
  solo.UpdateEventList(nullptr,
                       Event(2, TurfWarEventType::RacerShowdown, now - 100, now + 100, {Leg(21, now + 50, now + 100)}),
                       nullptr);
  // The state is still racing and the event's own dates include now, but its only leg starts in 50
  // seconds. The refusal comes from having no current leg, not from a car list.
  EXPECT_FALSE(qualifier.IsUserCarIDEligible(Owned(902, 2).get()));
}

// The title-and-icon panels that no screen places: each is made by its class name from its
// layout and takes its three texts.
TEST_F(TurfWarTimingTest, TheTitleAndIconPanelsAreMadeByClassNameAndTakeTheirTexts) {
  for (const char* name : {"VCTurfWarTitleIconView", VCTurfWarCalculateResultsIconView::kClassName,
                           VCTurfWarRankIconView::kClassName, VCTurfWarPrizeIconView::kClassName}) {
    SCOPED_TRACE(name);
    // All four names are requested as the base type, so each class must be that view or derive
    // from it for the cast to give a pointer.
    auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarTitleIconView>(name);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->TopTitleLabel(), nullptr);
    ASSERT_NE(view->TitleLabel(), nullptr);
    ASSERT_NE(view->IconSprite(), nullptr);
    view->InitWithTopTitle("Rank", "3rd", "icon_rank");
    EXPECT_EQ(view->TopTitleLabel()->text(), "Rank");
    EXPECT_EQ(view->TitleLabel()->text(), "3rd");
    EXPECT_EQ(view->IconSprite()->spriteName(), "icon_rank");
    GameObject::Destroy(view->gameObject());
    engine->RunFrame();
  }
}

TEST_F(TurfWarTimingTest, TheTimeLeftViewCountsDownOnTheFrameTimers) {
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarTimeLeftView>(
      VCTurfWarTimeLeftView::kClassName);
  ASSERT_NE(view, nullptr);
  view->InitWithTopTitle("top", "title", "icon_rank");
  EXPECT_EQ(view->TopTitleLabel()->text(), "top");
  EXPECT_EQ(view->TitleLabel()->text(), "title");
  EXPECT_EQ(view->IconSprite()->spriteName(), "icon_rank");
  // The leg is a temporary that dies at the end of this statement, while the timer goes on
  // counting. The view must take the end date during the call and keep no reference to the leg.
  view->InitWithTurfWarEventLeg(*Leg(1, now - 10, now + 3725.5));
  EXPECT_EQ(view->TopTitleLabel()->text(), "Time Left");
  EXPECT_EQ(view->TitleLabel()->text(), "title") << "the first update comes with the next timer pass";
  At(now);
  // The view passes its values as texts: the number formats do not apply.
  EXPECT_EQ(view->TitleLabel()->text(), "1:2:5");
  At(now + 1);
  EXPECT_EQ(view->TitleLabel()->text(), "1:2:4");
  // Re-initialised for another leg: one timer, the new leg's end.
  view->InitWithTurfWarEventLeg(*Leg(2, now - 10, now + 61));
  At(now + 1);
  // 61 seconds less the one that passed is 60, shown as 0:1:0. A timer left over from the first
  // leg would have written 1:2:3 at this point.
  EXPECT_EQ(view->TitleLabel()->text(), "0:1:0");
  At(now + 60);
  // The view differs from the helper here: zero seconds left still shows as numbers, not as the
  // "Ended" text, and the label goes blank only once the end has passed.
  EXPECT_EQ(view->TitleLabel()->text(), "0:0:0") << "a leg ending exactly now";
  At(now + 1);
  EXPECT_EQ(view->TitleLabel()->text(), "") << "after the end";
  // Reaching the end does not stop the timer, so destroying the view has to.
  EXPECT_TRUE(view->TimerRunning());
  GameObject::Destroy(view->gameObject());
  engine->RunFrame();
  At(now + 1);  // the deleted timer does not fire into the destroyed view
}

TEST_F(TurfWarTimingTest, TheNextEventCountdownHidesWhileAnEventRuns) {
  VCTurfWarManager& team = manager(TurfWarEventType::TurfWar);
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<VCTurfWarEventTimerView>(
      VCTurfWarEventTimerView::kClassName);
  ASSERT_NE(view, nullptr);
  // No next event yet: hidden, and the next one is read again on each step.
  view->Initialize(&team);
  EXPECT_EQ(view->TitleLabel()->text(), "Next Event");
  At(now);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  team.UpdateEventList(nullptr, Event(1, TurfWarEventType::TurfWar, now - 100, now + 100, {}),
                       Event(2, TurfWarEventType::TurfWar, now + 3725, now + 9000, {}));
  At(now + 1);  // caches the next event, still hidden
  EXPECT_FALSE(view->gameObject()->activeSelf());
  At(now + 1);
  EXPECT_FALSE(view->gameObject()->activeSelf()) << "the current event has not ended";
  // The clock stands at 10,100, the running event's end. The next event starts at 13,725, leaving
  // 3,625 seconds: 1 hour, 0 minutes, 25 seconds.
  At(now + 98);  // the current event ends now (whole seconds): the countdown shows
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_EQ(view->ValueLabel()->text(), "1:0:25");
  // The clock is now 13,725, so nothing is left to count and the view hides itself again.
  At(now + 3625);  // the next event's start
  EXPECT_FALSE(view->gameObject()->activeSelf());
  // The cached next event is kept until the view is initialised again.
  team.UpdateEventList(nullptr, nullptr, Event(3, TurfWarEventType::TurfWar, now + 60, now + 900, {}));
  At(now + 1);
  EXPECT_FALSE(view->gameObject()->activeSelf());
  view->Initialize(&team);
  At(now);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  // Event 3 was set to start 60 seconds ahead and one second has passed since, so 59 are left.
  // Initialize dropped the old cached event, and with no running event the view shows on its first
  // step.
  EXPECT_EQ(view->ValueLabel()->text(), "0:0:59");
}

}  // namespace
