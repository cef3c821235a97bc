// The game's hint rules through the engine: one table of race results and the hint each calls
// for, the fault rules' first-at-once counting, the losing streaks, the race-room visits and the
// car-trade warning, the slow connection, a sale over the sample catalogue (its link and its
// decline), the missing engine parts, the rating prompt, the ints the screens are asked with,
// and the engine's own cash-rise trigger.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/hints/hint_popups.h"
#include "campaign/hints/hint_rules.h"
#include "campaign/hints/hints_texts.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "model/model_services.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/engine_part.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/car_color.h"
#include "model/installer_interfaces.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/car_delivery_manager.h"
#include "player/part_installation_manager.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "race/race_notifications.h"
#include "staticdata/catalogue_lookup_bridge.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/campaign/hints_fixture.h"
#include "tests/support/hex.h"

namespace {

using hintstest::HintsTest;
using namespace HintsTexts;

// Feeds race, lobby, sale, cash and installation notifications to the hint rules and checks which
// popup, link, overlay question or stored key comes out. Tests of the whole engine create
// HintsManager first, then post, and read the open popups; tests of one rule build it alone and
// ask it directly, so the engine's gap and choice between rules play no part. The clock, the
// preference store, the user and the managers are shared state. A test that runs several cases
// therefore empties or restarts what it uses before each one.
class HintRulesTest : public HintsTest {
 protected:
  void SetUp() override {
    HintsTest::SetUp();
    // SetLinkOpener hands back the opener it replaces, which is kept for TearDown. The new one
    // only records, so a tapped popup navigates nowhere.
    previousOpener = HintPopups::SetLinkOpener([this](const std::string& url) { links.push_back(url); });
    // The flag sits on a shared object that outlives a single test. Left true by an earlier test,
    // it would keep the slow-connection popup from showing again.
    RaceChallengeManager::SharedInstance().slowConnectionHintShown = false;
  }
  void TearDown() override {
    // The recording opener captures this fixture, so it has to be taken out before the fixture is
    // gone.
    HintPopups::SetLinkOpener(previousOpener);
    HintsTest::TearDown();
  }
  // A race as the race manager reports it: the results shown, then won or lost.
  void Race(const RaceResults& results) {
    // The order matters to rules that listen to either event: results shown comes first, the
    // outcome second. Type 0 is a win and type 1 a loss; a foul, type 2, posts the first
    // notification alone.
    Post(RaceResultsShownNotification, results);
    if (results.ResultType() == 0) Post(RaceWonNotification, results);
    if (results.ResultType() == 1) Post(RaceLostNotification, results);
    // Ten minutes clears the two-minute gap but not the three-hour cool-down, so at this pace a
    // rule that obeys the cool-down shows once and then stays quiet for the next seventeen races.
    now += 600;  // past the gap between hints
  }
  // The messages of the popups opened so far (each closed once read).
  std::vector<std::string> Shown() {
    // Messages pile up in the member across calls, so a second call returns the earlier ones too.
    // Closing each popup and running a frame keeps it from being collected twice.
    for (AvatarAlertView* popup : Popups()) {
      shown.push_back(popup->MessageText());
      popup->AlertViewDestroy();
    }
    engine->RunFrame();
    return shown;
  }
  // A player with 20000 cash whose current car is the sample car 1, signed in to a fresh engine
  // (an empty preference store); the popups of a first cash rise.
  std::vector<AvatarAlertView*> FirstCashRise();
  std::vector<std::string> links, shown;
  HintPopups::LinkOpener previousOpener;
};

// The race is given as a function so that it is built when the test runs, not when the table is
// set up. An empty expected list means that no popup may open.
struct RaceCase {
  const char* name;
  RaceResults (*make)();
  std::vector<std::string> expected;
};

// The fault makers start from a lost race, type 1, so that Race() also posts the race-lost
// notification, the one the wheelspin rule further down is built on.
RaceResults Slipped() {
  RaceResults r = hintstest::Result(1);
  r.PlayerCarSlipped = true;
  return r;
}
RaceResults Bogged() {
  RaceResults r = hintstest::Result(1);
  r.PlayerCarBogged = true;
  return r;
}
RaceResults Late() {
  RaceResults r = hintstest::Result(1);
  r.PlayerCarLateLaunch = true;
  return r;
}
// With type 2, Race() posts neither won nor lost, so the foul hint has to come from the
// results-shown notification.
RaceResults Fouled() { return hintstest::Result(2); }
RaceResults Won() { return hintstest::Result(0); }
RaceResults CleanLoss() { return hintstest::Result(1); }
RaceResults CampaignLoss() { return hintstest::Result(1, RaceLocationType::Campaign); }

class RaceTableTest : public HintRulesTest, public testing::WithParamInterface<RaceCase> {};

// One race leaves a losing streak at 1, short of the 3 it needs, which is why a clean loss and a
// campaign loss are expected to show nothing here.
TEST_P(RaceTableTest, TheFirstRaceOfARunShowsWhatItsResultCallsFor) {
  HintsManager::SharedInstance();
  Race(GetParam().make());
  EXPECT_EQ(Shown(), GetParam().expected);
}

// The closing lambda turns each case's name into the test's name suffix. Googletest wants these
// suffixes unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Results, RaceTableTest,
    testing::Values(RaceCase{"Wheelspin", Slipped, {std::string(kWheelspinMessageKey)}},
                    RaceCase{"Bog", Bogged, {std::string(kBogMessageKey)}},
                    RaceCase{"LateLaunch", Late, {std::string(kLateLaunchMessageKey)}},
                    RaceCase{"Foul", Fouled, {std::string(kFoulMessageKey)}},
                    RaceCase{"Win", Won, {}},
                    RaceCase{"CleanLoss", CleanLoss, {}},
                    RaceCase{"CampaignLoss", CampaignLoss, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintRulesTest, AFaultRuleFiresAtOnceThenEveryFourthAndFifth) {
  // Priority 13, frequency 3. A plain rule of frequency 3 matches on notifications 4, 8 and 12;
  // the skill rule also matches on the first fault of each round, which adds 1, 5 and 9.
  HintsActionSkill rule(HintsActionSkill::SkillType::Wheelspin, {"slip"}, std::string(RaceLostNotification),
                        13, 3, false);
  // Lifts the display cap, so that the counting under test is the only thing that decides.
  rule.displayLimit = HintsAction::kUnlimited;
  const RaceResults slipped = Slipped();
  const RaceResults clean = CleanLoss();
  std::vector<int> fired;
  for (int fault = 1; fault <= 9; ++fault) {
    // A clean loss comes before each fault and must neither match nor move the counter. If it
    // counted, the faults in the list below would shift.
    EXPECT_FALSE(rule.IsConditionMatchingNotification({std::string(RaceLostNotification), nullptr, clean}));
    if (rule.IsConditionMatchingNotification({std::string(RaceLostNotification), nullptr, slipped})) {
      fired.push_back(fault);
    }
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 4, 5, 8, 9}));
  // The payload can hold a value of any type, so the rule has to check what it was given and
  // answer false for a plain int.
  EXPECT_FALSE(rule.IsConditionMatchingNotification({std::string(RaceLostNotification), nullptr, 7}))
      << "an object that is not a race result";
}

TEST_F(HintRulesTest, ThreeRoomLossesInARowShowTheStreakAWinRestartsIt) {
  HintsManager::SharedInstance();
  Race(CleanLoss());
  Race(CleanLoss());
  // The win sets the streak back to zero. Without that, the next loss would be the third and a
  // popup would already be open at the check for none.
  Race(Won());
  Race(CleanLoss());
  Race(CleanLoss());
  EXPECT_TRUE(Shown().empty());
  Race(CleanLoss());
  EXPECT_EQ(Shown(), std::vector<std::string>{std::string(kLosingStreakMessageKey)});
}

TEST_F(HintRulesTest, TheCampaignStreakFiresAtThreeAndFiveThenCountsAgain) {
  // The list {5, 3} holds the streak lengths that match, and its order does not matter to the
  // outcome: 3 is reached first. Frequency 0 adds no further counting, so the streak alone
  // decides.
  HintsActionCampaign rule(HintsActionCampaign::CampaignHintsType::LosingStreak, {5, 3}, "campaign",
                           std::string(RaceResultsShownNotification), 15, 0, false);
  rule.displayLimit = HintsAction::kUnlimited;
  const auto race = [&](const RaceResults& r) {
    return rule.IsConditionMatchingNotification({std::string(RaceResultsShownNotification), nullptr, r});
  };
  std::vector<int> fired;
  const std::vector<RaceResults> races = {CampaignLoss(), CampaignLoss(), Won(),          CampaignLoss(),
                                          CampaignLoss(), CampaignLoss(), CampaignLoss(), CampaignLoss(),
                                          CampaignLoss(), CampaignLoss(), CampaignLoss()};
  for (size_t i = 0; i < races.size(); ++i) {
    RaceResults r = races[i];
    // Won() is a race-room race, and leaving the campaign resets the streak as well. Moving the
    // win into the campaign makes sure that it is the win which restarts the count.
    if (r.ResultType() == 0) r.raceLocationType = RaceLocationType::Campaign;
    if (race(r)) fired.push_back(static_cast<int>(i) + 1);
  }
  // Losses 4..8 are the streak's 1..5 (fires at 3 and 5); 9..11 start again (fires at 3).
  EXPECT_EQ(fired, (std::vector<int>{6, 8, 11}));
  EXPECT_FALSE(race(CleanLoss())) << "a race room race resets it";
  EXPECT_FALSE(rule.ShouldCoolDown());
}

// Over 21 visits the popups come at 1 and 2, then the car-trade warning at 5 and again at 20,
// which is 5 + 15. Visits 3, 4 and 6 add nothing, hence three messages at the check after the
// sixth.
TEST_F(HintRulesTest, TheFirstTwoRaceRoomVisitsAndEveryFifteenthShowFromTheFifth) {
  HintsManager& manager = HintsManager::SharedInstance();
  EXPECT_TRUE(manager.FirstTimeEnteredChatRoom());
  for (int show = 1; show <= 21; ++show) {
    Post(RaceLobbyTexts::RaceLobbyEnteredNotification);
    // The two car-trade popups lie at most 16 visits, or 9600 seconds, apart. That is under the
    // three-hour cool-down of 10800 seconds, so the second one does not wait for it.
    now += 600;
    if (show == 1) {
      EXPECT_FALSE(manager.FirstTimeEnteredChatRoom());
    }
    if (show == 6) {
      EXPECT_EQ(Shown().size(), 3u) << "the 6th show adds nothing";
    }
  }
  EXPECT_EQ(Shown(), (std::vector<std::string>{std::string(kFirstLobbyMessageKey),
                                               std::string(kSecondLobbyMessageKey),
                                               std::string(kCarTradeMessageKey),
                                               std::string(kCarTradeMessageKey)}));
}

TEST_F(HintRulesTest, TheSlowConnectionPopupShowsOncePerRun) {
  HintsManager::SharedInstance();
  Post(RaceLobbyTexts::OfflineModeDetectedNotification);
  Post(RaceLobbyTexts::OfflineModeDetectedNotification);
  EXPECT_EQ(Shown(), std::vector<std::string>{std::string(kSlowConnectionMessageKey)});
  EXPECT_TRUE(RaceChallengeManager::SharedInstance().slowConnectionHintShown);
}

// A sale with only the fields the tests vary: ItemID is the car on sale and Value the percentage
// off, so 2 and 25 stand for car 2 at 25% off.
struct Sale : IJUVSale {
  Sale(int32_t item, int32_t value, bool popup) {
    ItemID = item;
    Value = value;
    ShowPopup = popup;
  }
};

// Counts the clearing of sales, which is how the test sees that a decline reached the service.
struct RecordingSales : CarSalesService {
  int cleared = 0;
  void ClearTemporaryCarSales() override { ++cleared; }
};

// The sample catalogue in the libraries, seen by the model's look-ups.
void LoadSampleCatalogue() {
  // The ASSERT macros return from the enclosing function when they fail, which is why this helper
  // returns void.
  std::ifstream file(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  ASSERT_TRUE(file) << VELOCARE_SAMPLE_PACKAGE;
  std::stringstream bytes;
  bytes << file.rdbuf();
  // The call returns an optional error, so an empty result means that the whole package was read.
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(StaticDataLibraryManager::SharedInstance(),
                                                       testsupport::Bytes(bytes.str()))
                   .has_value());
  // The libraries are filled first, then the bridge lets the model objects look things up in them.
  // The static data manager keeps a car list of its own, which has to be copied over from the car
  // library.
  InstallCatalogueLookupBridge();
  StaticDataManager::SharedInstance().Cars() =
      *StaticDataLibraryManager::SharedInstance().CarLibrary().SlowAndDiscouragedGetAllObjects();
}

TEST_F(HintRulesTest, ASaleAsksForItsPopupItsLinkOpensTheShowroomAndDeclineClearsTheSales) {
  LoadSampleCatalogue();
  // A known text with both placeholders makes the message predictable: {1} receives the
  // percentage, so a value of 25 yields a text ending in ": 25% off" whatever the car is called.
  Localization::SetBuiltIn(std::string(kCarSaleMessageKey), "{0}: {1}% off");
  RecordingSales sales;
  // The service stays installed while this handle lives, so the handle needs a name. It is
  // declared after sales and is therefore destroyed before it.
  const auto installed = ServiceSlot<CarSalesService>::InstallScoped(sales);
  HintsManager::SharedInstance();
  // Taking the sale as a pointer to IJUVSale fixes the type of the payload: the notification
  // carries the interface pointer and not a pointer to the test's own Sale.
  const auto post = [](std::shared_ptr<IJUVSale> sale) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarSaleAddedNotification, sale);
  };
  post(std::make_shared<Sale>(2, 25, false));
  post(std::make_shared<Sale>(999, 25, true));
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(CarSaleAddedNotification, 2);
  EXPECT_TRUE(Popups().empty()) << "no popup flag, no such car, no sale object";
  post(std::make_shared<Sale>(2, 25, true));
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_NE(Popups().front()->MessageText().find(": 25% off"), std::string::npos);
  ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
  EXPECT_EQ(links, std::vector<std::string>{"velocare://dealership/sale/1/car/2"});
  EXPECT_EQ(overlay->asked, std::vector<int>{6}) << "a monetization hint asks with its type";
  // The clock has not moved since the first sale popup. The second one can still open because the
  // sale rule overrides the cool-down and, with it, the gap.
  post(std::make_shared<Sale>(2, 30, true));
  ASSERT_TRUE(TapPopup("CancelGroup/Button"));
  // Declining clears the sales once and opens no link, so the list still holds only the link of
  // the accepted sale.
  EXPECT_EQ(sales.cleared, 1);
  EXPECT_EQ(links.size(), 1u);
}

// The order of the list is behaviour: among matching rules of equal priority the earlier one wins,
// and the wheels test below picks its rule by index. A rule inserted in the middle moves the
// indexes used there and here.
TEST_F(HintRulesTest, TheRulesAreTheGameListInOrder) {
  const auto rules = BuildHintRules();
  ASSERT_EQ(rules.size(), 18u);
  std::vector<int> priorities, questions;
  for (const auto& rule : rules) {
    priorities.push_back(rule->Priority());
    questions.push_back(rule->ScreenQuestion());
  }
  // Lower numbers win. The second list holds what each rule asks the screen with; -1 is the answer
  // of rules that have no question of their own.
  EXPECT_EQ(priorities, (std::vector<int>{11, 10, 8, 1, 2, 5, 6, 1, 13, 11, 12, 10, 9, 15, 15, 1, 17, 1}));
  EXPECT_EQ(questions, (std::vector<int>{0, 1, 6, 8, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  const auto* sale = dynamic_cast<const HintsActionMonetization*>(rules[2].get());
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(sale->OverrideCooldownPeriod());
  // The key is built from the notification, priority 8, frequency 0 and the kind of offer.
  // Changing a rule's priority or frequency therefore gives it a new key, and display times and
  // counts already stored for a player are no longer found.
  EXPECT_EQ(sale->TimeKey(), std::string(kTimeKeyPrefix) + std::string(CarSaleAddedNotification) + "8_0_CarSale");
  EXPECT_EQ(sale->DebugDescription(), "HintsActionMonetization | " + sale->Message() + " | CarSale");
}

TEST_F(HintRulesTest, TheEngineTurnsARiseOfTheCoinsIntoItsCashTrigger) {
  struct Counter : NotificationObserver {
    int rises = 0;
    void On() { ++rises; }
  } counter;
  NSNotificationCenter::DefaultCenter().AddObserver<&Counter::On>(&counter, CurrencyIncreasedNotification);
  // The manager has to exist before the changes are posted, since it is the one that listens to
  // the player store and posts the cash trigger.
  HintsManager::SharedInstance();
  const auto change = [](const char* key, int from, int to) {
    nlohmann::ordered_json info = {{std::string(PlayerStoreTexts::ChangedKeyEntry), key},
                                   {std::string(PlayerStoreTexts::OldValueEntry), from},
                                   {std::string(PlayerStoreTexts::NewValueEntry), to}};
    NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(PlayerStoreTexts::UserDataChangedNotification,
                                                                         info);
  };
  // Only the first change is a rise of the coins. The second is a fall from 150 to 120, the third
  // a rise of another key, so the counter ends at 1.
  change("Coins", 100, 150);
  change("Coins", 150, 120);
  change("Points", 1, 5);
  EXPECT_EQ(counter.rises, 1);
}

// The player's cash rising as the player store reports it.
void RiseCoins(int from, int to) {
  // This only reports a change. It does not touch the user's balance, which FirstCashRise sets to
  // the same 20000.
  nlohmann::ordered_json info = {{std::string(PlayerStoreTexts::ChangedKeyEntry), "Coins"},
                                 {std::string(PlayerStoreTexts::OldValueEntry), from},
                                 {std::string(PlayerStoreTexts::NewValueEntry), to}};
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(PlayerStoreTexts::UserDataChangedNotification,
                                                                       info);
}

// The installer of a bought part as the installation manager announces it.
struct BoughtPart final : IInstaller {
  explicit BoughtPart(std::shared_ptr<IUserInstallableObject> owned) : owned_(std::move(owned)) {}
  std::string ObjectID() const override { return "bought"; }
  // The type reads CarPart even when the object held is a paint. A rule can tell the two apart
  // only by looking at the owned object.
  std::string Type() const override { return "CarPart"; }
  int32_t ID() const override { return 0; }
  int32_t EnumID() const override { return 0; }
  std::shared_ptr<IUserInstallableObject> UserInstallableObject() const override { return owned_; }
  void Purchase(IInstallationDelegate&) override {}
  void StartInstall(IInstallationDelegate&) override {}
  void ReduceInstallationTime(IInstallationDelegate&, int32_t) override {}
  void FinishInstall(IInstallationDelegate&) override {}
  void RushInstall(IInstallationDelegate&) override {}
  double CalculateInstallTime() const override { return 0.0; }
  void ScheduleNotification(GameTimer::DateTime) override {}
  // The one member with meaning here: the rules read the bought or finished object through
  // UserInstallableObject, while the install steps are empty because nothing is really installed.
  std::shared_ptr<IUserInstallableObject> owned_;
};

// A cash rise offers the cheapest open upgrade part of the current car with its upgrade link;
// once a part was bought the rule stays quiet, while without a purchase it offers again on its
// frequency (the sixth rise, past the cool-down). A bought paint is no part and changes nothing.
// With every class campaign done a car the player can afford comes first (the lower priority)
// with its showroom link, until a car is bought.
struct CashRiseCase {
  const char* name;
  bool campaignsDone;
  const char* messageKey;
  // Only the beginning of the link is compared, because the rest depends on which part or car the
  // rule picks from the catalogue.
  const char* linkStart;
  int asked;
  // The preference key that a purchase sets. While it is present the rule stays quiet, so the test
  // expects it exactly in the round with a purchase.
  const char* spentKey;
};

std::vector<AvatarAlertView*> HintRulesTest::FirstCashRise() {
  // The keys are collected first and removed afterwards, since removing entries while walking the
  // same collection would upset the iteration.
  for (const auto& [key, value] : Prefs().values().items()) removed.push_back(key);
  for (const auto& key : removed) Prefs().RemoveKey(key);
  // Dropping the manager also drops the rules' counters, so the next cash rise is the first one
  // for every rule.
  HintsManager::ResetHintsManager();
  auto user = std::make_shared<User>();
  user->UserID = "me";
  user->SetCoins(20000);
  auto car = std::make_shared<UserCar>();
  // UserCarID names the car in the player's garage and CarID its catalogue entry. Both are 1 here,
  // but CurrentUserCarID below refers to the garage one.
  car->UserCarID = 1;
  car->CarID = 1;
  car->User = user;
  user->Cars = {car};
  user->CurrentUserCarID = 1;
  UserDataManager::SharedInstance().SetUser(user);
  // Created once the store is empty and the user is set, and before the rise is reported, because
  // the manager turns that report into its cash trigger.
  HintsManager::SharedInstance();
  RiseCoins(100, 20000);
  return Popups();
}

// Reports every campaign class as completed, the condition under which the offer of a new car
// comes ahead of the upgrade part.
struct CampaignsDone : PlayerService {
  bool HasCompletedCampaignClass(const CarClass&) override { return true; }
};

class CashRiseTest : public HintRulesTest, public testing::WithParamInterface<CashRiseCase> {};

TEST_P(CashRiseTest, OffersUntilBought) {
  const CashRiseCase& c = GetParam();
  LoadSampleCatalogue();
  // Both offers first get a text starting with "Other", then the expected one is overwritten with
  // "Offer". The expected key is one of the two, so it has to be set last; a popup from the wrong
  // rule then fails the prefix check.
  Localization::SetBuiltIn(std::string(kUpgradePartMessageKey), "Other {0}");
  Localization::SetBuiltIn(std::string(kBuyCarMessageKey), "Other {0}");
  Localization::SetBuiltIn(c.messageKey, "Offer {0}");
  CampaignsDone done;
  // Optional because the service is installed only in the car case. It is declared after done, so
  // it is removed before the object it points to goes away.
  std::optional<SlotInstallation<PlayerService>> doneSlot;
  if (c.campaignsDone) doneSlot.emplace(ServiceSlot<PlayerService>::InstallScoped(done));
  // The round with a purchase leaves its spent key behind. FirstCashRise empties the store at the
  // start of the next round, so the second offer is judged as if nothing had been bought.
  for (const bool bought : {true, false}) {
    SCOPED_TRACE(bought);
    links.clear();
    overlay->asked.clear();
    const auto popups = FirstCashRise();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->MessageText().rfind("Offer ", 0), 0u) << popups.front()->MessageText();
    ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].rfind(c.linkStart, 0), 0u) << links[0];
    // The search starts after the 11 characters of the scheme, past its own double slash. Another
    // double slash would mean that an ID or name in the path came out empty.
    EXPECT_EQ(links[0].find("//", std::string_view("velocare://").size()), std::string::npos) << links[0];
    EXPECT_EQ(overlay->asked, std::vector<int>{c.asked}) << "the hint asks with its type";
    if (bought && c.campaignsDone) {
      NSNotificationCenter::DefaultCenter().PostNotification(CarDeliveryManager::CarIsBeingDeliveredNotification);
    } else if (bought) {
      const auto post = [](std::shared_ptr<IUserInstallableObject> owned) {
        std::shared_ptr<IInstaller> installer = std::make_shared<BoughtPart>(std::move(owned));
        NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
            PartInstallationManager::PartInstallationPurchasedNotification, installer);
      };
      // The paint goes first, while the key is still missing. Posted after the part, it could not
      // show that it leaves the key alone.
      post(std::make_shared<CarColor>());
      EXPECT_FALSE(Prefs().ContainsKey(c.spentKey)) << "a paint is no part";
      const auto parts = StaticDataManager::SharedInstance().CarPartsForCarID(1, 1, false);
      ASSERT_FALSE(parts.empty());
      post(std::make_shared<UserCarPart>(parts.front()));
    }
    bool offeredAgain = false;
    // The first rise was made by FirstCashRise, so these five bring the total to six. Popups of
    // other rules may open on the way, so only texts starting with "Offer" count, and each popup
    // is closed before the next rise.
    for (int rise = 2; rise <= 6; ++rise) {
      now += 4 * 3600;  // past the cool-down
      RiseCoins(100, 20000);
      for (AvatarAlertView* popup : Popups()) {
        offeredAgain |= popup->MessageText().rfind("Offer ", 0) == 0;
        popup->AlertViewDestroy();
      }
      engine->RunFrame();
    }
    EXPECT_EQ(offeredAgain, !bought);
    EXPECT_EQ(Prefs().ContainsKey(c.spentKey), bought);
  }
  UserDataManager::SharedInstance().SetUser(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CashRiseTest,
    testing::Values(CashRiseCase{"UpgradePart", false, kUpgradePartMessageKey.data(),
                                 "velocare://upgrades/GarageRoot/1/PartCategory/", 0,
                                 kSpentOnPartsKey.data()},
                    CashRiseCase{"BuyCar", true, kBuyCarMessageKey.data(), "velocare://dealership/showroom/1/make/", 1,
                                 kSpentOnCarsKey.data()}),
    [](const auto& info) { return std::string(info.param.name); });

// The rating prompt: on the second play session at the first win, from the third at the
// second win, once per run, and never once rated.
TEST_F(HintRulesTest, TheRatingPromptAsksByPlaySessionAndWinsUntilRated) {
  const std::string sessionsKey(PlayerStoreTexts::PlaySessionsKey);
  struct Case {
    std::optional<int32_t> storedSessions;  // none: the first run of the installation
    bool rated;
    std::vector<int> firesAtWin;
  };
  // Session 7 behaves like session 3, as the later wait of two wins holds from the third session
  // on. The last case differs from the third only in the rated flag, so that flag alone silences
  // it.
  const Case cases[] = {{std::nullopt, false, {}}, {2, false, {1}}, {3, false, {2}},
                        {7, false, {2}},           {3, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sessions " << c.storedSessions.value_or(1) << (c.rated ? " rated" : ""));
    // Ends the previous case's run. The stored sessions and the rated flag are set before
    // SharedInstance starts the next one, so that it begins with them in place.
    UserDataManager::OnApplicationQuit();
    if (c.storedSessions) {
      PlayerPrefs::SetInt(sessionsKey, *c.storedSessions);
    } else {
      PlayerPrefs::DeleteKey(sessionsKey);
    }
    if (c.rated) {
      Prefs().SetBoolForKey(true, std::string(kRatedKey));
    } else {
      Prefs().RemoveKey(std::string(kRatedKey));
    }
    UserDataManager::SharedInstance();
    HintsActionRateMyApp rule("rate", std::string(RaceWonNotification), 1, 0, false);
    rule.displayLimit = HintsAction::kUnlimited;
    std::vector<int> fired;
    for (int win = 1; win <= 4; ++win) {
      // The win is posted for the game's own listeners and then handed to the rule by hand, since
      // this rule is not in the engine's list and would not hear the post.
      Post(RaceWonNotification, Won());
      const NSNotification won{std::string(RaceWonNotification), nullptr, Won()};
      if (rule.IsConditionMatchingNotification(won)) {
        fired.push_back(win);
        // Runs the prompt as the engine would after a match. The remaining wins of the loop then
        // show that it does not ask twice in one run.
        rule.ExecuteHintsAction();
        for (AvatarAlertView* popup : Popups()) popup->AlertViewDestroy();
        engine->RunFrame();
      }
    }
    EXPECT_EQ(fired, c.firesAtWin);
  }
  UserDataManager::OnApplicationQuit();
}

// The engine-part rules: the missing nitrous and the missing forced induction call for their
// hint on a counted race only while no such part is fitted (a part still installing is not).
TEST_F(HintRulesTest, EnginePartRulesFireOnlyWhileTheirPartIsMissing) {
  using Monetization = HintsActionMonetization::MonetizationType;
  using Category = BusinessExtension::EnginePartCategory;
  struct Case {
    Monetization type;
    std::optional<int32_t> fitted;
    bool installing;
    bool fires;
  };
  // A part of the other kind does not help: a turbo leaves the nitrous missing, and a nitrous
  // bottle leaves the forced induction missing. Either a turbo or a supercharger is enough for the
  // second rule.
  const Case cases[] = {
      {Monetization::NoNitrous, std::nullopt, false, true},
      {Monetization::NoNitrous, Category::NitrousBottle, false, false},
      {Monetization::NoNitrous, Category::NitrousBottle, true, true},
      {Monetization::NoNitrous, Category::TurboFamily, false, true},
      {Monetization::NoForcedInduction, std::nullopt, false, true},
      {Monetization::NoForcedInduction, Category::TurboFamily, false, false},
      {Monetization::NoForcedInduction, Category::SuperChargerKit, false, false},
      {Monetization::NoForcedInduction, Category::NitrousBottle, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " fitted "
                                    << c.fitted.value_or(-1) << (c.installing ? " installing" : ""));
    auto user = std::make_shared<User>();
    user->UserID = "me";
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 1;
    car->User = user;
    car->UserEngine = std::make_shared<UserEngine>();
    if (c.fitted) {
      MiniDataTypes::MiniEnginePart row;
      row.set_part_id(700);
      row.set_part_category_id(*c.fitted);
      auto owned = std::make_shared<UserEnginePart>(std::make_shared<EnginePart>(row));
      owned->Installed = true;
      // Installed is true in both kinds of case. Starting the installation at the current time
      // leaves it under way, so the part must count as missing although the flag is set.
      if (c.installing) owned->AdjustStartDate(now);
      car->UserEngine->UserEngineParts.push_back(owned);
    }
    user->Cars = {car};
    user->CurrentUserCarID = 1;
    UserDataManager::SharedInstance().SetUser(user);
    HintsActionMonetization rule(c.type, "missing", std::string(RaceLostNotification), 5, 0, false);
    rule.displayLimit = HintsAction::kUnlimited;
    // The payload is a won race under the race-lost name. The rule goes by the notification's name
    // and the fitted parts, not by the result inside.
    EXPECT_EQ(rule.IsConditionMatchingNotification({std::string(RaceLostNotification), nullptr, Won()}),
              c.fires);
    EXPECT_FALSE(rule.IsConditionMatchingNotification({std::string(RaceWonNotification), nullptr, Won()}))
        << "another notification never counts";
  }
  UserDataManager::SharedInstance().SetUser(nullptr);
}

// A part installed on a car that still runs its stock wheels calls for the wheels hint (the
// engine turns the installation's end into its part trigger) and is recorded; its popup shows
// only when the catalogue has the wheel category 3 to link to (the sample catalogue has none
// until the test adds it). A car on other wheels, or a finished paint, calls for nothing.
// Adds the top-level wheel category 3 to the loaded catalogue's categories, once.
void AddWheelCategory() {
  auto& library = StaticDataLibraryManager::SharedInstance().PartCategoryLibrary();
  // Leaves a catalogue that already has the category alone, so both cases that want it can call
  // this without adding a second row.
  if (library.GetPartCategoryByPartCategoryID(3)) return;
  std::vector<MiniDataTypes::MiniPartCategory> minis;
  // The loaded rows are copied and the new one appended, because TakeMinis is handed the complete
  // list. The maps are rebuilt last, so that look-ups by ID find the new row.
  if (const auto* loaded = library.GetVectorOfAllMinis()) minis = *loaded;
  MiniDataTypes::MiniPartCategory wheels;
  wheels.set_part_category_id(3);
  minis.push_back(wheels);
  library.TakeMinis(std::move(minis));
  library.UpdateMaps();
}

TEST_F(HintRulesTest, AnInstalledPartOnStockWheelsCallsForTheWheelsHint) {
  LoadSampleCatalogue();
  const int32_t stock =
      StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetWheelIDFromCarIDForSelectedStage(1, 0);
  ASSERT_NE(stock, 0);
  const auto parts = StaticDataManager::SharedInstance().CarPartsForCarID(1, 1, false);
  ASSERT_FALSE(parts.empty());
  struct Case {
    bool stockWheels;
    bool wheelCategory;
  };
  // The cases without the wheel category come first, because the test adds it to the shared
  // catalogue and does not take it out again.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "stock " << c.stockWheels << " category " << c.wheelCategory);
    const bool stockWheels = c.stockWheels;
    if (c.wheelCategory) AddWheelCategory();
    links.clear();
    for (const auto& [key, value] : Prefs().values().items()) removed.push_back(key);
    for (const auto& key : removed) Prefs().RemoveKey(key);
    HintsManager::ResetHintsManager();
    overlay->asked.clear();
    auto user = std::make_shared<User>();
    user->UserID = "me";
    auto car = std::make_shared<UserCar>();
    car->UserCarID = 1;
    car->CarID = 1;
    car->User = user;
    car->WheelAndTireConfiguration = std::make_shared<WheelAndTireConfiguration>();
    car->WheelAndTireConfiguration->InstalledWheels = std::make_shared<UserWheel>();
    // Any ID other than the stock one will do for a car on other wheels; the offset only keeps the
    // two apart.
    car->WheelAndTireConfiguration->InstalledWheels->WheelID = stockWheels ? stock : stock + 1000;
    user->Cars = {car};
    user->CurrentUserCarID = 1;
    UserDataManager::SharedInstance().SetUser(user);
    // Index 4 is the wheels rule in the game's list, the one that asks the screen with 3. The key
    // is the one its display count is stored under, and this call also creates the fresh manager
    // before anything is posted.
    const std::string countKey =
        std::string(kCountKeyPrefix) + HintsManager::SharedInstance().Rules()[4]->TimeKey();
    const auto finish = [](std::shared_ptr<IUserInstallableObject> owned) {
      std::shared_ptr<IInstaller> installer = std::make_shared<BoughtPart>(std::move(owned));
      NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
          PartInstallationManager::PartInstallationFinishedNotification, installer);
    };
    finish(std::make_shared<CarColor>());
    EXPECT_FALSE(Prefs().ContainsKey(countKey)) << "a paint is no part";
    auto fitted = std::make_shared<UserCarPart>(parts.front());
    // Links the part to its car, through which the wheels it currently runs on can be reached.
    fitted->UserCar = car;
    finish(fitted);
    // The hint is counted and the screen asked whenever the wheels are stock, even if the
    // catalogue has no category to link to. In that case only the popup is left out.
    EXPECT_EQ(Prefs().ContainsKey(countKey), stockWheels);
    EXPECT_EQ(overlay->asked, stockWheels ? std::vector<int>{3} : std::vector<int>{}) << "the home screen's kind";
    const auto popups = Popups();
    if (!(stockWheels && c.wheelCategory)) {
      EXPECT_TRUE(popups.empty());
      continue;
    }
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.front()->MessageText(), kStockWheelsMessageKey);
    ASSERT_TRUE(TapPopup("AcceptGroup/Button"));
    EXPECT_EQ(links, std::vector<std::string>{"velocare://upgrades/GarageRoot/1/PartCategory/3"});
  }
  UserDataManager::SharedInstance().SetUser(nullptr);
}

}  // namespace
