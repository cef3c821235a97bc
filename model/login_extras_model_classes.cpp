/*
 * Tells the JSON mapper how to fill the log-in extras and their offer records. Simple classes go
 * through a builder that pairs property names with members and registers the result. The event
 * reward payload takes a longer route: its class is built, given a hand-made property for the
 * awarded item, and then registered. That property turns the item into a plain dictionary and
 * back, and its setter throws to refuse a payload whose item cannot be read.
 */
#include "model/login_extras_model_classes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/extra_login_info.h"
#include "model/inventory_item_kinds.h"
#include "model/level.h"
#include "model/turf_war.h"
#include "model/user_car.h"
#include "model/user_gift.h"
#include "model/user_records.h"
#include "foundation/model_class.h"

namespace {

// The awarded item of a turf-war reward payload: a dictionary of the kind's member name, the
// reference id and the quantity, without the mapper's class entry, so the property reads the
// dictionary itself. A kind that is missing, not text or names no kind makes the whole payload
// unusable: the mapper catches the exception and fails the conversion with its reason.
ModelProperty AwardedItemProperty() {
  ModelProperty property;
  property.name = "Item";
  property.kind = ModelProperty::Kind::Dictionary;
  property.get = [](const MappedObject& object) -> ModelValue {
    // The cast is unchecked. It holds because this property is added to the EventRewardPayload
    // class alone, so it must not be attached to another class.
    const auto& payload = static_cast<const EventRewardPayload&>(object);
    // A payload without an item gives an empty value, which also keeps the reads below from
    // following a null pointer.
    if (!payload.Item) return ModelValue();
    // Three of the item with reference id 12 become the kind's name, 12 and 3, under the keys that
    // EventRewardPayload defines.
    return nlohmann::ordered_json{
        {EventRewardPayload::kItemTypeKey, Item::AwardableName(payload.Item->ItemType())},
        {EventRewardPayload::kReferenceIDKey, payload.Item->ReferenceID()},
        {EventRewardPayload::kQuantityKey, payload.Item->Quantity}};
  };
  property.set = [](MappedObject& object, ModelValue value) {
    // A value that holds no dictionary leaves the item as it was and is no error; a dictionary
    // that cannot be turned into an item is one.
    const auto* dictionary = std::get_if<nlohmann::ordered_json>(&value);
    if (!dictionary) return;
    std::string failure;
    auto item = EventRewardPayload::ItemFromDictionary(*dictionary, &failure);
    // Thrown before the assignment, so a refused dictionary never replaces an item the payload
    // already holds. The text that ItemFromDictionary left in failure travels as the reason.
    if (!item) throw std::invalid_argument(failure);
    static_cast<EventRewardPayload&>(object).Item = std::move(item);
  };
  return property;
}

}  // namespace

void RegisterLoginExtrasModelClasses() {
  // The item kinds come from Item's own list, so the names are not repeated here as they are for
  // the video payouts below.
  ModelClassBuilder<StarterPackItem>("StarterPackItem")
      .Base("BaseData")
      .Property("StarterPackItemID", &StarterPackItem::StarterPackItemID)
      .Property("StarterPackID", &StarterPackItem::StarterPackID)
      .Property("ItemID", &StarterPackItem::ItemID)
      .Enum("ItemType", &StarterPackItem::ItemType, Item::AwardableMembers())
      .Property("Quantity", &StarterPackItem::Quantity)
      .Register();
  // The payout names are paired with their numbers by hand: "RepairTime" stands for 5. The pairs
  // must stay in step with the values that the code reading VideoPayoutType expects.
  ModelClassBuilder<VideoAdReward>("VideoAdReward")
      .Base("BaseData")
      .Enum("VideoPayoutType", &VideoAdReward::VideoPayoutType,
            {{"Currency", 0}, {"DeliveryTime", 1}, {"PartTime", 2}, {"EnginePartTime", 3},
             {"KitTime", 4}, {"RepairTime", 5}})
      .Property("Coins", &VideoAdReward::Coins)
      .Property("Points", &VideoAdReward::Points)
      .Property("SpeedUp", &VideoAdReward::SpeedUp)
      .Register();
  // The quoted name, not the member's, is what the mapper matches, so a member can be renamed
  // without touching the reply's format, while a changed string no longer finds its entry.
  ModelClassBuilder<ExtraLoginInfo>("ExtraLoginInfo")
      .Base("BaseData")
      .Property("LicenseInfoComplete", &ExtraLoginInfo::LicenseInfoComplete)
      .Property("VideoAdLimits", &ExtraLoginInfo::VideoAdLimits)
      .Property("ViralRewardCollected", &ExtraLoginInfo::ViralRewardCollected)
      .Property("ViralRewardsRemaining", &ExtraLoginInfo::ViralRewardsRemaining)
      .Property("AbCurrencyMultiplier", &ExtraLoginInfo::AbCurrencyMultiplier)
      .Property("AbCarMultiplier", &ExtraLoginInfo::AbCarMultiplier)
      .Property("AbRushCostMultiplier", &ExtraLoginInfo::AbRushCostMultiplier)
      .Property("AbRepairCostMultiplier", &ExtraLoginInfo::AbRepairCostMultiplier)
      .Property("AbMissionAwardMultiplier", &ExtraLoginInfo::AbMissionAwardMultiplier)
      .Property("GameSettingsOverride", &ExtraLoginInfo::GameSettingsOverride)
      .Property("DcSecRemaining", &ExtraLoginInfo::DcSecRemaining)
      .Property("DcCarClassID", &ExtraLoginInfo::DcCarClassID)
      .Property("DcRacesLeft", &ExtraLoginInfo::DcRacesLeft)
      .Property("DcFeaturedCarID", &ExtraLoginInfo::DcFeaturedCarID)
      .Property("DailyLoginBonus", &ExtraLoginInfo::DailyLoginBonus)
      .Property("VideoAdRewards", &ExtraLoginInfo::VideoAdRewards)
      .Property("UserOfferPayments", &ExtraLoginInfo::UserOfferPayments)
      .Property("NewUser", &ExtraLoginInfo::NewUser)
      .Property("DailyCounter", &ExtraLoginInfo::DailyCounter)
      .Property("TotalCarsAtLogin", &ExtraLoginInfo::TotalCarsAtLogin)
      .Property("UserGiftsSent", &ExtraLoginInfo::UserGiftsSent)
      .Property("UserGiftsReceived", &ExtraLoginInfo::UserGiftsReceived)
      .Property("LoginUserCarPageSize", &ExtraLoginInfo::LoginUserCarPageSize)
      .Property("PurchaseScoreTiers", &ExtraLoginInfo::PurchaseScoreTiers)
      .Property("HintsViewed", &ExtraLoginInfo::HintsViewed)
      .Register();
  // The payload members are the base's; the builder takes them as members of the entry.
  using Payload = EventRewardPayload;
  // Build hands the class back unregistered, which leaves room to add the item property. The value
  // types are spelled out because a pointer to an inherited member has the base's class in its
  // type, and template deduction would not convert it to a member of Payload; with the type named,
  // the ordinary conversion applies.
  ModelClass payload = ModelClassBuilder<Payload>("EventRewardPayload")
      .Base("ItemPayload")
      .Property<std::shared_ptr<::UserCar>>("UserCar", &Payload::UserCar)
      .Property<std::shared_ptr<::UserInventoryItem>>("UserInventoryItem",
                                                      &Payload::UserInventoryItem)
      .Property<int32_t>("Boosts", &Payload::Boosts)
      .Property<int32_t>("Coins", &Payload::Coins)
      .Property<int32_t>("Points", &Payload::Points)
      .Property<int32_t>("BalanceCoins", &Payload::BalanceCoins)
      .Property<int32_t>("BalancePoints", &Payload::BalancePoints)
      .Property<int32_t>("BalanceBoosts", &Payload::BalanceBoosts)
      .Property("TierID", &Payload::TierID)
      .Property("TurfWarEventRewardCar", &Payload::TurfWarEventRewardCar)
      .Build();
  // Has to come before the registration: the class is moved into the registry next, and a property
  // added after that would never reach the mapper.
  payload.properties.push_back(AwardedItemProperty());
  ModelRegistry::Register(std::move(payload));
  TurfWarEventRewardCar::RegisterModelClass();
  // A holder of a level list; its levels wrap catalogue records, which a reply does not carry.
  ModelClassBuilder<Levels>("Levels").Base("BaseData").Register();
}
