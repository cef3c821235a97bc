// The idle room's replays of its recent races against the game-server double: the room's queue of
// races asked of the double (at most once a minute by the main server's clock, and again when at
// most one race is left), races whose cars the engine lacks dropped, the intro card for five
// seconds, the header strip with its blinking marker while the race replays, the spectator
// results for ten seconds and the idle room again with the next race. Avatars open the racer
// details for every racer but the player.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "api/socket/vc_socket_services.h"
#include "api/vc_web_race_requests.h"
#include "app/unity/unity_comm_manager.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/results/race_results_view.h"
#include "lobby/results/results_view_prefabs.h"
#include "lobby/replay/race_replay_handler.h"
#include "lobby/replay/race_replay_prefabs.h"
#include "lobby/replay/replay_race_retriever.h"
#include "lobby/replay/replay_race_texts.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/catalogue_lookup.h"
#include "model/part_business_extensions.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/user_car.h"
#include "race/player_race_car_model.h"
#include "race/race_manager.h"
#include "race/race_notifications.h"
#include "race/race_services.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "tests/staticdata/part_store_fixture.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/race_test_car.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/screens/racer_details_link.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/ui_event_button.h"

namespace lobbytest {
namespace {

namespace T = SpectatorRaceTexts;

// The main server's clock as the chat store reads it.
class Clock : public VCSocketChatService {
 public:
  double now = 100000.0;
  double GetMainServerTimeStamp() override { return now; }
};

// The finish cinematic: its start at once, its end a second later.
class Cinematic : public RaceSceneDirector {
 public:
  void SetPlayerFinishLineSceneDirection() override {
    NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraStartNotification);
    end_ = UnityTimer::StartTimer(
        [] { NSNotificationCenter::DefaultCenter().PostNotification(FinishLineCameraCompleteNotification); },
        1000);
  }

 private:
  UnityTimerToken end_;
};

// The racer details screen as the avatars open it.
struct Details : JUVBaseController {
  COMPONENT_CLONE(Details)
  void LoadWithData(const NavigationData& data) override { opened = data.Object<SSUser>(RacerDetailsUserKey); }
  // The racer of the last screen opened.
  static inline std::shared_ptr<SSUser> opened;
};

class SpectatorTest : public RaceLobbyOverlayTest {
 protected:
  void SetUp() override {
    // Each test's room starts without a queue; the lobby's handler makes it.
    SessionDataManager::SharedInstance().SpectatorRacesInfo.clear();
    // The sample catalogue: the cars and engines of the room's race records.
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    RegisterSpectatorRaceScreens();
    RegisterRaceResultsViewScreens();
    RaceLobbyOverlayTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(&ServiceSlot<VCSocketChatService>::Get(), &clock);
    const auto& room = manager().raceRoomInfo();
    ASSERT_TRUE(room && room->RoomID);
    roomId = *room->RoomID;
    ASSERT_FALSE(player().Cars.empty());
    // The player's car on a catalogue wheel marked downloaded is the cached car.
    storefixture::WriteStore(std::vector{partstore::WheelRow(kWheel, 0)});
    ASSERT_FALSE(StaticDataLibraryManager::SharedInstance().PopulateAllLibrariesFromLocalStores().has_value());
    cachedCar = SSUserCar::SsUserCarForUserCar(*player().Cars.front());
    cachedCar->WheelID = kWheel;
    const auto wheel =
        StaticDataLibraryManager::SharedInstance().WheelLibrary().GetWheelByWheelID(cachedCar->WheelID);
    ASSERT_NE(wheel, nullptr) << "the player's wheel " << cachedCar->WheelID;
    UnityCommManager& unity = UnityCommManager::SharedInstance();
    unity.UIMIndividualAssetDownloadSuccess(BusinessExtension::WheelBusinessExtension::UnityDownloadURL(*wheel));
    if (const auto car = StaticDataManager::SharedInstance().CarByCarID(cachedCar->CarID)) {
      unity.UIMIndividualAssetDownloadSuccess(BusinessExtension::CarBusinessExtension::UnityDownloadURL(*car));
    }
    ASSERT_TRUE(unity.IsSSUserCarInUnityCache(Car(true)));
    ASSERT_FALSE(unity.IsSSUserCarInUnityCache(Car(false)));
    registry().RemoveRow(kRacerDetailsViewControllerClassName);
    registry().AddRow(kRacerDetailsViewControllerClassName, "Test/RacerDetails",
                      [](GameObject& o) { o.AddComponent<Details>(); });
  }
  void TearDown() override {
    registry().RemoveRow(kRacerDetailsViewControllerClassName);
    RaceLobbyOverlayTest::TearDown();
  }
  static constexpr int32_t kWheel = 4001;
  static ScreenRegistry& registry() { return ScreenRegistry::SharedInstance(); }

  // A car of the race records: the player's catalogue car, cached or with a wheel the catalogue
  // does not know, with race values a racer's client would send for it (the catalogue's car and
  // engine, whose torque curve the reader of the record takes).
  std::shared_ptr<SSUserCar> Car(bool cached) const {
    auto car = std::make_shared<SSUserCar>(*cachedCar);
    if (!cached) car->WheelID = -7;
    RaceCarInputs inputs = race_test::StreetCarInputs();
    const std::shared_ptr<::Car> catalogueCar = CarCatalogue::Get().CarByCarID(car->CarID);
    EXPECT_NE(catalogueCar, nullptr) << "the catalogue holds car " << car->CarID;
    if (catalogueCar) {
      inputs.car.CarID = catalogueCar->CarID();
      inputs.engine.EngineID = catalogueCar->EngineID();
    }
    car->RaceCarData = PlayerRaceCarModel::GetRaceCarDataValuesFromUserCar(inputs, nullptr);
    return car;
  }
  static std::shared_ptr<SSUser> Racer(const std::string& id, const std::string& name,
                                       std::shared_ptr<SSUserCar> car) {
    auto user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = name;
    user->ImgVersion = 3;
    user->SsUserCar = std::move(car);
    return user;
  }
  // A race of the room between two other racers (or the player as the challenger).
  std::shared_ptr<SSRace> RoomRace(const std::string& id, bool cached = true,
                                   bool playerChallenges = false) const {
    auto race = std::make_shared<SSRace>();
    race->RaceID = id;
    race->RoomID = roomId;
    race->ChallengeSSUserCar = Car(cached);
    race->BeingChallengedSSUserCar = Car(cached);
    race->ChallengeUser = playerChallenges ? Racer(userId, "Mara", race->ChallengeSSUserCar)
                                           : Racer("u-first", "Ana", race->ChallengeSSUserCar);
    race->BeingChallengedUser = Racer("u-second", "Bo", race->BeingChallengedSSUserCar);
    race->ChallengeET = race->ChallengeSimulatedET = 12.0;
    race->ChallengeRT = race->ChallengeSimulatedRT = 0.3;
    race->BeingChallengedET = race->BeingChallengedSimulatedET = 11.2;
    race->BeingChallengedRT = race->BeingChallengedSimulatedRT = 0.2;
    race->Winner = "u-second";
    race->Loser = race->ChallengeUser->UserID;
    return race;
  }
  // Stores the races at the double as ended at the time; a version of 0 is one the client cannot
  // read.
  void Store(const std::vector<std::shared_ptr<SSRace>>& races, double time, int version = -1) {
    server->WithState([&](devserver::StateStore& state) {
      for (const auto& race : races) {
        Json record = race->ObjectToDictionary();
        if (version >= 0) record[SSRace::kMessageVersionKey] = version;
        // The race server's record names both racers and holds the times that decided it.
        record[SSRace::kChallengeETKey] = race->ChallengeET;
        record[SSRace::kChallengeRTKey] = race->ChallengeRT;
        record[SSRace::kBeingChallengedETKey] = race->BeingChallengedET;
        record[SSRace::kBeingChallengedRTKey] = race->BeingChallengedRT;
        record[SSRace::kChallengeSimulatedETKey] = race->ChallengeSimulatedET;
        record[SSRace::kChallengeSimulatedRTKey] = race->ChallengeSimulatedRT;
        record[SSRace::kBeingChallengedSimulatedETKey] = race->BeingChallengedSimulatedET;
        record[SSRace::kBeingChallengedSimulatedRTKey] = race->BeingChallengedSimulatedRT;
        record[SSRace::kWinnerKey] = race->Winner.value_or("");
        record[SSRace::kLoserKey] = race->Loser.value_or("");
        record[SSRace::kChallengeUserNickNameKey] = race->ChallengeUser->NickName.value_or("");
        record[SSRace::kBeingChallengedUserNickNameKey] = race->BeingChallengedUser->NickName.value_or("");
        state.StoreRace(*race->RaceID, race->ChallengeUser->UserID.value_or(""),
                        race->BeingChallengedUser->UserID.value_or(""), record.dump(), time);
      }
    });
  }
  // The double's list requests for the room, with or without a since time.
  std::vector<std::string> Fetches() const {
    std::vector<std::string> paths;
    for (const auto& request : server->Requests()) {
      if (request.path == LastRacesPath() || request.path.starts_with(LastRacesPath() + "/")) {
        paths.push_back(request.path);
      }
    }
    return paths;
  }
  std::string LastRacesPath() const { return std::string(VCWebRacePaths::LastRaces) + "/" + roomId; }
  std::shared_ptr<SpectatorRaceRoomInfo> Info() const {
    auto& rooms = SessionDataManager::SharedInstance().SpectatorRacesInfo;
    const auto found = rooms.find(roomId);
    return found == rooms.end() ? nullptr : found->second;
  }
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<SSRace>>& races) {
    std::vector<std::string> ids;
    for (const auto& race : races) ids.push_back(race->RaceID.value_or("?"));
    return ids;
  }
  // Waits until the double has answered the fetches so far and the room's queue holds n races.
  bool QueueHolds(size_t n) {
    const bool held = Pump([&] { return Info() && Info()->Races.size() == n; });
    if (!held && Info()) ADD_FAILURE() << "queue " << testing::PrintToString(Ids(Info()->Races)) << " after " << testing::PrintToString(Fetches());
    return held;
  }
  SpectatorRaceHandler& Handler() { return *lobbyManager().spectatorRaceHandler; }
  void CarsLoaded() { Post(T::SpectatorRaceCarsLoadedNotification); }
  // A click on an avatar and the racer details it opened, if any.
  std::shared_ptr<SSUser> TapAvatar(AvatarImageView* avatar) {
    EXPECT_NE(avatar, nullptr);
    if (!avatar) return nullptr;
    Details::opened = nullptr;
    EXPECT_TRUE(testsupport::TapWidget(engine, avatar));
    return std::exchange(Details::opened, nullptr);
  }

  Clock clock;
  SlotInstallation<VCSocketChatService> clockSlot = ServiceSlot<VCSocketChatService>::InstallScoped(clock);
  std::string roomId;
  std::shared_ptr<SSUserCar> cachedCar;
};

TEST_F(SpectatorTest, TheRoomsRacesAreAskedForAtMostOnceAMinuteAndJoinTheQueueInOrder) {
  Store({RoomRace("r-1"), RoomRace("r-2")}, 50000.0);
  SpectatorRaceRetriever retriever;
  ASSERT_EQ(retriever.RoomID, roomId);
  ASSERT_EQ(retriever.spectatorRaceRoomInfo, Info()) << "the session's entry for the room";
  EXPECT_EQ(Info()->LastTimeSpectatorRacesPulledForRoom, 0.0);

  retriever.LoadRaces(roomId);
  ASSERT_TRUE(QueueHolds(2));
  EXPECT_EQ(Ids(Info()->Races), (std::vector<std::string>{"r-1", "r-2"}));
  EXPECT_EQ(Info()->LastTimeSpectatorRacesPulledForRoom, 100000.0) << "the start of the request";
  ASSERT_EQ(Fetches().size(), 1u);

  // 59 s later nothing is asked; an empty room id never asks.
  clock.now += 59.0;
  retriever.LoadRaces(roomId);
  retriever.LoadRaces("");
  engine.RunFrames(3);
  EXPECT_EQ(Fetches().size(), 1u);

  // At 60 s it asks for the races since the last answered request; a race the client cannot read
  // is left out, and the new ones follow those already waiting.
  Store({RoomRace("r-3")}, 150000.0);
  Store({RoomRace("r-old-version")}, 150001.0, 0);
  clock.now += 1.0;
  retriever.LoadRaces(roomId);
  ASSERT_TRUE(QueueHolds(3));
  EXPECT_EQ(Ids(Info()->Races), (std::vector<std::string>{"r-1", "r-2", "r-3"}));
  EXPECT_EQ(Info()->LastTimeSpectatorRacesPulledForRoom, 100060.0);
  const auto fetches = Fetches();
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_EQ(fetches[0], LastRacesPath());
  EXPECT_TRUE(fetches[1].starts_with(LastRacesPath() + "/100000")) << fetches[1];

  // A later lobby of the room goes on with the same queue.
  SpectatorRaceRetriever later;
  EXPECT_EQ(later.spectatorRaceRoomInfo, Info());
}

TEST_F(SpectatorTest, TwoAsksBeforeAnAnswerBothGoOutAndAnEmptyAnswerOnlyMovesTheTime) {
  SpectatorRaceRetriever retriever;
  retriever.LoadRaces(roomId);
  retriever.LoadRaces(roomId);
  ASSERT_TRUE(Pump([&] { return Info()->LastTimeSpectatorRacesPulledForRoom == 100000.0; }));
  ASSERT_TRUE(Until([&] { return Fetches().size() == 2; }));
  engine.RunFrames(3);
  EXPECT_TRUE(Info()->Races.empty());

  // A minute on, two asks again before an answer: each answer appends the race it lists.
  Store({RoomRace("r-twice")}, 150000.0);
  clock.now += 60.0;
  retriever.LoadRaces(roomId);
  retriever.LoadRaces(roomId);
  ASSERT_TRUE(QueueHolds(2));
  EXPECT_EQ(Ids(Info()->Races), (std::vector<std::string>{"r-twice", "r-twice"}));
  EXPECT_EQ(Fetches().size(), 4u);
}

TEST_F(SpectatorTest, TakingTheLastRaceAsksForMoreFirstAndOutsideARoomThereIsNoQueue) {
  Store({RoomRace("r-1"), RoomRace("r-2")}, 50000.0);
  SpectatorRaceRetriever retriever;
  retriever.LoadRaces(roomId);
  ASSERT_TRUE(QueueHolds(2));
  clock.now += 120.0;
  // Two waiting: taken without a request.
  ASSERT_NE(retriever.GetRace(), nullptr);
  engine.RunFrames(3);
  EXPECT_EQ(Fetches().size(), 1u);
  // One left: the request goes out before it is taken.
  Store({RoomRace("r-3")}, 150000.0);
  const auto last = retriever.GetRace();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->RaceID, "r-2");
  ASSERT_TRUE(QueueHolds(1));
  EXPECT_EQ(Ids(Info()->Races), std::vector<std::string>{"r-3"});
  EXPECT_EQ(Fetches().size(), 2u);

  manager().SetRaceRoomInfo(nullptr);
  SpectatorRaceRetriever outside;
  EXPECT_TRUE(outside.RoomID.empty());
  EXPECT_EQ(outside.spectatorRaceRoomInfo, nullptr);
  EXPECT_EQ(outside.GetRace(), nullptr);
}

TEST_F(SpectatorTest, RacesWhoseCarsAreNotCachedAreDroppedAndTheFirstCachedOneLoads) {
  ASSERT_NE(Info(), nullptr) << "made with the lobby's handler";
  Info()->LastTimeSpectatorRacesPulledForRoom = clock.now;  // no fetch meanwhile
  Info()->Races = {RoomRace("r-1", false), RoomRace("r-2", false), RoomRace("r-3"), RoomRace("r-4")};
  auto race = std::make_shared<RaceManager>();
  EXPECT_TRUE(Handler().StartRaceWithRaceManager(race));
  ASSERT_NE(Handler().CurrentRace, nullptr);
  EXPECT_EQ(Handler().CurrentRace->RaceID, "r-3");
  EXPECT_EQ(Ids(Info()->Races), std::vector<std::string>{"r-4"});

  // Cars whose race values lack their engine's torque curve (an engine the catalogue lacks)
  // would never move: such a race is dropped as well, as is one without race values.
  auto standing = RoomRace("r-standing");
  standing->BeingChallengedSSUserCar->RaceCarData->TqArray.clear();
  auto bare = RoomRace("r-bare");
  bare->ChallengeSSUserCar->RaceCarData.reset();
  Info()->Races = {standing, bare, RoomRace("r-runs")};
  EXPECT_TRUE(Handler().StartRaceWithRaceManager(race));
  ASSERT_NE(Handler().CurrentRace, nullptr);
  EXPECT_EQ(Handler().CurrentRace->RaceID, "r-runs");
  EXPECT_TRUE(Logged("no race values to run on"));

  Info()->Races = {RoomRace("r-5", false)};
  EXPECT_FALSE(Handler().StartRaceWithRaceManager(race));
  EXPECT_TRUE(Info()->Races.empty());
  EXPECT_EQ(Handler().CurrentRace, nullptr);
  // The news of loaded cars then changes nothing.
  CarsLoaded();
  EXPECT_EQ(Handler().spectatorRaceIntroView(), nullptr);
}

TEST_F(SpectatorTest, TheIdleRoomReplaysARaceWithItsIntroHeaderAndResultsAndThenTheNextOne) {
  Cinematic cinematic;
  SlotInstallation<RaceSceneDirector> sceneSlot = ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  lobbyManager().UnitySceneIsLoaded = true;
  // The room's races as the double stored them when they were decided.
  Store({RoomRace("r-1"), RoomRace("r-2"), RoomRace("r-3")}, 50000.0);
  // The first idle room asks for the races and has none yet: a racer's car is on show.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  EXPECT_EQ(Current(), "RaceLobbyMPIdleNoReplayState");
  ASSERT_TRUE(QueueHolds(3));
  EXPECT_EQ(Ids(Info()->Races), (std::vector<std::string>{"r-1", "r-2", "r-3"}));

  // The lobby's idle signal: the room replays the first race.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  ASSERT_EQ(Current(), "RaceLobbyMPIdleState");
  ASSERT_NE(lobbyManager().raceManager, nullptr);
  ASSERT_NE(Handler().CurrentRace, nullptr);
  EXPECT_EQ(Handler().CurrentRace->RaceID, "r-1");
  CarsLoaded();
  SpectatorRaceIntroView* intro = Handler().spectatorRaceIntroView();
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->transform()->parent(), view->transform()) << "in the lobby overlay";
  EXPECT_EQ(intro->First.NameLabel->text(), "Ana");
  EXPECT_EQ(intro->Second.NameLabel->text(), "Bo");
  EXPECT_EQ(lobbyManager().raceManager->RaceType, RaceResultsView::kSpectatorRaceType);

  engine.RunFor(4.9);
  EXPECT_EQ(Handler().spectatorRaceHeaderView(), nullptr) << "the intro lasts five seconds";
  engine.RunFor(0.2);
  EXPECT_EQ(Handler().spectatorRaceIntroView(), nullptr);
  SpectatorRaceHeaderView* header = Handler().spectatorRaceHeaderView();
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->Blinking());
  EXPECT_EQ(header->First.NameLabel->text(), "Ana");
  EXPECT_EQ(lobbyManager().raceManager->State(), RaceManagerState::KickedOff);

  // The replay runs to its results, which show without the header for ten seconds.
  ASSERT_TRUE(engine.RunUntil([&] { return Current() == "RaceLobbyMPRaceResultsSpectatorState"; },
                              60 * 60 * 2))
      << Current() << ", race manager state "
      << (lobbyManager().raceManager ? static_cast<int>(lobbyManager().raceManager->State()) : -1);
  EXPECT_EQ(Handler().spectatorRaceHeaderView(), nullptr);
  auto* results = dynamic_cast<RaceResultsView*>(lobbyManager().RaceLobbySubView());
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->IsSpectator());
  engine.RunFor(9.9);
  EXPECT_EQ(Current(), "RaceLobbyMPRaceResultsSpectatorState");
  engine.RunFor(0.2);

  // Back in the idle room, which replays the next race.
  EXPECT_EQ(Current(), "RaceLobbyMPIdleState");
  EXPECT_EQ(lobbyManager().RaceLobbySubView(), nullptr);
  ASSERT_NE(Handler().CurrentRace, nullptr);
  EXPECT_EQ(Handler().CurrentRace->RaceID, "r-2");
}

TEST_F(SpectatorTest, CleaningUpDuringTheIntroNeverStartsTheRace) {
  Info()->LastTimeSpectatorRacesPulledForRoom = clock.now;
  Info()->Races = {RoomRace("r-1")};
  auto race = std::make_shared<RaceManager>();
  lobbyManager().raceManager = race;
  ASSERT_TRUE(Handler().StartRaceWithRaceManager(race));
  CarsLoaded();
  ASSERT_NE(Handler().spectatorRaceIntroView(), nullptr);
  engine.RunFor(2.0);
  Handler().CleanUp();
  EXPECT_EQ(Handler().spectatorRaceIntroView(), nullptr);
  engine.RunFor(6.0);
  EXPECT_EQ(Handler().spectatorRaceHeaderView(), nullptr);
  EXPECT_EQ(race->State(), RaceManagerState::Configured) << "never kicked off";
  EXPECT_TRUE(Views<SpectatorRaceIntroView>().empty());
}

TEST_F(SpectatorTest, ALobbyPoppedDuringTheIntroOrTheReplayLeavesNothingBehindAndKeepsTheQueue) {
  Cinematic cinematic;
  SlotInstallation<RaceSceneDirector> sceneSlot = ServiceSlot<RaceSceneDirector>::InstallScoped(cinematic);
  // Popped two seconds into the intro, and three seconds into the replayed race.
  for (const double popAfter : {2.0, 8.0}) {
    SCOPED_TRACE(popAfter);
    if (!view) {
      ASSERT_NO_FATAL_FAILURE(OpenOverlay());
    }
    const std::string first = "r-pop-" + std::to_string(static_cast<int>(popAfter));
    Info()->LastTimeSpectatorRacesPulledForRoom = clock.now;  // no fetch meanwhile
    Info()->Races = {RoomRace(first), RoomRace("r-next")};
    lobbyManager().UnitySceneIsLoaded = true;
    lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
    ASSERT_NE(Handler().CurrentRace, nullptr);
    EXPECT_EQ(Handler().CurrentRace->RaceID, first);
    CarsLoaded();
    engine.RunFor(popAfter);
    if (popAfter < 5.0) {
      ASSERT_NE(Handler().spectatorRaceIntroView(), nullptr);
    } else {
      ASSERT_NE(Handler().spectatorRaceHeaderView(), nullptr);
      ASSERT_EQ(lobbyManager().raceManager->State(), RaceManagerState::KickedOff);
    }

    GameObject::Destroy(view->gameObject());
    view = nullptr;
    engine.RunFrame();
    // Long past the intro's end and the race's finish: no view, no results, no state.
    engine.RunFor(60.0);
    EXPECT_EQ(manager().raceLobbyView(), nullptr);
    EXPECT_TRUE(Views<SpectatorRaceIntroView>().empty());
    EXPECT_TRUE(Views<SpectatorRaceHeaderView>().empty());
    EXPECT_TRUE(Views<RaceResultsView>().empty());
    // The room's queue outlives its lobby: the next lobby of the room replays the next race.
    ASSERT_NE(Info(), nullptr);
    EXPECT_EQ(Ids(Info()->Races), std::vector<std::string>{"r-next"});
  }
}

TEST_F(SpectatorTest, TheHeadersMarkerSwitchesEveryHalfSecondFromHalfASecondOn) {
  auto* header = NavigationCommander::SharedInstance().UIViewFromClassName<SpectatorRaceHeaderView>(
      T::HeaderViewClassName);
  ASSERT_NE(header, nullptr);
  GameObject* marker = header->BlinkingTriangle.Get();
  ASSERT_NE(marker, nullptr);
  lobbyManager().AddSpectatorHeaderView(header);
  const bool shown = marker->activeSelf();
  engine.RunFor(0.45);
  EXPECT_EQ(marker->activeSelf(), shown);
  engine.RunFor(0.1);
  EXPECT_NE(marker->activeSelf(), shown);
  engine.RunFor(0.5);
  EXPECT_EQ(marker->activeSelf(), shown);
  lobbyManager().RemoveSpectatorHeaderView(header);
  EXPECT_FALSE(header->Blinking());
}

TEST_F(SpectatorTest, AvatarsOpenTheOtherRacersDetailsButNeverThePlayersOwn) {
  for (const bool playerChallenges : {false, true}) {
    SCOPED_TRACE(playerChallenges);
    const auto race = RoomRace("r-tap", true, playerChallenges);
    auto* intro = NavigationCommander::SharedInstance().UIViewFromClassName<SpectatorRaceIntroView>(
        T::IntroViewClassName);
    auto* header = NavigationCommander::SharedInstance().UIViewFromClassName<SpectatorRaceHeaderView>(
        T::HeaderViewClassName);
    ASSERT_TRUE(intro && header);
    const auto& first = race->ChallengeUser;
    const auto& second = race->BeingChallengedUser;
    intro->Init(*first->NickName, *first->UserID, 3, "2001", "Make", "Model", *second->NickName,
                *second->UserID, 3, "1999", "Other", "Car", nullptr, race);
    EXPECT_EQ(intro->First.CarLabel->text(), "2001 Make Model");
    lobbyManager().AddSpectatorIntroView(intro);
    engine.RunFrame();
    EXPECT_EQ(TapAvatar(intro->First.Avatar.Get()), playerChallenges ? nullptr : first);
    EXPECT_EQ(TapAvatar(intro->Second.Avatar.Get()), second);
    lobbyManager().RemoveSpectatorIntroView(intro);
    engine.RunFrame();

    header->Init(*first->NickName, *first->UserID, 3, *second->NickName, *second->UserID, 3, race);
    lobbyManager().AddSpectatorHeaderView(header);
    engine.RunFrame();
    EXPECT_EQ(TapAvatar(header->First.Avatar.Get()), playerChallenges ? nullptr : first);
    EXPECT_EQ(TapAvatar(header->Second.Avatar.Get()), second);
    lobbyManager().RemoveSpectatorHeaderView(header);
    engine.RunFrame();
  }
}

}  // namespace
}  // namespace lobbytest
