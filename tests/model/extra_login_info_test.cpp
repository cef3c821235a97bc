#include "model/extra_login_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/image_suffix_extension.h"
#include "model/inventory_item_kinds.h"
#include "model/level.h"
#include "model/login_extras_model_classes.h"
#include "model/player_model_classes.h"
#include "model/reward_packages.h"
#include "foundation/network_utility.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = Item::AwardableEnum;

class Services : public AssetPathService, public PlayerService {
 public:
  Services() {
    ServiceSlot<AssetPathService>::Install(this);
    ServiceSlot<PlayerService>::Install(this);
  }
  ~Services() override {
    ServiceSlot<AssetPathService>::Install(nullptr);
    ServiceSlot<PlayerService>::Install(nullptr);
  }
  std::string AssetBaseURL() override { return "https://assets.test/"; }
  int32_t Points() override { return points; }
  int32_t points = 0;
};

Json ItemJson(int32_t id, Json type, int32_t quantity = 1) {
  return Json{{"starterPackItemID", id}, {"starterPackID", 9}, {"itemID", id * 10},
              {"itemType", std::move(type)}, {"quantity", quantity}};
}

Json With(Json json, const char* key, Json value) {
  json[key] = std::move(value);
  return json;
}

Json PackJson(Json items) {
  Json inner{{"starterPackID", 9}, {"name", "Rookie"}, {"originalPrice", "120"},
             {"discountPrice", 60}, {"image", "starterPack/rookie"}};
  if (!items.is_null()) inner["items"] = std::move(items);
  return Json{{"starterPack", std::move(inner)}, {"displayLocation", "true"}, {"endDate", 1900000000}};
}

TEST(ExtraLoginInfo, DailyCountersRewardPayloadsAndLevelHoldersMapFromAReply) {
  RegisterPlayerModelClasses();
  RegisterLoginExtrasModelClasses();
  std::string failure;
  const auto extras = NetworkUtility::DictionaryToManagedObject<ExtraLoginInfo>(
      nlohmann::ordered_json::parse(R"({"__type": "ExtraLoginInfo", "newUser": true,
          "dailyCounter": {"videoAds": 2, "gifts": {"sent": 1}}})"),
      nullptr, &failure);
  ASSERT_NE(extras, nullptr) << failure;
  EXPECT_EQ(extras->DailyCounter["videoAds"], 2);
  EXPECT_EQ(extras->DailyCounter["gifts"]["sent"], 1);

  const auto payload = NetworkUtility::DictionaryToManagedObject<EventRewardPayload>(
      nlohmann::ordered_json::parse(R"({"__type": "EventRewardPayload", "tierID": 3,
          "coins": 500, "balanceCoins": 12500,
          "userInventoryItem": {"__type": "UserInventoryItem", "id": "inv-9", "dateAdded": 1766000000,
              "inventoryItem": {"__type": "InventoryItem", "itemType": 3, "referenceID": 1005}}})"),
      nullptr, &failure);
  ASSERT_NE(payload, nullptr) << failure;
  EXPECT_EQ(payload->TierID, 3);
  EXPECT_EQ(payload->Coins, 500);
  EXPECT_EQ(payload->BalanceCoins, 12500);
  ASSERT_NE(payload->UserInventoryItem, nullptr);
  EXPECT_EQ(payload->UserInventoryItem->Id, "inv-9");
  EXPECT_EQ(payload->UserInventoryItem->ItemType(), Item::AwardableEnum::CarPart);

  const auto levels = NetworkUtility::DictionaryToManagedObject<Levels>(
      nlohmann::ordered_json::parse(R"({"__type": "Levels"})"), nullptr, &failure);
  ASSERT_NE(levels, nullptr) << failure;
  EXPECT_TRUE(levels->IsInitialised());
  EXPECT_TRUE(levels->LevelList.empty());
}

TEST(ExtraLoginInfo, RushMultiplierFallsBackToOneUnlessAboveZero) {
  const struct {
    double multiplier;
    double expected;
  } cases[] = {{0.0, 1.0}, {-2.0, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 1.0},
               {1.5, 1.5}};
  for (const auto& c : cases) {
    ExtraLoginInfo info;
    info.AbRushCostMultiplier = c.multiplier;
    EXPECT_EQ(info.SanityCheckedAbRushCostMultiplier(), c.expected) << c.multiplier;
  }
}

TEST(ExtraLoginInfo, VideoRewardOfAPayoutKindIsTheFirstOfThatKind) {
  ExtraLoginInfo info;
  EXPECT_EQ(info.VideoAdRewardForPayoutType(VideoPayoutType::Currency), nullptr);
  for (const int32_t coins : {10, 20, 30}) {
    auto reward = std::make_shared<VideoAdReward>();
    reward->VideoPayoutType = coins == 10 ? VideoPayoutType::KitTime : VideoPayoutType::Currency;
    reward->Coins = coins;
    info.VideoAdRewards.push_back(reward);
  }
  EXPECT_EQ(info.VideoAdRewardForPayoutType(VideoPayoutType::Currency)->Coins, 20);
  EXPECT_EQ(info.VideoAdRewardForPayoutType(VideoPayoutType::RepairTime), nullptr);
  EXPECT_EQ(info.LoginUserCarPageSize, 100);
}

TEST(StarterPack, AFullReplyGivesThePackWithItsItemsInOrder) {
  Services services;
  std::optional<Error> error;
  const Json reply = PackJson(Json::array({ItemJson(1, "Car"), ItemJson(2, "13", 5)}));
  const auto pack = StarterPack::DictionaryToObject(&reply, error);
  ASSERT_NE(pack, nullptr);
  EXPECT_FALSE(error.has_value());
  EXPECT_EQ(pack->StarterPackID, 9);
  EXPECT_EQ(pack->Name, "Rookie");
  EXPECT_EQ(pack->OriginalPrice, 120);
  EXPECT_EQ(pack->DiscountPrice, 60);
  EXPECT_TRUE(pack->DisplayLocation);
  EXPECT_EQ(pack->EndDate, 1900000000);
  EXPECT_EQ(pack->ImageURL, "https://assets.test/starterPack/rookie");
  ASSERT_TRUE(pack->StarterPackItems.has_value());
  ASSERT_EQ(pack->StarterPackItems->size(), 2u);
  EXPECT_EQ((*pack->StarterPackItems)[0]->ItemType, Kind::Car);
  EXPECT_EQ((*pack->StarterPackItems)[1]->ItemType, Kind::Boosts);
  EXPECT_EQ((*pack->StarterPackItems)[1]->Quantity, 5);

  services.points = 59;
  EXPECT_FALSE(pack->CanAfford());
  services.points = 60;
  EXPECT_TRUE(pack->CanAfford());
}

TEST(StarterPack, MissingPartsGiveNoPackNoListOrAFailedParse) {
  std::optional<Error> error;
  EXPECT_EQ(StarterPack::DictionaryToObject(nullptr, error), nullptr);
  const Json noKey{{"displayLocation", true}};
  EXPECT_EQ(StarterPack::DictionaryToObject(&noKey, error), nullptr);
  EXPECT_FALSE(error.has_value());

  const Json noItems = PackJson(nullptr);
  const auto pack = StarterPack::DictionaryToObject(&noItems, error);
  ASSERT_NE(pack, nullptr);
  EXPECT_FALSE(pack->StarterPackItems.has_value());

  Json noEndDate = PackJson(nullptr);
  noEndDate.erase("endDate");
  EXPECT_EQ(StarterPack::DictionaryToObject(&noEndDate, error)->EndDate, 0);

  Json lacksQuantity = ItemJson(2, "Paint");
  lacksQuantity.erase("quantity");
  const Json bad[] = {
      PackJson(Json::array({ItemJson(1, "Car"), lacksQuantity})),
      PackJson(Json::array({ItemJson(1, "car")})),           // names are case-sensitive
      PackJson(Json::array({ItemJson(1, 3)})),               // the kind must be text
      PackJson(Json::array({With(ItemJson(1, "Car"), "itemID", "5")})),
      PackJson(Json::array({With(ItemJson(1, "Car"), "quantity", 1.5)})),
      PackJson(Json::array({With(ItemJson(1, "Car"), "quantity", 4294967296LL)})),
      Json{{"starterPack", "not a dictionary"}},
  };
  for (const Json& reply : bad) {
    error.reset();
    EXPECT_EQ(StarterPack::DictionaryToObject(&reply, error), nullptr) << reply.dump();
    ASSERT_TRUE(error.has_value()) << reply.dump();
    EXPECT_EQ(error->ErrorDomain(), StarterPackErrorDomain);
  }
}

TEST(StarterPack, AnImageAddressWithItsExtensionIsCutOnceForGood) {
  testsupport::LogCapture log;
  StarterPack pack;
  pack.ImageURL = "https://assets.test/starterPack/rookie.png";
  const std::string suffix = ImageSuffixExtension::GetImageSuffix(true);
  EXPECT_EQ(pack.ImageURLWithVersion(), "https://assets.test/starterPack/rookie" + suffix + "?v=0");
  EXPECT_EQ(pack.ImageURL, "https://assets.test/starterPack/rookie");
  EXPECT_EQ(log.Errors().size(), 1u);
  pack.ImageURLWithVersion();
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(pack.ImageFilePath(), "starterPack/rookie" + suffix + ".png");
}

TEST(NewsSplashScreen, ImageAddressAndFileCarryTheVersionAndStartAtTheMarker) {
  NewsSplashScreen splash;
  splash.image = "https://cdn.test/news/splash_summer";
  const std::string suffix = ImageSuffixExtension::GetImageSuffix(true);
  EXPECT_EQ(splash.ImageURLWithVersion(), splash.image + suffix + "?v=0");
  EXPECT_EQ(splash.ImageFilePath(), "splash_summer" + suffix + ".png");
  splash.image = "plain";
  splash.imgVersion = 4;
  EXPECT_EQ(splash.ImageURLWithVersion(), "plain" + suffix + "?v=4");
  EXPECT_EQ(splash.ImageFilePath(), "plain" + suffix + ".png");
  EXPECT_TRUE(splash.RequiresUA());
}

TEST(CustomCar, AStarterPackGivesItsCarPaintBoostsAndGemPrices) {
  auto pack = std::make_shared<StarterPack>();
  pack->OriginalPrice = 120;
  pack->DiscountPrice = 60;
  pack->EndDate = 1900000000;
  std::vector<std::shared_ptr<StarterPackItem>> items;
  const auto add = [&items](Kind kind, int32_t id, int32_t quantity) {
    auto item = std::make_shared<StarterPackItem>();
    item->ItemType = kind;
    item->ItemID = id;
    item->Quantity = quantity;
    items.push_back(item);
  };
  add(Kind::Car, 7, 1);
  add(Kind::Paint, 31, 1);
  add(Kind::Paint, 32, 1);
  add(Kind::Boosts, 99, 5);
  add(Kind::CarPart, 4242, 1);  // the catalogue lacks it
  add(Kind::Cash, 500, 1);
  pack->StarterPackItems = items;

  const CustomCar offer(pack);
  EXPECT_EQ(offer.CarID, 7);
  EXPECT_EQ(offer.BodyColorID, 32);
  EXPECT_EQ(offer.BoostLeft, 5);
  EXPECT_TRUE(offer.CarParts.empty());
  EXPECT_EQ(offer.PointPrice, 120.F);
  EXPECT_EQ(offer.PointPriceAdjusted, 60.F);
  EXPECT_EQ(offer.CoinPrice, 0.F);
  EXPECT_EQ(offer.ExpirationDate, 1900000000);

  CustomCar noCar;
  EXPECT_EQ(noCar.UserCar(), nullptr);
  EXPECT_EQ(noCar.SsUserCar(), nullptr);
}

TEST(Item, KindsParseFromTheirExactNameOrANumber) {
  const struct {
    const char* text;
    std::optional<Kind> kind;
  } cases[] = {{"CarPart", Kind::CarPart}, {"InventorySlot", Kind::InventorySlot},
               {"carpart", std::nullopt}, {"7", Kind::Tire},
               {" 10 ", Kind::PartPackage}, {"", std::nullopt}, {"Car Part", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Item::ParseAwardable(c.text), c.kind) << c.text;
  for (const Kind kind : {Kind::Car, Kind::RewardCar, Kind::TurfWarCar,
                          Kind::TurfWarMysteryBoxRewardCar}) {
    EXPECT_TRUE(Item::IsCarOfSomeSort(kind));
  }
  EXPECT_FALSE(Item::IsCarOfSomeSort(Kind::CarPiece));
  EXPECT_EQ(Item::AwardableName(static_cast<Kind>(42)), "42");
}

}  // namespace

namespace {

TEST(LoginExtrasModelClasses, TheExtrasOfALogInReplyMapByPropertyName) {
  RegisterLoginExtrasModelClasses();
  RegisterLoginExtrasModelClasses();
  const Json reply = {
      {"__type", "ExtraLoginInfo"},
      {"licenseInfoComplete", true},
      {"videoAdLimits", 3},
      {"abRushCostMultiplier", 1.25},
      {"gameSettingsOverride", "{\"raceWonTimeout\": 5}"},
      {"dcSecRemaining", 5000000000LL},
      {"hintsViewed", {1, 4}},
      {"videoAdRewards",
       Json::array({{{"__type", "VideoAdReward"}, {"videoPayoutType", 4}, {"speedUp", 600}}})},
  };
  std::string failure;
  const auto info = NetworkUtility::DictionaryToManagedObject<ExtraLoginInfo>(reply, nullptr, &failure);
  ASSERT_NE(info, nullptr) << failure;
  EXPECT_TRUE(info->LicenseInfoComplete);
  EXPECT_EQ(info->VideoAdLimits, 3);
  EXPECT_EQ(info->SanityCheckedAbRushCostMultiplier(), 1.25);
  EXPECT_EQ(info->GameSettingsOverride, "{\"raceWonTimeout\": 5}");
  EXPECT_EQ(info->DcSecRemaining, 5000000000LL);
  EXPECT_EQ(info->HintsViewed, (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(info->LoginUserCarPageSize, 100);
  const auto kit = info->VideoAdRewardForPayoutType(VideoPayoutType::KitTime);
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->SpeedUp, 600);
}

}  // namespace
