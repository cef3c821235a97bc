// The per-log-in extras of the player (ExtraLoginInfo) and the small offer and reward records
// around them: news splashes, the starter pack and its items, rewarded-video payouts and the
// turf-war reward entries. The player store fills them from the log-in and restore replies and
// keeps one current ExtraLoginInfo. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/base_data.h"
#include "foundation/model_class.h"
#include "model/item.h"
#include "model/splash_screen_item.h"

class MysteryBox;
class MysteryBoxesOpened;
class TurfWarEvent;
class TurfWarEventRewardCar;
class UserGiftReceived;
class UserGiftSent;
class UserOfferPayment;
class UserTurfWarStatus;

// Texts of the splash and starter-pack image addresses and of the starter-pack reply.
namespace LoginExtrasTexts {
// Between an image address and its version.
inline constexpr std::string_view VersionSeparator = "?v=";
// Where a news splash's local file name starts within its address.
inline constexpr std::string_view SplashFileMarker = "splash";
// The extension of downloaded splash and pack images.
inline constexpr std::string_view ImageFileExtension = ".png";

// The starter pack's entry in the reply; also where its local file name starts in its address.
inline constexpr std::string_view StarterPackKey = "starterPack";
inline constexpr std::string_view StarterPackIDKey = "starterPackID";
inline constexpr std::string_view NameKey = "name";
inline constexpr std::string_view OriginalPriceKey = "originalPrice";
inline constexpr std::string_view DiscountPriceKey = "discountPrice";
inline constexpr std::string_view ImageKey = "image";
inline constexpr std::string_view ItemsKey = "items";
inline constexpr std::string_view DisplayLocationKey = "displayLocation";
inline constexpr std::string_view EndDateKey = "endDate";
inline constexpr std::string_view StarterPackItemIDKey = "starterPackItemID";
inline constexpr std::string_view ItemIDKey = "itemID";
inline constexpr std::string_view ItemTypeKey = "itemType";
inline constexpr std::string_view QuantityKey = "quantity";
}  // namespace LoginExtrasTexts

// The domain of the errors of a starter-pack reply that cannot be read.
inline constexpr std::string_view StarterPackErrorDomain = "StarterPackErrorDomain";

// The payout kinds of a rewarded video.
enum class VideoPayoutType : int32_t {
  Currency = 0,
  DeliveryTime = 1,
  PartTime = 2,
  EnginePartTime = 3,
  KitTime = 4,
  RepairTime = 5,
};

class NewsSplashScreen : public ISplashScreenItem {
 public:
  std::string ViewedIDText;
  std::string image;
  std::string link;
  int32_t SplashKind = 0;
  bool Viewed = false;
  int32_t imgVersion = 0;
  std::optional<int32_t> EndDate;

  bool RequiresUA() const override { return true; }
  std::optional<std::string> ViewedID() const override { return ViewedIDText; }
  void SetViewedID(std::optional<std::string> id) override { ViewedIDText = id.value_or(""); }
  bool HasBeenViewed() const override { return Viewed; }
  void SetHasBeenViewed(bool viewed) override { Viewed = viewed; }
  // image + the device's image suffix + the version separator + imgVersion.
  std::optional<std::string> ImageURLWithVersion() override;
  // From the first splash marker of image on (all of it without one) + suffix + extension.
  std::optional<std::string> ImageFilePath() const override;
  int32_t ImageVersion() const override { return imgVersion; }
};

class StarterPackItem : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(StarterPackItem)
  int32_t StarterPackItemID = 0;
  int32_t StarterPackID = 0;
  int32_t ItemID = 0;
  Item::AwardableEnum ItemType = Item::AwardableEnum::Car;
  int32_t Quantity = 0;

  // Strict: every key present with its exact kind (32-bit integers, the kind a member name);
  // otherwise none and `error` names the fault.
  static std::shared_ptr<StarterPackItem> DictionaryToObject(const nlohmann::ordered_json& item,
                                                             std::optional<Error>& error);
};

// Purchase states belong to the store screens; the showroom marks a pack it sold as bought.
enum class StarterPackState : int32_t { None = 0, Bought = 2 };

class StarterPack : public BaseData, public ISplashScreenItem {
 public:
  VELOCARE_MAPPED_CLASS(StarterPack)
  int32_t StarterPackID = 0;
  std::string Name;
  int32_t OriginalPrice = 0;
  int32_t DiscountPrice = 0;
  bool DisplayLocation = false;
  int64_t EndDate = 0;
  std::string ImageURL;
  // None when the reply has no item list.
  std::optional<std::vector<std::shared_ptr<StarterPackItem>>> StarterPackItems;
  StarterPackState State = StarterPackState::None;
  std::optional<std::string> ViewedIDText;
  bool Viewed = false;

  // The pack under the main key of the reply's starter-pack dictionary. None without a
  // dictionary or without that key (no error); none with `error` set when the entry or one of
  // its items cannot be read: one bad item fails the whole pack.
  static std::shared_ptr<StarterPack> DictionaryToObject(const nlohmann::ordered_json* dictionary,
                                                         std::optional<Error>& error);
  // The player's gems cover the discounted price.
  bool CanAfford() const;

  bool RequiresUA() const override { return false; }
  std::optional<std::string> ViewedID() const override { return ViewedIDText; }
  void SetViewedID(std::optional<std::string> id) override { ViewedIDText = std::move(id); }
  bool HasBeenViewed() const override { return Viewed; }
  void SetHasBeenViewed(bool viewed) override { Viewed = viewed; }
  // An address that still ends in the image extension is cut before it for good (logged as an
  // error once); then as for a news splash.
  std::optional<std::string> ImageURLWithVersion() override;
  std::optional<std::string> ImageFilePath() const override;
  int32_t ImageVersion() const override { return 0; }
};

class VideoAdReward : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(VideoAdReward)
  ::VideoPayoutType VideoPayoutType = ::VideoPayoutType::Currency;
  int32_t Coins = 0;
  int32_t Points = 0;
  // Seconds taken off the job.
  int32_t SpeedUp = 0;
};

// One reward entry of a turf-war prize claim reply. The mapper fills its counts, balances, tier,
// owned car and inventory row, the awarded item (under kItemKey: the kind's member name, the
// reference id and the quantity) and the reward car when the award is a car.
class EventRewardPayload : public ItemPayload {
 public:
  VELOCARE_MAPPED_CLASS(EventRewardPayload)
  static constexpr const char* kItemKey = "item";
  static constexpr const char* kItemTypeKey = "itemType";
  static constexpr const char* kReferenceIDKey = "referenceID";
  static constexpr const char* kQuantityKey = "quantity";

  int32_t TierID = 0;
  std::shared_ptr<::TurfWarEventRewardCar> TurfWarEventRewardCar;

  // The item of an item dictionary: the kind from the text under kItemTypeKey (an award kind's
  // member name, Item::ParseAwardable), reference id and quantity read tolerantly (0 when
  // absent). None, with the reason, when the kind is missing, not text or names no kind.
  static std::shared_ptr<::Item> ItemFromDictionary(const nlohmann::ordered_json& dictionary,
                                                    std::string* failure = nullptr);
};

class ExtraLoginInfo : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(ExtraLoginInfo)
  bool LicenseInfoComplete = false;
  int32_t VideoAdLimits = 0;
  bool ViralRewardCollected = false;
  int32_t ViralRewardsRemaining = 0;
  double AbCurrencyMultiplier = 0.0;
  double AbCarMultiplier = 0.0;
  double AbRushCostMultiplier = 0.0;
  double AbRepairCostMultiplier = 0.0;
  double AbMissionAwardMultiplier = 0.0;
  std::optional<std::string> GameSettingsOverride;
  int64_t DcSecRemaining = 0;
  int32_t DcCarClassID = 0;
  int32_t DcRacesLeft = 0;
  int32_t DcFeaturedCarID = 0;
  std::vector<std::shared_ptr<TurfWarEvent>> CurrentTurfWarEvents;
  std::vector<std::shared_ptr<UserTurfWarStatus>> TurfWarStatuses;
  std::vector<std::shared_ptr<NewsSplashScreen>> NewsSplashScreens;
  int32_t DailyLoginBonus = 0;
  std::shared_ptr<::StarterPack> StarterPack;
  std::vector<std::shared_ptr<VideoAdReward>> VideoAdRewards;
  std::vector<std::shared_ptr<UserOfferPayment>> UserOfferPayments;
  bool NewUser = false;
  nlohmann::ordered_json DailyCounter = nlohmann::ordered_json::object();
  int32_t TotalCarsAtLogin = 0;
  std::vector<std::shared_ptr<UserGiftSent>> UserGiftsSent;
  std::vector<std::shared_ptr<UserGiftReceived>> UserGiftsReceived;
  std::vector<std::shared_ptr<MysteryBox>> MysteryBoxes;
  std::vector<std::shared_ptr<::MysteryBoxesOpened>> MysteryBoxesOpened;
  std::vector<std::shared_ptr<::MysteryBoxTokens>> MysteryBoxTokens;
  int32_t LoginUserCarPageSize = 100;
  std::vector<int32_t> PurchaseScoreTiers;
  std::vector<int32_t> HintsViewed;

  // AbRushCostMultiplier when above 0; 1.0 when it is 0, negative or not a number.
  double SanityCheckedAbRushCostMultiplier() const;
  // The first reward of that payout kind in list order; null when none.
  std::shared_ptr<VideoAdReward> VideoAdRewardForPayoutType(VideoPayoutType type) const;
};
