// The world map's turf-war prizes, ranks and how-to-play screens opened by class name with the
// data the world map gives them (its manager interface, the events, the city, the back action),
// against the game-server double running a season: what each shows, its actions and the claim,
// the prize car, the back action handed back once; and the no-team popup with a test delegate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "campaign/goals/goals_texts.h"
#include "campaign/goals/goals_view.h"
#include "campaign/worldmap/world_map_texts.h"
#include "campaign/worldmap/world_map_turf_war_service.h"
#include "dealership/inventory/inventory_cells.h"
#include "engine/texture.h"
#include "foundation/device_targeting_util.h"
#include "teams/turf_war/turf_war_services.h"
#include "teams/turf_war/world_map_turf_war_screen_texts.h"
#include "teams/turf_war/world_map_turf_war_screens.h"
#include "tests/teams/turf_war_season_fixture.h"
#include "ui/interface_sounds.h"

namespace {

using namespace turfwarseason;
namespace S = WorldMapTurfWarScreenTexts;
namespace K = WorldMapTexts;
// Goes before each path given to Tap, so the tests name parts from the screen's own object
// downwards.
constexpr const char* kModal = "UI Root/MenuRoot/ModalNavigationController/";

// Counts the forward sound only, which is enough to show that a button was heard.
struct CountingSounds : InterfaceSounds {
  void PlayInterfaceSoundForwards() override { ++forwards; }
  int forwards = 0;
};

// The world map's overlay under the turf-war screens.
struct MapStandIn : JUVBaseOverlayView {
  // Has no behaviour of its own. It gives the navigation a real overlay whose place in the stack
  // can be checked later.
  COMPONENT_CLONE(MapStandIn)
};

// Opens the screens through the navigation, as the world map does, instead of building them
// directly. Appearance, disappearance and the back action therefore run in their real order.
class TurfWarScreensTest : public TurfWarSeasonTest {
 protected:
  void SetUp() override {
    TurfWarSeasonTest::SetUp();
    RegisterWorldMapTurfWarScreens();
    Localization::Set(S::NoOwnerKey, "Unclaimed");
    // The two count texts differ, so the label also shows which kind of manager the screen asked.
    Localization::Set(S::TurfWarPrizeCountKey, "Top {0} teams");
    Localization::Set(S::RacerShowdownPrizeCountKey, "Top {0} racers");
    Localization::Set(S::TurfWarHowToPlayTitleKey, "Turf War");
    Localization::Set(S::RacerShowdownHowToPlayTitleKey, "Showdown");
  }

  // The data as the world map writes it: its manager interface, the back action (counting its
  // calls and their senders) and the event.
  NavigationData MapData(TurfWarEventType type, std::shared_ptr<TurfWarEvent> event) {
    NavigationData data = NavigationData::object();
    VCTurfWarLoginSource* source = &TurfWarServices::LoginSourceOf(type);
    // The aliasing constructor with an empty owner makes a pointer that owns nothing. The login
    // source belongs to the services, so dropping the navigation data must not delete it.
    data.SetObject(K::TurfWarManagerDataKey, std::shared_ptr<VCTurfWarLoginSource>(std::shared_ptr<void>(), source));
    // Captures the fixture, so it must not be called once the test is over. Each call adds a
    // sender, null included, which makes the list both a counter and a record.
    data.SetObject(GoalsTexts::CloseCallbackKey, std::make_shared<GoalsView::CloseCallback>([this](Component* sender) {
                     backSenders.push_back(sender);
                   }));
    // Without an event the key stays absent, which is how the how-to-play test reaches its
    // fallback to the manager's event.
    if (event) data.SetObject(K::TurfWarEventDataKey, std::move(event));
    return data;
  }
  // City 31 is the one whose boards the tests read. Another id stands for a city that is not
  // known.
  NavigationData PrizesData(std::shared_ptr<TurfWarEvent> event, int city = 31) {
    NavigationData data = MapData(TurfWarEventType::TurfWar, std::move(event));
    data[K::TurfWarCityDataKey] = city;
    return data;
  }
  NavigationData RanksData(std::shared_ptr<TurfWarEvent> event, bool previous) {
    NavigationData data = MapData(TurfWarEventType::TurfWar, nullptr);
    // Takes the city before the next line moves the event away. Swapping the two lines would read
    // from an empty pointer.
    if (event && event->TurfWarCities) data.SetObject(K::TurfWarRanksCityDataKey, event->TurfWarCities->front());
    if (event) data.SetObject(K::TurfWarRanksEventDataKey, std::move(event));
    data[K::TurfWarPreviousEventDataKey] = previous;
    return data;
  }
  // Opens a screen by class name, runs half a second and returns the modal controller now on top.
  // The result is null when that controller is of another class, so callers check it before use.
  template <class V>
  V* Open(const char* name, const NavigationData& data) {
    nav().LoadControllerWithClassNameAction(name, data, true, true, false);
    engine.RunFor(0.5);
    return dynamic_cast<V*>(nav().CurrentModalController());
  }
  WorldMapTurfWarPrizesView* OpenPrizes(const NavigationData& data) {
    return Open<WorldMapTurfWarPrizesView>(S::kPrizesClass, data);
  }
  // Runs one frame more than a tap lasts, so the click has been handled on return. The result only
  // tells whether the tap was delivered, not what it caused.
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(kModal + path);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  // Names whatever shows and joins the names with "+", so two actions shown together can't pass
  // for one.
  static std::string Action(WorldMapTurfWarPrizesView& screen) {
    std::string shown;
    const auto add = [&](const char* name, GameObject* object) {
      if (object && object->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
    };
    // The screen switches the object around a button and not the button itself, so the parent is
    // what has to be examined.
    const auto group = [](const Handle<UIEventButton>& b) { return b ? b->transform()->parent()->gameObject() : nullptr; };
    add("race", group(screen.RaceButton));
    add("join", group(screen.JoinTeamButton));
    add("ineligible", group(screen.IneligibleButton));
    add("claim", group(screen.ClaimButton));
    add("checking", screen.CheckingIndicator.Get());
    add("none", screen.NoActionPanel.Get());
    add("calculating", screen.CalculatingPanel.Get());
    return shown;
  }
  // Counts all children, separators included: two tiers give 4. A missing table counts as 0.
  static size_t Rows(const Handle<UITable>& table) { return table ? static_cast<size_t>(table->transform()->childCount()) : 0u; }

  // The Back button hands in itself as the sender, while a plain disappearance hands in null.
  std::vector<Component*> backSenders;
};

// ---- Prizes --------------------------------------------------------------------------------------

TEST_F(TurfWarScreensTest, ThePrizesScreenShowsTheCityPerkOwnerGrandPrizeCarAndTiers) {
  // A fatal failure inside a helper only leaves that helper. This macro ends the test as well, so
  // nothing below works on a season loaded halfway.
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(Previous()));
  ASSERT_NE(screen, nullptr);
  // The data carries the manager through its login interface. The screen has to get back to the
  // same object.
  EXPECT_EQ(screen->Manager(), &manager());
  EXPECT_EQ(screen->PerkLabel->text(), "+5% cash");
  EXPECT_EQ(screen->OwnerLabel->text(), "Alphas");
  EXPECT_TRUE(screen->OwnerAvatar->gameObject()->activeSelf());
  EXPECT_EQ(screen->OwnerAvatar->ImageType, TorvikConstants::UserImageType::TeamLogo);
  EXPECT_TRUE(screen->CarGroup->activeSelf());
  EXPECT_FALSE(screen->ItemPrize->gameObject()->activeSelf());
  // Two tiers and their separators, the list as wide as the screen less its frame.
  EXPECT_EQ(Rows(screen->Table), 4u);
  // 246 is the width taken by the frame. On a screen 1024 wide the list would be 778.
  EXPECT_EQ(screen->ListWidth(), static_cast<int>(nav().GetScreenDimensions().x - 246.0f));
  // The region holds its centre in x and y and its size in z and w. A centre of half the width and
  // minus half the height puts the top left corner at the origin, where the list begins.
  const Vector4 clip = screen->ListPanel->baseClipRegion;
  EXPECT_FLOAT_EQ(clip.z, nav().GetScreenDimensions().x - 246.0f);
  EXPECT_FLOAT_EQ(clip.x, clip.z / 2.0f);
  EXPECT_FLOAT_EQ(clip.y, -clip.w / 2.0f);
}

// The rows fix the order of the decisions. In a turf war a missing team wins over everything, even
// a prize that could be claimed. A showdown never asks for a team. After that the phase of the
// event decides, then eligibility while it runs or the claimable prize once it is over.
TEST_F(TurfWarScreensTest, TheActionFollowsTeamEventKindStateEligibilityAndClaimable) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // kValidating and kEnded are both past the end date. They differ in how long ago the event
  // ended.
  enum Phase { kNone, kRunning, kValidating, kEnded };
  const struct {
    const char* name;
    TurfWarEventType type;
    // No value and an empty text both mean no team. The word "team" is replaced by the id of the
    // season's real team when the row is run.
    std::optional<std::string> team;
    Phase phase;
    bool eligible;
    bool claimable;
    const char* action;
  } rows[] = {
      {"turf war, no team, running", TurfWarEventType::TurfWar, std::nullopt, kRunning, true, false, "join"},
      {"turf war, empty team, over with a prize", TurfWarEventType::TurfWar, "", kEnded, false, true, "join"},
      {"turf war, no team, no event", TurfWarEventType::TurfWar, std::nullopt, kNone, false, false, "join"},
      {"turf war, no event", TurfWarEventType::TurfWar, "team", kNone, false, false, "none"},
      {"turf war, eligible car", TurfWarEventType::TurfWar, "team", kRunning, true, false, "race"},
      {"turf war, other car", TurfWarEventType::TurfWar, "team", kRunning, false, false, "ineligible"},
      {"turf war, validating", TurfWarEventType::TurfWar, "team", kValidating, true, true, "calculating"},
      {"turf war, over with a prize", TurfWarEventType::TurfWar, "team", kEnded, false, true, "claim"},
      {"turf war, over without one", TurfWarEventType::TurfWar, "team", kEnded, false, false, "none"},
      {"showdown, no team, running", TurfWarEventType::RacerShowdown, std::nullopt, kRunning, true, false, "race"},
      {"showdown, no team, validating", TurfWarEventType::RacerShowdown, std::nullopt, kValidating, true, false,
       "calculating"},
      {"showdown, no team, no event", TurfWarEventType::RacerShowdown, std::nullopt, kNone, false, false, "none"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    player().SetTeamID(row.team ? std::optional<std::string>(*row.team == "team" ? teamId : *row.team) : std::nullopt);
    M& shown = *turf().GetTurfWarManager(row.type);
    // The row's eligibility is made through the event's own car list: 1 for a car that may race, 2
    // for one that may not.
    const std::vector<int32_t> cars = row.eligible ? std::vector<int32_t>{1} : std::vector<int32_t>{2};
    std::shared_ptr<TurfWarEvent> event;
    if (row.phase == kRunning) event = MakeEvent(20, -60, 3600, cars);
    // Ended 60 seconds ago, so its results are still being worked out. The event on the next line
    // ended an hour ago and is final.
    if (row.phase == kValidating) event = MakeEvent(21, -3600, -60, cars);
    if (row.phase == kEnded) event = MakeEvent(22, -7200, -3600, cars);
    if (event) event->Type = row.type;
    // The row's event goes in alone and replaces what the season loaded. Without a phase all three
    // are null.
    shown.UpdateEventList(nullptr, event, nullptr);
    Claimable(event ? event->TurfWarEventID : 0, row.claimable);
    // Each row hands the screen the season's previous event, whatever its own phase is. The action
    // therefore has to come from the manager's state and not from the event in the data.
    NavigationData data = MapData(row.type, Previous());
    data[K::TurfWarCityDataKey] = 31;
    WorldMapTurfWarPrizesView* screen = OpenPrizes(data);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Action(*screen), row.action);
    // The screen must be gone before the next row opens its own, or the top modal controller could
    // be the old one.
    nav().PerformDismiss();
    engine.RunFor(0.2);
    // Leaves the manager without events, so the next row starts clean.
    shown.UpdateEventList(nullptr, nullptr, nullptr);
  }
}

TEST_F(TurfWarScreensTest, TheGrandPrizeShowsByKind) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // A reference into the store's board for event 7 and city 31: the first reward of the first
  // tier. Assigning to it changes what the next opened screen reads.
  auto& reward = turf().TeamRewards.at(Key(7, 31))[0]->LeaderboardTierRewards()[0]->RewardItem;
  auto box = leaderboardtest::Listed(Item::AwardableEnum::MysteryBoxTokens, 3, "Gold crate");
  box->image = "crate_gold.png";
  reward = box;
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->CarGroup->activeSelf());
  EXPECT_TRUE(screen->ItemPrize->gameObject()->activeSelf());
  EXPECT_TRUE(screen->MysteryBoxPrize->gameObject()->activeSelf());
  EXPECT_EQ(screen->GrandPrizeName->text(), "Gold crate");
  // Closes the first screen before the reward is changed under it.
  nav().PerformDismiss();
  engine.RunFor(1.0);

  reward = leaderboardtest::Listed(Item::AwardableEnum::Gems, 50, "50 Gems");
  screen = OpenPrizes(PrizesData(Previous()));
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->ItemPrize->gameObject()->activeSelf());
  EXPECT_FALSE(screen->MysteryBoxPrize->gameObject()->activeSelf());
  EXPECT_EQ(screen->GrandPrizeName->text(), "50 Gems");
  // No car: see prize car loads nothing, yet the screen closes.
  const Handle<WorldMapTurfWarPrizesView> alive = ObjectMap::HandleOf(screen);
  screen->SeePrizeCarClicked();
  EXPECT_TRUE(bridge.loads.empty());
  // More than the 100 milliseconds after which the screen dismisses itself.
  server->AdvanceClock(0.15);
  engine.RunFor(1.0);
  EXPECT_FALSE(alive);
}

// Covers the path from the tap to the closed screen: the request, the popup, the pending
// dismissal, and the return to the world map.
TEST_F(TurfWarScreensTest, AClaimAgainstTheDoubleDismissesAfterAHundredMillisecondsWithThePrizePopup) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  Claimable(7, true);
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(ended));
  ASSERT_NE(screen, nullptr);
  // Must hold before the tap, because the claim button's group has to be showing to receive it.
  ASSERT_EQ(Action(*screen), "claim");
  const Handle<WorldMapTurfWarPrizesView> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("WORLDMAPTURFWARPRIZESVIEW/Actions/Claim/Button"));
  // The reply arrives over several frames. Waiting for the pending dismissal stops exactly between
  // the reply and the closing, which the clock steps below depend on.
  ASSERT_TRUE(Until([&] { return screen->DismissPending(); }));
  EXPECT_EQ(Record(kClaimPath).size(), 1u);
  EXPECT_EQ(PrizePopupStandIn::g_popups, 1);
  EXPECT_EQ(PrizePopupStandIn::g_popupRank, 2);
  // Steps the clock to 50 milliseconds, where the screen must still stand. The second step brings
  // the total to 110, just past the limit.
  server->AdvanceClock(0.05);
  engine.RunFrames(2);
  EXPECT_TRUE(alive);
  server->AdvanceClock(0.06);
  engine.RunFor(0.5);
  EXPECT_FALSE(alive);
  // The disappearance handed the back action back, once.
  EXPECT_EQ(backSenders, std::vector<Component*>{nullptr});
}

// A refused claim still closes the screen, so the player is not held on it, but no prize may be
// announced.
TEST_F(TurfWarScreensTest, AFailedClaimDismissesWithoutThePopup) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  Claimable(7, true);
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(ended));
  ASSERT_NE(screen, nullptr);
  const Handle<WorldMapTurfWarPrizesView> alive = ObjectMap::HandleOf(screen);
  devserver::ScriptedReply refusal;
  refusal.errorCode = 415;
  // Has to be scripted before the claim is sent, or the double would answer with its usual reply.
  server->Script(kClaimPath, refusal);
  // Calls the handler directly, since the way from the button is covered by the test above.
  screen->OnClaim();
  ASSERT_TRUE(WaitForRequests(kClaimPath, 1));
  ASSERT_TRUE(Until([&] { return screen->DismissPending() || !alive; }));
  server->AdvanceClock(0.2);
  engine.RunFor(0.5);
  EXPECT_FALSE(alive);
  EXPECT_EQ(PrizePopupStandIn::g_popups, 0);
}

// Claims without a prizes screen, through the service that the world map uses.
TEST_F(TurfWarScreensTest, TheWorldMapsClaimGoesToTheDoubleAndShowsThePrizePopupOnce) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  Claimable(7, true);
  // Puts the real service behind the accessor used on the next line.
  TurfWarServices::Install();
  // The arguments are the event type, the event and the city. True means that a request was sent,
  // not that the prize was granted, so the popup is awaited afterwards.
  EXPECT_TRUE(WorldMapTurfWar::Get().ClaimPrize(0, 7, 31));
  ASSERT_TRUE(Until([&] { return PrizePopupStandIn::g_popups == 1; }));
  EXPECT_EQ(PrizePopupStandIn::g_popupRank, 2);
  EXPECT_EQ(Record(kClaimPath).size(), 1u);
  // Claimed: the store refuses a second claim before sending it.
  EXPECT_FALSE(WorldMapTurfWar::Get().ClaimPrize(0, 7, 31));
  // Type 4 leads to no manager, so nothing is sent. The request count below covers both refusals.
  EXPECT_FALSE(WorldMapTurfWar::Get().ClaimPrize(4, 7, 31));
  EXPECT_EQ(Record(kClaimPath).size(), 1u);
  // Type 0 leads to the turf-war manager, and the event comes back as the same object.
  EXPECT_EQ(WorldMapTurfWar::Get().PreviousTurfWarEvent(0), manager().PrevTurfWarEvent);
}

// The world map's entry stays under the prize car's, so the overlay's Back can return to it.
TEST_F(TurfWarScreensTest, SeePrizeCarPushesTheGarageSceneWithThePrizeCarAndBothOverlays) {
  // Follows the prize car from the button to the scene load, the navigation stack and the data
  // given to the overlay.
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  const auto ended = Previous();
  manager().UpdateEventList(nullptr, ended, nullptr);
  auto* map = GameObject::Create("MapStandIn")->AddComponent<MapStandIn>();
  // Gives the main stack an entry to return to, which the checks on the stack below look for.
  nav().PushUnityControllerWithScene(UnityScenes::kWorldMap, false, map);
  // Taken after the world map was pushed, so only loads caused by the button are counted.
  const size_t loads = bridge.loads.size();
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(ended));
  ASSERT_NE(screen, nullptr);
  const Handle<WorldMapTurfWarPrizesView> alive = ObjectMap::HandleOf(screen);
  ASSERT_TRUE(Tap("WORLDMAPTURFWARPRIZESVIEW/GrandPrize/Car/SeePrizeCarButton"));
  ASSERT_EQ(bridge.loads.size(), loads + 1);
  EXPECT_EQ(bridge.loads.back().scene, UnityScenes::kGarage);
  ASSERT_TRUE(bridge.loads.back().prizeCar);
  EXPECT_EQ(bridge.loads.back().prizeCar->EnumID(), Item::AwardableEnum::RewardCar);
  // The garage is pushed on top of the world map and doesn't replace it.
  ASSERT_EQ(nav().MainStack()->Count(), 2u);
  EXPECT_EQ(nav().MainStack()->items().front().OverlayView.Get(), map);
  auto* overlay = nav().GetMenuInCurrentStack<PrizeCarOverlayStandIn>(LT::kPrizeCarOverlayClass);
  ASSERT_NE(overlay, nullptr);
  // Here the manager travels under its own type, unlike in the world map's data, where it is a
  // login source. A lookup by the wrong type would find nothing.
  EXPECT_EQ(overlay->given.Object<M>(LT::kPrizeCarManagerKey).get(), &manager());
  EXPECT_EQ(overlay->given.Object<TurfWarEvent>(LT::kPrizeCarEventKey), ended);
  EXPECT_EQ(overlay->given.Object<TurfWarCity>(LT::kPrizeCarCityKey)->TurfWarCityID, 31);
  // The overlay and the scene load must get the same reward object, so that the text and the car
  // on show belong together.
  EXPECT_EQ(overlay->given.Object<IInventoryItemTurfWarRewardCarListable>(LT::kPrizeCarRewardKey),
            bridge.loads.back().prizeCar);
  const NavigationItem* item = nav().MainStack()->LastItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->OverlayView.Get(), overlay);
  EXPECT_TRUE(dynamic_cast<LoadingUnityOverlayView*>(item->LoadingOverlayView.Get()));
  // The prizes screen closes after the same delay as for a claim, behind the new scene.
  server->AdvanceClock(0.15);
  engine.RunFor(0.5);
  EXPECT_FALSE(alive);
}

// Two ways lead to the back action, the button and the disappearance that follows it. Only the
// first of them may call it.
TEST_F(TurfWarScreensTest, BackCallsTheBackActionOnceWithItsSender) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  WorldMapTurfWarPrizesView* screen = OpenPrizes(PrizesData(Previous()));
  ASSERT_NE(screen, nullptr);
  // Fetched before the tap, because the screen is closed afterwards. From then on only its address
  // is compared.
  UIEventButton* back = screen->BackButton.Get();
  ASSERT_TRUE(Tap("WORLDMAPTURFWARPRIZESVIEW/BackButton"));
  engine.RunFor(0.5);
  EXPECT_EQ(backSenders, std::vector<Component*>{back});
  // Back and the disappearance in one frame: still once.
  backSenders.clear();
  screen = OpenPrizes(PrizesData(Previous()));
  ASSERT_NE(screen, nullptr);
  // Both calls run before any frame passes, so the guard against a second call can't depend on a
  // later update.
  screen->OnBack();
  screen->ViewWillDisappear(false);
  engine.RunFor(0.5);
  EXPECT_EQ(backSenders.size(), 1u);
}

// Data that can't be used must lead to an empty screen whose buttons do nothing.
TEST_F(TurfWarScreensTest, AManagerOfAnotherTypeOrAMissingCityShowsNothingAndCrashesNot) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  NavigationData data = PrizesData(Previous(), 9999);
  // An object is stored under the manager's key, but of a type the screen doesn't ask for. The
  // typed lookup therefore has to come back empty instead of treating the number as a manager.
  data.SetObject(K::TurfWarManagerDataKey, std::make_shared<int>(3));
  WorldMapTurfWarPrizesView* screen = OpenPrizes(data);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->Manager(), nullptr);
  EXPECT_EQ(screen->City(), nullptr);
  EXPECT_EQ(Action(*screen), "none");
  EXPECT_EQ(Rows(screen->Table), 0u);
  // A city that was not found has no owner, so the text for that case is shown.
  EXPECT_EQ(screen->OwnerLabel->text(), "Unclaimed");
  // The handlers are called directly, because none of their buttons is showing. None may use the
  // missing manager, and no claim may be sent.
  screen->OnRace();
  screen->OnJoinTeam();
  screen->OnClaim();
  EXPECT_TRUE(Record(kClaimPath).empty());
}

// ---- Ranks ---------------------------------------------------------------------------------------

TEST_F(TurfWarScreensTest, TheRanksScreenShowsTheCityRankingWithTheCurrentOrPreviousHeader) {
  // Both headers are tried on the same event, so the flag in the data alone decides which one
  // shows.
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  for (const bool previous : {false, true}) {
    SCOPED_TRACE(previous);
    auto* screen = Open<WorldMapTurfWarRanksView>(S::kRanksClass, RanksData(Previous(), previous));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentHeader->activeSelf(), !previous);
    EXPECT_EQ(screen->PreviousHeader->activeSelf(), previous);
    // Three teams, each with a separator.
    EXPECT_EQ(Rows(screen->Table), 6u);
    if (previous) {
      EXPECT_EQ(screen->PreviousDateLabel->text(), WorldMapTurfWarRanksView::TurfWarEventDateSpan(*Previous()));
    }
    // Closes the screen before the next pass. This also hands the back action back, which the
    // count at the end relies on.
    nav().PerformDismiss();
    engine.RunFor(0.2);
  }
  TurfWarEvent dates;
  // Day 0 is 1 January 1970 and 31 days later is 1 February. The result "02/01/1970" shows that
  // the month is written first.
  dates.StartDate = 0;
  dates.EndDate = 86400.0 * 31;
  EXPECT_EQ(WorldMapTurfWarRanksView::TurfWarEventDateSpan(dates), "01/01/1970 - 02/01/1970");
  // Two screens were opened and dismissed, and each handed back once.
  EXPECT_EQ(backSenders.size(), 2u);
}

// The screen is opened on the previous event, number 7, yet only news about the manager's current
// event may refresh it.
TEST_F(TurfWarScreensTest, TheRanksListRefreshesOnlyOnAPrizeNotificationWithALegOfTheCurrentEvent) {
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  auto* screen = Open<WorldMapTurfWarRanksView>(S::kRanksClass, RanksData(Previous(), true));
  ASSERT_NE(screen, nullptr);
  // Opening may refresh by itself, so later counts are measured from here.
  const int opened = screen->Refreshes();
  auto& center = NSNotificationCenter::DefaultCenter();
  // A notification without entries names no leg and must be ignored without reaching for one.
  center.PostNotification(TurfWarNotifications::PrizesLoaded);
  EXPECT_EQ(screen->Refreshes(), opened);
  // Posts the notification with a leg that carries nothing but the given event id, so the id alone
  // decides.
  const auto post = [&](int32_t eventID) {
    auto leg = std::make_shared<TurfWarEventLeg>();
    leg->TurfWarEventID = eventID;
    center.PostNotification(TurfWarNotifications::PrizesLoaded, {},
                            TurfWarNotifications::LegEntries{{TurfWarNotifications::kLegKey, leg}});
  };
  post(7);
  EXPECT_EQ(screen->Refreshes(), opened);
  post(manager().CurrentTurfWarEvent->TurfWarEventID);
  EXPECT_EQ(screen->Refreshes(), opened + 1);
  // Still 6: a refresh rebuilds the list and doesn't add to it.
  EXPECT_EQ(Rows(screen->Table), 6u);
}

// ---- How to play ---------------------------------------------------------------------------------

TEST_F(TurfWarScreensTest, HowToPlayShowsUpToFourLegsThePrizeCountAndThePictureByKind) {
  // Separates what follows the event from what follows the manager. In the last row a showdown
  // event is shown through the turf-war manager: the picture and tint are the showdown's, while
  // the title and the word "teams" remain the turf war's.
  ASSERT_NO_FATAL_FAILURE(LoadSeason());
  // The prize count is looked up under this event's id and not under that of the event in the
  // data.
  const auto current = manager().CurrentTurfWarEvent;
  const struct {
    size_t legs;
    bool board;
    TurfWarEventType type;
    const char* prizes;
  } rows[] = {
      {2, false, TurfWarEventType::TurfWar, "Top 0 teams"},
      {6, true, TurfWarEventType::TurfWar, "Top 10 teams"},
      {1, true, TurfWarEventType::RacerShowdown, "Top 10 teams"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.legs);
    auto event = MakeEvent(30, -60, 3600, {1});
    event->Type = row.type;
    TurfWarEvent::LegList legs;
    for (size_t i = 0; i < row.legs; ++i) {
      auto leg = std::make_shared<TurfWarEventLeg>();
      leg->Name = "Leg " + std::to_string(i + 1);
      // One day apart, starting at 0.
      leg->StartDate = 86400.0 * static_cast<double>(i);
      legs.push_back(leg);
    }
    event->TurfWarEventLegs = legs;
    // Removes the board left by the season or by an earlier row. A row without a board then counts
    // 0 prizes. The others borrow the board of event 7, which gives 10.
    turf().TeamRewards.erase(Key(current->TurfWarEventID, 31));
    if (row.board) turf().TeamRewards[Key(current->TurfWarEventID, 31)] = turf().TeamRewards.at(Key(7, 31));
    auto* screen = Open<WorldMapTurfWarSplashScreenView>(S::kHowToPlayClass, MapData(TurfWarEventType::TurfWar, event));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TitleLabel->text(), "Turf War");
    // With 6 legs only the rows that the screen has are filled, and with 1 leg the remaining rows
    // are hidden.
    for (int i = 0; i < S::kLegRows; ++i) {
      const bool shown = static_cast<size_t>(i) < row.legs;
      EXPECT_EQ(screen->LegDates[i]->gameObject()->activeSelf(), shown) << i;
      EXPECT_EQ(screen->LegNames[i]->gameObject()->activeSelf(), shown) << i;
    }
    EXPECT_EQ(screen->LegNames[0]->text(), "Leg 1");
    // The second row must also lose its text when there is just one leg, and not only be hidden.
    EXPECT_EQ(screen->LegDates[1]->text().empty(), row.legs < 2);
    EXPECT_EQ(screen->PrizeCountLabel->text(), row.prizes);
    const bool showdown = row.type == TurfWarEventType::RacerShowdown;
    EXPECT_EQ(screen->Tint->color, showdown ? S::kRacerShowdownTint : S::kTurfWarTint);
    // Without this check two missing textures would compare as equal below.
    ASSERT_TRUE(screen->Background->mainTexture);
    EXPECT_EQ(screen->Background->mainTexture,
              Resources::Load<Texture2D>(DeviceTargetingUtil::GetTexturePath(
                  S::kPictureFolder, showdown ? S::kRacerShowdownPicture : S::kTurfWarPicture)));
    nav().PerformDismiss();
    engine.RunFor(0.2);
  }
  // Without an event parameter the manager's current event; the showdown manager titles it.
  auto* screen = Open<WorldMapTurfWarSplashScreenView>(S::kHowToPlayClass,
                                                       MapData(TurfWarEventType::RacerShowdown, nullptr));
  // The data holds no event here, so the screen has to find one through the manager. With the
  // showdown manager both texts change to its wording, and without a board the count is 0.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->TitleLabel->text(), "Showdown");
  EXPECT_EQ(screen->PrizeCountLabel->text(), "Top 0 racers");
}

// ---- No-team popup -------------------------------------------------------------------------------

struct RecordingNoTeamDelegate : VCTurfWarNoTeamSplashViewDelegate {
  // Each callback adds one word, so the final comparison checks the order as well as the number of
  // calls.
  void NoTeamSplashScreenJoinTeamClick() override { calls.push_back("join"); }
  void NoTeamSplashScreenSeeEventClick() override { calls.push_back("see"); }
  void NoTeamSplashScreenClose() override { calls.push_back("close"); }
  std::vector<std::string> calls;
};

// Takes the popup through its life: no delegate, a delegate with both buttons, closing through the
// navigation, and destruction.
TEST_F(TurfWarScreensTest, TheNoTeamPopupSoundsForwardTellsItsDelegateAndClosesOnBack) {
  // Declared before its installation, so it is still there when the installation is undone at the
  // end of the test.
  CountingSounds sounds;
  const auto installed = InterfaceSounds::InstallScoped(sounds);
  auto* popup = nav().UIViewFromClassName<VCTurfWarNoTeamSplashView>(S::kNoTeamPopupClass);
  ASSERT_NE(popup, nullptr);
  // Called by hand before the buttons are used, since the popup was made directly from its class
  // name.
  popup->GetUIComponents();
  // Without a delegate the buttons only sound.
  popup->OnJoinTeamClick(nullptr);
  EXPECT_EQ(sounds.forwards, 1);
  RecordingNoTeamDelegate delegate;
  // The delegate is a plain local object. It lives longer than the popup, which is destroyed
  // before the test ends.
  popup->Delegate = &delegate;
  // Goes through the button's callback instead of the handler, so the wiring is covered too.
  popup->JoinTeamButton->OnClickCallback.Invoke(popup->JoinTeamButton.Get());
  popup->SeeEventButton->OnClickCallback.Invoke(popup->SeeEventButton.Get());
  // One sound from the click without a delegate and two from the buttons.
  EXPECT_EQ(sounds.forwards, 3);
  const auto managed = nav().ManagedPopups();
  EXPECT_NE(std::find(managed.begin(), managed.end(), popup), managed.end());
  // Closing through the navigation has to reach the delegate as "close", after the two clicks.
  nav().PopToPreviousMenu();
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"join", "see", "close"}));
  GameObject::Destroy(popup->gameObject());
  // Lets the destruction take effect before the list of popups is read again.
  engine.RunFrames(2);
  const auto left = nav().ManagedPopups();
  // Compares addresses only and never touches the destroyed popup. The navigation must not keep a
  // pointer to it.
  EXPECT_EQ(std::find(left.begin(), left.end(), popup), left.end());
}

}  // namespace
