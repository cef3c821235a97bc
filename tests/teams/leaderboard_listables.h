// Listed prize items for the leader-board tests: one item type that answers every listing member
// (a reward car's features and reward car too), and a listable maker that lists the prize boards
// the double sends with it: cars with their features, every other kind by kind, reference id and
// quantity.
#pragma once

#include <memory>
#include <string>

#include "model/inventory_item.h"
#include "model/turf_war.h"
#include "teams/turf_war/turf_war_listable_maker.h"

namespace leaderboardtest {

// The getters read straight from the public fields, so a test sets up an item by assigning to
// them. The members that return a constant have no field and cannot be varied.
struct ListedItem : IInventoryItemTurfWarRewardCarListable {
  Item::AwardableEnum kind = Item::AwardableEnum::Cash;
  // Answers both ID() and ListingID(), so the two cannot differ for one item.
  int32_t id = 0;
  int32_t quantity = 1;
  std::string name;
  std::string description;
  std::string image;
  int32_t version = 1;
  std::string features[3];
  std::string images[3];
  // Null unless the item is a reward car. It is shared, so parts set on the car after the item was
  // made are seen through RewardCar() too.
  std::shared_ptr<TurfWarEventRewardCar> car;

  std::string ObjectID() const override { return ""; }
  std::string Type() const override { return ""; }
  int32_t ID() const override { return id; }
  Item::AwardableEnum EnumID() const override { return kind; }
  int32_t ListedQuantity() const override { return quantity; }
  int32_t ListingID() const override { return id; }
  std::string ListingName() const override { return name; }
  std::string ListingDescription() const override { return description; }
  std::string ListingImageFileName() const override { return image; }
  int32_t ListingImageVersion() const override { return version; }
  std::string OverlayListingImageFileName() const override { return ""; }
  int32_t OverlayListingImageVersion() const override { return 1; }
  std::string BackgroundSpriteName() const override { return ""; }
  void ProcessOverlayTexture(Color& /*widgetColor*/) const override {}
  bool ListedIsCarOfSomeSort() const override { return kind == Item::AwardableEnum::RewardCar; }
  bool HighlightTurfWarEligible() const override { return false; }
  std::string Feature1() const override { return features[0]; }
  std::string Feature2() const override { return features[1]; }
  std::string Feature3() const override { return features[2]; }
  std::string Image1() const override { return images[0]; }
  std::string Image2() const override { return images[1]; }
  std::string Image3() const override { return images[2]; }
  std::shared_ptr<TurfWarEventRewardCar> RewardCar() const override { return car; }
};

// The id stays 0 and the name empty; a caller that needs an id sets it on the returned item.
inline std::shared_ptr<ListedItem> Listed(Item::AwardableEnum kind, int32_t quantity, std::string description = "") {
  auto item = std::make_shared<ListedItem>();
  item->kind = kind;
  item->quantity = quantity;
  item->description = std::move(description);
  return item;
}

// A reward car of the catalogue car with colour and wrap, and its features (empty: absent).
inline std::shared_ptr<ListedItem> PrizeCar(int32_t carID, int32_t colorID, int32_t wrapID, std::string f1,
                                            std::string f2 = "", std::string f3 = "") {
  auto item = Listed(Item::AwardableEnum::RewardCar, 1);
  item->id = carID;
  // The new car gets only its three ids. The feature texts go to the item, not to the car's own
  // Feature1 to Feature3.
  item->car = std::make_shared<TurfWarEventRewardCar>();
  item->car->SetCarID(carID);
  item->car->SetCarColorID(colorID);
  item->car->SetCarWrapID(wrapID);
  item->features[0] = std::move(f1);
  item->features[1] = std::move(f2);
  item->features[2] = std::move(f3);
  // Image names count from 1: car 4 gets prize_4_1, prize_4_2 and prize_4_3.
  for (int i = 0; i < 3; ++i) item->images[i] = "prize_" + std::to_string(carID) + "_" + std::to_string(i + 1);
  return item;
}

// Each method returns a new ListedItem, so a test can read back which arguments the code under
// test passed for a prize.
class ListingMaker : public TurfWarListableMaker {
 public:
  std::shared_ptr<IInventoryItemListable> RewardCarListable(std::shared_ptr<TurfWarEventRewardCar> car,
                                                            int32_t /*quantity*/) override {
    // Checked first, because the lines below dereference the car to copy its ids and features.
    if (!car) return nullptr;
    auto item = PrizeCar(car->CarID(), car->CarColorID(), car->CarWrapID(), car->Feature1.value_or(""),
                         car->Feature2.value_or(""), car->Feature3.value_or(""));
    // PrizeCar made a car of its own with the three ids only. Putting the passed one in its place
    // keeps its upgrade lists and lets a test compare pointers.
    item->car = car;
    return item;
  }
  std::shared_ptr<IInventoryItemListable> PerkListable(int32_t city) override {
    // The city appears twice, as id and in the text: city 3 gives id 3 and "Perk of 3".
    auto item = Listed(Item::AwardableEnum::Perk, 1, "Perk of " + std::to_string(city));
    item->id = city;
    return item;
  }
  std::shared_ptr<IInventoryItemListable> MysteryBoxListable(Item::AwardableEnum kind, int32_t id,
                                                             int32_t quantity) override {
    // The id is written into the description as well, so id 12 reads "Item 12" where only the text
    // is shown.
    auto item = Listed(kind, quantity, "Item " + std::to_string(id));
    item->id = id;
    return item;
  }
};

}  // namespace leaderboardtest
