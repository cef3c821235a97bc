// The prize popup made from its prefab as the manager places it: the icon by event kind, the
// event's name, the rank and its medal, one entry per reward kind (a car's features, amounts,
// tokens, items, the perk of a first-place team), the entry lines in the recycling list with a
// picture only where one is downloaded, and OK destroying the popup.
#include "teams/turf_war/vc_dynamic_turf_war_prize_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_sprite.h"
#include "model/login_extras_model_classes.h"
#include "model/player_model_classes.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "player/session_data_manager.h"
#include "teams/turf_war/event_rewards.h"
#include "teams/turf_war/turf_war_event_icon_view.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"
#include "tests/support/log_capture.h"
#include "tests/teams/leaderboard_listables.h"
#include "tests/ui/alerts_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using Json = nlohmann::ordered_json;
using Entry = VCDynamicTurfWarPrizeView::DynamicTurfWarPrizeEntry;

// Five payloads covering the reward kinds. The car has no second feature, which tests that a gap
// is skipped. Its img names do not turn up in the expected entries: those pictures are named from
// the car ID and the feature's number.
const char* kWon = R"([
  {"__type": "EventRewardPayload", "tierID": 1, "item": {"itemType": "RewardCar", "quantity": 1},
   "turfWarEventRewardCar": {"__type": "TurfWarEventRewardCar", "carID": 1, "feature1": "Twin turbo",
                             "img1": "car_1_a.png", "feature3": "Slicks", "img3": "car_1_c.png"}},
  {"__type": "EventRewardPayload", "tierID": 1, "item": {"itemType": "Gems", "quantity": 1500}},
  {"__type": "EventRewardPayload", "tierID": 1, "item": {"itemType": "Cash", "quantity": 5000}},
  {"__type": "EventRewardPayload", "tierID": 1, "item": {"itemType": "MysteryBoxTokens", "referenceID": 3, "quantity": 2}},
  {"__type": "EventRewardPayload", "tierID": 1, "item": {"itemType": "Boosts", "referenceID": 9, "quantity": 1}}
])";

// Joins an entry into one string so that a whole list compares at once and a mismatch prints
// readably. The number that sits between Description and Currency in an entry is not included, so
// these comparisons do not check it.
std::string Describe(const Entry& e) {
  return e.Name + "|" + e.ImageFileName + "|" + e.Description + "|" + std::to_string(e.Currency) + "|" +
         std::to_string(e.Amount);
}

// Each popup is built from its registered prefab, and the rewards come from parsed JSON, so the
// tests pass through the same loading steps before configuring anything.
class PrizePopupTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    // The reward JSON names its classes in "__type", so the model classes are registered before
    // anything is parsed, and the popup's prefab before Popup() loads it.
    RegisterPlayerModelClasses();
    RegisterTeamModelClasses();
    RegisterLoginExtrasModelClasses();
    RegisterTurfWarPrizePopup();
    SessionDataManager::SharedInstance().assetBaseURLString = "http://127.0.0.1:9/assets/";
  }
  VCDynamicTurfWarPrizeView* Popup() {
    GameObject* made = GameObject::Instantiate(Resources::Load(VCTurfWarManager::kPrizePopupPrefabPath),
                                               nav().GetMenuRoot());
    auto* popup = made->GetComponent<VCDynamicTurfWarPrizeView>();
    // The component looks up its labels and sprites here, so this must come before a test reads or
    // configures them. A prefab without the component gives null, which callers assert on.
    if (popup) popup->GetUIComponents();
    return popup;
  }
  static std::shared_ptr<TurfWarEvent> Event(TurfWarEventType type) {
    auto event = std::make_shared<TurfWarEvent>();
    event->TurfWarEventID = 7;
    event->Type = type;
    event->Name = "Spring War";
    auto city = std::make_shared<TurfWarCity>();
    // This ID returns in the expected perk text, "Perk of 31", which ties the perk to the event's
    // city.
    city->TurfWarCityID = 31;
    city->CampaignOrder = 2;
    event->TurfWarCities = TurfWarEvent::CityList{city};
    return event;
  }
  // Parses the JSON afresh on each call, so no two popups share a rewards object. A failed parse
  // returns null, which the first test checks before using the result.
  static std::shared_ptr<EventRewards> Won() {
    auto result = VCLeaderboardRewardsManager::EventRewardsFromDataArray(Json::parse(kWon));
    return result ? *result.Value : nullptr;
  }
  // The order of these two members matters. Members are destroyed in reverse, so the installation
  // ends before the maker it was given goes away.
  leaderboardtest::ListingMaker maker;
  SlotInstallation<TurfWarListableMaker> installed = TurfWarListableMakers::InstallScoped(maker);
};

TEST_F(PrizePopupTest, AFirstPlaceTeamSeesItsMedalEveryRewardAndTheCitysPerk) {
  VCDynamicTurfWarPrizeView* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Won());
  popup->ConfigureForTurfWar(Event(TurfWarEventType::TurfWar), Won(), 1);
  EXPECT_EQ(popup->EventNameLabel->text(), "Spring War");
  EXPECT_EQ(popup->RankLabel->text(), "1");
  EXPECT_TRUE(popup->Medal->gameObject()->activeSelf());
  EXPECT_EQ(popup->Medal->spriteName(), "turf_war_medal_gold");
  // The five payloads become seven entries: two for the car, one for each of the other four, and
  // the perk. A quantity of 2 is written into the name, "Item 3 x2", while a quantity of 1 adds
  // nothing. Gems and cash carry their amount as a number and differ in Currency, 1 against 0.
  std::vector<std::string> entries;
  for (const Entry& e : popup->Entries()) entries.push_back(Describe(e));
  // A car without its second feature lists the first and the third; the perk comes last.
  EXPECT_EQ(entries, (std::vector<std::string>{
                         "Twin turbo|turf_war_reward_prize_1_1||0|0",
                         "Slicks|turf_war_reward_prize_1_3||0|0",
                         "|||1|1500",
                         "|||0|5000",
                         "Item 3 x2|||0|0",
                         "Item 9|inventory_item_||0|0",
                         "||Perk of 31|0|0",
                     }));
  // The URL is the session's asset base followed directly by the entry's image name, so the base
  // must end with a slash.
  EXPECT_EQ(popup->Entries()[0].entryImageURL(), "http://127.0.0.1:9/assets/turf_war_reward_prize_1_1");
}

TEST_F(PrizePopupTest, ARankPastThirdInAShowdownHasNoMedalAndNoPerk) {
  VCDynamicTurfWarPrizeView* popup = Popup();
  ASSERT_NE(popup, nullptr);
  popup->ConfigureForTurfWar(Event(TurfWarEventType::RacerShowdown), Won(), 4000);
  // The rank is formatted with a thousands separator, so 4000 reads "4,000".
  EXPECT_EQ(popup->RankLabel->text(), "4,000");
  EXPECT_FALSE(popup->Medal->gameObject()->activeSelf());
  // The same rewards give seven entries to a first-place team; without the perk six remain.
  EXPECT_EQ(popup->Entries().size(), 6u);
  // Ranks 2 and 3 have medals of their own; a team's rank 1 only adds the perk.
  for (const auto& [rank, sprite] : {std::pair<int64_t, std::string>{2, "turf_war_medal_silver"}, {3, "turf_war_medal_bronze"}}) {
    VCDynamicTurfWarPrizeView* other = Popup();
    other->ConfigureForTurfWar(Event(TurfWarEventType::TurfWar), Won(), rank);
    EXPECT_EQ(other->Medal->spriteName(), sprite);
    EXPECT_EQ(other->Entries().size(), 6u);
  }
}

TEST_F(PrizePopupTest, EntryLinesShowAnAmountAPictureOrADescriptionAndOKDestroysThePopup) {
  VCDynamicTurfWarPrizeView* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // The handle does not keep the popup alive and turns false once it is destroyed. It is taken now
  // because the raw pointer cannot be tested after OK.
  const Handle<VCDynamicTurfWarPrizeView> alive = ObjectMap::HandleOf(popup);
  // One entry line is made on its own, outside the popup's list, so it can be configured directly
  // with entries the popup would not produce.
  GameObject* made = GameObject::Instantiate(Resources::Load(TurfWarPrizePopupTexts::kEntryPrefab), root->transform());
  auto* line = made->GetComponent<VCDynamicTurfWarPrizeEntryView>();
  ASSERT_NE(line, nullptr);
  line->GetUIComponents();
  // The flags say which part of the line must be visible: the currency group for gems, the picture
  // for an entry with a usable image name, neither for the other two. A name containing "../" must
  // leave the picture hidden.
  const struct {
    const char* name;
    Entry entry;
    bool currency, picture;
    std::string amount, description;
  } rows[] = {
      {"gems", {"", "", "", 0, 1, 1500}, true, false, "1,500", ""},
      {"an item with a picture", {"Boost", "boost.png", "", 2, 0, 0}, false, true, "", ""},
      {"a perk's description", {"Harbor", "", "+5% cash", 1, 0, 0}, false, false, "", "+5% cash"},
      {"a picture name that leaves the asset folder", {"Bad", "../x.png", "", 1, 0, 0}, false, false, "", ""},
  };
  // The same line is configured again for each row, as happens when the list recycles it. Each
  // call must therefore undo the one before: the gems row's currency group has to disappear for
  // the next row, and the perk's description for the last.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    testsupport::LogCapture log;
    line->ConfigureWithReward(*popup, row.entry);
    EXPECT_EQ(line->NameLabel->text(), row.entry.Name);
    EXPECT_EQ(line->CurrencyGroup->activeSelf(), row.currency);
    EXPECT_EQ(line->Image->gameObject()->activeSelf(), row.picture);
    // The amount and its sprite are checked only when the group is shown; in the other rows their
    // contents do not matter.
    if (row.currency) {
      EXPECT_EQ(line->AmountLabel->text(), row.amount);
      EXPECT_EQ(line->CurrencySprite->spriteName(), "icon_gems");
    }
    EXPECT_EQ(line->DescriptionLabel->text(), row.description);
  }
  // The recycling list shows the entries in order.
  popup->ConfigureForTurfWar(Event(TurfWarEventType::TurfWar), Won(), 1);
  // The list fills its lines over frames, so a few must run before its views are read.
  engine->RunFrames(3);
  std::vector<std::string> shown;
  // Only lines currently in view are returned, so the test compares the first one and makes no
  // claim about the count. Children without the entry component are skipped.
  for (Transform* child : popup->List->GetVisibleViews()) {
    if (auto* view = child->gameObject()->GetComponent<VCDynamicTurfWarPrizeEntryView>()) {
      shown.push_back(view->NameLabel->text());
    }
  }
  // Stops the test here when nothing is shown, because front() on an empty vector is undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "Twin turbo");
  // OK through the button's own binding.
  ASSERT_TRUE(testsupport::TapWidget(*engine, popup->OKButton));
  EXPECT_FALSE(alive);
}

}  // namespace
