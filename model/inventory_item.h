// InventoryItem: the base of the things waiting in the player's inventory (won or bought, not
// yet applied to a car), with its listing members, sell price, car questions and overflow expiry;
// UserInventory, the player's inventory as the log-in reply gives it; InventoryLimit, the price
// of one inventory size. The per-kind items are in inventory_item_kinds.h. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/color.h"
#include "model/catalogue_lookup.h"
#include "model/inventory_catalogue.h"
#include "model/item.h"
#include "foundation/game_timer.h"
#include "foundation/model_class.h"
#include "records/store_records.h"

class Car;
class TurfWarEventRewardCar;
class UserInventoryItem;

// The listing members the mystery-box and reward screens show an inventory prize through.
class IInventoryItemMysteryBoxListable {
 public:
  virtual ~IInventoryItemMysteryBoxListable() = default;
  virtual std::string ObjectID() const = 0;
  virtual std::string Type() const = 0;
  virtual int32_t ID() const = 0;
  virtual Item::AwardableEnum EnumID() const = 0;
  virtual int32_t ListedQuantity() const = 0;
  virtual int32_t ListingID() const = 0;
  virtual std::string ListingName() const = 0;
  virtual std::string ListingDescription() const = 0;
  virtual std::string ListingImageFileName() const = 0;
  virtual int32_t ListingImageVersion() const = 0;
  virtual std::string OverlayListingImageFileName() const = 0;
  virtual int32_t OverlayListingImageVersion() const = 0;
  virtual std::string BackgroundSpriteName() const = 0;
  // Colours the overlay texture widget (its colour given here) where the item has a colour.
  virtual void ProcessOverlayTexture(Color& widgetColor) const = 0;
  virtual bool ListedIsCarOfSomeSort() const = 0;
  virtual bool HighlightTurfWarEligible() const = 0;
};

// The name the prize lists and the turf-war reward code use for the listing contract.
using IInventoryItemListable = IInventoryItemMysteryBoxListable;

// A turf-war prize car as a listed item: its three feature texts, three images and the reward
// car itself (car, colour and upgrades).
class IInventoryItemTurfWarRewardCarListable : public IInventoryItemMysteryBoxListable {
 public:
  virtual std::string Feature1() const = 0;
  virtual std::string Feature2() const = 0;
  virtual std::string Feature3() const = 0;
  virtual std::string Image1() const = 0;
  virtual std::string Image2() const = 0;
  virtual std::string Image3() const = 0;
  // None when the listing was made without one.
  virtual std::shared_ptr<::TurfWarEventRewardCar> RewardCar() const = 0;
};

// A mapped object (through Item), so that a log-in reply's inventory rows can carry one.
class InventoryItem : public Item, public IInventoryItemMysteryBoxListable {
 public:
  VELOCARE_MAPPED_CLASS(InventoryItem)
  // Reference id 0, Count 0.
  InventoryItem() = default;
  // Reference id set through the virtual setter, Count 1.
  explicit InventoryItem(int32_t referenceId);

  // The kind, date, price and car questions of a kind item; for a kind with no inventory class
  // (5, 7, 9, 11, ...), null. The date is not applied.
  static std::shared_ptr<InventoryItem> Create(int32_t referenceId, AwardableEnum kind,
                                               GameTimer::DateTime date);

  // Same kind and reference id; count, dates and prices are not compared.
  static bool BothContainSameItem(const InventoryItem& a, const InventoryItem& b);
  // Seconds until the item expires from the overflow, never below 0.
  double SecondsToExpiration() const;

  GameTimer::DateTime DateAdded{};
  int32_t Count = 0;
  // Sell value in coins. The base keeps what is written; the kinds compute it and ignore writes.
  virtual int32_t ItemPrice() const { return itemPrice_; }
  virtual void SetItemPrice(int32_t price) { itemPrice_ = price; }

  std::string ObjectID() const override { return ""; }
  std::string Type() const override { return ""; }
  int32_t ID() const override { return ReferenceID(); }
  AwardableEnum EnumID() const override { return ItemType(); }
  int32_t ListedQuantity() const override { return Quantity; }
  int32_t ListingID() const override { return 0; }
  std::string ListingName() const override { return ""; }
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 1; }
  std::string OverlayListingImageFileName() const override { return ""; }
  int32_t OverlayListingImageVersion() const override { return 1; }
  std::string BackgroundSpriteName() const override { return ""; }
  void ProcessOverlayTexture(Color& /*widgetColor*/) const override {}
  bool ListedIsCarOfSomeSort() const override { return IsCarOfSomeSort(); }
  bool HighlightTurfWarEligible() const override { return false; }

  virtual bool CanItemBeAppliedToCar(const OwnedCarFacts& /*car*/) const { return true; }
  virtual CarList GetApplicableCars() const { return {}; }
  virtual bool CanCarUseItem(const OwnedCarFacts& /*car*/) const { return false; }

 private:
  int32_t itemPrice_ = 0;
};

class UserInventory : public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(UserInventory)
  // None until set; readers treat none as an empty inventory.
  std::optional<std::vector<std::shared_ptr<UserInventoryItem>>> Inventory;
  // Slots the player has.
  int32_t Limit = 0;

  // The rows, or an empty list when none were set.
  const std::vector<std::shared_ptr<UserInventoryItem>>& Items() const;
};

class InventoryLimit {
 public:
  InventoryLimit() = default;
  explicit InventoryLimit(const MiniDataTypes::MiniInventoryLimit& record) : record_(record) {}
  // An inventory size in slots.
  int32_t Limit() const { return record_.get_limit(); }
  // The gem price of that size.
  int32_t PointPrice() const { return record_.get_point_price(); }

 private:
  MiniDataTypes::MiniInventoryLimit record_;
};
