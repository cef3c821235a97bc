// The turf-war leader-board screen opened by class name with object parameters, against the
// game-server double running a season: its prize and rank lists from the caches the core's loader
// filled, the action area by team, event state, eligibility and claimable prize (refreshed by each
// observed notification), the checking indicator, the tabs, previous-results mode, the missing
// parameters, a resize while Ranking shows, the claim and its refusals, and the prize car.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "app/unity/scene_load_configs.h"
#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/system_info.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "model/city_ownership.h"
#include "model/extra_login_info.h"
#include "model/login_extras_model_classes.h"
#include "model/owned_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/turf_war_libraries.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_leaderboard_texts.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_leaderboard_cells.h"
#include "teams/turf_war/vc_turf_war_leaderboard_view_controller.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/app/screen_root_support.h"
#include "tests/teams/turf_war_season_fixture.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "tests/support/log_capture.h"
#include "tests/teams/leaderboard_listables.h"
#include "ui/display/image_views.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using namespace turfwarseason;
namespace T = TurfWarLeaderboardTexts;
// Prefix for the paths given to Tap. It ends in a slash, so a part is written relative to the
// screen, as in "Tabs/RankingTab".
constexpr const char* kScreenPath = "UI Root/MenuRoot/ModalNavigationController/VCTURFWARLEADERBOARDVIEWCONTROLLER/";

// Adds to the season fixture the steps that the tests share: making the navigation data, opening
// the screen, tapping a part of it, and reading its action area and list back as plain strings.
class LeaderboardScreenTest : public TurfWarSeasonTest {
 protected:
  // A null event or an empty city leaves its key out altogether instead of storing an empty value,
  // which is how the tests for missing parameters are made. City 31 is the one the season's boards
  // are looked up under.
  NavigationData Data(std::shared_ptr<TurfWarEvent> event, std::optional<int> city = 31) {
    NavigationData data = NavigationData::object();
    // The pointer is built on an empty owner, so it refers to the manager without owning it, and
    // dropping the data does not delete the manager. The manager has to outlive the data and the
    // screen opened with it.
    data.SetObject(T::kManagerDataKey, std::shared_ptr<M>(std::shared_ptr<void>(), &manager()));
    if (event) data.SetObject(T::kEventDataKey, std::move(event));
    if (city) data[T::kCityDataKey] = *city;
    return data;
  }
  // Loads by class name as a modal and runs half a second of engine time before looking. The
  // result is null when the current modal is of another type, so callers assert on it first.
  VCTurfWarLeaderboardViewController* Open(const NavigationData& data) {
    nav().LoadControllerWithClassName(T::kScreenClass, data, false);
    engine.RunFor(0.5);
    return dynamic_cast<VCTurfWarLeaderboardViewController*>(nav().CurrentModalController());
  }
  // The extra frames let the tap finish, so its effect can be read right after the call. A tap
  // that is not delivered records a failure with the driver's reason even where the caller ignores
  // the result.
  bool Tap(const std::string& part) {
    const UIDriveResult result = UIDriver::Tap(kScreenPath + part);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    if (!result.delivered) ADD_FAILURE() << part << ": " << result.reason;
    return result.delivered;
  }

  // Which action element shows.
  static std::string Action(VCTurfWarLeaderboardViewController& screen) {
    // Names are joined with "+" in the order of the add calls below, so two elements showing at
    // once read as "race+checking". An empty string means that nothing shows, which differs from
    // "none", the name of an element of its own.
    std::string shown;
    const auto add = [&](const char* name, GameObject* object) {
      if (object && object->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
    };
    // The four buttons are judged by their parent object, the one that is switched on and off. A
    // missing button gives null, which add skips.
    const auto parentOf = [](const Handle<UIEventButton>& b) { return b ? b->transform()->parent()->gameObject() : nullptr; };
    add("join", parentOf(screen.JoinTeamButton));
    add("race", parentOf(screen.RaceButton));
    add("ineligible", parentOf(screen.IneligibleButton));
    add("claim", parentOf(screen.ClaimButton));
    add("checking", screen.CheckingIndicator.Get());
    add("calculating", screen.CalculatingIndicator.Get());
    add("none", screen.NoActionElement.Get());
    return shown;
  }
  // The names of the list's rows in order.
  static std::vector<std::string> Rows(VCTurfWarLeaderboardViewController& screen) {
    std::vector<std::string> names;
    for (Transform* child : screen.Table->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
  static std::vector<std::string> RankingNames(VCTurfWarLeaderboardViewController& screen) {
    std::vector<std::string> names;
    for (Transform* child : screen.Table->transform()->children()) {
      // Separators have no child, so this check must come before GetChild(0).
      if (child->childCount() == 0) continue;
      // Rows whose first child is no ranking cell are passed over, so prize tiers and the results
      // header do not count. A row reads like "2 Crew 7,500 *", where the star marks the
      // highlighted team.
      if (auto* cell = child->GetChild(0)->gameObject()->GetComponent<VCTurfWarLeaderboardTableRankingViewCell>()) {
        names.push_back(cell->RankLabel->text() + " " + cell->TeamNameLabel->text() + " " + cell->ScoreLabel->text() +
                        (cell->Highlight->activeSelf() ? " *" : ""));
      }
    }
    return names;
  }

};

TEST_F(LeaderboardScreenTest, ACityShowsItsTitleOwnerGrandPrizeAndPrizeTiersFromTheDouble) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // A manager that wants its leader boards reloaded has them asked for once, by the screen.
  manager().NeedsLeaderboardUpdate = true;
  // Counted before the screen opens, because loading the season may already have asked for leader
  // boards; what matters is one request more than this.
  const size_t asked = Record("turfwar/leaderboard").size();
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(manager().NeedsLeaderboardUpdate);
  EXPECT_TRUE(WaitForRequests("turfwar/leaderboard", asked + 1));
  EXPECT_EQ(screen->TitleLabel->text(), "HARBOR");
  EXPECT_EQ(screen->PerkLabel->text(), "+5% cash");
  EXPECT_EQ(screen->OwnerLabel->text(), "Alphas");
  EXPECT_EQ(screen->OwnerAvatar->ImageType, TorvikConstants::UserImageType::TeamLogo);
  EXPECT_TRUE(screen->GrandPrizeImage->gameObject()->activeSelf());
  EXPECT_TRUE(screen->SeePrizeCarButton->gameObject()->activeSelf());
  EXPECT_EQ(screen->PrizesTab->ControlState(), UIControlState::Selected);
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Normal);
  EXPECT_EQ(screen->PrizesTab->CurrenTitle(), "Prizes");
  // Two tiers, each a container with its cell and a separator, in the board's order.
  EXPECT_EQ(Rows(*screen), (std::vector<std::string>{"000", "000_Separator", "001", "001_Separator"}));
  // The boards are keyed by event and city, here event 7 and city 31.
  const auto& nodes = turf().TeamRewards.at(Key(7, 31));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(nodes[0]->DisplayView());
  // The node holds a handle to the very cell that sits in the first row's container, not to a
  // copy.
  EXPECT_EQ(nodes[0]->DisplayView()->transform()->parent(), screen->Table->transform()->GetChild(0));
  EXPECT_EQ(screen->ListWidth(), static_cast<int>(nav().GetScreenDimensions().x) - 246);
  auto* separator = screen->Table->transform()->GetChild(1)->gameObject()->GetComponent<UIWidget>();
  // Rows are 25 narrower than the list, and the list is 246 narrower than the screen.
  EXPECT_EQ(separator->width(), screen->ListWidth() - 25);
}

TEST_F(LeaderboardScreenTest, TheTabsSwitchListsAndTheSelectedOneReloadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  // Holding on to the first row tells a rebuild from a list left alone: after a tap on the tab
  // already selected, the same object must still be there.
  const Handle<GameObject> firstRow = screen->Table->transform()->GetChild(0)->gameObject()->handle();
  ASSERT_TRUE(Tap("Tabs/PrizesTab"));
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), firstRow.Get());
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Selected);
  EXPECT_EQ(screen->PrizesTab->ControlState(), UIControlState::Normal);
  EXPECT_TRUE(screen->RankingHeader->activeSelf());
  EXPECT_FALSE(screen->PrizesHeader->activeSelf());
  // The server's order, the player's team marked.
  EXPECT_EQ(RankingNames(*screen), (std::vector<std::string>{"1 Alphas 9,000", "2 Crew 7,500 *", "3 Cats 100"}));
  // Leaving the prize list also empties the node's view. That matters because a node with a view
  // returns its old cell instead of building one for the new list.
  EXPECT_FALSE(turf().TeamRewards.at(Key(7, 31))[0]->DisplayView());
  const Handle<GameObject> rankingRow = screen->Table->transform()->GetChild(0)->gameObject()->handle();
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), rankingRow.Get());
  ASSERT_TRUE(Tap("Tabs/PrizesTab"));
  // Two tiers, each with a container and a separator, make four rows.
  EXPECT_EQ(Rows(*screen).size(), 4u);
  // The handle reads false once its object is destroyed, so the ranking rows are gone and not
  // merely hidden.
  EXPECT_FALSE(rankingRow);
}

TEST_F(LeaderboardScreenTest, TheActionAreaFollowsTeamEventStateEligibilityAndClaimableOnEveryNotification) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  enum Phase { kNone, kRunning, kValidating, kEnded };
  // The rows fix the order of the decisions. A missing or empty team gives "join" whatever the
  // event does, then the event's state decides; eligibility counts while it runs and a claimable
  // prize once it is over. While results are validated the claimable prize is ignored and
  // "calculating" shows.
  const struct {
    const char* name;
    std::optional<std::string> team;
    Phase phase;
    bool eligible;
    bool claimable;
    const char* action;
  } rows[] = {
      {"no team while running", std::nullopt, kRunning, true, false, "join"},
      {"an empty team id while over with a prize", std::string(""), kEnded, false, true, "join"},
      {"no team and no event", std::nullopt, kNone, false, false, "join"},
      {"no event", "team", kNone, false, false, "none"},
      {"running with an eligible car", "team", kRunning, true, false, "race"},
      {"running with another car", "team", kRunning, false, false, "ineligible"},
      {"results being validated", "team", kValidating, true, true, "calculating"},
      {"over with a prize", "team", kEnded, false, true, "claim"},
      {"over without a prize", "team", kEnded, false, false, "none"},
  };
  const char* notifications[] = {TurfWarNotifications::CalculatingResults, TurfWarNotifications::CityLeaderboardLoaded,
                                 TurfWarNotifications::CarEligible, TurfWarNotifications::CarIneligible,
                                 TurfWarNotifications::TeamPrizeClaimed, TurfWarNotifications::PrizesLoaded};
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  size_t next = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The word "team" in a row is replaced by the season's real team id; other strings, here the
    // empty one, are passed as they are.
    player().SetTeamID(row.team ? std::optional<std::string>(*row.team == "team" ? teamId : *row.team) : std::nullopt);
    std::shared_ptr<TurfWarEvent> event;
    // Car 1 in the event's list makes the player eligible, while a list with just car 2 does not.
    const std::vector<int32_t> cars = row.eligible ? std::vector<int32_t>{1} : std::vector<int32_t>{2};
    // The two numbers are start and end in seconds from now: this event began a minute ago and
    // ends in an hour. The validating one below ended a minute ago, the ended one an hour ago.
    if (row.phase == kRunning) event = MakeEvent(20, -60, 3600, cars);
    if (row.phase == kValidating) event = MakeEvent(21, -3600, -60, cars);
    if (row.phase == kEnded) event = MakeEvent(22, -7200, -3600, cars);
    // The screen stays open on the event it was given while the manager's event changes beneath
    // it, so the action area has to read the manager's event afresh at each refresh.
    manager().UpdateEventList(nullptr, event, nullptr);
    // The claimable state must be set before the notification is posted, since the area is
    // refreshed during the post and read straight after it.
    Claimable(event ? event->TurfWarEventID : 0, row.claimable);
    // Each observed notification refreshes the area, one after the other.
    NSNotificationCenter::DefaultCenter().PostNotification(notifications[next++ % std::size(notifications)]);
    EXPECT_EQ(Action(*screen), row.action);
  }
}

TEST_F(LeaderboardScreenTest, TheCheckingIndicatorShowsForATeamPlayerUntilTheNextRefresh) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  manager().UpdateEventList(Previous(), MakeEvent(20, -60, 3600, {1}), nullptr);
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Action(*screen), "race");
  auto& center = NSNotificationCenter::DefaultCenter();
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  // The indicator appears beside the current action and does not replace it.
  EXPECT_EQ(Action(*screen), "race+checking");
  center.PostNotification(TurfWarNotifications::CarEligible);
  EXPECT_EQ(Action(*screen), "race");
  player().SetTeamID(std::nullopt);
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  // Still "race" although the player has no team now: this notification touches the indicator
  // alone and does not work out the action again.
  EXPECT_EQ(Action(*screen), "race");
  // An empty id counts as present for the indicator, as the player store writes it.
  player().SetTeamID(std::string(""));
  center.PostNotification(TurfWarNotifications::CarCheckingEligibility);
  EXPECT_EQ(Action(*screen), "race+checking");
}

TEST_F(LeaderboardScreenTest, PreviousResultsOpenOnRankingWithTheDatesAndTheResultsHeaderFirst) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  NavigationData data = Data(Previous());
  // This flag alone separates the mode from the normal screen; the event and the city are passed
  // as usual.
  data[T::kPreviousEventDataKey] = true;
  VCTurfWarLeaderboardViewController* screen = Open(data);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->PreviousResults());
  EXPECT_EQ(screen->RankingTab->ControlState(), UIControlState::Selected);
  EXPECT_FALSE(screen->PrizesTab->gameObject()->activeSelf());
  EXPECT_FALSE(screen->NormalHeader->activeSelf());
  EXPECT_TRUE(screen->PreviousResultsElement->activeSelf());
  EXPECT_EQ(screen->DateLabel->text(), VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(*Previous()));
  EXPECT_NE(screen->DateLabel->text().find(" - "), std::string::npos);
  ASSERT_TRUE(screen->ResultsHeader);
  // The header is a child of the same table as the rows, so it has to be placed ahead of them.
  // RankingNames passes it over, which is why three names are still expected below.
  EXPECT_EQ(screen->Table->transform()->GetChild(0)->gameObject(), screen->ResultsHeader.Get());
  EXPECT_EQ(RankingNames(*screen).size(), 3u);
}

TEST_F(LeaderboardScreenTest, TheDateSpanWritesBothDatesInUtcWithTheRangeSeparator) {
  TurfWarEvent event;
  // Midnight UTC is the telling moment: a conversion to a local zone west of it would print
  // 12/31/1970. The date is written month first.
  event.StartDate = 86400.0 * 365;   // 1971-01-01
  event.EndDate = 86400.0 * 366.5;   // 1971-01-02 midday
  EXPECT_EQ(VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(event), "01/01/1971 - 01/02/1971");
  // A time that is not a number has no date; the call must still return some text.
  event.EndDate = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(VCTurfWarLeaderboardViewController::TurfWarEventDateSpan(event).empty());
}

TEST_F(LeaderboardScreenTest, WithoutAnEventOrWithAnUnknownCityTheScreenShowsNothingAndItsButtonsDoNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const struct {
    const char* name;
    NavigationData data;
  } rows[] = {
      {"no event", Data(nullptr)},
      {"a city the catalogue does not know", Data(Previous(), 99)},
      {"no city id", Data(Previous(), std::nullopt)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Made anew for each row and before the screen opens, so the single warning expected below
    // comes from this opening.
    testsupport::LogCapture log;
    VCTurfWarLeaderboardViewController* screen = Open(row.data);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleLabel->text(), "");
    EXPECT_TRUE(Rows(*screen).empty());
    EXPECT_EQ(Action(*screen), "none");
    EXPECT_EQ(log.Warnings().size(), 1u);
    ASSERT_TRUE(Tap("Tabs/RankingTab"));
    EXPECT_TRUE(Rows(*screen).empty());
    const size_t requests = server->Requests().size();
    // The handlers are called directly because no action element shows that could be tapped. They
    // must return quietly: the count of warnings is still one afterwards.
    screen->OnClaim();
    screen->OnJoinTeam();
    screen->SeePrizeCarClicked();
    engine.RunFor(0.3);
    // Requests of the season load may still land here (a fast build's game clock outruns them):
    // what counts is that no claim went out.
    const auto sent = server->Requests();
    for (size_t i = requests; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].path.find("claim"), std::string::npos) << sent[i].path;
    }
    EXPECT_EQ(nav().CurrentModalController(), screen);
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The modal is closed and given time to go before the next row opens another.
    nav().PerformDismiss();
    engine.RunFor(0.5);
  }
}

TEST_F(LeaderboardScreenTest, AResizeWhileRankingShowsKeepsTheSameRowsResizedWithoutDuplicates) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap("Tabs/RankingTab"));
  std::vector<GameObject*> before;
  for (Transform* child : screen->Table->transform()->children()) before.push_back(child->gameObject());
  // Three teams, each with a container and a separator.
  ASSERT_EQ(before.size(), 6u);
  // The resolution is the process's: the next test gets it back whatever happens here.
  struct RestoreResolution {
    int width = Screen::width(), height = Screen::height();
    ~RestoreResolution() {
      Screen::SetResolution(width, height);
      NavigationCommander::SharedInstance().InvalidateScreenDimensions();
    }
  } restore;
  // A wide and then a very narrow screen. Widths are held at zero or above in two steps: screen
  // dimensions 260 across would give a list of 14 and rows of 0, not -11.
  for (const int width : {1600, 120}) {
    SCOPED_TRACE(width);
    Screen::SetResolution(width, 768);
    nav().InvalidateScreenDimensions();
    engine.RunFrames(2);
    std::vector<GameObject*> after;
    for (Transform* child : screen->Table->transform()->children()) after.push_back(child->gameObject());
    // The same objects in the same order: the resize changes the existing rows and neither
    // rebuilds nor adds to them.
    EXPECT_EQ(after, before);
    const int list = screen->ListWidth();
    EXPECT_EQ(list, std::max(0, static_cast<int>(nav().GetScreenDimensions().x) - 246));
    for (GameObject* row : after) {
      EXPECT_EQ(row->GetComponent<UIWidget>()->width(), std::max(0, list - 25)) << row->name();
      // A separator has no cell inside it, so it must be skipped before its first child is read.
      if (row->name().find(T::kSeparatorSuffix) != std::string::npos) continue;
      auto* cell = row->transform()->GetChild(0)->gameObject()->GetComponent<UIWidget>();
      EXPECT_EQ(cell->width(), std::max(0, list - 25));
      EXPECT_EQ(cell->height(), row->GetComponent<UIWidget>()->height());
    }
  }
}

TEST_F(LeaderboardScreenTest, AClaimAgainstTheDoubleDismissesAfterAHundredMillisecondsAndAsksForThePrizePopup) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  // The claim works on the manager's event, so the ended event is given to the manager as well as
  // to the screen.
  manager().UpdateEventList(nullptr, ended, nullptr);
  Claimable(7, true);
  VCTurfWarLeaderboardViewController* screen = Open(Data(ended));
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Action(*screen), "claim");
  // The raw pointer may not be used once the screen is destroyed; the handle can still be asked
  // and then reads false.
  const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("Actions/Claim/Button"));
  // A second tap while the claim is under way sends nothing more.
  Tap("Actions/Claim/Button");
  // The claim is answered by the server double, so the test runs on until the reply has started
  // the dismissal.
  ASSERT_TRUE(Until([&] { return screen->Dismissing(); }));
  EXPECT_EQ(Record(kClaimPath).size(), 1u);
  EXPECT_EQ(PrizePopupStandIn::g_popups, 1);
  // Rank 2 is the place of the player's team in the ranking, and event 7 is the one made claimable
  // above.
  EXPECT_EQ(PrizePopupStandIn::g_popupRank, 2);
  EXPECT_EQ(PrizePopupStandIn::g_popupEvent, 7);
  EXPECT_EQ(nav().CurrentModalController(), screen);
  // Taps while the dismissal waits do nothing.
  screen->SeePrizeCarClicked();
  EXPECT_TRUE(bridge.loads.empty());
  // The dismissal waits 100 ms on the frame timers, then the modal screen goes.
  EXPECT_TRUE(screen->DismissPending());
  // Half of the wait has passed, so the dismissal is still pending. The 0.06 added below makes
  // 0.11 seconds, just over the limit. The frames after each step are needed for the timer to be
  // looked at.
  server->AdvanceClock(0.05);
  engine.RunFrames(2);
  EXPECT_TRUE(screen->DismissPending());
  server->AdvanceClock(0.06);
  engine.RunFrames(2);
  EXPECT_FALSE(screen->DismissPending());
  engine.RunFor(1.0);
  EXPECT_FALSE(alive);
}

TEST_F(LeaderboardScreenTest, ARefusalWithRetryKeepsTheScreenAndOneWithoutDismissesIt) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  // Code 417 leaves the claim open for another try and keeps the screen; 415 closes it.
  for (const auto& [code, stays] : {std::pair{417, true}, std::pair{415, false}}) {
    SCOPED_TRACE(code);
    // Set again in each pass, since the claim of the pass before has changed the prize's state.
    Claimable(7, true);
    VCTurfWarLeaderboardViewController* screen = Open(Data(ended));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Action(*screen), "claim");
    const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
    devserver::ScriptedReply refusal;
    refusal.errorCode = code;
    server->Script(kClaimPath, refusal);
    // The record keeps the claims of earlier passes, so the wait below is for one more than the
    // present count.
    const size_t sent = Record(kClaimPath).size();
    ASSERT_TRUE(Tap("Actions/Claim/Button"));
    ASSERT_TRUE(WaitForRequests(kClaimPath, sent + 1));
    // The request having arrived does not mean that its reply was handled. The state leaves the
    // under-way value when it has been, and just then can the outcome be read.
    ASSERT_TRUE(Until([&] { return extras->TurfWarStatuses[0]->State != VCTurfWarEventStore::kClaimUnderWay; }));
    // Goes past the 100 ms of a dismissal, so a screen that is still there afterwards was meant to
    // stay.
    server->AdvanceClock(0.2);
    engine.RunFor(1.0);
    EXPECT_EQ(static_cast<bool>(alive), stays);
    EXPECT_EQ(PrizePopupStandIn::g_popups, 0);
    if (stays) {
      // The claim may be tried again.
      EXPECT_EQ(Action(*screen), "claim");
      // The pointer is used in this branch alone, where the screen is known to be alive. Closing
      // it lets the next pass open its own.
      nav().PerformDismiss();
      engine.RunFor(0.5);
    }
  }
}

TEST_F(LeaderboardScreenTest, SeePrizeCarMakesTheOverlayWithItsFourEntriesAndLoadsThePrizeCarScene) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  const Handle<VCTurfWarLeaderboardViewController> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("GrandPrize/SeePrizeCarButton"));
  ASSERT_EQ(bridge.loads.size(), 1u);
  EXPECT_EQ(bridge.loads[0].scene, UnityScenes::kGarage);
  ASSERT_TRUE(bridge.loads[0].prizeCar);
  EXPECT_EQ(bridge.loads[0].prizeCar->EnumID(), Item::AwardableEnum::RewardCar);
  EXPECT_EQ(bridge.loads[0].prizeCar->ID(), 1);
  // Found in the current stack by class name, with the type that records the parameters it was
  // given.
  auto* overlay = nav().GetMenuInCurrentStack<PrizeCarOverlayStandIn>(T::kPrizeCarOverlayClass);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->given.Objects.Size(), 4u);
  // Compared by address, because the screen was given a pointer that does not own the manager.
  EXPECT_EQ(overlay->given.Object<M>(T::kPrizeCarManagerKey).get(), &manager());
  EXPECT_EQ(overlay->given.Object<TurfWarEvent>(T::kPrizeCarEventKey), Previous());
  ASSERT_TRUE(overlay->given.Object<TurfWarCity>(T::kPrizeCarCityKey));
  EXPECT_EQ(overlay->given.Object<TurfWarCity>(T::kPrizeCarCityKey)->TurfWarCityID, 31);
  // The overlay and the scene load must share one car object; equal pointers are required, not
  // equal contents.
  EXPECT_EQ(overlay->given.Object<IInventoryItemTurfWarRewardCarListable>(T::kPrizeCarRewardKey), bridge.loads[0].prizeCar);
  // The overlay and the loading overlay hang on the last item of the main stack, not on the modal
  // screen, so they remain when the screen goes.
  const NavigationItem* item = nav().MainStack()->LastItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->OverlayView.Get(), overlay);
  EXPECT_TRUE(dynamic_cast<LoadingUnityOverlayView*>(item->LoadingOverlayView.Get()));
  // The screen goes (100 ms later at the latest).
  server->AdvanceClock(0.15);
  engine.RunFor(1.0);
  EXPECT_FALSE(alive);
}

TEST_F(LeaderboardScreenTest, AGrandPrizeThatIsNoCarShowsNoCarAndSeePrizeCarLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // The grand prize is the first reward of the first tier. It is replaced before the screen opens,
  // since the screen works out its grand prize from that data.
  turf().TeamRewards.at(Key(7, 31))[0]->LeaderboardTierRewards()[0]->RewardItem =
      leaderboardtest::Listed(Item::AwardableEnum::Gems, 1);
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->GrandPrizeImage->gameObject()->activeSelf());
  EXPECT_FALSE(screen->SeePrizeCarButton->gameObject()->activeSelf());
  // The button is hidden, so the handler is called directly to show that it checks the prize
  // itself.
  screen->SeePrizeCarClicked();
  EXPECT_TRUE(bridge.loads.empty());
}

// The prize-car overlay is built by a later screen: until its row exists the button makes nothing.
class LeaderboardScreenWithoutOverlayTest : public LeaderboardScreenTest {
 protected:
  // Asked by the season fixture, so this one answer leaves the overlay's class out of the screen
  // registry.
  bool RegistersPrizeCarOverlay() const override { return false; }
};

TEST_F(LeaderboardScreenWithoutOverlayTest, AnUnregisteredPrizeCarOverlayLogsAndLoadsNothing) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  VCTurfWarLeaderboardViewController* screen = Open(Data(Previous()));
  ASSERT_NE(screen, nullptr);
  // Starts after the screen is open, so the warning expected below belongs to the tap.
  testsupport::LogCapture log;
  ASSERT_TRUE(Tap("GrandPrize/SeePrizeCarButton"));
  // With no overlay to show the car, the scene must not be loaded either, so the overlay has to be
  // made before the load is asked for.
  EXPECT_TRUE(bridge.loads.empty());
  EXPECT_FALSE(log.Warnings().empty());
}

}  // namespace
