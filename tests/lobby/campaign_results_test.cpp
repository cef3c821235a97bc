// The campaign progress, the drivers' challenge results and the tutorial results over the race
// scene through the real screen stack, on the sample catalogue with a five-round tournament
// (tests/lobby/campaign_fixture.h); the campaign dialog line of the player's store.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/loading/loading_screens.h"
#include "engine/localization.h"
#include "engine/random.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/torvik_constants.h"
#include "lobby/results/campaign_results_prefabs.h"
#include "lobby/results/campaign_results_texts.h"
#include "lobby/results/race_results_campaign_progress_view.h"
#include "lobby/results/race_results_drivers_challenge_view.h"
#include "lobby/results/race_results_tutorial_view.h"
#include "lobby/results/results_format.h"
#include "lobby/states/race_lobby_states.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "player/campaign_race_results_helper.h"
#include "tests/lobby/campaign_fixture.h"
#include "tests/lobby/results_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/screens/screen_registry.h"

namespace {

using namespace resultstest;
namespace C = CampaignResultsTexts;

// The dealership as the results open it: by class name, with its data.
struct Dealership : JUVBaseOverlayView {
  COMPONENT_CLONE(Dealership)
  void LoadWithData(const NavigationData& data) override { loaded = data; }
  // Static because the screen registry creates the component and the tests hold no pointer to it.
  // SetUp resets it to null, so a null value means that the dealership was not opened in this
  // test.
  static inline NavigationData loaded;
};

// Stands in for the mission service and writes down mission ids in call order instead of
// collecting anything, so the tests can compare complete lists.
struct Missions : PostRaceMissions {
  void CollectCoreMission(const std::shared_ptr<Mission>& mission, const std::shared_ptr<UserMission>&) override {
    // A null mission is recorded as -1 rather than skipped, so a collect call without a mission
    // still breaks the comparison.
    collected.push_back(mission ? mission->MissionID() : -1);
  }
  void FindCompletedRequisites(const std::shared_ptr<UserMission>& row) override {
    if (row) requisites.push_back(row->MissionID);
  }
  std::vector<int32_t> collected;
  std::vector<int32_t> requisites;
};

struct ClaimTree : LobbyClaimTreeService {
  // Puts the bare car ids into the navigation data. They travel with it to the dealership double,
  // where the tests read them back under the same key.
  void AddClaimTree(NavigationData& data, const std::vector<int32_t>& carIds) override { data["claimCars"] = carIds; }
  void AddShowroomTree(NavigationData& data) override { data["showroomTree"] = true; }
};

class CampaignResultsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be asked
    // for here before its objects are used.
    if (HasFatalFailure()) return;
    RegisterCampaignResultsScreens();
    campaigntest::LoadSampleCatalogue([] { LoadSamplePackage(); });
    // With round coins on, rounds 51 to 55 carry award 31 of 500 coins, which the progress
    // screen's coin label is checked against.
    campaigntest::LoadTournament(*user, true);
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // The existing row for this class name is taken out first, so that opening the dealership by
    // name creates the double. TearDown removes the double's row again.
    registry.RemoveRow(NavigationCommander::kDealershipViewClassName);
    registry.AddRow(NavigationCommander::kDealershipViewClassName, "Test/CampaignDealership",
                    [](GameObject& o) { o.AddComponent<Dealership>(); });
    Dealership::loaded = NavigationData();
    // These formats are set before a screen is pushed, as the views fill their labels from them.
    // The short texts make the inserted numbers easy to compare.
    Localization::Set(C::RoundWonFormatKey, "Round {0} won");
    Localization::Set(C::RoundLostFormatKey, "Round {0} lost");
    Localization::Set(C::TournamentCompleteKey, "Complete");
    Localization::Set(C::PrizeFormatKey, "Prize {0}");
    Localization::Set(C::StageFormatKey, "Stage {0} of {1}");
    Localization::Set(C::TournamentFormatKey, "Tournament {0}");
  }
  void TearDown() override {
    ScreenRegistry::SharedInstance().RemoveRow(NavigationCommander::kDealershipViewClassName);
    // The city list belongs to a shared manager and would outlive the test, so the perk cities are
    // cleared here.
    UserDataManager::SharedInstance().TeamTurfWarCities().clear();
    ResultsTest::TearDown();
    // Done after the base TearDown: the catalogue goes back to the sample and the mission objects
    // are rebuilt from it, so the tournament does not leak into later tests.
    campaigntest::LoadSampleCatalogue([] { LoadSamplePackage(); });
    RebuildMissionObjects();
  }
  // Starts from ordinary room race results and turns them into campaign results. The round counts
  // from 1, so round 3 stands for mission 53.
  std::shared_ptr<RaceResults> Round(int round, bool won) {
    auto results = RoomRace(won);
    results->raceLocationType = RaceLocationType::Campaign;
    results->CurrentRound = round;
    results->CampaignDialog = "Nice one";
    return results;
  }
  RaceResultsCampaignProgressView* PushProgress(const std::shared_ptr<RaceResults>& results) {
    return PushWithData<RaceResultsCampaignProgressView>(C::CampaignProgressViewClassName, results, nullptr);
  }
  // An empty handle gives "none", so a missing dot fails the comparison with a readable text
  // instead of a crash.
  static std::string SpriteOf(const Handle<UISprite>& sprite) { return sprite ? sprite->spriteName() : "none"; }
  static std::shared_ptr<CarClass> PlayersClass() {
    return StaticDataManager::SharedInstance().GetCarClassWithClassID(
        ServiceSlot<RaceResultsPlayerInfo>::Get().CurrentCarClassID());
  }

  Missions missions;
  // Each double is declared before its installation. Members are destroyed in reverse order, so
  // the slots are released while the doubles still exist.
  SlotInstallation<PostRaceMissions> m = ServiceSlot<PostRaceMissions>::InstallScoped(missions);
  ClaimTree claimTree;
  SlotInstallation<LobbyClaimTreeService> c = ServiceSlot<LobbyClaimTreeService>::InstallScoped(claimTree);
};

// ---- Campaign progress -------------------------------------------------------------------------

TEST_F(CampaignResultsTest, WinningRoundThreeMarksTwoRoundsDoneAndShrinksTheThirdsSegmentIntoPlace) {
  RaceResultsCampaignProgressView* view = PushProgress(Round(3, true));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->RoundDots.size(), 5u);
  EXPECT_EQ(SpriteOf(view->RoundDots[0]), C::CompletedRoundSprite);
  EXPECT_EQ(SpriteOf(view->RoundDots[1]), C::CompletedRoundSprite);
  EXPECT_EQ(SpriteOf(view->RoundDots[2]), C::RoundMarkerSprite) << "the newest until its segment is in place";
  EXPECT_EQ(SpriteOf(view->RoundDots[3]), C::RoundMarkerSprite);
  // Indexes 0 to 2 are rounds 1 to 3. The third segment is already visible while it is still
  // shrinking, although its dot has not changed yet.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(view->BarSegments[i]->enabled(), i < 3) << i;
  // The requisites are looked at for the rounds up to the one after the win, 51 to 54, whereas 53
  // alone is collected.
  EXPECT_EQ(missions.requisites, (std::vector<int32_t>{51, 52, 53, 54}));
  EXPECT_EQ(missions.collected, std::vector<int32_t>{53});
  EXPECT_EQ(view->HeaderLabel->text(), "Round 3 won");
  EXPECT_EQ(view->TournamentNumberLabel->text(), "Tournament 1");
  EXPECT_EQ(view->RoundCoinsLabel->text(), ResultsFormat::Amount(500));
  EXPECT_TRUE(view->DialogBox->activeSelf());
  EXPECT_EQ(view->DialogLabel->text(), "Nice one");
  EXPECT_EQ(view->PrizeTextLabel->text(), "");
  const std::shared_ptr<CarClass> carClass = PlayersClass();
  ASSERT_NE(carClass, nullptr);
  ASSERT_GT(carClass->SortOrder(), 0);
  // Sort orders count from 1 and the palette from 0, so order 1 takes entry 0. The check above
  // that the order is greater than 0 keeps this index from wrapping round.
  EXPECT_EQ(view->ClassColorWidget->color, TorvikConstants::Palette()[static_cast<size_t>(carClass->SortOrder() - 1)]);
  const Vector3 target = view->SegmentTargetSize();
  // The segment starts at five times its final width. The product is cut to a whole number after
  // multiplying, as 5 * the cut width could differ for a fractional target.
  EXPECT_EQ(view->BarSegments[2]->width(), static_cast<int>(target.x * 5.0f));

  engine->RunFor(0.2);
  EXPECT_EQ(SpriteOf(view->RoundDots[2]), C::RoundMarkerSprite);
  // Together with the 0.2 seconds before, 0.5 seconds have passed. The animation is still running
  // at the first point and finished at the second, and the dot changes with its end.
  engine->RunFor(0.3);
  EXPECT_EQ(SpriteOf(view->RoundDots[2]), C::CompletedRoundSprite);
  EXPECT_EQ(view->BarSegments[2]->width(), static_cast<int>(target.x));

  // Not the last round: Next goes to the campaign check, which moves on at once.
  Tap(view->NextButton.Get());
  ASSERT_NE(lobby.manager.State(), nullptr);
  EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyCampReturnWorldMapFromRaceState::kClassName);
  // No claim follows a round that is not the last, so the dealership must not have been opened.
  EXPECT_TRUE(Dealership::loaded.is_null());
}

TEST_F(CampaignResultsTest, WinningTheLastRoundNamesThePrizeClassAndNextClaimsTheAwardsCars) {
  RaceResultsCampaignProgressView* view = PushProgress(Round(5, true));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->LastRound());
  EXPECT_TRUE(view->HasPrizeCar());
  EXPECT_EQ(view->HeaderLabel->text(), "Complete");
  const auto car = StaticDataManager::SharedInstance().CarByCarID(campaigntest::kPrizeCar);
  ASSERT_NE(car, nullptr);
  const auto prizeClass = BusinessExtension::CarBusinessExtension::CarClass(*car);
  ASSERT_NE(prizeClass, nullptr);
  // The text names the class of the car, not the car. The expected name is looked up through the
  // prize car's own record, so it follows the sample catalogue.
  EXPECT_EQ(view->PrizeTextLabel->text(), "Prize " + CarViewTexts::UpperCase(prizeClass->Name()));
  EXPECT_FALSE(view->DialogLabel->gameObject()->activeSelf());
  EXPECT_FALSE(view->DialogBox->activeSelf()) << "no dialog after the last round";
  EXPECT_EQ(missions.collected, std::vector<int32_t>{55});
  // Remembered because the last round's way on leads to the dealership and must leave the lobby's
  // state untouched, unlike the earlier rounds, where Next changes it.
  const auto stateBefore = lobby.manager.State();
  // The back key is used here in place of a tap on Next and has to lead to the same claim.
  Escape();
  ASSERT_FALSE(Dealership::loaded.is_null());
  EXPECT_EQ(Dealership::loaded["claimCars"], (nlohmann::ordered_json{campaigntest::kPrizeCar}));
  // The claim carries the tournament's mission 50, which holds the car award, and not round 55,
  // which was just collected. The fallback 0 makes a missing key fail.
  EXPECT_EQ(Dealership::loaded.value(DealershipDataKeys::DealershipMissionIDKey, 0), campaigntest::kTournament);
  EXPECT_EQ(Dealership::loaded.value(DealershipDataKeys::DealershipEntryModeKey, ""),
            DealershipDataKeys::DealershipEntryModeClaim);
  EXPECT_EQ(lobby.manager.State(), stateBefore);
}

TEST_F(CampaignResultsTest, ALostRoundIsNotCollectedAndAClassOfSortOrderZeroKeepsItsColour) {
  const std::shared_ptr<CarClass> before = PlayersClass();
  ASSERT_NE(before, nullptr);
  // Replaces the player's class by a row with the same id and name but sort order 0. The player
  // still resolves to it, and the palette index would be 0 - 1, which lies outside the palette.
  MiniDataTypes::MiniCarClass row;
  row.set_car_class_id(before->CarClassID());
  row.set_name(before->Name());
  row.set_sort_order(0);
  missionfixture::Load(missionfixture::Manager().CarClassLibrary(), std::vector<MiniDataTypes::MiniCarClass>{row});
  // Confirms that the look-up returns the replaced row. Without this the colour check could pass
  // or fail because of the old class.
  ASSERT_EQ(PlayersClass()->SortOrder(), 0);
  RaceResultsCampaignProgressView* view = PushProgress(Round(2, false));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ClassColorWidget->color, Color::white());
  EXPECT_EQ(view->HeaderLabel->text(), "Round 2 lost");
  EXPECT_TRUE(missions.collected.empty());
}

TEST_F(CampaignResultsTest, PreviewShowsAFinishedTournamentAndClaimsTheFixedCars) {
  RaceResultsCampaignProgressView* view =
      nav().UIViewFromClassName<RaceResultsCampaignProgressView>(C::CampaignProgressViewClassName);
  ASSERT_NE(view, nullptr);
  // The view is made and pushed by hand because the preview entry has to be in the data before
  // LoadWithData reads it. The results are of a won round 1, so five completed dots can only come
  // from the preview.
  NavigationData data = RaceResultsData::Make(Round(1, true), kRaceScene, nullptr);
  data[C::PreviewKey] = true;
  view->LoadWithData(data);
  nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
  EXPECT_TRUE(view->Preview());
  for (const auto& dot : view->RoundDots) {
    EXPECT_EQ(SpriteOf(dot), C::CompletedRoundSprite);
    EXPECT_FALSE(dot->enabled());
  }
  EXPECT_EQ(view->ClassColorWidget->color, TorvikConstants::Palette().front());
  EXPECT_FALSE(view->PreviewHiddenA->activeSelf());
  EXPECT_FALSE(view->PreviewHiddenB->activeSelf());
  EXPECT_EQ(view->PrizeCarIDs(), (std::vector<int32_t>{11, 50, 1}));
  // The results passed in are a win, yet a preview must not collect the round's mission.
  EXPECT_TRUE(missions.collected.empty());
  view->OnNext();
  // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
  // its commas and hand the macro too many arguments.
  EXPECT_EQ(Dealership::loaded["claimCars"], (nlohmann::ordered_json{11, 50, 1}));

  // A preview entry that is not a boolean is logged; the screen shows the results.
  testsupport::LogCapture log;
  auto* other = nav().UIViewFromClassName<RaceResultsCampaignProgressView>(C::CampaignProgressViewClassName);
  // The number 1 must not be taken for true: the entry is of the wrong type, so the view reports
  // it and stays out of preview.
  data[C::PreviewKey] = 1;
  other->LoadWithData(data);
  EXPECT_FALSE(other->Preview());
  bool logged = false;
  for (const std::string& line : log.Errors()) logged = logged || line.find("not a boolean") != std::string::npos;
  EXPECT_TRUE(logged);
}

// ---- Drivers' challenge results -----------------------------------------------------------------

TEST_F(CampaignResultsTest, TheDriversChallengePerkShowsThePrizeBeforeItsMultiplier) {
  struct Case {
    const char* name;
    std::optional<int32_t> cityValue;  // none: no perk city
    std::string bonus;
  };
  // The expected values fit a whole multiplier of 1 + value / 100. Value 100 gives 2, so 3000
  // coins are shown as 1500 times 2. Value 50 is cut to 0 and leaves 1. Value -150 would give 0,
  // and the screen then shows the full 3000 with 1.
  const std::vector<Case> cases = {
      {"value 100", 100, ResultsFormat::Amount(1500) + C::PerkSeparator + "2" + C::PerkClosing},
      {"value 50", 50, ResultsFormat::Amount(3000) + C::PerkSeparator + "1" + C::PerkClosing},
      {"value 0", 0, ResultsFormat::Amount(3000) + C::PerkSeparator + "1" + C::PerkClosing},
      {"value -150 (no multiplier)", -150, ResultsFormat::Amount(3000) + C::PerkSeparator + "1" + C::PerkClosing},
      {"no perk", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& cities = UserDataManager::SharedInstance().TeamTurfWarCities();
    // The cities are shared between the cases, so the one from the case before is removed first;
    // the last case relies on the list staying empty.
    cities.clear();
    if (c.cityValue) {
      auto city = std::make_shared<TurfWarCity>();
      city->TurfWarCityID = 4;
      city->PerkType = C::PrizePerkType;
      city->Value = *c.cityValue;
      cities.push_back(city);
    }
    auto results = RoomRace(true);
    results->raceLocationType = RaceLocationType::DriversChallenge;
    // The coins already include the perk. The prize label therefore shows 3000 in every case, and
    // the bonus label splits that amount.
    results->Coins = 3000;
    results->DriversChallengeCurrentStage = 3;
    results->DriversChallengeTotalStages = 5;
    auto* view = PushWithData<RaceResultsDriversChallengeView>(C::DriversChallengeViewClassName, results, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CachedTransform(), view->transform());
    EXPECT_EQ(view->StageLabel->text(), "Stage 3 of 5");
    EXPECT_EQ(view->PrizeLabel->text(), ResultsFormat::Amount(3000));
    EXPECT_EQ(view->PerkLabel->gameObject()->activeSelf(), c.cityValue.has_value());
    EXPECT_EQ(view->PerkIcon->gameObject()->activeSelf(), c.cityValue.has_value());
    EXPECT_EQ(view->PerkBonusLabel->text(), c.bonus);
    // Takes the screen of this case off the stacks and runs a frame before the next case pushes a
    // new one.
    nav().ResetStacks();
    engine->RunFrame();
  }
}

TEST_F(CampaignResultsTest, TheDriversChallengeStampShrinksFromFiveTimesItsSizeAndNextGoesToTheCheck) {
  auto results = RoomRace(true);
  results->raceLocationType = RaceLocationType::DriversChallenge;
  auto* view = PushWithData<RaceResultsDriversChallengeView>(C::DriversChallengeViewClassName, results, nullptr);
  ASSERT_NE(view, nullptr);
  UIWidget* stamp = view->StampWidget.Get();
  // The stamp's own size is 160 by 160, so it starts at 800 and is back at 160 within half a
  // second. The check in between asks just for a width strictly between the two, which leaves the
  // curve free.
  EXPECT_EQ(stamp->width(), 5 * 160);
  EXPECT_EQ(stamp->height(), 5 * 160);
  engine->RunFor(0.2);
  EXPECT_GT(stamp->width(), 160);
  EXPECT_LT(stamp->width(), 5 * 160);
  engine->RunFor(0.3);
  EXPECT_EQ(stamp->width(), 160);
  EXPECT_EQ(stamp->height(), 160);
  Tap(view->NextButton.Get());
  view->OnNext();  // a second press leads nowhere
  ASSERT_NE(lobby.manager.State(), nullptr);
  EXPECT_EQ(lobby.manager.State()->ClassName(), RaceLobbyDCReturnToWorldMapFromRaceState::kClassName);
}

// ---- Tutorial results -----------------------------------------------------------------------------

TEST_F(CampaignResultsTest, TheTutorialResultsKeepTheirPrefabAndNextOpensTheShowroomInItsDefaultEntry) {
  // The loading screens are registered because the showroom is pushed with a loading overlay,
  // which the last check of this test expects to exist.
  RegisterLoadingScreens();
  auto* view = nav().UIViewFromClassName<RaceResultsTutorialView>(C::TutorialViewClassName);
  ASSERT_NE(view, nullptr);
  // Takes down the labels' texts and the sprites' names, with "+" for an active and "-" for an
  // inactive object. A lost widget becomes "missing", so comparing two snapshots finds changes in
  // text, picture and visibility.
  const auto snapshot = [view] {
    std::vector<std::string> out;
    for (const auto* label : {view->TitleLabel.Get(), view->ClassValueLabel.Get(), view->TournamentCountLabel.Get(),
                              view->TournamentNameLabel.Get(), view->CoinValueLabel.Get(), view->CollectLabel.Get(),
                              view->CashPrizeLabel.Get()}) {
      out.push_back(label ? label->text() : "missing");
    }
    for (const auto* sprite : {view->Round1.Get(), view->Round3.Get(), view->Round5.Get(), view->Trophy1.Get(),
                               view->Trophy5.Get(), view->CoinIconView.Get()}) {
      out.push_back(sprite ? sprite->spriteName() + (sprite->gameObject()->activeSelf() ? "+" : "-") : "missing");
    }
    return out;
  };
  // Taken before Initialize, so that initializing, loading data and pushing are all covered by the
  // one comparison after the push.
  const std::vector<std::string> before = snapshot();
  view->Initialize();
  NavigationData data = RaceResultsData::Make(Round(1, true), kRaceScene, nullptr);
  // An entry unknown to the view, together with the results of a won round, shows that loading
  // data leaves the prefab's contents as they are.
  data["anything"] = 5;
  view->LoadWithData(data);
  nav().PushUnityControllerWithScene(kRaceScene, false, view, nullptr);
  EXPECT_EQ(snapshot(), before);

  Tap(view->gameObject()->transform()->Find("Next")->gameObject()->GetComponent<UIEventButton>());
  ASSERT_FALSE(Dealership::loaded.is_null());
  EXPECT_EQ(Dealership::loaded.value(DealershipDataKeys::DealershipEntryModeKey, ""),
            DealershipDataKeys::DealershipEntryModeDefault);
  EXPECT_EQ(Dealership::loaded.value("showroomTree", false), true);
  // The car list is passed under its own key below, yet the claim tree must stay out: the showroom
  // opens in its default entry, and the player is not claiming these cars.
  EXPECT_FALSE(Dealership::loaded.contains("claimCars")) << "no claim";
  EXPECT_EQ(Dealership::loaded.value(C::DealershipTypeKey, 0), C::DealershipTypeValue);
  EXPECT_EQ(Dealership::loaded[C::DealershipCarIDsKey], (nlohmann::ordered_json{11, 50, 1}));
  NavigationItemList* stack = nav().MainStack();
  ASSERT_NE(stack, nullptr);
  // The pushed item holds the scene, the overlay and the loading overlay together, so looking at
  // the top of the main stack checks the whole push.
  const NavigationItem* top = stack->LastItem();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Scene, RaceResultsTutorialView::kShowroomScene);
  EXPECT_TRUE(top->ShouldDisplayNavigationBar);
  EXPECT_NE(dynamic_cast<Dealership*>(top->OverlayView.Get()), nullptr);
  EXPECT_NE(top->LoadingOverlayView.Get(), nullptr);
}

// ---- The campaign dialog line -----------------------------------------------------------------------

TEST_F(CampaignResultsTest, DialogLinesAreOneOfSixForAWinAndFiveForALossAndNameTheRoundsRacer) {
  for (size_t i = 0; i < CampaignRaceResultsHelper::kWinLineKeys.size(); ++i) {
    // Giving every key its own text, "W0 {0}" to "W5 {0}", makes the returned message tell which
    // line was picked and whether the name was filled in.
    Localization::Set(CampaignRaceResultsHelper::kWinLineKeys[i], "W" + std::to_string(i) + " {0}");
  }
  for (size_t i = 0; i < CampaignRaceResultsHelper::kLossLineKeys.size(); ++i) {
    Localization::Set(CampaignRaceResultsHelper::kLossLineKeys[i], "L" + std::to_string(i) + " {0}");
  }
  // A separate source with a fixed seed makes the 600 draws the same on every run. 300 tries per
  // outcome are plenty to hit each of six or five lines.
  RandomSource random(11);
  std::set<std::string> wins, losses;
  for (int i = 0; i < 300; ++i) {
    wins.insert(CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(52, true, random));
    losses.insert(CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(52, false, random));
  }
  const std::string name = campaigntest::RacerName(2);
  // Comparing whole sets proves both that each line can come up and that nothing else does.
  // Mission 52 is round 2, so the name is "Racer2".
  EXPECT_EQ(wins, (std::set<std::string>{"W0 " + name, "W1 " + name, "W2 " + name, "W3 " + name, "W4 " + name,
                                         "W5 " + name}));
  EXPECT_EQ(losses,
            (std::set<std::string>{"L0 " + name, "L1 " + name, "L2 " + name, "L3 " + name, "L4 " + name}));
  // A draw is brought into the range of the list by its remainder: 7 modulo 6 is 1 for a win, and
  // 7 modulo 5 is 2 for a loss.
  EXPECT_EQ(CampaignRaceResultsHelper::LineKey(7, true), CampaignRaceResultsHelper::kWinLineKeys[1]);
  EXPECT_EQ(CampaignRaceResultsHelper::LineKey(7, false), CampaignRaceResultsHelper::kLossLineKeys[2]);

  // An empty line gives an empty dialog; a mission without a racer names nobody.
  for (const char* key : CampaignRaceResultsHelper::kLossLineKeys) Localization::Set(key, "");
  EXPECT_EQ(CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(52, false, random), "");
  // No mission 999 is loaded, so there is no racer to name. The first letter alone is checked: a
  // win line still comes back.
  EXPECT_EQ(CampaignRaceResultsHelper::GetCampaignRaceResultsDialogMessage(999, true, random).substr(0, 1), "W");

  // The player's store gives the results builder the line of the round.
  Localization::Set(CampaignRaceResultsHelper::kWinLineKeys[0], "Beat {0}");
  // All win lines get the same text, because the line is picked at random inside the store and the
  // test cannot choose which one. Mission 53 then has to give "Racer3".
  for (size_t i = 1; i < CampaignRaceResultsHelper::kWinLineKeys.size(); ++i) {
    Localization::Set(CampaignRaceResultsHelper::kWinLineKeys[i], "Beat {0}");
  }
  EXPECT_EQ(ServiceSlot<RaceResultsPlayerInfo>::Get().CampaignRaceResultsDialogMessage(53, true),
            "Beat " + campaigntest::RacerName(3));
}

}  // namespace
