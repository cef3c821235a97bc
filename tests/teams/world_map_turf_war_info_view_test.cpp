// The world map's turf-war side panel built from its prefab, over the team manager of the real
// turf-war store with the signed-in player of the game-server double: the action of the selected
// leg as a table (over and calculating or ended, ahead with its start date, running by event
// kind, team and eligibility, a check under way keeping what was shown), the number, kind title
// and rank texts, no prize without a prize board, the leader-board flag lowered after one reload,
// and another city's owner, dates and last rank.
#include "teams/turf_war/world_map_turf_war_info_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/worldmap/world_map_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "model/city_ownership.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/turf_war_libraries.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace T = TurfWarInfoTexts;
namespace N = TurfWarInfoParts;
using M = VCTurfWarManager;

// Gives each test a panel freshly built from the prefab, with known texts and an emptied store.
// The store and its managers are shared by the whole process, so what a test writes there has to
// be cleared around it.
class InfoViewTest : public playertest::PlayerDoubleTest {
 protected:
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    // Comes before the prefab is instantiated, because the object built from it must carry this
    // component.
    RegisterWorldMapTurfWarInfoView();
    Localization::Set(T::kTurfWarTitleKey, "Turf War");
    Localization::Set(T::kRacerShowdownTitleKey, "Racer Showdown");
    Localization::Set(T::kNoRankKey, "--");
    Localization::Set(T::kToBeAnnouncedKey, "TBA");
    // The places are month and day of the start, then month and day of the end, as in "Mar 5 - Mar
    // 12".
    Localization::Set(T::kDatesFormatKey, "{0} {1} - {2} {3}");
    Localization::Set(TurfWarSelectorTexts::kStartsFormatKey, "Starts {0} {1}");
    // The store is a singleton, so boards and owners from earlier tests could otherwise show up as
    // prizes, ranks or team names.
    turf().TeamRewards.clear();
    turf().TeamLeaderboards.clear();
    turf().CityOwnershipList.reset();
    GameObject* object = GameObject::Instantiate(Resources::Load(WorldMapTexts::TurfWarInfoSideBar));
    view = object->GetComponent<WorldMapTurfWarInfoView>();
    // When this fails the test body is skipped but TearDown still runs, which is why TearDown
    // tests the view for null.
    ASSERT_NE(view, nullptr);
    manager().TurfWarEligible = M::kEligible;
    // Lowered here so that only the test which raises it asks for a reload.
    manager().NeedsLeaderboardUpdate = false;
  }
  // Clears the turf-war manager only. A test that gives the showdown manager an event has to take
  // it back itself.
  void TearDown() override {
    manager().CurrentTurfWarEvent.reset();
    turf().CityOwnershipList.reset();
    if (view) GameObject::Destroy(view->gameObject());
  }

  static VCTurfWarEventStore& turf() { return VCTurfWarEventStore::SharedInstance(); }
  // The manager for turf wars. Showdown rows fetch theirs by type.
  static M& manager() { return *turf().GetTurfWarManager(TurfWarEventType::TurfWar); }
  static double Now() { return GameTimer::SharedInstance().GetTime(); }

  // An event of one leg in city 31, `start` to `end` seconds from now.
  std::shared_ptr<TurfWarEvent> Event(TurfWarEventType type, double start, double end) {
    // Both times are offsets from the game clock, so a negative one lies in the past: -60 and 3600
    // make an event that began a minute ago and runs for another hour.
    auto event = std::make_shared<TurfWarEvent>();
    // The rank test builds its leader-board key from this id and the city id 31 below, so they
    // have to change together.
    event->TurfWarEventID = 8;
    event->Type = type;
    event->StartDate = Now() + start;
    event->EndDate = Now() + end;
    // Ten minutes are 600 seconds. An event that ended 60 seconds ago is still being validated,
    // and one that ended 3600 seconds ago is final.
    event->ValidationDurationInMinutes = 10;
    auto city = std::make_shared<TurfWarCity>();
    city->TurfWarCityID = 31;
    event->TurfWarCities = TurfWarEvent::CityList{city};
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->Name = "Sprint";
    leg->LogoID = 3;
    // The leg covers the whole event, so both agree on whether it is ahead, running or over.
    leg->StartDate = event->StartDate;
    leg->EndDate = event->EndDate;
    event->TurfWarEventLegs = TurfWarEvent::LegList{leg};
    return event;
  }
  // Which member of the action set shows (empty: none).
  std::string Action() const {
    // Goes through every member and joins the names that show with commas. Two actions shown at
    // once therefore fail the comparison instead of hiding behind the first match.
    std::string shown;
    for (const char* name : {N::kRace, N::kJoinTeam, N::kIneligibleCar, N::kClaim, N::kCalculating, N::kEnded,
                             N::kOther, N::kStarts}) {
      Transform* part = view->transform()->Find(std::string(N::kActive) + "/" + name);
      // A part that the prefab lacks counts as not shown. Only the part's own flag is read, so the
      // state of its parents plays no role.
      if (part && part->gameObject()->activeSelf()) shown += (shown.empty() ? "" : ",") + std::string(name);
    }
    return shown;
  }
  std::string Text(const std::string& path) const {
    Transform* part = view->transform()->Find(path);
    UILabel* label = part ? part->gameObject()->GetComponent<UILabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  // Sets the event on the manager before the view is configured, so both see the same one. It
  // writes to the turf-war manager, so it suits only events of that kind.
  void Configure(const std::shared_ptr<TurfWarEvent>& event, int32_t legIndex = 0) {
    manager().CurrentTurfWarEvent = event;
    view->SetTurfWarManager(&TurfWarServices::LoginSourceOf(event->Type));
    view->ConfigureActiveTurfWarLeg(*event, *event->TurfWarEventLegs->front(), legIndex);
  }

  // Belongs to the object instantiated in SetUp, which TearDown destroys.
  WorldMapTurfWarInfoView* view = nullptr;
};

// One panel goes through all rows, so each row also proves that the action of the row before is
// hidden again.
TEST_F(InfoViewTest, TheActionOfTheSelectedLeg) {
  // 2027-03-05 12:00 UTC.
  constexpr double kMarchFifth = 1804248000.0;
  const struct {
    const char* what;
    TurfWarEventType type;
    // Seconds from now, as Event() takes them.
    double start, end;
    bool team;
    int32_t eligible;
    std::string action;
  } rows[] = {
      {"over, results being validated", TurfWarEventType::TurfWar, -7200, -60, true, M::kEligible, N::kCalculating},
      {"over and final", TurfWarEventType::TurfWar, -7200, -3600, true, M::kEligible, N::kEnded},
      {"not started", TurfWarEventType::TurfWar, kMarchFifth - Now(), kMarchFifth - Now() + 3600, true, M::kEligible,
       N::kStarts},
      {"running, eligible", TurfWarEventType::TurfWar, -60, 3600, true, M::kEligible, N::kRace},
      {"running, ineligible", TurfWarEventType::TurfWar, -60, 3600, true, M::kIneligible, N::kIneligibleCar},
      {"running, no team", TurfWarEventType::TurfWar, -60, 3600, false, M::kEligible, N::kJoinTeam},
      {"showdown without a team", TurfWarEventType::RacerShowdown, -60, 3600, false, M::kEligible, N::kRace},
      {"showdown without a team, ineligible", TurfWarEventType::RacerShowdown, -60, 3600, false, M::kIneligible,
       N::kIneligibleCar},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // An empty team id stands for a player without a team.
    player().SetTeamID(row.team ? "team-x" : "");
    M& typed = *turf().GetTurfWarManager(row.type);
    // Eligibility is set on the manager of the row's own kind, since that is the one the view is
    // given.
    typed.TurfWarEligible = row.eligible;
    auto event = Event(row.type, row.start, row.end);
    typed.CurrentTurfWarEvent = event;
    view->SetTurfWarManager(&TurfWarServices::LoginSourceOf(row.type));
    view->ConfigureActiveTurfWarLeg(*event, *event->TurfWarEventLegs->front(), 0);
    EXPECT_EQ(Action(), row.action);
    EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kEventKind),
              row.type == TurfWarEventType::RacerShowdown ? "Racer Showdown" : "Turf War");
    // Needed for the showdown rows, whose manager TearDown doesn't clear.
    typed.CurrentTurfWarEvent.reset();
  }
  // Read after the loop: the text written by the row that had not started stays on its label while
  // later rows show other actions.
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kStarts + "/Label"), "Starts Mar 5");
}

// The first configuration has to show something other than the race action, so that keeping it can
// be told from falling back to a default.
TEST_F(InfoViewTest, ACheckUnderWayKeepsTheActionAndTheTextsFollowTheLeg) {
  player().SetTeamID("team-x");
  manager().TurfWarEligible = M::kIneligible;
  Configure(Event(TurfWarEventType::TurfWar, -60, 3600));
  EXPECT_EQ(Action(), N::kIneligibleCar);
  manager().TurfWarEligible = M::kCheckUnderWay;
  // The leg index counts from 0 and the label from 1, so index 2 reads "3".
  Configure(Event(TurfWarEventType::TurfWar, -60, 3600), 2);
  EXPECT_EQ(Action(), N::kIneligibleCar) << "kept while the check runs";
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kLegNumber), "3");
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kLegName), "Sprint");
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kTeamRank), "--") << "no leader board: no rank";
  // With the team's row in the city's board, its rank.
  auto score = std::make_shared<TeamLeaderboardScore>();
  // The same id as the player's team, which is how the row in the board is found.
  score->TeamID = "team-x";
  score->Rank = 1234;
  // The key joins event 8 and city 31, the ids that Event() gives out.
  turf().TeamLeaderboards[VCTurfWarEventStore::GenerateEventID(8, 31)] = {score};
  Configure(Event(TurfWarEventType::TurfWar, -60, 3600), 0);
  // Ranks are written with a thousands separator.
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kTeamRank), "1,234");
  EXPECT_EQ(Text(std::string(N::kActive) + "/" + N::kLegNumber), "1");
  // No prize board: no prize and no prizes button.
  Transform* prizes = view->transform()->Find(std::string(N::kActive) + "/" + N::kPrize + "/" + N::kPrizesButton);
  // The button must exist for the next check to mean hidden rather than missing.
  ASSERT_NE(prizes, nullptr);
  EXPECT_FALSE(prizes->gameObject()->activeSelf());
}

// SetUp lowers the flag, so it is raised here by hand. Configuring one running leg has to lower it
// again, or each later configuration would reload the board.
TEST_F(InfoViewTest, TheLeaderboardFlagIsLoweredAfterOneReload) {
  manager().NeedsLeaderboardUpdate = true;
  Configure(Event(TurfWarEventType::TurfWar, -60, 3600));
  EXPECT_FALSE(manager().NeedsLeaderboardUpdate);
}

// The loading call takes a city's campaign order and not its id: 2 leads to city 31 with an owner,
// 3 to city 32 without one, and 9 to no city.
TEST_F(InfoViewTest, AnotherCityShowsItsOwnerDatesAndLastRank) {
  std::vector<MiniDataTypes::MiniTurfWarCity> cities(2);
  cities[0].set_turf_war_city_id(31);
  cities[0].set_name("Harbor");
  cities[0].set_campaign_order(2);
  cities[1].set_turf_war_city_id(32);
  cities[1].set_name("Downtown");
  cities[1].set_campaign_order(3);
  storefixture::Load(StaticDataLibraryManager::SharedInstance().TurfWarCityLibrary(), cities);
  CityOwnership owner;
  owner.TurfWarCityID = 31;
  owner.TeamID = "team-a";
  owner.TeamName = "Alphas";
  owner.TeamImgVersion = 3;
  // Only city 31 has an owner, so city 32 is known to the catalogue but missing from this list.
  turf().CityOwnershipList = std::vector<CityOwnership>{owner};
  const std::string inactive = N::kInactive;
  view->ShowInactiveTurfWarLoading(2);
  EXPECT_TRUE(view->inactivePanel->activeSelf());
  EXPECT_FALSE(view->activePanel->activeSelf());
  // The owner is already known while the details are on their way, so the spinner stands in for
  // the details alone.
  EXPECT_TRUE(view->loadingGroup->activeSelf());
  EXPECT_FALSE(view->detailsGroup->activeSelf());
  EXPECT_EQ(Text(inactive + "/" + N::kOwnerTeam), "Alphas");
  view->ShowInactiveTurfWarLoading(3);
  // The label held "Alphas" a moment ago, so it has to be emptied and not just left alone.
  EXPECT_EQ(Text(inactive + "/" + N::kOwnerTeam), "") << "no owner";
  view->ShowInactiveTurfWarLoading(9);
  EXPECT_EQ(Text(inactive + "/" + N::kOwnerTeam), "") << "a city the catalogue lacks";

  // Zero means unknown in all three fields: the dates read "TBA" and the rank "--".
  const nlohmann::ordered_json tba{{"startDate", 0}, {"endDate", 0}, {"pastTurfWarTeamRank", 0}};
  view->ConfigureInactiveTurfWar(*TurfWarCityDetail::FromDictionary(&tba));
  EXPECT_FALSE(view->loadingGroup->activeSelf());
  EXPECT_TRUE(view->detailsGroup->activeSelf());
  EXPECT_EQ(Text(inactive + "/" + N::kDetails + "/" + N::kDates), "TBA");
  EXPECT_EQ(Text(inactive + "/" + N::kDetails + "/" + N::kLastRank), "--");
  // 2027-03-05 12:00 to 2027-03-12 12:00 UTC, ranked 4th.
  const nlohmann::ordered_json dated{{"startDate", 1804248000}, {"endDate", 1804852800}, {"pastTurfWarTeamRank", 4}};
  view->ConfigureInactiveTurfWar(*TurfWarCityDetail::FromDictionary(&dated));
  EXPECT_EQ(Text(inactive + "/" + N::kDetails + "/" + N::kDates), "Mar 5 - Mar 12");
  EXPECT_EQ(Text(inactive + "/" + N::kDetails + "/" + N::kLastRank), "4");
  // Hides both panels, whichever one was showing.
  view->HideAll();
  EXPECT_FALSE(view->inactivePanel->activeSelf());
  EXPECT_FALSE(view->activePanel->activeSelf());
}

}  // namespace
