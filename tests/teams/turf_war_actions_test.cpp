// The turf-war manager's screen actions in a UI world with the alert prefabs and the recording
// scene bridge: the team screens by class name (stand-ins here), the ineligible-car alert with its
// forms and actions, the calculating alert, the prize popup for a city of the event only, the
// race button through the room join, and going to the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_notifications.h"
#include "dealership/showroom/dealership_view.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "foundation/notification_center.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/extra_login_info.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "player/notification_scheduler.h"
#include "player/notification_texts.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/turf_war_texts.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace T = TurfWarTexts;
using M = VCTurfWarManager;

NavigationData g_teamData;

// One class serves for the page, the start screen and the search, as the tests tell them apart by
// the class name they were loaded under.
struct TeamScreenStandIn : JUVBaseModalController {
  COMPONENT_CLONE(TeamScreenStandIn)
  void LoadWithData(const NavigationData& data) override { g_teamData = data; }
};

struct OverlayStandIn : JUVBaseOverlayView {
  COMPONENT_CLONE(OverlayStandIn)
};

// Takes the place of the prize popup. It counts how often its parts are bound and keeps each
// configuration, so a test can check the number of calls as well as their values.
struct PrizePopupStandIn : UIView, ITurfWarPrizePopupView {
  COMPONENT_CLONE(PrizePopupStandIn)
  void GetUIComponents() override { ++bound; }
  void ConfigureForTurfWar(const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<EventRewards>& rewards,
                           int64_t rank) override {
    // The event is kept by id, with 0 standing for a null event; the rewards are kept as a
    // pointer, so a test can check that the same object arrives.
    configured.push_back({event ? event->TurfWarEventID : 0, rank, rewards});
  }
  struct Call {
    int32_t eventID;
    int64_t rank;
    std::shared_ptr<EventRewards> rewards;
  };
  int bound = 0;
  std::vector<Call> configured;
};

// Called by every SetUp, but the registry keeps its rows between tests. The search's name stands
// for the whole set: once it is registered, nothing below runs again.
void RegisterStandIns() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (registry.IsRegistered(TeamScreenTexts::kTeamFind)) return;
  for (const char* name : {TeamScreenTexts::kTeamPage, TeamScreenTexts::kTeamStart,
                           TeamScreenTexts::kTeamFind}) {
    registry.AddRow(name, std::string("Test/") + name, [](GameObject& root) { root.AddComponent<TeamScreenStandIn>(); });
  }
  // Added only where the name is free, so a row that is already there stays in use.
  for (const char* name : {NavigationCommander::kHomeViewClassName, NavigationCommander::kLoadingUnityOverlayViewClassName}) {
    if (!registry.IsRegistered(name)) {
      registry.AddRow(name, std::string("Test/") + name, [](GameObject& root) { root.AddComponent<OverlayStandIn>(); });
    }
  }
  RegisterDealershipView();
  // The popup is loaded as a prefab by its path, not as a screen by class name, so it is
  // registered with Resources.
  Resources::RegisterPrefab(M::kPrizePopupPrefabPath, [](GameObject& root) { root.AddComponent<PrizePopupStandIn>(); });
}

// A leg named after its id, "Leg 1" for 1. Start and end are on the same clock as the fixture's
// now, so now - 100 to now + 100 is a running leg.
std::shared_ptr<TurfWarEventLeg> Leg(int32_t id, double start, double end, int32_t forceInduction,
                                     std::vector<int32_t> carIDs) {
  auto leg = std::make_shared<TurfWarEventLeg>();
  leg->TurfWarEventLegID = id;
  leg->Name = "Leg " + std::to_string(id);
  leg->StartDate = start;
  leg->EndDate = end;
  leg->forceInductionInstalled = forceInduction;
  leg->carIDs = std::move(carIDs);
  return leg;
}

// Drives the shared turf-war manager with a clock the test sets, a player without cars and a
// recording scene bridge. A test usually starts an event with RunEvent, calls one action of the
// manager and looks at the alert, the screen or the scene request that follows.
class TurfWarActionsTest : public AlertsFixture {
 protected:
  // Car 1 with engine 11 is the only car loaded here. The legs of the tests ask for car 1, so a
  // player's car of id 1 qualifies and one of id 2 does not.
  static void SetUpTestSuite() {
    std::vector<MiniDataTypes::MiniCar> cars(1);
    cars[0].set_car_id(1);
    cars[0].set_engine_id(11);
    storefixture::Load(StaticDataLibraryManager::SharedInstance().CarLibrary(), cars);
    std::vector<MiniDataTypes::MiniEngine> engines(1);
    engines[0].set_engine_id(11);
    storefixture::Load(StaticDataLibraryManager::SharedInstance().EngineLibrary(), engines);
  }
  void SetUp() override {
    AlertsFixture::SetUp();
    RegisterStandIns();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    UnitySceneBridge::Get().ClearRecord();
    // The clock reads the field at each call, so a test moves time just by changing now.
    engine->SetUtcNowOverride([this] { return now; });
    g_teamData = NavigationData();
    // The licence is left unfinished on purpose: the race test depends on the join stopping there.
    extras->LicenseInfoComplete = false;
    UserDataManager::SharedInstance().ExtraLoginInfo = extras;
    user = std::make_shared<User>();
    user->UserID = "player-1";
    UserDataManager::SharedInstance().SetUser(user);
    // Out of the player's reach, so the team button does not lead to the start screen by level
    // unless a test lowers it.
    StaticDataManager::SharedInstance().GameSettings().TeamCreationUserLevelRequirement = 1000;
  }
  void TearDown() override {
    // The manager is shared between tests, so its previous, current and next event are all
    // cleared.
    manager().UpdateEventList(nullptr, nullptr, nullptr);
    UserDataManager::SharedInstance().Setteam(nullptr);
    UserDataManager::SharedInstance().SetteamRecruitRequests({});
    UserDataManager::OnApplicationQuit();
    AlertsFixture::TearDown();
  }
  static M& manager() { return *VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar); }
  // Makes event 5 the current one, with no previous or next. It runs from now - 1000 to now +
  // 5000, well past the legs of the tests, so a leg can end while the event goes on.
  void RunEvent(std::vector<std::shared_ptr<TurfWarEventLeg>> legs, std::vector<int32_t> cities = {31, 32}) {
    auto event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = 5;
    event->StartDate = now - 1000;
    event->EndDate = now + 5000;
    // The city list is optional and starts unset; it needs a value before the first push_back.
    event->TurfWarCities.emplace();
    for (const int32_t id : cities) {
      auto city = std::make_shared<TurfWarCity>();
      city->TurfWarCityID = id;
      event->TurfWarCities->push_back(city);
    }
    event->TurfWarEventLegs = std::move(legs);
    manager().UpdateEventList(nullptr, event, nullptr);
  }
  // The newest alert under the menu root (bold alerts included).
  JUVAlertView* LastAlert() const {
    // Inactive objects are included, so tests hide an alert and run some frames before they look
    // for the next one.
    const auto alerts = root->GetComponentsInChildren<JUVAlertView>(true);
    return alerts.empty() ? nullptr : alerts.back();
  }
  void Frames() { engine->RunFrames(3); }

  double now = 50'000;
  std::shared_ptr<ExtraLoginInfo> extras = std::make_shared<ExtraLoginInfo>();
  std::shared_ptr<User> user;
};

TEST_F(TurfWarActionsTest, TheTeamButtonOpensThePageTheStartOrTheSearch) {
  // Outside a team, below the creation level and without invitations: the search.
  manager().ShowTeamManagerDisplay();
  Frames();
  EXPECT_EQ(nav().CurrentModalControllerClassName(), TeamScreenTexts::kTeamFind);
  // One pending invitation: the start screen.
  UserDataManager::SharedInstance().SetteamRecruitRequests({std::make_shared<TeamRecruitRequest>()});
  manager().ShowTeamManagerDisplay();
  Frames();
  EXPECT_EQ(nav().CurrentModalControllerClassName(), TeamScreenTexts::kTeamStart);
  // Taken back so that the next case can reach the start screen by level alone.
  UserDataManager::SharedInstance().SetteamRecruitRequests({});
  // At the creation level: the start screen too.
  StaticDataManager::SharedInstance().GameSettings().TeamCreationUserLevelRequirement = 0;
  manager().ShowTeamManagerDisplay();
  Frames();
  EXPECT_EQ(nav().CurrentModalControllerClassName(), TeamScreenTexts::kTeamStart);
  // In a team: the team page in manager mode, the team handed over as an object.
  auto team = std::make_shared<Team>();
  // The level still allows making a team here, so this also shows that having a team comes first.
  UserDataManager::SharedInstance().Setteam(team);
  manager().ShowTeamManagerDisplay();
  Frames();
  EXPECT_EQ(nav().CurrentModalControllerClassName(), TeamScreenTexts::kTeamPage);
  EXPECT_EQ(g_teamData.value(TeamScreenTexts::kModeKey, 0), TeamScreenTexts::kManagerMode);
  EXPECT_EQ(g_teamData.Object<Team>(TeamScreenTexts::kTeamKey), team);
}

TEST_F(TurfWarActionsTest, TheIneligibleCarAlertByLegAndQualifyingCars) {
  Localization::Set(T::LegOverMessageKey, "leg over");
  // No leg has started: the leg-over alert.
  RunEvent({Leg(1, now + 10, now + 100, 0, {1})});
  manager().ShowCarInEligible(nullptr);
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->MessageLabel->text(), "leg over");
  // The leg-over message uses the plain alert, the car forms below the bold one.
  EXPECT_EQ(dynamic_cast<JUVAlertViewBold*>(LastAlert()), nullptr);
  LastAlert()->Hide();
  Frames();

  struct Case {
    int32_t forceInduction;
    bool ownsQualifyingCar;
    const char* secondCaption;
  };
  using B = JUVAlertViewBold;
  // The second button says Close only when force induction is 0 and the player has no qualifying
  // car. A qualifying car, or a value of 1 or 7 without one, turns it into Garage.
  for (const Case& c : {Case{0, false, B::kCloseKey}, Case{0, true, B::kGarageKey}, Case{1, false, B::kGarageKey},
                        Case{7, false, B::kGarageKey}}) {
    SCOPED_TRACE(testing::Message() << "force induction " << c.forceInduction << " qualifying "
                                    << c.ownsQualifyingCar);
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 900;
    car->CarID = c.ownsQualifyingCar ? 1 : 2;
    car->UserEngine = std::make_shared<UserEngine>();
    user->Cars = {car};
    RunEvent({Leg(1, now - 100, now + 100, c.forceInduction, {1})});
    manager().ShowCarInEligible(nullptr);
    auto* alert = dynamic_cast<B*>(LastAlert());
    ASSERT_NE(alert, nullptr);
    // The title is the leg's name, "Leg 1", in capitals.
    EXPECT_EQ(alert->TitleLabel->text(), "LEG 1");
    EXPECT_EQ(alert->SubmitLabel->text(), B::kSubmitKey);
    EXPECT_EQ(alert->CancelLabel->text(), c.secondCaption);
    // The car check always ends in the purple-tag body.
    ASSERT_NE(alert->CustomView, nullptr);
    EXPECT_EQ(alert->CustomView->gameObject()->GetComponentsInChildren<UILabel>(true).front()->text(),
              B::kPurpleTagFirstKey);
    // The ids are those of the player's own cars: 900 is the UserCarID, while the leg lists the
    // CarID 1.
    EXPECT_EQ(*manager().UserCarIDQualifier().EligibleUserCarIDs(),
              c.ownsQualifyingCar ? std::vector<int32_t>{900} : std::vector<int32_t>{});
    alert->Hide();
    Frames();
  }
}

TEST_F(TurfWarActionsTest, TheAlertsActionsReenableTheButtonAndLeaveOnlyWhileTheLegRuns) {
  Localization::Set(T::LegOverMessageKey, "leg over");
  user->Cars = {};
  // Force induction 1 without any car gives the form with the Garage button, which the steps below
  // need.
  RunEvent({Leg(1, now - 100, now + 100, 1, {1})});
  auto* buttonObject = Child(root, "RaceButton");
  auto* button = buttonObject->AddComponent<UIEventButton>();
  // Disabled beforehand, so that finding it enabled proves the alert's action did it.
  button->SetEnabled(false);
  // The garage form: Back runs the garage action, which loads the home screen in scene 2.
  manager().ShowCarInEligible(button);
  Back();
  EXPECT_TRUE(button->enabled());
  EXPECT_EQ(UnitySceneBridge::Get().requests(), std::vector<std::string>{"load:2"});
  UnitySceneBridge::Get().ClearRecord();
  // The leg ends while the alert is up: the garage action shows the leg-over alert instead.
  button->SetEnabled(false);
  manager().ShowCarInEligible(button);
  // The leg ended 100 after the start, so at 200 it is over while the event still runs. The action
  // has to check the time when it is chosen, not when the alert was opened.
  now += 200;
  Back();
  EXPECT_TRUE(button->enabled());
  EXPECT_TRUE(UnitySceneBridge::Get().requests().empty());
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->MessageLabel->text(), "leg over");
  LastAlert()->Hide();
  Frames();
  // The dealership action opens the showroom in scene 7 on the event's node.
  now -= 200;
  testsupport::LogCapture log;
  manager().ShowCarInEligible(button);
  ASSERT_TRUE(Tap("JUVALERTVIEWBOLD/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  Frames();
  const auto& requests = UnitySceneBridge::Get().requests();
  // Looked for anywhere in the record, as the way to the showroom may ask for other scenes too.
  EXPECT_NE(std::find(requests.begin(), requests.end(), "load:7"), requests.end());
  NavigationItem* item = nav().MainStack() ? nav().MainStack()->LastItem() : nullptr;
  ASSERT_NE(item, nullptr);
  EXPECT_NE(dynamic_cast<DealershipView*>(item->OverlayView.Get()), nullptr);
}

TEST_F(TurfWarActionsTest, TheCalculatingAlertAndThePrizePopupForACityOfTheEvent) {
  Localization::Set(T::CalculatingTitleKey, "Calculating");
  Localization::Set(T::CalculatingMessageKey, "Results soon");
  manager().DisplayCalculatingAlert();
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->MessageLabel->text(), "Results soon");
  LastAlert()->Hide();
  Frames();

  // No legs are given: the popup depends on the event's cities alone, and 99 is not one of them
  // while 32 is.
  RunEvent({}, {31, 32});
  const auto rewards = std::make_shared<EventRewards>();
  manager().DisplayTurfWarClaimCarPopupInGarage(false, 99, 3, rewards);
  EXPECT_TRUE(root->GetComponentsInChildren<PrizePopupStandIn>(true).empty()) << "not a city of the event";
  // A rank above 2,147,483,647 does not fit in 32 bits, so it comes through unchanged only if
  // every step keeps it in 64.
  manager().DisplayTurfWarClaimCarPopupInGarage(false, 32, 3'000'000'000LL, rewards);
  const auto popups = root->GetComponentsInChildren<PrizePopupStandIn>(true);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->transform()->parent(), nav().GetMenuRoot());
  EXPECT_EQ(popups[0]->bound, 1);
  ASSERT_EQ(popups[0]->configured.size(), 1u);
  EXPECT_EQ(popups[0]->configured[0].eventID, 5);
  EXPECT_EQ(popups[0]->configured[0].rank, 3'000'000'000LL);
  EXPECT_EQ(popups[0]->configured[0].rewards, rewards);
}

TEST_F(TurfWarActionsTest, RaceJoinsThroughTheRoomJoinForTheEvent) {
  // A text of its own for the turf-war licence alert shows that the join was made for this event
  // and not for another kind of race.
  Localization::Set(JoinRaceChatHelper::kLicenseTurfWarKey, "licence for turf war");
  RunEvent({Leg(1, now - 100, now + 100, 0, {1})});
  testsupport::LogCapture log;
  // Without a finished racer licence the join stops at its turf-war licence alert.
  manager().Race();
  ASSERT_NE(LastAlert(), nullptr);
  EXPECT_EQ(LastAlert()->MessageLabel->text(), "licence for turf war");
}

TEST_F(TurfWarActionsTest, GoingToTheBackgroundSchedulesTheRemindersWithoutAStateChange) {
  // Installed before the notification is posted, as the reminders are expected in the scheduler
  // right after it.
  TurfWarServices::Install();
  auto next = std::make_shared<TurfWarEvent>();
  next->TurfWarEventID = 6;
  // The next event starts in 3 days of 86,400 seconds and lasts one day, far enough ahead for its
  // reminder to lie in the future.
  next->StartDate = now + 3 * 86'400;
  next->EndDate = now + 4 * 86'400;
  manager().UpdateEventList(nullptr, nullptr, next);
  // Set by hand to a state other than the background one, so that a change of state would be seen
  // below.
  manager().SetState(std::make_unique<VCTurfWarStateClaim>());
  NSNotificationCenter::DefaultCenter().PostNotification(
      std::string(AppNotifications::ApplicationEnteredBackgroundNotification));
  EXPECT_TRUE(NotificationScheduler::SharedInstance().Records().contains(
      std::string(NotificationTexts::TurfWarNextEventIdentifier)));
  EXPECT_EQ(manager().State()->Name(), VCTurfWarStateClaim::kName);
  // The manager outlives the test and TearDown does not touch its state, so it is put back here.
  manager().SetState(std::make_unique<VCTurfWarStateBackground>());
}

}  // namespace
