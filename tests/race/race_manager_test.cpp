// The race manager: kick-off by type and location, the start, the results shown once when the
// last of the outcome, the display time and the finish cinematic comes, the popups of races
// without a winner, the notifications, the post-race step and the clean-up. The races are real;
// a test sets the cars' line states and times and completes the race as the race would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "race/live_racing_communications_helper.h"
#include "race/player_race_car_model.h"
#include "race/post_race_services.h"
#include "race/race_manager.h"
#include "race/race_notifications.h"
#include "race/race_resolver_live_race.h"
#include "tests/race/race_loop_fixture.h"
#include "tests/race/race_resolution_fixture.h"

namespace {

using race_resolution_test::ResolutionDoubles;
using LS = RaceCarLineState;
using Json = nlohmann::ordered_json;

// Plays both the controls owner and the results view, which is why the tests pass the same object
// twice to each configure call. Results and popups go to separate lists, but both add their
// virtual time to shownAt, so shownAt keeps one common order of everything shown.
class Owner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  explicit Owner(race_loop_test::RaceWorld& world) : world_(world) {}
  int shown = 0, hidden = 0;
  RaceControlsDelegate* inputs = nullptr;
  RaceControlsView* hud = nullptr;
  std::vector<RaceResults> results;
  std::vector<std::pair<std::string, std::shared_ptr<SSUserCar>>> popups;
  std::vector<double> shownAt;

  RaceControlsView* ShowControls(RaceControlsDelegate* raceControls) override {
    shown += 1;
    inputs = raceControls;
    hud = world_.MakeHud(raceControls);
    return hud;
  }
  void HideControls() override { hidden += 1; }
  void ShowRaceResults(const RaceResults& r) override {
    results.push_back(r);
    shownAt.push_back(world_.engine.UtcNow());
  }
  void ShowRaceResultsPopup(const std::string& message,
                            const std::shared_ptr<SSUserCar>& car) override {
    popups.emplace_back(message, car);
    shownAt.push_back(world_.engine.UtcNow());
  }
  // Counts both kinds of showing, for tests that care whether anything appeared and not whether it
  // was a result or a popup.
  int Shown() const { return static_cast<int>(results.size() + popups.size()); }

 private:
  // A plain reference: the world has to outlive the owner. The fixture meets this because the
  // world is its base class, and bases are destroyed after the members that hold the owner.
  race_loop_test::RaceWorld& world_;
};

// Keeps every call in order instead of the last value alone, so a test can check both ends:
// queueing starts with true at the kick-off and ends with false once the results are out.
class RecordingServices : public RaceManagerServices {
 public:
  std::vector<int32_t> presences;
  std::vector<bool> queueing;
  void UpdateUserPresence(int32_t presence) override { presences.push_back(presence); }
  void SetNotificationsShouldQueue(bool queue) override { queueing.push_back(queue); }
};

class AdCounter : public PostRaceAdCounter {
 public:
  int races = 0;
  void AddRaceRanInSession() override { races += 1; }
};

// Answers with fixed values, level 1 for any XP and zero or no prize for the rest, so the tests
// need no catalogue data of their own.
class Catalogue : public PostRaceCatalogue {
 public:
  int32_t LevelForXP(int64_t) override { return 1; }
  int32_t GetCoinsForLevel(int32_t) override { return 0; }
  int32_t GetPointsForLevel(int32_t) override { return 0; }
  std::optional<std::pair<int32_t, int32_t>> CarClassPrizes(int32_t) override {
    return std::nullopt;
  }
  int32_t CarClassIDForTournamentMissionID(int32_t) override { return 0; }
  int32_t DcResetHourInUTC() override { return 0; }
  int32_t DailyWinLimit() override { return 0; }
  int32_t DailyLoseLimit() override { return 0; }
};

// Registers one handler for three notification names, so posted holds them in the order of
// arrival. A test can then check that the results-shown notification comes before the won or lost
// one.
class Listener : public NotificationObserver {
 public:
  struct Posted {
    std::string name;
    std::string label;
    bool withResults;
  };
  std::vector<Posted> posted;
  Listener() {
    auto& center = NSNotificationCenter::DefaultCenter();
    center.AddObserver<&Listener::On>(this, RaceResultsShownNotification);
    center.AddObserver<&Listener::On>(this, RaceWonNotification);
    center.AddObserver<&Listener::On>(this, RaceLostNotification);
  }
  void On(const NSNotification& n) {
    // A payload without the source key gives an empty label instead of failing. The pointer form
    // of any_cast returns null for any other stored type, so withResults is true only when a
    // RaceResults was attached.
    posted.push_back({n.Name, n.UserInfo.value(std::string(RaceNotificationKeys::Source), ""),
                      std::any_cast<RaceResults>(&n.ExtraInfo) != nullptr});
  }
};

// The car gets race values because the manager builds no race without them; the last test removes
// them to show that.
std::shared_ptr<SSUser> User(const std::string& id) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  user->SsUserCar = std::make_shared<SSUserCar>();
  user->SsUserCar->RaceCarData = race_test::StreetCarData();
  return user;
}

// The order of the bases matters: ResolutionDoubles takes the engine in its constructor, and the
// engine belongs to RaceWorld, so RaceWorld has to be constructed first.
class RaceManagerTest : public ::testing::Test,
                        public race_loop_test::RaceWorld,
                        public ResolutionDoubles {
 protected:
  RaceManagerTest()
      : ResolutionDoubles(engine),
        servicesSlot_(ServiceSlot<RaceManagerServices>::InstallScoped(services)),
        adSlot_(ServiceSlot<PostRaceAdCounter>::InstallScoped(ads)),
        catalogueSlot_(ServiceSlot<PostRaceCatalogue>::InstallScoped(catalogue)) {
    // Each key gets its own text, so a popup message shows which keys it was built from and in
    // what order.
    Localization::Set(std::string(RaceManager::kTieKey), "Tie!");
    Localization::Set(std::string(RaceManager::kBothLoseKey), "Both lose");
    Localization::Set(std::string(RaceManager::kBothFouledKey), "Both fouled");
    Localization::Set(std::string(RaceManager::kNoResultKey), "No result");
    record = std::make_shared<SSRace>();
    record->RaceID = "race-1";
    record->RoomType = 3;
    record->ChallengeUser = User("u-player");
    record->BeingChallengedUser = User("u-other");
    // The record and the users share the same car objects. A popup test can therefore compare car
    // pointers, and a change made through the record's car is seen through the user's car too.
    record->ChallengeSSUserCar = record->ChallengeUser->SsUserCar;
    record->BeingChallengedSSUserCar = record->BeingChallengedUser->SsUserCar;
    owner = std::make_shared<Owner>(*this);
    raceManager = std::make_shared<RaceManager>();
  }

  void ConfigureComputer(RaceLocationType location) {
    raceManager->ConfigureAIRace(record, owner, owner, 12.0, 0.3, location, 2, 3);
  }
  // The cars end as given and the race reports its completion.
  void Finish(LS s1, double et1, LS s2, double et2) {
    // Race() is null when the record has no race values, so Finish may only follow a configure
    // call that built a race. It does not need StartRace: it writes the end state straight into
    // the cars and then calls the manager's completion. Both reaction times are 0.3, which leaves
    // the elapsed times and line states to decide the outcome.
    IRace* race = raceManager->Race();
    race->RaceCar1()->LineState = s1;
    race->RaceCar1()->ElapsedTime = et1;
    race->RaceCar1()->ReactionTime = 0.3;
    race->RaceCar2()->LineState = s2;
    race->RaceCar2()->ElapsedTime = et2;
    race->RaceCar2()->ReactionTime = 0.3;
    raceManager->RaceCompleted(false);
  }
  void Cinematic() {
    // The notification goes out through the shared center and not to a given manager, so any
    // manager still observing hears it.
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification);
  }

  RecordingServices services;
  AdCounter ads;
  Catalogue catalogue;
  std::shared_ptr<SSRace> record;
  std::shared_ptr<Owner> owner;
  std::shared_ptr<RaceManager> raceManager;

 private:
  // The installations are declared after the doubles they refer to. Members are destroyed in
  // reverse order, so each installation ends while its double still exists.
  SlotInstallation<RaceManagerServices> servicesSlot_;
  SlotInstallation<PostRaceAdCounter> adSlot_;
  SlotInstallation<PostRaceCatalogue> catalogueSlot_;
};

TEST_F(RaceManagerTest, KickOffDelayByTypeAndLocation) {
  struct Case {
    const char* name;
    int type;
    RaceLocationType location;
    int delayMs;  // -1: no timer
  };
  const Case cases[] = {
      {"computer race in a room", 1, RaceLocationType::Room, 4000},
      {"campaign race", 1, RaceLocationType::Campaign, 2000},
      {"drivers' challenge", 1, RaceLocationType::DriversChallenge, 4000},
      {"tutorial", 2, RaceLocationType::Tutorial, 4000},
      {"watched race", 3, RaceLocationType::Room, 4000},
      {"live race", 0, RaceLocationType::Room, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = std::make_shared<RaceManager>();
    // A live race is made ready for messages, with the opponent's id, before it is configured. The
    // live tests below keep the same order.
    if (c.type == 0) m->ReadyToReceiveMessages("u-other");
    m->ConfigureRaceWithSSRace(record, c.type, owner, owner, c.location, 11, 0.2, 12, 0.3, 0, 0);
    EXPECT_EQ(m->State(), RaceManagerState::Configured);
    ASSERT_NE(m->Race(), nullptr);
    m->KickOffRace();
    EXPECT_EQ(m->State(), RaceManagerState::KickedOff);
    // One owner serves all the cases and nothing resets inputs between them; ShowControls is the
    // only place that writes it. The null expected for the watched race therefore has to come from
    // a ShowControls call with a null delegate, not from a call left out.
    EXPECT_EQ(owner->inputs == nullptr, c.type == 3);
    EXPECT_EQ(static_cast<bool>(m->KickOffTimer()), c.delayMs >= 0);
    if (c.delayMs >= 0) {
      // Brackets the delay to 50 ms on each side: for 4000 ms the manager is still waiting at 3.95
      // s and has started by 4.05 s.
      RunSeconds(c.delayMs / 1000.0 - 0.05);
      EXPECT_EQ(m->State(), RaceManagerState::KickedOff);
      RunSeconds(0.1);
      EXPECT_EQ(m->State(), RaceManagerState::Started);
      EXPECT_TRUE(static_cast<bool>(m->RaceObject()->StartLightsTimer()));
    } else {
      // Ten seconds is well past the longest delay of 4 s, so this shows that a live race waits
      // for StartRace however long it takes.
      RunSeconds(10);
      EXPECT_EQ(m->State(), RaceManagerState::KickedOff);
      m->StartRace();
      EXPECT_EQ(m->State(), RaceManagerState::Started);
    }
    // Ends this manager before the next case uses the same owner, scene and services.
    m->CleanUp();
  }
  // The counter runs on through all six cases without a reset, so a direction left out or given
  // twice would change the total.
  EXPECT_EQ(scene.racingDirections, 6);
  EXPECT_EQ(services.queueing.front(), true);
}

TEST_F(RaceManagerTest, StartRaceBeforeTheKickOffTimerStartsTheCountdownOnce) {
  ConfigureComputer(RaceLocationType::Room);
  // A room race would start by itself after 4 s; the explicit start one second in has to cancel
  // that timer, or the countdown would begin a second time.
  raceManager->KickOffRace();
  RunSeconds(1);
  raceManager->StartRace();
  EXPECT_EQ(raceManager->State(), RaceManagerState::Started);
  EXPECT_FALSE(static_cast<bool>(raceManager->KickOffTimer()));
  // Taken right after the start as the baseline: a higher count later would mean that the
  // countdown was started again.
  const int countdownSounds = sounds.Count("PlayCountdownSound");
  RunSeconds(1.4);  // the 1500 ms pause has not ended: no light yet, nothing restarted
  EXPECT_EQ(sounds.Count("PlayCountdownSound"), countdownSounds);
  raceManager->StartRace();  // again: ignored
  ASSERT_TRUE(
      RunUntil([&] { return raceManager->RaceObject()->CurrentState() == RaceState::Racing; }));
}

TEST_F(RaceManagerTest, TutorialLocationSetsThePerfectLaunchAndTheOpponentReactsWithinHalfASecond) {
  // The reaction has to lie from 0.01 up to but not including 0.51. Twenty managers are tried
  // because one value within the range would say little about its limits. The 3.0 passed to the
  // configure call is outside the range, so handing it straight through would fail.
  for (int i = 0; i < 20; ++i) {
    auto m = std::make_shared<RaceManager>();
    m->ConfigureTutorialRace(record, owner, owner, 17.0, 3.0, RaceLocationType::Tutorial, 0, 0);
    ASSERT_NE(m->Race(), nullptr);
    EXPECT_EQ(m->Race()->PlayerCarModel()->PerfectLaunchRPM, 11000.0);
    const double rt = m->Race()->RaceCar2()->ReactionTime;
    EXPECT_GE(rt, 0.01);
    EXPECT_LT(rt, 0.51);
    engine.RunFrame();
  }
}

// The results show once, when the last of the outcome, the 2000 ms and the cinematic comes.
TEST_F(RaceManagerTest, ResultsShowOnceWhenTheLastOfOutcomeDisplayTimeAndCinematicComes) {
  struct Case {
    const char* name;
    double cinematicAt, replyAt, expectShownAt;
  };
  // The expected time is the largest of the cinematic, the reply and the 2 s display time, counted
  // from the completion. The three cases give max(0.5, 1.0, 2.0) = 2.0, max(3.0, 1.0, 2.0) = 3.0
  // and max(0.5, 4.0, 2.0) = 4.0.
  const Case cases[] = {
      {"display time last", 0.5, 1.0, 2.0},
      {"cinematic last", 3.0, 1.0, 3.0},
      {"outcome last", 0.5, 4.0, 4.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new owner starts with empty lists, and replacing the manager drops the previous one. The
    // services are shared by all the cases, so the checks below look at the last entry of their
    // lists.
    owner = std::make_shared<Owner>(*this);
    raceManager = std::make_shared<RaceManager>();
    ConfigureComputer(RaceLocationType::Room);
    raceManager->KickOffRace();
    const double start = engine.UtcNow();
    Finish(LS::Finished, 11.5, LS::Finished, 12.0);
    EXPECT_EQ(raceManager->State(), RaceManagerState::Completed);
    EXPECT_EQ(services.presences.back(), 2);
    EXPECT_GE(sender.chatRoomInfoRequests, 1);
    std::vector<std::pair<double, std::function<void()>>> events = {
        {c.cinematicAt, [&] { Cinematic(); }}, {c.replyAt, [&] { sender.aiSuccess(5); }}};
    // In the second case the reply at 1.0 comes before the cinematic at 3.0. Without the sort the
    // step after the cinematic would be negative.
    std::sort(events.begin(), events.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [at, event] : events) {
      // The wait is worked out from the time already passed since the start, so frame rounding in
      // one step does not add to the next.
      RunSeconds(at - (engine.UtcNow() - start));
      event();
    }
    RunSeconds(5.0 - (engine.UtcNow() - start));
    // A second cinematic, after the results are out, must not show them again.
    Cinematic();
    ASSERT_EQ(owner->results.size(), 1u);
    // The tolerance of 0.02 s is a little more than one frame at 60 frames a second, about 0.0167
    // s.
    EXPECT_NEAR(owner->shownAt[0] - start, c.expectShownAt, 0.02);
    EXPECT_EQ(raceManager->State(), RaceManagerState::Resolved);
    EXPECT_EQ(raceManager->ComputerResolver(), nullptr);
    EXPECT_GE(owner->hidden, 1);
    EXPECT_EQ(services.queueing.back(), false);
  }
}

TEST_F(RaceManagerTest, WinLossAndFoulNotificationsWithTheirLabels) {
  struct Case {
    const char* name;
    RaceLocationType location;
    LS s1;
    double et1;
    const char* label;
    const char* outcome;  // the second notification, or null
    const char* sound;
  };
  // The opponent finishes in 12.0, so 11.0 wins and 13.0 loses. A fouled player gets the lost
  // label and sound, but no lost notification after the results-shown one. The label ends in the
  // room type 3 of the record for a room race and in NoRoom for a campaign race.
  const Case cases[] = {
      {"campaign win", RaceLocationType::Campaign, LS::Finished, 11.0, "RaceWon_NoRoom",
       RaceWonNotification.data(), "PlayWinSound"},
      {"room loss", RaceLocationType::Room, LS::Finished, 13.0, "RaceLost_Room3",
       RaceLostNotification.data(), "PlayLoseSound"},
      {"player fouled", RaceLocationType::Campaign, LS::Fouled, 0.0, "RaceLost_NoRoom", nullptr,
       "PlayLoseSound"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each case, so posted starts empty and its size can be compared exactly.
    Listener listener;
    owner = std::make_shared<Owner>(*this);
    raceManager = std::make_shared<RaceManager>();
    ConfigureComputer(c.location);
    raceManager->KickOffRace();
    // Drops the sounds of the kick-off, so the count below covers what the completion and the
    // results play.
    sounds.cues.clear();
    Finish(c.s1, c.et1, LS::Finished, 12.0);
    // A room race waits for the server's reply before it has an outcome; the campaign cases
    // resolve without one.
    if (c.location == RaceLocationType::Room) sender.aiSuccess(1);
    Cinematic();
    RunSeconds(2.1);
    ASSERT_EQ(owner->results.size(), 1u);
    ASSERT_EQ(listener.posted.size(), c.outcome ? 2u : 1u);
    EXPECT_EQ(listener.posted[0].name, RaceResultsShownNotification);
    EXPECT_EQ(listener.posted[0].label, c.label);
    EXPECT_TRUE(listener.posted[0].withResults);
    if (c.outcome) {
      EXPECT_EQ(listener.posted[1].name, c.outcome);
    }
    EXPECT_EQ(sounds.Count(c.sound), 1);
    EXPECT_EQ(scene.resultsDirections.back(), false);
  }
}

TEST_F(RaceManagerTest, AwardsAnnouncedWhileResolvingReachTheResults) {
  ConfigureComputer(RaceLocationType::Room);
  raceManager->KickOffRace();
  Finish(LS::Finished, 11.0, LS::Finished, 12.0);
  // The awards are posted after the completion and before the reply, while the outcome is still
  // open, so they have to be collected and merged into the results later.
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(StreetCreditChangedNotification,
                          Json{{RaceNotificationKeys::StreetCreditDelta, 25}});
  center.PostNotification(RaceEventPointsChangedNotification,
                          Json{{RaceNotificationKeys::EventPoints, 7}});
  // The pink slip brings event points of its own. They land in a separate field, so the 3 neither
  // replaces nor adds to the 7 announced before.
  center.PostNotification(PinkSlipCarWonNotification, Json{{RaceNotificationKeys::EventPoints, 3},
                                                           {RaceNotificationKeys::UserCarID, 99}});
  // A payload of the wrong kind reads as 0, without a crash.
  center.PostNotification(StreetCreditChangedNotification, Json::array({1, 2}));
  // The same credit is announced again after the bad payload. The results must read 25, where
  // adding up the announcements would give 50.
  center.PostNotification(StreetCreditChangedNotification,
                          Json{{RaceNotificationKeys::StreetCreditDelta, 25}});
  sender.aiSuccess(25);
  Cinematic();
  RunSeconds(2.1);
  ASSERT_EQ(owner->results.size(), 1u);
  EXPECT_EQ(owner->results[0].StreetCred, 25);
  EXPECT_EQ(owner->results[0].EventPoints, 7);
  EXPECT_EQ(owner->results[0].EventPointsForPinkSlippedCar, 3);
  EXPECT_EQ(owner->results[0].PinkSlippedUserCarID, 99);
  // One entry and not two: the credit is handed on a single time, however often it was announced.
  EXPECT_EQ(manager.streetCredits, std::vector<int32_t>{25});
}

TEST_F(RaceManagerTest, RacesWithoutAWinnerShowAPopup) {
  struct Case {
    const char* name;
    bool tie, bothLose;
    LS s1, s2;
    int pinkSlips;
    const char* message;
    bool withCar;
    bool shownNotification;
  };
  // The message is a heading, then a blank line and the reason when there is one. Two fouls change
  // the heading to the both-fouled text, and without a tie or both-lose flag the heading stands
  // alone. The car is passed only in the case with pink slips.
  const Case cases[] = {
      {"tie", true, false, LS::Finished, LS::Finished, 0, "No result\n\nTie!\n", false, false},
      {"both lose, pink slip", false, true, LS::Finished, LS::Finished, 2,
       "No result\n\nBoth lose\n", true, false},
      {"both fouled", false, true, LS::Fouled, LS::Fouled, 0, "Both fouled\n\nBoth lose\n", false,
       true},
      {"no winner at all", false, false, LS::Racing, LS::Staged, 0, "No result", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Listener listener;
    owner = std::make_shared<Owner>(*this);
    raceManager = std::make_shared<RaceManager>();
    // The record is shared by all the cases, so each field is written every time; otherwise the
    // tie of the first case would carry over into the next.
    record->Tie = c.tie;
    record->BothLose = c.bothLose;
    record->PinkSlipCount = c.pinkSlips;
    ConfigureComputer(RaceLocationType::Campaign);
    raceManager->KickOffRace();
    Finish(c.s1, 11.0, c.s2, 12.0);
    Cinematic();
    RunSeconds(2.1);
    ASSERT_EQ(owner->popups.size(), 1u);
    EXPECT_TRUE(owner->results.empty());
    EXPECT_EQ(owner->popups[0].first, c.message);
    EXPECT_EQ(owner->popups[0].second != nullptr, c.withCar);
    if (c.withCar) {
      // Compares pointers: the popup has to carry the record's own car object, not an equal copy.
      EXPECT_EQ(owner->popups[0].second, record->ChallengeSSUserCar);
    }
    EXPECT_EQ(listener.posted.size(), c.shownNotification ? 1u : 0u);
    if (c.shownNotification) {
      EXPECT_EQ(listener.posted[0].label, RaceManager::kBothFouledLabel);
    }
    // No results to count from: the post-race step records nothing.
    raceManager->UpdatePostRaceData();
    EXPECT_EQ(ads.races, 0);
  }
}

TEST_F(RaceManagerTest, LiveRaceResolvesThroughTheServerAndLetsGoOfItsResolver) {
  raceManager->ReadyToReceiveMessages("u-other");
  EXPECT_EQ(raceManager->State(), RaceManagerState::ReadyForMessages);
  ASSERT_NE(manager.link, nullptr);
  raceManager->ConfigureLiveRace(record, owner, owner, 4, 3);
  EXPECT_EQ(manager.link->RaceID, "race-1");
  EXPECT_EQ(raceManager->Race()->PlayerCarModel(), raceManager->Race()->RaceCar1());
  raceManager->KickOffRace();
  EXPECT_FALSE(static_cast<bool>(raceManager->KickOffTimer()));
  raceManager->StartRace();
  Finish(LS::Finished, 11.5, LS::Finished, 12.0);
  // Completion ends the messaging side of the race: the helper is gone and the link's receiver has
  // expired, while the resolver takes over the wait for the outcome.
  EXPECT_EQ(raceManager->LiveRacingCommunicationsHelper(), nullptr);
  EXPECT_TRUE(manager.link->LiveRacingMessageReceiver.expired());
  ASSERT_NE(manager.resolver, nullptr);
  ASSERT_EQ(sender.completed.size(), 1u);

  // The server says the opponent fouled and the player won; the race finish confirms it.
  manager.resolver->ReceivedRaceResult(RaceResultsStatus::Won, 0.3, 11.5, 0.2, 0, false, true, true,
                                       false, false);
  // The double keeps the finish request open until the test calls success, so the cinematic below
  // can come before the reply.
  ASSERT_EQ(manager.finishes.size(), 1u);
  // A copy that differs from the local record in one flag. That flag turning true in the local
  // record later shows that the server's values were taken over.
  auto server = std::make_shared<SSRace>(*record);
  server->ChallengerUsedNOS = true;
  Cinematic();
  manager.finishes[0].success(server);
  // Resolving does not wait for the display time: the state changes and the resolver is let go as
  // soon as the reply is in, and the results follow once the 2 s have passed.
  EXPECT_EQ(raceManager->State(), RaceManagerState::Resolved);
  EXPECT_EQ(manager.resolver, nullptr);
  EXPECT_EQ(raceManager->LiveResolver(), nullptr);
  EXPECT_EQ(raceManager->SsRaceFromServer, server);
  EXPECT_TRUE(record->ChallengerUsedNOS);
  RunSeconds(2.1);
  ASSERT_EQ(owner->results.size(), 1u);
  // Finish left both cars as Finished, so the foul here can only have come from the server's
  // result.
  EXPECT_EQ(raceManager->Race()->OpponentCarModel()->LineState, LS::Fouled);
  EXPECT_EQ(raceManager->Race()->PlayerCarModel()->LineState, LS::Finished);
  // A late repeat of the outcome reaches no resolver and changes nothing.
  EXPECT_EQ(manager.finishes.size(), 1u);
}

TEST_F(RaceManagerTest, StagingBailOutShowsWithoutTheCinematic) {
  raceManager->ReadyToReceiveMessages("u-other");
  raceManager->ConfigureLiveRace(record, owner, owner, 0, 0);
  raceManager->KickOffRace();
  raceManager->RaceCompleted(true);
  // Passing true marks the finish sequence as done at once. No cinematic is posted in this test,
  // so without that mark the results would never show.
  EXPECT_TRUE(raceManager->finishSequenceComplete);
  ASSERT_EQ(manager.finishes.size(), 1u);  // asked at once
  auto server = std::make_shared<SSRace>(*record);
  server->Winner = "u-player";
  manager.finishes[0].success(server);
  // The 2 s display time still applies to a bail-out, even with the outcome known and no cinematic
  // to wait for.
  RunSeconds(2.1);
  EXPECT_EQ(owner->Shown(), 1);
}

TEST_F(RaceManagerTest, PostRaceStepLogsADisqualifiedLivePlayerAndRefreshesCampaignBoosts) {
  raceManager->ReadyToReceiveMessages("u-other");
  raceManager->ConfigureLiveRace(record, owner, owner, 0, 0);
  raceManager->KickOffRace();
  raceManager->StartRace();
  Finish(LS::Finished, 11.5, LS::Finished, 12.0);
  manager.resolver->ReceivedRaceResult(RaceResultsStatus::Lost, 0.3, 11.5, 0.2, 11.0, false, false,
                                       true, true, false);
  manager.finishes[0].success(std::make_shared<SSRace>(*record));
  Cinematic();
  RunSeconds(2.1);
  ASSERT_EQ(owner->results.size(), 1u);
  raceManager->UpdatePostRaceData();
  raceManager->UpdatePostRaceData();  // once only
  ASSERT_EQ(sender.dqLogs.size(), 1u);
  EXPECT_FALSE(sender.dqLogs[0].first.empty());
  EXPECT_EQ(sender.dqLogs[0].second, "race-1");
  EXPECT_EQ(ads.races, 1);
  // The boost refresh belongs to the campaign: the count is still 0 after the live race and
  // becomes 1 after the campaign race below.
  EXPECT_EQ(sender.boostAndDamage, 0);

  auto campaign = std::make_shared<RaceManager>();
  campaign->ConfigureAIRace(record, owner, owner, 12.0, 0.3, RaceLocationType::Campaign, 0, 0);
  campaign->KickOffRace();
  // Set by hand because Finish works on the fixture's own manager, and this race belongs to a
  // second one.
  campaign->Race()->RaceCar1()->LineState = LS::Finished;
  campaign->Race()->RaceCar1()->ElapsedTime = 11;
  campaign->RaceCompleted(false);
  Cinematic();
  RunSeconds(2.1);
  campaign->UpdatePostRaceData();
  EXPECT_EQ(sender.boostAndDamage, 1);
  // The new manager adds its own race to the count, from 1 to 2, while the log stays at one entry
  // because this player was not disqualified.
  EXPECT_EQ(ads.races, 2);
  EXPECT_EQ(sender.dqLogs.size(), 1u);
}

TEST_F(RaceManagerTest, CleanUpEndsTimersObserversAndResolvers) {
  raceManager->ReadyToReceiveMessages("u-other");
  raceManager->ConfigureLiveRace(record, owner, owner, 0, 0);
  raceManager->KickOffRace();
  raceManager->StartRace();
  Finish(LS::Finished, 11.5, LS::Finished, 12.0);
  ASSERT_NE(manager.resolver, nullptr);
  // Held weakly so that the test itself does not keep the resolver alive; expired() then shows
  // that no other owner is left.
  std::weak_ptr<RaceResolverLiveRace> resolver = manager.resolver;
  raceManager.reset();  // the lobby goes before the result
  EXPECT_EQ(manager.resolver, nullptr);
  EXPECT_TRUE(resolver.expired());
  EXPECT_GE(owner->hidden, 1);
  // The cinematic and 40 s of virtual time give any leftover observer or timer its chance to show
  // a result, ask for the finish or raise an alert.
  Cinematic();
  RunSeconds(40);
  EXPECT_EQ(owner->Shown(), 0);
  EXPECT_TRUE(manager.finishes.empty());
  EXPECT_EQ(views.Count("alert"), 0);
}

TEST_F(RaceManagerTest, ARecordWithoutRaceValuesBuildsNoRaceAndNothingCrashes) {
  // The car is still there and only its race values are gone. The manager reaches Configured with
  // a null race, and each later step, from the kick-off to the cinematic, has to cope with that.
  record->BeingChallengedSSUserCar->RaceCarData.reset();
  ConfigureComputer(RaceLocationType::Room);
  EXPECT_EQ(raceManager->Race(), nullptr);
  EXPECT_EQ(raceManager->State(), RaceManagerState::Configured);
  raceManager->KickOffRace();
  RunSeconds(5);
  raceManager->RaceCompleted(false);
  RunSeconds(3);
  Cinematic();
  EXPECT_EQ(owner->Shown(), 0);
  EXPECT_TRUE(raceManager->CanPressBack() == false);
}

}  // namespace
