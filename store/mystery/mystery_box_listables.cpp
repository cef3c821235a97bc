/*
 * Turns an award kind, id and quantity into an item that can be listed, with its texts and image
 * names taken from catalogue records. Constructors resolve ids to records and keep them by shared
 * pointer, and the getters read through those pointers. A record that is not found is kept as
 * null, so the getters test for it and fall back to an empty text, zero or the id asked for. The
 * car listables share their description and reward-image naming through MysteryBoxListableTexts.
 */
#include "store/mystery/mystery_box_listables.h"

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_make.h"
#include "model/reward_car.h"
#include "model/turf_war.h"
#include "staticdata/static_data_manager.h"
#include "store/mystery/mystery_box_data_manager.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_texts.h"

namespace MysteryBoxListableTexts {

// A car without a make still gets its year and the separator: for 2015 the text is "2015", the
// separator and nothing after it.
std::string CarDescription(const ::Car* car) {
  if (!car) return "";
  const auto make = car->Make();
  return std::to_string(car->Year()) + std::string(MysteryBoxTexts::CarDescriptionSeparator) +
         (make ? make->Name() : std::string());
}

// An id of 42 gives the prefix, "42" and the suffix. Mystery-box and turf-war reward cars both use
// this, so a change to the pattern alters the image name of both.
std::string RewardCarImageName(int32_t rewardItemID) {
  return std::string(MysteryBoxTexts::RewardCarImagePrefix) + std::to_string(rewardItemID) +
         std::string(MysteryBoxTexts::PrizeImageSuffix);
}

}  // namespace MysteryBoxListableTexts

namespace {

// The second argument serves the warning, to tell which listable asked. Null is passed on to the
// caller, whose getters have to check for it.
std::shared_ptr<::Car> CatalogueCar(int32_t carID, std::string_view listable) {
  auto car = StaticDataManager::SharedInstance().CarByCarID(carID);
  if (!car) {
    JUVLog::Warning(std::string(listable) + ": the catalogue has no car " + std::to_string(carID) +
                    "; it lists as empty");
  }
  return car;
}

}  // namespace

// ---- Cars -------------------------------------------------------------------------------------

MysteryBoxCarListable::MysteryBoxCarListable(int32_t carID)
    : car(CatalogueCar(carID, "MysteryBoxCarListable")), carId_(carID) {}

int32_t MysteryBoxCarListable::ID() const { return car ? car->CarID() : carId_; }
std::string MysteryBoxCarListable::ListingName() const { return car ? car->Model() : ""; }
std::string MysteryBoxCarListable::ListingDescription() const {
  return MysteryBoxListableTexts::CarDescription(car.get());
}
std::string MysteryBoxCarListable::ListingImageFileName() const {
  return car ? MysteryBoxHelper::GetMysteryBoxCarListingImageFileName(*car) : "";
}
int32_t MysteryBoxCarListable::ListingImageVersion() const { return car ? car->ImgVersion() : 0; }

// Two lookups in a row: the reward car id finds the reward record, and that record's CarID finds
// the car. Id 30 may thus lead to a record whose CarID is 812 and list car 812. If the first
// lookup fails, car stays null as well.
MysteryBoxRewardCarListable::MysteryBoxRewardCarListable(int32_t rewardCarID)
    : rewardCar_(StaticDataManager::SharedInstance().GetMysteryBoxRewardCarByRewardCarID(rewardCarID)),
      rewardCarId_(rewardCarID) {
  if (!rewardCar_) {
    JUVLog::Warning("MysteryBoxRewardCarListable: the catalogue has no reward car " +
                    std::to_string(rewardCarID) + "; it lists as empty");
    return;
  }
  car = CatalogueCar(rewardCar_->CarID(), "MysteryBoxRewardCarListable");
}

std::shared_ptr<IRewardCar> MysteryBoxRewardCarListable::RewardCarRecord() const {
  return rewardCar_;
}
// This is the id of the car, not of the reward car. Without a car it is 0 and not the id asked
// for, because rewardCarId_ numbers reward records and would be misread as a car id.
int32_t MysteryBoxRewardCarListable::ID() const { return car ? car->CarID() : 0; }
std::string MysteryBoxRewardCarListable::ListingName() const { return car ? car->Model() : ""; }
std::string MysteryBoxRewardCarListable::ListingDescription() const {
  return MysteryBoxListableTexts::CarDescription(car.get());
}
// Depends on the reward record and not on the car, so the image name holds even when the car is
// missing. A record with RewardItemID 7 gives the name for 7; without a record the requested id
// stands in.
std::string MysteryBoxRewardCarListable::ListingImageFileName() const {
  return MysteryBoxListableTexts::RewardCarImageName(rewardCar_ ? rewardCar_->RewardItemID()
                                                                : rewardCarId_);
}
int32_t MysteryBoxRewardCarListable::ListingImageVersion() const {
  return rewardCar_ ? rewardCar_->ImgVersion() : 0;
}

// ---- Currencies, boosts, tokens, perks ---------------------------------------------------------

std::string MysteryBoxCurrencyListable::ListingName() const {
  // Looked up at each call, so the name follows the current localisation. nameKey_ is a view and
  // owns no text: a subclass must pass a key that outlives the listable, such as a constant.
  return Localization::Get(std::string(nameKey_));
}
MysteryBoxCashListable::MysteryBoxCashListable(int32_t quantity)
    : MysteryBoxCurrencyListable(Item::AwardableEnum::Cash, MysteryBoxTexts::CashNameKey, quantity) {}
MysteryBoxGemsListable::MysteryBoxGemsListable(int32_t quantity)
    : MysteryBoxCurrencyListable(Item::AwardableEnum::Gems, MysteryBoxTexts::GemsNameKey, quantity) {}
std::string MysteryBoxBoostListable::ListingDescription() const {
  return std::string(MysteryBoxTexts::BoostDescription);
}
std::string MysteryBoxBoostListable::ListingImageFileName() const {
  return std::string(MysteryBoxTexts::BoostImageName);
}

// A missing box is kept as null without a warning, unlike the car listables. The id and quantity
// are still reported; the texts and image name are then empty.
MysteryBoxTokensListable::MysteryBoxTokensListable(int32_t boxID, int32_t quantity)
    : boxId_(boxID),
      quantity_(quantity),
      box_(MysteryBoxDataManager::SharedInstance().GetMysteryBoxByID(boxID)) {}

std::string MysteryBoxTokensListable::ListingName() const { return box_ ? box_->Name : ""; }
std::string MysteryBoxTokensListable::ListingDescription() const {
  return box_ ? box_->Description : "";
}
std::string MysteryBoxTokensListable::ListingImageFileName() const {
  return box_ ? box_->ListingImageFileName() : "";
}

PerkListable::PerkListable(int32_t turfWarCityID)
    : cityId_(turfWarCityID),
      city_(StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(turfWarCityID)) {
  if (!city_) {
    JUVLog::Warning("PerkListable: the catalogue has no turf-war city " +
                    std::to_string(turfWarCityID) + "; no perk description");
  }
}

// The title is the same for every city; the city record supplies the description alone.
std::string PerkListable::ListingName() const {
  return Localization::Get(std::string(MysteryBoxTexts::PerkTitleKey));
}
std::string PerkListable::ListingDescription() const {
  // Two cases end in an empty text: no city record, and a city whose optional description is not
  // set.
  return city_ ? city_->PerkDescription.value_or("") : "";
}

// ---- Turf-war prize car -------------------------------------------------------------------------

TurfWarRewardCarListable::TurfWarRewardCarListable(std::shared_ptr<TurfWarEventRewardCar> rewardCar,
                                                   int32_t quantity)
    : rewardCar_(std::move(rewardCar)), quantity_(quantity) {
  // Reads the member, since the parameter has been moved from and is null by now. A null reward
  // car is accepted without a warning: car stays null and the texts come out empty.
  if (rewardCar_) car = CatalogueCar(rewardCar_->CarID(), "TurfWarRewardCarListable");
}

std::string TurfWarRewardCarListable::Type() const { return std::string(MysteryBoxTexts::TurfWarRewardCarType); }
// Taken from the reward record, so the id survives when the catalogue lacks the car, unlike in
// MysteryBoxRewardCarListable. ListingID returns this value too.
int32_t TurfWarRewardCarListable::ID() const { return rewardCar_ ? rewardCar_->CarID() : 0; }
std::string TurfWarRewardCarListable::ListingName() const { return car ? car->Model() : ""; }
std::string TurfWarRewardCarListable::ListingDescription() const {
  return MysteryBoxListableTexts::CarDescription(car.get());
}
std::string TurfWarRewardCarListable::ListingImageFileName() const {
  // No id is kept beside the record here, so without one the image name is empty.
  return rewardCar_ ? MysteryBoxListableTexts::RewardCarImageName(rewardCar_->RewardItemID()) : "";
}
std::string TurfWarRewardCarListable::Feature1() const {
  return rewardCar_ ? rewardCar_->Feature1.value_or("") : "";
}
std::string TurfWarRewardCarListable::Feature2() const {
  return rewardCar_ ? rewardCar_->Feature2.value_or("") : "";
}
std::string TurfWarRewardCarListable::Feature3() const {
  return rewardCar_ ? rewardCar_->Feature3.value_or("") : "";
}
std::string TurfWarRewardCarListable::Image1() const {
  return rewardCar_ ? rewardCar_->Img1.value_or("") : "";
}
std::string TurfWarRewardCarListable::Image2() const {
  return rewardCar_ ? rewardCar_->Img2.value_or("") : "";
}
std::string TurfWarRewardCarListable::Image3() const {
  return rewardCar_ ? rewardCar_->Img3.value_or("") : "";
}

// ---- Factory ------------------------------------------------------------------------------------

std::shared_ptr<IInventoryItemMysteryBoxListable>
MysteryBoxListableFactory::CreateIInventoryItemMysteryBoxListable(Item::AwardableEnum kind,
                                                                  int32_t id, int32_t quantity) {
  using K = Item::AwardableEnum;
  // Each kind uses the arguments that suit it: cars ignore the quantity, and currencies ignore the
  // id. Cash with id 5 and quantity 1000 lists 1000 and reports id 0.
  switch (kind) {
    case K::Car:
      return std::make_shared<MysteryBoxCarListable>(id);
    case K::RewardCar:
      // The id here is that of a reward record, not of a car; the listable finds the car through
      // the record.
      return std::make_shared<MysteryBoxRewardCarListable>(id);
    case K::Cash:
      return std::make_shared<MysteryBoxCashListable>(quantity);
    case K::Gems:
      return std::make_shared<MysteryBoxGemsListable>(quantity);
    case K::Boosts:
      // The quantity is dropped: id 5 with quantity 1 lists 5 boosts.
      return std::make_shared<MysteryBoxBoostListable>(id);
    case K::MysteryBoxTokens:
      return std::make_shared<MysteryBoxTokensListable>(id, quantity);
    case K::TurfWarCar:
      // The turf-war variants behave like their base listables except for the kind they report and
      // the highlight they ask for.
      return std::make_shared<MysteryBoxTurfWarCarListable>(id);
    case K::TurfWarMysteryBoxRewardCar:
      return std::make_shared<MysteryBoxTurfWarMysteryBoxRewardCarListable>(id);
    default:
      // The quantity is not passed on, and the date is a default-constructed one. A Perk award
      // also ends here, as this switch does not choose PerkListable.
      return InventoryItem::Create(id, kind, GameTimer::DateTime{});
  }
}
