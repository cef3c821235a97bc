// The rules over an owned car and its body-part rows: the catalogue look-up of its paint, locks,
// sale and delivery-rush prices, the pink-slip state, race statistics, the part maps fed to the
// performance rules, the garage's queries (owned, fitted, installing, delivering, locked), adding
// a row, starting its installation and fitting it, and the per-slot shortcuts. Stateless; every
// operation takes the car first. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "model/owned_object_lookups.h"
#include "model/user_car.h"
#include "model/user_car_kit_and_engine_wrapper.h"
#include "model/user_engine_business_extension.h"

class BaseData;
class CarColor;
class CarPart;
class IPart;
struct OwnedCarFacts;
class UserTire;
class UserWheel;
class WheelToCar;

namespace BusinessExtension {

using CarPartMap = std::map<int32_t, std::shared_ptr<::CarPart>>;
using CarRowList = std::vector<std::shared_ptr<UserCarPart>>;

inline constexpr std::string_view CarPartInstallChangingNotification =
    "CarPartInstallChangingNotification";
inline constexpr std::string_view CarPartInstallChangedNotification =
    "CarPartInstallChangedNotification";
inline constexpr std::string_view CarPartInstallStartedNotification =
    "CarPartInstallStartedNotification";

namespace UserCarBusinessExtension {

std::shared_ptr<CarColor> BodyColor(const UserCar& car);
bool IsPaintLocked(const UserCar& car);
// A quarter of the catalogue car's coin price, rounded up.
int32_t SalePrice(const UserCar& car);
int32_t DeliveryGemRushCost(const UserCar& car);
// The car as the inventory items' car questions see it.
OwnedCarFacts InventoryFacts(const UserCar& car);
inline bool IsImageDirty(const UserCar& car) {
  return car.ImgVersion < 0;
}
// Nothing asks for it; the car is left as it is.
inline void SetIsImageDirty(UserCar& /*car*/, bool /*dirty*/) {}
inline bool CarIsLostInPinkSlip(const UserCar& car) {
  return car.LostPinkSlipDate.has_value();
}
void DidBuyBackPinkSlip(UserCar& car, bool bought);
std::vector<std::shared_ptr<UserCarRaceStat>> GetUserCarPracticeRaceStatsOrderedByDate(
    const UserCar& car);
std::vector<std::shared_ptr<UserCarRaceStat>> GetUserCarZorvexRaceStatsOrderedByDate(
    const UserCar& car);

// Part maps and lists.
CarPartMap CarPartsDictionary(const UserCar* car);
std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>> CarPartsByPartIDsForParts(
    const std::vector<std::shared_ptr<::CarPart>>& parts);
CarPartMap& UpdateCarPartsDictionarywithNewCarPartIDs(const UserCar& car,
                                                      const std::vector<int32_t>& partIds,
                                                      CarPartMap& map);
CarPartMap& UpdateCarPartsdictionaryWithNewCarParts(
    const UserCar& car, const std::vector<std::shared_ptr<::CarPart>>& parts, CarPartMap& map);
std::vector<std::shared_ptr<::CarPart>> OwnedCarPartsNotUserCarParts(const UserCar& car);
std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>>
CarPartsDictionaryOfOwnedCarPartsNotUserCarParts(const UserCar& car);
std::map<int32_t, std::shared_ptr<IPart>> LockedCarPartsCategoryLookupDict(const UserCar& car);
CarRowList InstalledCarParts(const UserCar& car);
CarRowList InstallingCarParts(const UserCar& car);

// Queries.
std::shared_ptr<UserCarPart> InstalledPartForPartCategoryID(const UserCar& car, int32_t categoryId);
// An installing car row or engine row of the category: the greatest start, the later row (car
// rows first, then engine rows) on a tie.
std::shared_ptr<UserPart> InstallingPartForPartCategoryID(const UserCar& car, int32_t categoryId);
std::shared_ptr<UserCarPart> OwnedPartWithPartID(const UserCar& car, int32_t partId);
UserCarKitAndEngineWrapper OwnedPartsForPartCategoryID(const UserCar& car, int32_t categoryId);
bool OwnsUserCarPart(const UserCar& car, const IPart& part);
bool OwnsEnginePart(const UserCar& car, const IPart& part);
bool OwnsPartAndInstalled(const UserCar& car, const IPart& part);
std::shared_ptr<UserPart> GetUserPartForPartOnUserCar(const UserCar* car, const IPart* part);
bool InstalledEngineKitWithPartCategoryID(const UserCar& car, int32_t familyCategoryId);
inline bool OwnedEngineKitIsInstalled(const UserCar& car, int32_t familyCategoryId) {
  return InstalledEngineKitWithPartCategoryID(car, familyCategoryId);
}
bool IsPartLockedForPartCategory(const UserCar& car, int32_t categoryId);
std::shared_ptr<UserTire> GetUserTireForTireIDOnUserCar(const UserCar& car, int32_t tireId);
std::shared_ptr<UserWheel> GetUserWheelForWheelOnUserCar(const UserCar& car,
                                                         const WheelToCar& wheel,
                                                         int32_t diameter = -1);

// Deliveries: null while the car itself is being delivered.
std::unique_ptr<std::vector<std::shared_ptr<BaseData>>> DeliveringAllParts(const UserCar& car);
int32_t NumberOfCustomizerPartsBeingDelivered(const UserCar& car);
int32_t NumberOfUpgradePartsBeingDelivered(const UserCar& car);
std::unique_ptr<UserCarKitAndEngineWrapper> DeliveringPartsForParentCategoryID(
    const UserCar& car, int32_t parentCategoryId);
std::unique_ptr<UserCarKitAndEngineWrapper> DeliveringPartForPartCategoryID(const UserCar& car,
                                                                            int32_t categoryId);

// Adding and fitting.
void AddCarPart(UserCar& car, const std::shared_ptr<UserCarPart>& row);
void AddPart(UserCar& car, const std::shared_ptr<UserPart>& row);
void SetInstalledCarPart(const std::shared_ptr<UserCar>& car,
                         const std::shared_ptr<UserCarPart>& row, int32_t categoryId,
                         UserPartList* changed);
void SetInstalledPart(const std::shared_ptr<UserCar>& car, const std::shared_ptr<UserPart>& row,
                      int32_t categoryId, UserPartList* changed);
void AddInstallingCarPartForPartCategoryIDChanges(const std::shared_ptr<UserCar>& car,
                                                  const std::shared_ptr<UserCarPart>& row,
                                                  int32_t categoryId, UserPartList& changed);
void AddInstallingPartForPartCategory(const std::shared_ptr<UserCar>& car,
                                      const std::shared_ptr<UserPart>& row, int32_t categoryId,
                                      UserPartList& changed);

// The body slots: Installed<slot>, SetInstalled<slot> and Add<slot> (which does not check the
// category).
#define VELOCARE_CAR_SLOT(Slot, Category)                                        \
  inline std::shared_ptr<UserCarPart> Installed##Slot(const UserCar& car) {      \
    return InstalledPartForPartCategoryID(car, Category);                        \
  }                                                                              \
  inline void SetInstalled##Slot(const std::shared_ptr<UserCar>& car,            \
                                 const std::shared_ptr<UserCarPart>& row) {      \
    SetInstalledCarPart(car, row, Category, nullptr);                            \
  }                                                                              \
  inline void Add##Slot(UserCar& car, const std::shared_ptr<UserCarPart>& row) { \
    AddCarPart(car, row);                                                        \
  }
VELOCARE_CAR_SLOT(Blinkers, 2)
VELOCARE_CAR_SLOT(BodyKit, 3)
VELOCARE_CAR_SLOT(Body, 4)
VELOCARE_CAR_SLOT(FrontBumper, 5)
VELOCARE_CAR_SLOT(RearBumper, 6)
VELOCARE_CAR_SLOT(SideTrimEffects, 7)
VELOCARE_CAR_SLOT(HeadlightEyelids, 8)
VELOCARE_CAR_SLOT(FenderTrim, 9)
VELOCARE_CAR_SLOT(Grille, 10)
VELOCARE_CAR_SLOT(Hood, 11)
VELOCARE_CAR_SLOT(HoodEffects, 12)
VELOCARE_CAR_SLOT(CenterScoops, 13)
VELOCARE_CAR_SLOT(HoodPins, 14)
VELOCARE_CAR_SLOT(Headlights, 15)
VELOCARE_CAR_SLOT(RearEffect, 16)
VELOCARE_CAR_SLOT(RoofTrim, 17)
VELOCARE_CAR_SLOT(SideScoops, 18)
VELOCARE_CAR_SLOT(SideSkirts, 19)
VELOCARE_CAR_SLOT(RearSpoiler, 20)
VELOCARE_CAR_SLOT(SpringsAndShocks, 21)
VELOCARE_CAR_SLOT(Taillights, 22)
VELOCARE_CAR_SLOT(TrunkRearPanel, 24)
VELOCARE_CAR_SLOT(Graphics, 26)
VELOCARE_CAR_SLOT(Brakes, 75)
#undef VELOCARE_CAR_SLOT

}  // namespace UserCarBusinessExtension

namespace UserCarPartBusinessExtension {
// The signed-in player's car that holds this very row, or null.
std::shared_ptr<UserCar> userCarFromUserCarPart(const std::shared_ptr<UserCarPart>& row);
}  // namespace UserCarPartBusinessExtension

}  // namespace BusinessExtension
