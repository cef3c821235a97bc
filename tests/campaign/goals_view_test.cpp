// The goals screen against the game-server double, driven by taps: the rows of the player's
// open missions with their classes, cars and awards; the viewed flag uploaded once; Collect's
// popup paying once and the row leaving; Go's car and engine checks before the race lobby, and
// the maintenance offer for a damaged engine; the close callback; the link that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/vc_web_race_requests.h"
#include "app/links/url_manager.h"
#include "campaign/goals/goal_cell_view.h"
#include "campaign/goals/goal_complete_view.h"
#include "campaign/goals/goals_screens.h"
#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/missions/mission_commander.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "model/car_class.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_mission.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace missionfixture;
using playertest::Json;

// Missions: 1 "Street Racer" for classes 1 and 3 and cars 1 and 4, paying 500 cash, 7 gems,
// 50 XP and a car; 2 "Collector" paying 300 cash, complete; 3 hidden.
class GoalsViewTest : public playertest::PlayerDoubleTest {
 protected:
  // Builds the state in layers, each relying on the one before: the sample package, the mission,
  // task and award rows, the mission objects made from them, the player's mission records, and
  // last the screen stack that the goals screen is opened on.
  void SetUp() override {
    // Mission objects are shared per id until their library is cleared.
    Manager().ClearAllLibraries();
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    MissionCommander::ResetSharedInstance();
    std::vector<MiniMission> missions = {
        MissionRow({.id = 1, .orderBy = 1, .tasks = {1}, .classes = {1, 3}, .awards = {10, 11, 12, 13},
                    .cars = {1, 4}}),
        MissionRow({.id = 2, .orderBy = 2, .tasks = {2}, .awards = {14}}),
        MissionRow({.id = 3, .orderBy = 3, .tasks = {3}})};
    missions[0].set_name("Street Racer");
    missions[0].set_subtitle("Win three races");
    missions[1].set_name("Collector");
    missions[2].set_hidden_from_user(true);
    Load(Manager().MissionLibrary(), missions);
    std::vector<MiniMissionTask> tasks;
    // Three tasks, one per mission and matched by id, each needing a count of 3.
    for (int32_t id : {1, 2, 3}) {
      tasks.push_back(TaskRow(id, "Task" + std::to_string(id), {}, {}, {}));
      tasks.back().set_total_count(3);
    }
    Load(Manager().MissionTaskLibrary(), tasks);
    Load(Manager().MissionAwardLibrary(),
         std::vector<MiniMissionAward>{AwardRow(10, "Coin", 500), AwardRow(11, "Point", 7),
                                       AwardRow(12, "XP", 50), AwardRow(13, "Car", 1),
                                       AwardRow(14, "Coin", 300)});
    // Runs after the mission, task and award libraries are filled, since the missions refer to
    // their tasks and awards by id.
    StaticDataManager::SharedInstance().CreateMissions();
    // Starting from zero lets the collect test read the balance as the payout itself: 300 after
    // one payment, where a second would give 600.
    user().SetCoins(0);
    MissionCommander::SharedInstance().LoadMissions();
    // Awarded but not yet collected is the state that gives mission 2 its Collect button. Mission
    // 1 stays open and keeps its Go button.
    store().GetUserMissionWithMissionID(2)->WasAwarded = true;
    store().UpdateMissionData();
    // The screen is created only once the server double has received a sync request, so the
    // setup's own traffic does not start in the middle of a test.
    ASSERT_TRUE(WaitForRequests("sync"));

    apptest::MakeScreenStackRoot();
    RegisterGoalsScreens();
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  }
  // The navigation stacks, the mission commander and the libraries are shared by the whole
  // process, so what a test leaves in them would reach the next one.
  void TearDown() override {
    nav().ResetStacks();
    MissionCommander::ResetSharedInstance();
    Manager().ClearAllLibraries();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  User& user() { return *store().User(); }

  // Opens the screen by class name, as the game's navigation does, and gives it a second to come
  // up. The result is null when the current modal is not a goals view, so callers assert on it
  // before use.
  GoalsView* Open(const NavigationData& data = NavigationData::object()) {
    nav().LoadControllerWithClassName(GoalsTexts::GoalsViewClass, data);
    engine.RunFor(1.0);
    return dynamic_cast<GoalsView*>(nav().CurrentModalController());
  }
  // The index is the position in the displayed list, not a mission id. While both goals are
  // listed, 0 is the complete mission 2 and 1 is the open mission 1. Null when the list has no
  // view at that index.
  GoalCellView* Row(GoalsView& view, int index) {
    Transform* t = view.GoalsList->GetViewForConfiguredIndex(index);
    return t ? t->gameObject()->GetComponent<GoalCellView>() : nullptr;
  }
  // Sends the tap by the part's path in the scene, so it goes through the input driver and not
  // straight to a handler. Returns false for a null part or a tap the driver did not deliver. The
  // extra frame after kTapFrames lets the tap finish before the caller looks at its result.
  bool Tap(const Component* part) {
    if (!part) return false;
    const bool tapped = static_cast<bool>(UIDriver::Tap(UIDriver::PathOf(part->gameObject())));
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return tapped;
  }
  template <class T>
  T* Top() const {
    const std::vector<AbstractPopup*> popups = nav().ManagedPopups();
    // Walks from the end of the list, so with two popups of the same type the later entry is
    // returned.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
      if (auto* popup = dynamic_cast<T*>(*it)) return popup;
    }
    return nullptr;
  }
  template <class T>
  T* TopView() const {
    // The loop returns on its first pass: it yields the first match, or falls through to null when
    // there is none.
    for (T* view : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<T>(false)) return view;
    return nullptr;
  }
  // Counts, over every sync entry recorded so far, the updates that carry mission 1 with its
  // viewed flag set. Updates of mission 1 with the flag at 0, or of other missions, add nothing,
  // and a missing field reads as 0.
  size_t ViewedUploads() const {
    size_t count = 0;
    for (const Json& entry : SyncEntries()) {
      if (entry.value("action", "") != "UpdateUserMission") continue;
      const Json& row = entry["data"]["UserMission"];
      // The comparison adds 1 or 0.
      count += row.value("missionID", 0) == 1 && row.value("wasViewed", 0) == 1;
    }
    return count;
  }
  void ClosePopups() {
    for (AbstractPopup* popup : nav().ManagedPopups()) popup->ClosePopup();
    // Warning alerts are looked for under the menu root and destroyed directly, apart from the
    // managed popups closed above.
    for (auto* warning : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVAlertWarningView>(true)) {
      GameObject::Destroy(warning->gameObject());
    }
    engine.RunFor(0.5);
  }
  // The boost-and-damage request serves as the sign that joining the race lobby has begun. The
  // count grows through a test, so callers compare it with a value taken before the tap.
  size_t JoinStarts() const { return Record(VCWebRacePaths::BoostAndDamage).size(); }
  // Needs a player with at least one car, as front() on an empty list is undefined.
  std::shared_ptr<UserCar> Car() { return user().Cars.front(); }
};

TEST_F(GoalsViewTest, RowsShowTheOpenMissionsWithClassesCarsAndAwards) {
  GoalsView* view = Open();
  ASSERT_NE(view, nullptr);
  // Three missions are loaded and mission 3 is hidden from the user, which leaves 2.
  ASSERT_EQ(view->NumberOfViews(), 2) << "the hidden mission is left out";
  // The store lists complete goals first.
  GoalCellView* complete = Row(*view, 0);
  GoalCellView* open = Row(*view, 1);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(complete, nullptr);
  EXPECT_EQ(open->SubtitleLabel->text(), "Win three races");
  EXPECT_EQ(open->NameLabel->text(), "Street Racer");
  ASSERT_NE(open->mission(), nullptr);
  EXPECT_EQ(open->mission()->CarClassIDs().size(), 2u);
  EXPECT_EQ(open->CarClassesLabel->text(), "Street, Muscle") << "two classes, one separator";
  EXPECT_NE(open->CarsLabel->text().find(", "), std::string::npos);
  // Cash, gems and experience get a row each; the car award none.
  const auto& awards = open->AwardsTable->transform()->children();
  // Mission 1 has four awards, 10 to 13. The last is the car, so three rows remain, in the order
  // cash, gems, experience.
  ASSERT_EQ(awards.size(), 3u);
  std::vector<std::string> values;
  for (Transform* row : awards) {
    values.push_back(row->Find(GoalsTexts::AwardValueLabel)->gameObject()->GetComponent<UILabel>()->text());
  }
  EXPECT_EQ(values[0], "500");
  EXPECT_EQ(values[1], "7");
  EXPECT_EQ(awards[0]->Find(GoalsTexts::AwardIcon)->gameObject()->GetComponent<UISprite>()->spriteName(),
            GoalsTexts::CashIconSprite);
  EXPECT_TRUE(open->GoButton->gameObject()->activeSelf());
  EXPECT_FALSE(open->CollectButton->gameObject()->activeSelf());
  EXPECT_EQ(open->StatusSprite->spriteName(), GoalsTexts::OpenSprite);
  EXPECT_TRUE(open->NewMissionMarker->activeSelf());
  EXPECT_FALSE(complete->GoButton->gameObject()->activeSelf());
  EXPECT_TRUE(complete->CollectButton->gameObject()->activeSelf());
  EXPECT_EQ(complete->StatusSprite->spriteName(), GoalsTexts::CompleteSprite);
}

TEST_F(GoalsViewTest, OpeningARowUploadsTheViewedFlagOnce) {
  GoalsView* view = Open();
  ASSERT_NE(view, nullptr);
  GoalCellView* row = Row(*view, 1);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Tap(row->toggleButton.Get()));
  engine.RunFor(0.5);
  EXPECT_TRUE(row->ShouldShowDetails());
  EXPECT_FALSE(row->NewMissionMarker->activeSelf());
  EXPECT_FALSE(view->HeaderContainer->activeSelf()) << "the header hides while a row is open";
  // The upload arrives some time after the tap, so the test waits for it. The streamed lambda runs
  // only on failure and then prints every sync entry received.
  ASSERT_TRUE(Until([&] { return ViewedUploads() >= 1; })) << [&] {
    std::string all;
    for (const Json& entry : SyncEntries()) all += entry.dump() + "\n";
    return all;
  }();
  // Closing and opening again uploads nothing more.
  ASSERT_TRUE(Tap(row->toggleButton.Get()));
  engine.RunFor(0.5);
  EXPECT_TRUE(view->HeaderContainer->activeSelf());
  ASSERT_TRUE(Tap(row->toggleButton.Get()));
  engine.RunFor(0.5);
  // The condition is never true, so this pumps for the full 0.3 seconds and gives a second upload
  // time to show up before the count is checked.
  Pump([] { return false; }, 0.3);
  EXPECT_EQ(ViewedUploads(), 1u);
  EXPECT_TRUE(store().GetUserMissionWithMissionID(1)->WasViewed);
}

TEST_F(GoalsViewTest, CollectPaysOnceThroughThePopupAndTheGoalLeavesTheList) {
  GoalsView* view = Open();
  ASSERT_NE(view, nullptr);
  GoalCellView* row = Row(*view, 0);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(Tap(row->CollectButton.Get()));
  engine.RunFor(0.5);
  auto* alert = Top<JUVAlertView>();
  ASSERT_NE(alert, nullptr);
  auto* content = TopView<GoalCompleteView>();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->NameLabel->text(), "Collector");
  EXPECT_EQ(user().Coins(), 0) << "nothing paid before the popup's button";
  ASSERT_TRUE(Tap(alert->SubmitButton.Get()));
  engine.RunFor(0.5);
  EXPECT_EQ(user().Coins(), 300);
  EXPECT_TRUE(store().GetUserMissionWithMissionID(2)->WasCollected);
  EXPECT_EQ(view->NumberOfViews(), 1) << "the list followed the change";
  // Calls the commander directly for a mission already collected, since its row and button are
  // gone from the list. The balance has to stay at 300.
  MissionCommander::SharedInstance().CollectCoreMission(
      StaticDataManager::SharedInstance().GetMissionWithMissionID(2),
      store().GetUserMissionWithMissionID(2));
  EXPECT_EQ(user().Coins(), 300) << "once";
}

TEST_F(GoalsViewTest, GoChecksTheCarBeforeTheRaceLobby) {
  struct Case {
    const char* name;
    std::function<void(UserCar&)> setUp;
    const char* message;  // the alert's message key; none: the race lobby is joined
  };
  // The ready case sits just under this threshold: a limit of 40 gives a damage of 39, which must
  // not bring up the maintenance offer. A limit of 0 gives 0, so the damage never goes negative.
  const double limit = StaticDataManager::SharedInstance().GameSettings().EngineStressActivateDamage;
  const Case cases[] = {
      {"lost in a pink slip", [](UserCar& car) { car.LostPinkSlipDate = GameTimer::DateTime{}; },
       GoalsTexts::CarLostKey},
      {"in delivery",
       [](UserCar& car) { car.DeliveredDate = GameTimer::SharedInstance().GetTime() + 3600; },
       GoalsTexts::CarInDeliveryKey},
      {"under repair",
       [](UserCar& car) {
         car.UserEngine->RepairStartDate = GameTimer::SharedInstance().GetTime();
         car.UserEngine->Damage = 50;
       },
       GoalsTexts::CarInRepairKey},
      {"ready", [limit](UserCar& car) { car.UserEngine->Damage = limit > 0 ? limit - 1 : 0; },
       nullptr},
  };
  GoalsView* view = Open();
  ASSERT_NE(view, nullptr);
  // The cases write to the engine through this pointer, so it has to exist before the loop.
  if (!Car()->UserEngine) Car()->UserEngine = std::make_shared<UserEngine>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the alert left by the previous case, which Top would otherwise find again.
    ClosePopups();
    c.setUp(*Car());
    const size_t joins = JoinStarts();
    ASSERT_TRUE(Tap(Row(*view, 1)->GoButton.Get()));
    engine.RunFor(0.3);
    if (c.message) {
      auto* alert = Top<JUVAlertView>();
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->MessageLabel->text(), c.message);
      // Time for an unwanted join request to arrive before the count is compared.
      Pump([] { return false; }, 0.2);
      EXPECT_EQ(JoinStarts(), joins) << "no race lobby";
    } else {
      EXPECT_TRUE(Until([&] { return JoinStarts() > joins; })) << "the join helper started";
    }
    // Undoes what any of the cases may have set, so each one meets a car with only its own
    // obstacle.
    Car()->LostPinkSlipDate.reset();
    Car()->DeliveredDate = 0;
    Car()->UserEngine->RepairStartDate = 0;
    Car()->UserEngine->Damage = 0;
  }
}

TEST_F(GoalsViewTest, ADamagedEngineOffersRacingAnywayOrTheMaintenanceScreen) {
  if (!Car()->UserEngine) Car()->UserEngine = std::make_shared<UserEngine>();
  // Damage equal to the threshold already triggers the offer: both are 40 here.
  StaticDataManager::SharedInstance().GameSettings().EngineStressActivateDamage = 40;
  Car()->UserEngine->Damage = 40;
  GoalsView* view = Open();
  ASSERT_NE(view, nullptr);
  const size_t joins = JoinStarts();
  ASSERT_TRUE(Tap(Row(*view, 1)->GoButton.Get()));
  engine.RunFor(0.3);
  auto* warning = TopView<JUVAlertWarningView>();
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->MessageLabel->text(), GoalsTexts::MaintenanceMessageKey);
  // Repair asks for the maintenance screen, which this build does not register: nothing opens.
  ASSERT_TRUE(Tap(warning->CancelButton.Get()));
  engine.RunFor(0.3);
  EXPECT_TRUE(Logged("no MaintenanceView"));
  // The repair choice starts no join, so the count taken before the first tap still serves for the
  // race-anyway choice below.
  EXPECT_EQ(JoinStarts(), joins);
  // Race anyway joins the race lobby.
  ASSERT_TRUE(Tap(Row(*view, 1)->GoButton.Get()));
  engine.RunFor(0.3);
  // The second tap on Go brings up a new warning, so it is looked up again and the pointer to the
  // first is not reused.
  warning = TopView<JUVAlertWarningView>();
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(Tap(warning->SubmitButton.Get()));
  EXPECT_TRUE(Until([&] { return JoinStarts() > joins; }));
}

TEST_F(GoalsViewTest, TheCloseCallbackRunsOnceAndTheLinkOpensTheScreen) {
  // The callback captures these two by reference, so they must outlive the screen that holds it.
  int calls = 0;
  Component* sender = nullptr;
  NavigationData data = NavigationData::object();
  data.SetObject(GoalsTexts::CloseCallbackKey,
                 std::make_shared<GoalsView::CloseCallback>([&](Component* from) {
                   ++calls;
                   sender = from;
                 }));
  GoalsView* view = Open(data);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->HasCloseCallback());
  // Taken while the screen is open. After the close it is only compared as an address and not
  // dereferenced.
  const Component* back = view->BackButton.Get();
  ASSERT_TRUE(Tap(back));
  engine.RunFor(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, back);
  EXPECT_EQ(nav().CurrentModalController(), nullptr);

  URLManager::OpenURL("velocare://GoalsView");
  engine.RunFor(1.0);
  EXPECT_NE(dynamic_cast<GoalsView*>(nav().CurrentModalController()), nullptr);
  // The link passes no callback, so opening the screen this way leaves the count at 1.
  EXPECT_EQ(calls, 1);
}

}  // namespace
