// The listed items of mystery-box contents, turf-war rewards and perks: small adapters that show
// each awarded kind (a car, a reward car, cash, gems, boosts, box tokens, turf-war cars, a team
// perk, a turf-war prize car) through the inventory's listing contract, and
// MysteryBoxListableFactory, which picks the adapter for an award kind (every other kind is an
// inventory item). Catalogue objects are looked up once, at construction. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/inventory_item.h"
#include "model/item.h"

class Car;
class IRewardCar;
class MysteryBox;
class MysteryBoxRewardCar;
class TurfWarCity;
class TurfWarEventRewardCar;

// The values every listable shares unless it says otherwise.
template <class Contract>
class MysteryBoxListableBase : public Contract {
 public:
  std::string ObjectID() const override { return ""; }
  std::string Type() const override { return ""; }
  int32_t ListingID() const override { return 0; }
  std::string OverlayListingImageFileName() const override { return ""; }
  int32_t OverlayListingImageVersion() const override { return 1; }
  std::string BackgroundSpriteName() const override { return ""; }
  void ProcessOverlayTexture(Color& /*widgetColor*/) const override {}
  bool ListedIsCarOfSomeSort() const override { return Item::IsCarOfSomeSort(this->EnumID()); }
  bool HighlightTurfWarEligible() const override { return false; }
};

using MysteryBoxListable = MysteryBoxListableBase<IInventoryItemMysteryBoxListable>;

// A catalogue car as a prize.
class MysteryBoxCarListable : public MysteryBoxListable {
 public:
  explicit MysteryBoxCarListable(int32_t carID);
  // The catalogue car; none when the catalogue lacks it (then the texts are empty).
  std::shared_ptr<::Car> car;

  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::Car; }
  // The car's id; the id asked for when the car is missing.
  int32_t ID() const override;
  int32_t ListedQuantity() const override { return 0; }
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;

 protected:
  MysteryBoxCarListable() = default;
  int32_t carId_ = 0;
};

// A reward car (the catalogue's mystery-box reward: a car with its colour, wrap and upgrades).
class MysteryBoxRewardCarListable : public MysteryBoxListable {
 public:
  explicit MysteryBoxRewardCarListable(int32_t rewardCarID);
  // The reward-car record; none when the catalogue lacks it.
  virtual std::shared_ptr<IRewardCar> RewardCarRecord() const;
  // The catalogue car of the reward car's CarID.
  std::shared_ptr<::Car> car;

  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::RewardCar; }
  int32_t ID() const override;
  int32_t ListedQuantity() const override { return 0; }
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override;
  int32_t OverlayListingImageVersion() const override { return ListingImageVersion(); }

 protected:
  MysteryBoxRewardCarListable() = default;
  std::shared_ptr<::MysteryBoxRewardCar> rewardCar_;
  int32_t rewardCarId_ = 0;
};

// An amount of a currency: its localised name, no id and no picture.
class MysteryBoxCurrencyListable : public MysteryBoxListable {
 public:
  Item::AwardableEnum EnumID() const override { return kind_; }
  int32_t ID() const override { return 0; }
  int32_t ListedQuantity() const override { return quantity_; }
  std::string ListingName() const override;
  std::string ListingDescription() const override { return ""; }
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 1; }

 protected:
  MysteryBoxCurrencyListable(Item::AwardableEnum kind, std::string_view nameKey, int32_t quantity)
      : kind_(kind), nameKey_(nameKey), quantity_(quantity) {}

 private:
  Item::AwardableEnum kind_;
  std::string_view nameKey_;
  int32_t quantity_ = 0;
};

class MysteryBoxCashListable : public MysteryBoxCurrencyListable {
 public:
  explicit MysteryBoxCashListable(int32_t quantity);
};

class MysteryBoxGemsListable : public MysteryBoxCurrencyListable {
 public:
  explicit MysteryBoxGemsListable(int32_t quantity);
};

// Boosts: the count is both the id and the quantity.
class MysteryBoxBoostListable : public MysteryBoxListable {
 public:
  explicit MysteryBoxBoostListable(int32_t count) : count_(count) {}
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::Boosts; }
  int32_t ID() const override { return count_; }
  int32_t ListedQuantity() const override { return count_; }
  std::string ListingName() const override { return ""; }
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }

 private:
  int32_t count_ = 0;
};

// Tokens of a box: the box's texts and image, empty when the catalogue lacked the box when the
// listable was made.
class MysteryBoxTokensListable : public MysteryBoxListable {
 public:
  MysteryBoxTokensListable(int32_t boxID, int32_t quantity);
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::MysteryBoxTokens; }
  int32_t ID() const override { return boxId_; }
  int32_t ListedQuantity() const override { return quantity_; }
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }

 private:
  int32_t boxId_ = 0;
  int32_t quantity_ = 0;
  std::shared_ptr<MysteryBox> box_;
};

class MysteryBoxTurfWarCarListable : public MysteryBoxCarListable {
 public:
  explicit MysteryBoxTurfWarCarListable(int32_t carID) : MysteryBoxCarListable(carID) {}
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::TurfWarCar; }
  bool HighlightTurfWarEligible() const override { return true; }
};

class MysteryBoxTurfWarMysteryBoxRewardCarListable : public MysteryBoxRewardCarListable {
 public:
  explicit MysteryBoxTurfWarMysteryBoxRewardCarListable(int32_t rewardCarID)
      : MysteryBoxRewardCarListable(rewardCarID) {}
  Item::AwardableEnum EnumID() const override {
    return Item::AwardableEnum::TurfWarMysteryBoxRewardCar;
  }
  bool HighlightTurfWarEligible() const override { return true; }
};

// The perk of a turf-war city. It has no image: its name is empty, which the image views take
// as none.
class PerkListable : public MysteryBoxListable {
 public:
  explicit PerkListable(int32_t turfWarCityID);
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::Perk; }
  int32_t ID() const override { return cityId_; }
  int32_t ListedQuantity() const override { return 1; }
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override { return ""; }
  int32_t ListingImageVersion() const override { return 1; }

 private:
  int32_t cityId_ = 0;
  std::shared_ptr<TurfWarCity> city_;
};

// A turf-war prize car: the event's reward car with its quantity, features and images.
class TurfWarRewardCarListable
    : public MysteryBoxListableBase<IInventoryItemTurfWarRewardCarListable> {
 public:
  TurfWarRewardCarListable(std::shared_ptr<TurfWarEventRewardCar> rewardCar, int32_t quantity);
  std::shared_ptr<::Car> car;

  std::shared_ptr<::TurfWarEventRewardCar> RewardCar() const override { return rewardCar_; }
  std::string Type() const override;
  Item::AwardableEnum EnumID() const override { return Item::AwardableEnum::RewardCar; }
  int32_t ID() const override;
  int32_t ListingID() const override { return ID(); }
  int32_t ListedQuantity() const override { return quantity_; }
  std::string ListingName() const override;
  std::string ListingDescription() const override;
  std::string ListingImageFileName() const override;
  int32_t ListingImageVersion() const override { return 1; }
  // The reward car's texts; empty without a reward car (or without that text).
  std::string Feature1() const override;
  std::string Feature2() const override;
  std::string Feature3() const override;
  std::string Image1() const override;
  std::string Image2() const override;
  std::string Image3() const override;

 private:
  std::shared_ptr<::TurfWarEventRewardCar> rewardCar_;
  int32_t quantity_ = 0;
};

class MysteryBoxListableFactory {
 public:
  // The listable of an award kind: kinds 0, 1 and 11 to 16 by their adapters (13 takes the id
  // as its count), any other through InventoryItem::Create; none when that makes none.
  static std::shared_ptr<IInventoryItemMysteryBoxListable> CreateIInventoryItemMysteryBoxListable(
      Item::AwardableEnum kind, int32_t id, int32_t quantity);
};

// The listables' image names and description of catalogue cars.
namespace MysteryBoxListableTexts {
// Year, the separator, the make's name; empty without a car.
std::string CarDescription(const ::Car* car);
// The reward prefix, the reward item id and the prize suffix.
std::string RewardCarImageName(int32_t rewardItemID);
}  // namespace MysteryBoxListableTexts
