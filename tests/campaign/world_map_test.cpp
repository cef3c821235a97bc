// The world map over a fixture catalogue of six tournaments (two rounds each, with opponents,
// cash awards and win tasks), with the real player store signed in against the double: the
// cities' states and rounds for players at several tournaments, the pages and their drags on
// the virtual clock, and the modes with the last one kept across a reopen.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "player/campaign_position_service.h"
#include "player/race_player_services.h"
#include "race/race_results_services.h"
#include "tests/campaign/world_map_fixture.h"

namespace {

using namespace worldmaptest;
using namespace missionfixture;
namespace T = WorldMapTexts;

// States are 0 for locked, 1 for in progress and 2 for complete. They follow from the current
// tournament alone: cities before it are complete and those after it locked.
TEST_F(WorldMapTest, CityStatesAndRoundsFollowTheCurrentTournament) {
  struct Case {
    int city;
    bool collected;
    std::vector<int32_t> states;
  };
  // For a player at city 2, cities 0 and 1 are complete, 2 is in progress and 3 to 5 are locked.
  // Collecting the last tournament leaves no city to move on to, so city 5 stays current but turns
  // complete.
  const std::vector<Case> cases = {
      {0, false, {1, 0, 0, 0, 0, 0}},
      {2, false, {2, 2, 1, 0, 0, 0}},
      {5, false, {2, 2, 2, 2, 2, 1}},
      {5, true, {2, 2, 2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    PlayerAt(c.city, 1, c.collected);
    // A new manager for each case, initialised after the player is placed, so no case inherits the
    // city chosen in the one before.
    WorldMapManager manager;
    manager.Initialize();
    EXPECT_EQ(manager.GetCurrentCityIndex(), c.city);
    for (int city = 0; city < kCities; ++city) {
      EXPECT_EQ(manager.GetCampaignInfoForCity(city).State, c.states[static_cast<size_t>(city)])
          << "current " << c.city << (c.collected ? " collected" : "") << ", city " << city;
    }
  }
}

TEST_F(WorldMapTest, TheCurrentRoundIsTheLastWithARowWithItsPrizesAndOpponent) {
  PlayerAt(2, 2);
  WorldMapManager manager;
  manager.Initialize();
  const CityMapCampaignInfo info = manager.GetCampaignInfoForCity(2);
  // CurrentRound is an index from 0, so round 2 appears as 1, while NumberOfRounds is a plain
  // count.
  EXPECT_EQ(info.CurrentRound, 1) << "rows for rounds 1 and 2 make round 2 current";
  EXPECT_EQ(info.NumberOfRounds, 2);
  EXPECT_EQ(info.RoundPrize, 200);
  EXPECT_EQ(info.BonusPrize, 80) << "the cash of the round's win task, not its experience";
  // City index 2 and round number 2 give the name.
  EXPECT_EQ(info.OpponentName, "Racer22");
  EXPECT_EQ(info.CarClassID, 1);
  // A complete or locked city carries no round facts.
  EXPECT_EQ(manager.GetCampaignInfoForCity(0).OpponentName, "");
  // The catalogue has two rounds for this city as well; the zero comes from its being locked, not
  // from missing data.
  EXPECT_EQ(manager.GetCampaignInfoForCity(4).NumberOfRounds, 0);
  // Without any round row the first round stands, with no opponent.
  PlayerAt(2, 0);
  // The manager is not initialised again, so the changed result shows that the info is worked out
  // from the store at each call.
  EXPECT_EQ(manager.GetCampaignInfoForCity(2).CurrentRound, 0);
}

// The race results ask the player info for the campaign position; once the map is installed, they
// get the round the map shows (the last with a row), not the store's first uncollected one.
TEST_F(WorldMapTest, TheRaceResultsTakeTheTournamentAndRoundTheMapShows) {
  // Runs each case twice, first without the map's position service and then with it, and compares
  // the round that the race results are told. The two differ where the store's first uncollected
  // round is not the last one that has a row.
  RacePlayerServices services;
  RaceResultsPlayerInfo& results = ServiceSlot<RaceResultsPlayerInfo>::Get();
  struct Case {
    const char* what;
    int rounds;      // rows for rounds 1..rounds of city 2
    int collected;   // of which the first `collected` are collected
    int storeRound;  // the round the store's own rule gives (0: none)
    int mapRound;    // the round the map shows (0: none)
  };
  // With both rounds open the store answers 1 and the map 2. With both collected the store has
  // none left, yet the map still shows 2. Without rows neither has a round.
  const std::vector<Case> cases = {
      {"both rounds open", 2, 0, 1, 2},
      {"round 1 won", 2, 1, 2, 2},
      {"both rounds won, the tournament not collected yet", 2, 2, 0, 2},
      {"no round row", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (bool map : {false, true}) {
      // The slot is shared by the whole test program. Emptying it first keeps the previous pass's
      // map service out of the store's turn.
      ServiceSlot<CampaignPositionService>::Install(nullptr);
      if (map) WorldMapManager::InstallCampaignPosition();
      PlayerAt(2, c.rounds);
      // The round rows start at index 3 of the player's missions, so r = 0 marks round 1 as
      // collected and r = 1 marks round 2.
      for (int r = 0; r < c.collected; ++r) user().Missions[3 + static_cast<size_t>(r)]->WasCollected = true;
      const int expected = map ? c.mapRound : c.storeRound;
      // OrderBy counts from 1, so city index 2 is tournament 3; this answer is the same with the
      // map and without it.
      EXPECT_EQ(results.CurrentTournamentOrderBy(), 3) << c.what;
      const auto round = results.CurrentRound();
      if (expected == 0) {
        EXPECT_FALSE(round.has_value()) << c.what << (map ? ", map" : ", store");
        // There is no round to look into, and the checks below would read an empty optional.
        continue;
      }
      ASSERT_TRUE(round.has_value()) << c.what << (map ? ", map" : ", store");
      EXPECT_EQ(round->OrderBy, expected) << c.what << (map ? ", map" : ", store");
      EXPECT_EQ(round->MissionID, RoundID(2, expected)) << c.what << (map ? ", map" : ", store");
    }
  }
  // Leaves the slot empty for the tests that follow.
  ServiceSlot<CampaignPositionService>::Install(nullptr);
}

TEST_F(WorldMapTest, NoCurrentTournamentLocksEveryCityInCampaignMode) {
  // Both sides have to go: the player's rows here and the catalogue's missions below, so that
  // neither can supply a current tournament.
  user().Missions.clear();
  Manager().ClearAllLibraries();
  ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
  Load(Manager().MissionLibrary(), std::vector<MiniMission>{});
  // The missions are built from the library, so they have to be made again after the empty list is
  // loaded.
  StaticDataManager::SharedInstance().CreateMissions();
  WorldMapManager manager;
  manager.Initialize();
  // Index 0 is the fallback when no tournament is current; its state is still locked, so the index
  // alone does not mean that the city can be played.
  EXPECT_EQ(manager.GetCurrentCityIndex(), 0);
  EXPECT_EQ(manager.GetCampaignInfoForCity(0).State, CityMapCampaignInfo::kLocked);
  EXPECT_EQ(WorldMapManager::GetLastStateEnum(), WorldMapStates::Campaign);
}

// Drives the detector by hand, without a map. A drag starts undecided and ends up either as a page
// turn or as a scroll; the steps below take both ways and check that each new start clears the
// earlier decision.
TEST_F(WorldMapTest, DragsPageOnlyPastTheThreshold) {
  GameObject* object = GameObject::Create("Page");
  auto* scroll = object->AddComponent<UIScrollView>();
  CityMapDragDetector& drag = *object->AddComponent<CityMapDragDetector>();
  drag.scrollView = ObjectMap::HandleOf(scroll);
  int left = 0;
  int right = 0;
  drag.leftSwipeAction = [&] { ++left; };
  drag.rightSwipeAction = [&] { ++right; };
  drag.OnDragStart();
  EXPECT_FALSE(scroll->enabled()) << "the page holds the drag until it is decided";
  drag.OnDrag({-49.0f, 0.0f});
  EXPECT_EQ(left, 0) << "49 units change nothing";
  // Movements add up within a drag: -49 and -1 make -50, which is exactly enough.
  drag.OnDrag({-1.0f, 0.0f});
  EXPECT_EQ(left, 1) << "50 units page to the next city";
  drag.OnDrag({-100.0f, 0.0f});
  EXPECT_EQ(left, 1) << "once per drag";
  drag.OnDragEnd();
  // The new start forgets both the distance and the decision of the last drag; otherwise the sum
  // of -150 would carry over.
  drag.OnDragStart();
  drag.OnDrag({0.0f, 10.0f});
  EXPECT_TRUE(scroll->enabled()) << "a vertical drag scrolls the page";
  // More than enough for a page turn by itself, but the vertical start has already settled this
  // drag.
  drag.OnDrag({80.0f, 0.0f});
  drag.OnDragEnd();
  EXPECT_EQ(right, 0) << "a vertical start gives the drag to the scroll view";
  drag.OnDragStart();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN added to a sum would stay there and make each later comparison with the threshold false.
  // The 60 units that follow must still page, so this movement has to be dropped.
  drag.OnDrag({nan, nan});
  EXPECT_FALSE(drag.decided());
  drag.OnDrag({60.0f, 0.0f});
  EXPECT_EQ(right, 1);
}

TEST_F(WorldMapTest, PagesSlideOnTheVirtualClockWithArrowsAtTheEnds) {
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  // Kept to watch it fade. After the slide it serves only for comparing addresses, because the old
  // page may be gone by then.
  CityMapView* first = Page(*view);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(ArrowShown(view->PreviousArrow)) << "no previous arrow on the first page";
  EXPECT_TRUE(ArrowShown(view->NextArrow));
  WorldMapManager& manager = *view->GetWorldMapManager();
  manager.OnCityMapSwipedRight();
  EXPECT_EQ(manager.GetCurrentCityIndex(), 0) << "nothing before the first city";
  manager.OnCityMapSwipedLeft();
  EXPECT_TRUE(view->IsMapAnimating());
  // The city index changes as soon as the slide begins, so this second swipe would give 2 if it
  // were not ignored.
  manager.OnCityMapSwipedLeft();
  EXPECT_EQ(manager.GetCurrentCityIndex(), 1) << "no change while a page slides";
  // A tenth of a second falls inside the slide, when the old page is already fading but still
  // there.
  engine.RunFor(0.1);
  EXPECT_LT(first->PagePanel->alpha, 1.0f) << "the old page fades";
  engine.RunFor(1.0);
  EXPECT_FALSE(view->IsMapAnimating());
  CityMapView* second = Page(*view);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FLOAT_EQ(second->PagePanel->alpha, 1.0f);
  EXPECT_EQ(second->transform()->localPosition.x, 0.0f);
  EXPECT_TRUE(second->Button(CityMapView::kGoals)->enabled());
  // The second city is locked: grey, no buttons, and campaign mode.
  EXPECT_EQ(second->MapPicture->material, T::GreyShader);
  for (int slot = 0; slot < CityMapView::kButtonCount; ++slot) {
    EXPECT_FALSE(Active(second->Button(static_cast<CityMapView::ButtonSlot>(slot))));
  }
  // The page is grey already, so this repeats the change to check that the material is not swapped
  // back or altered a second time.
  second->ToggleMapGrayScale(true);
  EXPECT_EQ(second->MapPicture->material, T::GreyShader) << "grey twice stays grey";
  EXPECT_TRUE(ArrowShown(view->PreviousArrow));
  // Page to the last city: no next arrow there.
  for (int city = 2; city < kCities; ++city) {
    // Four swipes lead from city 1 to city 5, and each slide needs to end before the next swipe is
    // accepted.
    manager.OnCityMapSwipedLeft();
    engine.RunFor(1.2);
  }
  EXPECT_EQ(manager.GetCurrentCityIndex(), kCities - 1);
  EXPECT_FALSE(ArrowShown(view->NextArrow));
  manager.OnCityMapSwipedLeft();
  EXPECT_FALSE(view->IsMapAnimating()) << "nothing after the last city";
}

// Compares the campaign button of a page in progress with that of a complete one. Only one of its
// two forms is active at a time.
TEST_F(WorldMapTest, AnInProgressPageShowsItsRoundAndACompleteOneTheCityColour) {
  PlayerAt(1, 1);
  RecordingBoxes boxes;
  // Installed before the map opens, since the page asks the service for its badge while it is
  // being configured.
  const auto installed = WorldMapMysteryBoxes::InstallScoped(boxes);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  CityMapView* page = Page(*view);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Active(page->Button(CityMapView::kCampaign)));
  EXPECT_FALSE(Active(page->Button(CityMapView::kCampaignComplete)));
  EXPECT_EQ(page->Button(CityMapView::kCampaign)->titleLabel->text(), T::RoundCaptionKey)
      << "the caption's key, with no localisation loaded";
  EXPECT_EQ(page->OpponentAvatar->UserID, "Racer11");
  EXPECT_EQ(page->MapPicture->material, T::NormalShader);
  EXPECT_TRUE(Selected(*page, CityMapView::kCampaign));
  // The badge is made once and follows the tokens.
  EXPECT_EQ(boxes.made, 1);
  // Configuring the same page a second time must reuse its badge, so the count of made badges
  // stays at 1.
  page->ConfigureMap(view->GetWorldMapManager(), nullptr, nullptr, 1);
  EXPECT_EQ(boxes.made, 1);
  boxes.tokens = 7;
  // The token count changes silently in the double; the notification is what makes the badge read
  // it.
  NSNotificationCenter::DefaultCenter().PostNotification("UserDataChangedNotification");
  EXPECT_EQ(boxes.shown, 7);
  // Back to the complete first city: its campaign button in the city colour.
  view->GetWorldMapManager()->OnCityMapSwipedRight();
  engine.RunFor(1.2);
  CityMapView* complete = Page(*view);
  ASSERT_NE(complete, nullptr);
  EXPECT_FALSE(Active(complete->Button(CityMapView::kCampaign)));
  EXPECT_TRUE(Active(complete->Button(CityMapView::kCampaignComplete)));
}

// Uses event ends relative to the game's clock: 90 seconds ahead shows a countdown, half a second
// ahead hides it, and so does having no event.
TEST_F(WorldMapTest, ACountdownUnderOneSecondHides) {
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  CityMapView* page = Page(*view);
  ASSERT_NE(page, nullptr);
  TurfWarEvent event;
  const double now = GameTimer::SharedInstance().GetTime();
  event.EndDate = now + 90.0;
  page->UpdateTurfWarTimer(page->TurfWarCountdown.Get(), &event);
  EXPECT_TRUE(Active(page->TurfWarCountdown.Get()));
  EXPECT_FALSE(page->TurfWarCountdown->text().empty());
  // The label is visible from the step before, so this call must actively hide it.
  event.EndDate = now + 0.5;
  page->UpdateTurfWarTimer(page->TurfWarCountdown.Get(), &event);
  EXPECT_FALSE(Active(page->TurfWarCountdown.Get()));
  page->UpdateTurfWarTimer(page->RacerShowdownCountdown.Get(), nullptr);
  EXPECT_FALSE(Active(page->RacerShowdownCountdown.Get())) << "no event, no countdown";
}

TEST_F(WorldMapTest, TheLastModeIsKeptAndALockedPageForcesTheCampaign) {
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager* manager = view->GetWorldMapManager();
  // The press sets both the manager's current state and the remembered mode; the latter outlives
  // the view, which the reopening below relies on.
  manager->OnDriversChallengeButton(nullptr);
  EXPECT_EQ(WorldMapManager::GetLastStateEnum(), WorldMapStates::DriversChallenge);
  EXPECT_NE(dynamic_cast<WorldMapDriversChallengeState*>(manager->GetCurrentState()), nullptr);
  EXPECT_TRUE(Selected(*Page(*view), CityMapView::kDriversChallenge));
  EXPECT_FALSE(Selected(*Page(*view), CityMapView::kCampaign));
  // A reopened map comes back in the last mode.
  GameObject::Destroy(view->gameObject());
  // Gives the destroyed view time to go before another map is opened.
  engine.RunFor(0.1);
  view = Open();
  ASSERT_NE(view, nullptr);
  // The old pointer belonged to the destroyed view, so the manager is taken from the new one.
  manager = view->GetWorldMapManager();
  EXPECT_NE(dynamic_cast<WorldMapDriversChallengeState*>(manager->GetCurrentState()), nullptr);
  // Paging to the locked city makes the campaign the mode, and the remembered one.
  manager->OnCityMapSwipedLeft();
  // The locked state is checked after the slide has ended. The remembered mode is overwritten as
  // well, so the drivers' challenge would not come back on the next opening.
  engine.RunFor(1.2);
  EXPECT_NE(dynamic_cast<WorldMapCampaignLockedState*>(manager->GetCurrentState()), nullptr);
  EXPECT_EQ(WorldMapManager::GetLastStateEnum(), WorldMapStates::Campaign);
}

// Opening the goals hides the side bar and the page's buttons together, and going back must
// restore both. The selector is the exception: it stays hidden after the return because the map is
// in campaign mode.
TEST_F(WorldMapTest, TheGoalsScreenHidesTheAccessoriesUntilItCloses) {
  PlayerAt(0, 1);
  WorldMapView* view = Open();
  ASSERT_NE(view, nullptr);
  WorldMapManager* manager = view->GetWorldMapManager();
  manager->OnGoalsButton(nullptr);
  EXPECT_FALSE(view->SideBarContainer->activeSelf());
  EXPECT_FALSE(Page(*view)->ButtonContainer->activeSelf());
  manager->OnGoalsBack(nullptr);
  EXPECT_TRUE(view->SideBarContainer->activeSelf());
  EXPECT_TRUE(Page(*view)->ButtonContainer->activeSelf());
  EXPECT_FALSE(view->SelectorParent->activeSelf()) << "the selector only in the turf-war mode";
}

TEST_F(WorldMapTest, TheFirstVisitExplanationIsShownOncePerInstallation) {
  RegisterHintViews();
  // Counts the explanation popups by their class; each match adds 1 through the bool, and popups
  // of other classes add 0.
  const auto explanations = [] {
    int count = 0;
    for (AbstractPopup* popup : nav().ManagedPopups()) count += dynamic_cast<AvatarAlertView*>(popup) != nullptr;
    return count;
  };
  // The stored mark may remain from an earlier run, and with it the first call would show nothing.
  PlayerPrefs::DeleteKey(T::FirstVisitPreferenceKey);
  // The state is used on its own, as the explanation needs no open map; the argument 0 picks the
  // first city's text.
  WorldMapInitializeState state;
  state.CheckToShowWorldMapExplanation(0);
  engine.RunFor(0.5);
  ASSERT_EQ(explanations(), 1);
  for (AbstractPopup* popup : nav().ManagedPopups()) {
    if (auto* alert = dynamic_cast<AvatarAlertView*>(popup)) {
      EXPECT_EQ(alert->transform()->Find(AvatarAlertView::kMessageLabelName)->gameObject()->GetComponent<UILabel>()->text(),
                T::FirstVisitFirstCityKey)
          << "the first city's text";
    }
  }
  EXPECT_EQ(PlayerPrefs::GetInt(T::FirstVisitPreferenceKey), 1) << "stored for the next runs";
  // The first popup is still open, so the count stays at 1 only if this call adds no second one.
  state.CheckToShowWorldMapExplanation(0);
  engine.RunFor(0.5);
  EXPECT_EQ(explanations(), 1) << "once per installation";
}

}  // namespace
