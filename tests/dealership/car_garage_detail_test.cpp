// The car detail screen against the game-server double, on the sample catalogue's Civa Hatch
// (stress threshold 30, 4 gems an hour, free from 300 s left): the damage threshold for the pulse
// and the race warning; finish-now free without confirmation, confirmed with gems, refused
// without; selling with two available cars, refused with one; the integer LoadWithData without
// the car key; the parent's data; no refresh held after a pop; the tutorial step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/missions/mission_services.h"
#include "dealership/garage/car_garage_detail_view.h"
#include "dealership/garage/garage_prefabs.h"
#include "dealership/garage/garage_texts.h"
#include "engine/ui/ui_label.h"
#include "dealership/showroom/showroom_mission_service.h"
#include "dealership/showroom/showroom_texts.h"
#include "model/user.h"
#include "model/user_engine.h"
#include "model/user_mission.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/dealership/double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "ui/alerts/juv_alert_view_bold.h"

namespace showroomtest {
namespace {

namespace G = GarageTexts;

// A player with one worn car is signed in, the detail view is built directly, and its button
// handlers are called as a tap would call them. Outcomes are read from labels, the top alert, the
// client's user data and the requests the double recorded. Client and double hold separate copies
// of the car, so cases that reach the server set both. The tutorial cases put a recording wrapper
// around the mission service, to check both the order of calls and what is sent in the end.
constexpr int32_t kCivaHatch = 1;

class CarGarageDetailTest : public DealershipOnDoubleFixture {
 protected:
  // The garage screens are registered before Make asks for one by class name.
  void SetUp() override {
    DealershipOnDoubleFixture::SetUp();
    RegisterGarageScreens();
    AlignClockAndRepairPrices();
  }
  void TearDown() override {
    // The view goes first, while the engine and the double set up by the base fixture are still
    // there.
    if (view) GameObject::DestroyImmediate(view->gameObject());
    DealershipOnDoubleFixture::TearDown();
  }
  // A car has to be signed in before this is called. The asserts leave just this helper, so a
  // failed Make still returns to the case.
  void Open() {
    view = Make<CarGarageDetailView>(G::CarGarageDetailViewClassName);
    ASSERT_NE(view, nullptr);
    view->Initialize();
    view->Show();
    engine->RunFrames(2);
  }
  static bool WarningOpen() {
    GameObject* warning = GameObject::Find("UI Root/MenuRoot/JUVALERTWARNINGVIEW");
    // Being found is not enough: a warning that exists but is inactive counts as closed.
    return warning && warning->activeInHierarchy();
  }

  CarGarageDetailView* view = nullptr;
};

TEST_F(CarGarageDetailTest, DamageAtTheThresholdPulsesAndWarnsBeforeARaceOneBelowDoesNeither) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0, 29);
  Open();
  EXPECT_FALSE(view->Pulsing());
  EXPECT_FALSE(view->RepairGemsButton->enabled());
  view->OnRace(nullptr);
  EXPECT_FALSE(WarningOpen());
  EXPECT_NE(view->RaceChatHelper, nullptr) << "joins a room at once";

  GameObject::DestroyImmediate(view->gameObject());
  // 29 was one below the threshold of 30. The damage is changed on the client's own car object, so
  // a rebuilt view sees it without another sign-in.
  car->UserEngine->Damage = 30;
  Open();
  EXPECT_TRUE(view->Pulsing());
  view->SetupRepairState();
  EXPECT_TRUE(view->Pulsing()) << "one pulse, however often the state is set up";
  view->OnRace(nullptr);
  EXPECT_TRUE(WarningOpen());
}

TEST_F(CarGarageDetailTest, FinishNowIsFreeWithoutAskingConfirmedWithGemsAndRefusedWithout) {
  // 50 damage repairs in 900 s: 4 gems while more than 300 s are left.
  const auto car = SignInWithCar(kCivaHatch, 0, 3, 50, 10);
  Open();
  ASSERT_TRUE(view->RepairGemsButton->enabled());
  EXPECT_FALSE(view->RaceButton->enabled());
  EXPECT_EQ(view->GemRepairCostLabel->text(), "4");
  EXPECT_TRUE(view->HoldsRefreshTimers());
  // 3 gems against a price of 4. The refusal has no body, which sets it apart from the
  // confirmation that carries the amount.
  view->OnFinishNow(nullptr);
  JUVAlertView* refused = TopAlert();
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->Message, G::NotEnoughGemsKey);
  EXPECT_EQ(Body(*refused), nullptr);
  // Clears the alert so that the next TopAlert cannot return this one.
  nav().ResetStacks();
  engine->RunFrames(2);

  // Exactly the price is enough to be asked for confirmation.
  UserDataManager::SharedInstance().User()->SetPoints(4);
  view->OnFinishNow(nullptr);
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(Body(*confirm), nullptr);
  EXPECT_EQ(Body(*confirm)->AmountLabel->text(), "4");
  nav().ResetStacks();
  engine->RunFrames(2);

  // Inside the free window the button sends the rush at once.
  car->UserEngine->RepairStartDate = GameTimer::SharedInstance().GetTime() - 700;
  server->WithState([&](devserver::StateStore& state) { state.SetEngineWear(car->UserCarID, 50, kNow - 700); });
  view->SetupRepairState();
  EXPECT_EQ(view->GemRepairCostLabel->text(), G::FreeKey);
  view->OnFinishNow(nullptr);
  EXPECT_EQ(TopAlert(), nullptr) << "no confirmation";
  // The request is recorded before the client has handled the answer, so the wait also needs the
  // spinner to be gone.
  ASSERT_TRUE(RunUntil([&] { return Record("engine/rush").size() == 1 && !SpinnerOpen(); }));
  EXPECT_EQ(car->UserEngine->Damage, 0.0);
  EXPECT_TRUE(view->RaceButton->enabled()) << "the completed repair's notification";
  EXPECT_FALSE(view->HoldsRefreshTimers());
}

TEST_F(CarGarageDetailTest, SellingAsksWithTwoAvailableCarsAndOnlyExplainsWithOne) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0);
  Open();
  view->OnSell(nullptr);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Message, G::OnlyCarKey);
  nav().ResetStacks();
  engine->RunFrames(2);

  // This car exists on the client alone, which is enough because the case stops at the
  // confirmation and sends no sale.
  auto second = std::make_shared<UserCar>();
  second->UserCarID = car->UserCarID + 1;
  second->CarID = 2;
  UserDataManager::SharedInstance().User()->Cars.push_back(second);
  view->OnSell(nullptr);
  alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(Body(*alert), nullptr) << "the sale price to confirm";
}

TEST_F(CarGarageDetailTest, LoadWithDataWithoutTheCarKeyShowsNothingAgainAndAPopDropsTheRefreshes) {
  const auto car = SignInWithCar(kCivaHatch, 0, 0, 50, 10);
  Open();
  EXPECT_EQ(view->DetailMode, 0);
  EXPECT_EQ(view->DependencyDataForCar()[std::string(G::UserCarIDKey)], car->UserCarID);
  // The text is a marker: a Show would overwrite it, so finding it unchanged proves that none ran.
  view->PowerValueLabel->SetText("before");
  view->LoadWithData(std::map<std::string, int>{{G::DetailModeKey, 3}});
  EXPECT_EQ(view->DetailMode, 3);
  EXPECT_EQ(view->PowerValueLabel->text(), "before") << "no new Show";
  view->LoadWithData(std::map<std::string, int>{{std::string(G::UserCarIDKey), car->UserCarID}});
  // The same car's id is enough to fill the labels again, even though the car has not changed.
  EXPECT_EQ(view->PowerValueLabel->text(), "115.0");

  ASSERT_TRUE(view->HoldsRefreshTimers());
  view->ViewWillPerformPop();
  EXPECT_FALSE(view->HoldsRefreshTimers());
  view->RepairTimeRemainingLabel->SetText("before");
  // Two seconds of engine time would let a refresh that was still held rewrite the marker.
  engine->RunFor(2.0);
  EXPECT_EQ(view->RepairTimeRemainingLabel->text(), "before");

  view->ShownUserCar = nullptr;
  // Without a shown car the result is a null value rather than an empty object, so a parent must
  // test for it before reading keys.
  EXPECT_TRUE(view->DependencyDataForCar().is_null());
}

// The mission engine as the app installs it, with the reports and collects it is asked for.
struct RecordingMissions : ShowroomMissionService {
  // Keeps a reference to the wrapped service, which therefore has to outlive the recorder.
  explicit RecordingMissions(ShowroomMissionService& engine) : engine(engine) {}
  void CollectCoreMission(const std::shared_ptr<Mission>& mission, const std::shared_ptr<UserMission>& row,
                          const std::shared_ptr<UserCar>& car, std::function<void()> success,
                          std::function<void()> failure) override {
    // The call is noted before it is passed on, so the list keeps the order of requests even if
    // the service reports something from inside. A null mission or car is written as 0.
    calls.push_back("collect " + std::to_string(mission ? mission->MissionID() : 0) + " car " +
                    std::to_string(car ? car->UserCarID : 0));
    engine.CollectCoreMission(mission, row, car, std::move(success), std::move(failure));
  }
  void PostMissionNotification(const std::string& name, float value) override {
    // The value is cut to a whole number for the text, while the service still receives the float.
    calls.push_back("post " + name + " " + std::to_string(static_cast<int>(value)));
    engine.PostMissionNotification(name, value);
  }
  ShowroomMissionService& engine;
  std::vector<std::string> calls;
};

// The tutorial step (mode 2) makes the shown car current, reports the claimed car to the missions,
// collects the mission that listens for it through the server with the car (the claim awarded it)
// and sends checkpoint 1; with no mission listening only the report and the checkpoint remain.
class CarGarageDetailTutorialTest : public CarGarageDetailTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CarGarageDetailTutorialTest, TheTutorialStepCollectsTheClaimedCarMissionAndSendsCheckpointOne) {
  const bool listening = GetParam();
  constexpr int32_t kTutorialMission = 61;
  InstallMissionServices();
  // The real service is fetched before the recorder is installed; in the other order the recorder
  // would wrap itself and forward without end.
  RecordingMissions missions(ShowroomMissions::Get());
  const auto installed = ShowroomMissions::InstallScoped(missions);
  const std::string claimed = ShowroomTexts::TutorialCarClaimedMissionNotification;
  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  // Both variants load the same mission and differ in the name its task listens for, so the
  // missing collect can come from nothing else.
  missionfixture::Load(libraries.MissionTaskLibrary(),
                       std::vector<MiniDataTypes::MiniMissionTask>{
                           missionfixture::TaskRow(70, listening ? claimed : "SomethingElse", {})});
  missionfixture::Load(libraries.MissionLibrary(),
                       std::vector<MiniDataTypes::MiniMission>{
                           missionfixture::MissionRow(
                               {.id = kTutorialMission, .type = 1, .orderBy = 1, .tasks = {70}})});
  // Runs after the task and mission libraries are loaded, because it builds the missions from
  // them.
  StaticDataManager::SharedInstance().CreateMissions();
  const auto other = SignInWithCar(kCivaHatch, 0, 0);
  const auto shown = SignInWithCar(kCivaHatch, 0, 0);
  auto user = UserDataManager::SharedInstance().User();
  user->Cars.insert(user->Cars.begin(), other);
  // Another car is made current on purpose; otherwise the check that the step switches to the
  // shown car would pass without any switch.
  user->CurrentUserCarID = other->UserCarID;
  auto row = std::make_shared<UserMission>();
  row->MissionID = kTutorialMission;
  // Awarded but not yet collected, and set the same way on the double below, so that a collect is
  // possible on both sides.
  row->WasAwarded = true;
  user->Missions.push_back(row);
  server->WithState([&](devserver::StateStore& state) { state.SetMission(userId, kTutorialMission, true, false); });

  view = Make<CarGarageDetailView>(G::CarGarageDetailViewClassName);
  ASSERT_NE(view, nullptr);
  view->Initialize();
  // Open is not used here: mode and car must be in place before ViewDidLoad, which runs the
  // tutorial step.
  view->LoadWithData(std::map<std::string, int>{{G::DetailModeKey, CarGarageDetailView::kTutorialMode},
                                                {std::string(G::UserCarIDKey), shown->UserCarID}});
  view->ViewDidLoad();
  EXPECT_EQ(user->CurrentUserCarID, shown->UserCarID);
  std::vector<std::string> expected{"post " + claimed + " 0"};
  if (listening) {
    expected.push_back("collect " + std::to_string(kTutorialMission) + " car " + std::to_string(shown->UserCarID));
  }
  // No frame has run since ViewDidLoad, so report and collect are both asked for at once, the
  // report first.
  EXPECT_EQ(missions.calls, expected);
  // The collect goes through the server, so the row is checked after time for the answer to come
  // back.
  engine->RunFor(2.0);
  EXPECT_EQ(row->WasCollected, listening);
  std::vector<nlohmann::ordered_json> collects, checkpoints;
  // One sync request can carry several actions, so the entries of all recorded requests are sorted
  // by action name before counting.
  for (const auto& request : Record("sync")) {
    for (const auto& entry : request.payload.value("syncActions", nlohmann::ordered_json::array())) {
      const std::string action = entry.value("action", "");
      if (action == "UpdateUserMission") collects.push_back(entry);
      if (action == "TutorialCheckpoint") checkpoints.push_back(entry);
    }
  }
  EXPECT_EQ(collects.size(), listening ? 1u : 0u);
  ASSERT_EQ(checkpoints.size(), 1u);
  // The default of 0 differs from the expected 1, so a missing checkpoint field fails the case
  // too.
  EXPECT_EQ(checkpoints[0]["data"].value("checkpoint", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Listening, CarGarageDetailTutorialTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs by their meaning, so a failure shows which variant
                           // broke.
                           return info.param ? "AMissionListens" : "NoMissionListens";
                         });

}  // namespace
}  // namespace showroomtest
