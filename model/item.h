// Item: one awardable thing named by kind, catalogue id and quantity, the base of the inventory
// items; ItemPayload: what the server returns for one award, with the balances after it. Both
// are mapped classes, filled from server replies by the model mapper (registered with the
// player's classes). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/model_class.h"

class UserCar;
class UserInventoryItem;
struct MysteryBoxTokens;

class Item : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(Item)
  // The kind of an awarded thing; the member names are the texts a kind is parsed from.
  enum class AwardableEnum : int32_t {
    Car = 0,
    RewardCar = 1,
    CarPiece = 2,
    CarPart = 3,
    EnginePart = 4,
    EngineKit = 5,
    Wheel = 6,
    Tire = 7,
    Paint = 8,
    Unused9 = 9,
    PartPackage = 10,
    Cash = 11,
    Gems = 12,
    Boosts = 13,
    MysteryBoxTokens = 14,
    TurfWarCar = 15,
    TurfWarMysteryBoxRewardCar = 16,
    Perk = 17,
    InventorySlot = 18,
  };

  Item() = default;
  virtual ~Item() = default;
  Item(const Item&) = default;
  Item& operator=(const Item&) = default;

  virtual AwardableEnum ItemType() const { return itemType_; }
  virtual void SetItemType(AwardableEnum type) { itemType_ = type; }
  virtual int32_t ReferenceID() const { return referenceId_; }
  virtual void SetReferenceID(int32_t id) { referenceId_ = id; }
  int32_t Quantity = 0;

  // Kinds 0, 1, 15 and 16.
  static bool IsCarOfSomeSort(AwardableEnum type);
  bool IsCarOfSomeSort() const { return IsCarOfSomeSort(ItemType()); }

  // The member name of a kind; its decimal value for a value without a member.
  static std::string AwardableName(AwardableEnum type);
  // The kind of a member name (exact case) or of a decimal number; none otherwise.
  static std::optional<AwardableEnum> ParseAwardable(std::string_view text);
  // Every kind's member name with its value, for the mapper's enum properties.
  static std::vector<std::pair<std::string, int32_t>> AwardableMembers();

 private:
  AwardableEnum itemType_ = AwardableEnum::Car;
  int32_t referenceId_ = 0;
};

class ItemPayload : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(ItemPayload)
  std::shared_ptr<::UserCar> UserCar;
  std::shared_ptr<::UserInventoryItem> UserInventoryItem;
  std::vector<std::shared_ptr<::MysteryBoxTokens>> BalanceMysteryBoxTokens;
  std::shared_ptr<::Item> Item;
  int32_t Boosts = 0;
  int32_t Coins = 0;
  int32_t Points = 0;
  int32_t BalanceCoins = 0;
  int32_t BalancePoints = 0;
  int32_t BalanceBoosts = 0;
};
