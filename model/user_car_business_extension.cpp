/*
 * Answers questions about an owned car and moves its part rows through installation. Rows carry
 * IDs and flags, and the catalogue entry is looked up when a query needs it, so a row without one
 * is left out wherever rows are matched by category. Starting an installation stamps a row with
 * the current time; completing it retires the other rows of that category and marks the row as
 * fitted. Both steps end in AddCarPart, which puts the row on the car if it is new there. Engine
 * rows are handed to UserEngineBusinessExtension. Nothing is stored here: changes land in the car
 * and its rows.
 */
#include "model/user_car_business_extension.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/car.h"
#include "model/car_color.h"
#include "model/car_price_rules.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/model_math.h"
#include "model/owned_services.h"
#include "model/part_business_extensions.h"
#include "model/part_category.h"
#include "model/tire.h"
#include "model/inventory_catalogue.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/user_kit.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"

namespace BusinessExtension {
namespace UserCarBusinessExtension {

namespace {

// The header declares no body slot for 23 or 25, and OwnedPartsForPartCategoryID returns neither
// kits nor engine rows for them.
constexpr int32_t kDeprecatedCategoryA = 23;
constexpr int32_t kDeprecatedCategoryB = 25;
// Both values are compared with PartCategoryType() in CountOfType; a category of some other type
// is counted in neither delivery total.
constexpr int32_t kCustomizerType = 1;
constexpr int32_t kUpgradeType = 0;

// Returns nullopt, not 0, when the catalogue part is not found. An empty optional never equals a
// number, so callers can compare the result with any category ID and such rows simply fail to
// match.
std::optional<int32_t> CategoryOf(const UserCarPart& row) {
  const std::shared_ptr<::CarPart> part = row.CarPart();
  if (!part) return std::nullopt;
  return part->PartCategoryID();
}

// Goes through the IPart interface, so it serves car rows and engine rows alike.
std::shared_ptr<PartCategory> CategoryObjectOf(const UserPart& row) {
  const std::shared_ptr<IPart> part = row.Part();
  return part ? part->partCategory() : nullptr;
}

bool IsDelivering(const IUserInstallableObject& item) {
  return item.RemainingInstallTime() > 0;
}

// Two look-ups, from the owned kit to its catalogue kit and from there to the category; null if
// the first finds nothing.
std::shared_ptr<PartCategory> KitCategory(const UserKit& kit) {
  const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(kit);
  return catalogueKit ? KitBusinessExtension::PartCategory(*catalogueKit) : nullptr;
}

// Drops the fraction, so 1000.9 is stored as 1000. Install start and fitted dates both come from
// here and can be compared in whole seconds.
int64_t NowWholeSeconds() {
  return static_cast<int64_t>(std::trunc(GameTimer::SharedInstance().GetTime()));
}

void Post(std::string_view name, const std::shared_ptr<UserCar>& car) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, car);
}

// Takes the list by value, so the car's own list keeps its order. The comparison dereferences both
// entries, which means the list must hold no nulls.
std::vector<std::shared_ptr<UserCarRaceStat>> ByStatID(
    std::vector<std::shared_ptr<UserCarRaceStat>> stats) {
  std::stable_sort(stats.begin(), stats.end(), [](const auto& a, const auto& b) {
    return a->UserCarRaceStatID < b->UserCarRaceStatID;
  });
  return stats;
}

// A car that is itself being delivered yields a null list and therefore counts 0. Kits and part
// rows reach their category by different routes, hence the two casts; an item that is neither has
// no category and is not counted.
int32_t CountOfType(const UserCar& car, int32_t type) {
  const auto items = DeliveringAllParts(car);
  if (!items) return 0;
  int32_t count = 0;
  for (const auto& item : *items) {
    std::shared_ptr<PartCategory> category;
    if (const auto kit = std::dynamic_pointer_cast<UserKit>(item)) {
      category = KitCategory(*kit);
    } else if (const auto row = std::dynamic_pointer_cast<UserPart>(item)) {
      category = CategoryObjectOf(*row);
    }
    if (category && category->PartCategoryType() == type) ++count;
  }
  return count;
}

}  // namespace

std::shared_ptr<CarColor> BodyColor(const UserCar& car) {
  return OwnedCatalogue::Get().CarColorByCarColorID(car.BodyColorID);
}

// Either the catalogue car or the owned car can lock the paint. Without a catalogue entry the
// answer is false, even if the owned car's own flag is set.
bool IsPaintLocked(const UserCar& car) {
  const std::shared_ptr<::Car> catalogueCar = Car(car);
  if (!catalogueCar) return false;
  return catalogueCar->LockPaint() || car.IsPaintLocked;
}

// A car without a catalogue entry sells for 0.
int32_t SalePrice(const UserCar& car) {
  const std::shared_ptr<::Car> catalogueCar = Car(car);
  if (!catalogueCar) return 0;
  return CarPriceRules::SalePrice(catalogueCar->CoinPrice());
}

int32_t DeliveryGemRushCost(const UserCar& car) {
  return OwnedPricing::Get().PriceInGemsForRushingDeliveryOfUserCar(car);
}

// Copies plain values out of the car, so the result does not follow later changes to it.
// PaintLocked is the owned car's flag alone; the catalogue lock that IsPaintLocked also considers
// is not merged in.
OwnedCarFacts InventoryFacts(const UserCar& car) {
  OwnedCarFacts facts;
  facts.CarID = car.CarID;
  facts.BodyColorID = car.BodyColorID;
  facts.PaintLocked = car.IsPaintLocked;
  facts.AeroLocked = car.IsAeroLocked;
  for (const auto& part : car.UserCarParts) {
    // Every non-null row is recorded, whether fitted, installing or merely owned.
    if (part) facts.CarPartIDs.push_back(part->PartID);
  }
  if (car.UserEngine) {
    for (const auto& part : car.UserEngine->UserEngineParts) {
      if (!part) continue;
      const auto catalogue = part->EnginePart();
      // An engine row without a catalogue entry is kept with category 0, so its PartID is still
      // reported.
      facts.EngineParts.push_back({catalogue ? catalogue->PartCategoryID() : 0, part->PartID});
    }
  }
  if (const auto& wheels = car.WheelAndTireConfiguration) {
    if (wheels->InstalledWheels) facts.InstalledWheelsLocked = wheels->InstalledWheels->Locked;
    if (wheels->OwnedWheelsList) {
      for (const auto& wheel : *wheels->OwnedWheelsList) {
        if (wheel) facts.OwnedWheels.push_back({wheel->WheelID, wheel->Diameter});
      }
    }
  }
  return facts;
}

// Clearing the date is what makes CarIsLostInPinkSlip return false; the lock is released with it
// so the two stay in step. With bought false the car is left untouched.
void DidBuyBackPinkSlip(UserCar& car, bool bought) {
  if (!bought) return;
  car.LostPinkSlipDate.reset();
  car.Lock = false;
}

// The order comes from ascending UserCarRaceStatID; no date field is read.
std::vector<std::shared_ptr<UserCarRaceStat>> GetUserCarPracticeRaceStatsOrderedByDate(
    const UserCar& car) {
  return ByStatID(car.PracticeRaceStats);
}

std::vector<std::shared_ptr<UserCarRaceStat>> GetUserCarZorvexRaceStatsOrderedByDate(
    const UserCar& car) {
  return ByStatID(car.ZorvexRaceStats);
}

// Holds one fitted part per category. If two fitted rows share a category, the later row in the
// car's list wins. A null car gives an empty map.
CarPartMap CarPartsDictionary(const UserCar* car) {
  CarPartMap map;
  if (!car) return map;
  for (const auto& row : car->UserCarParts) {
    if (!row || !IsFitted(*row)) continue;
    std::shared_ptr<::CarPart> part = row->CarPart();
    const std::shared_ptr<PartCategory> category = part ? part->partCategory() : nullptr;
    if (category) map[category->PartCategoryID()] = std::move(part);
  }
  return map;
}

// The key is the part's category ID, not its part ID. Parts keep their input order within a
// category, and duplicates are kept.
std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>> CarPartsByPartIDsForParts(
    const std::vector<std::shared_ptr<::CarPart>>& parts) {
  std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>> map;
  for (const auto& part : parts) {
    if (part) map[part->PartCategoryID()].push_back(part);
  }
  return map;
}

// Overlays parts on the caller's map in place and returns that same map. An ID replaces whatever
// its category held, so of two IDs in one category the last one stays.
CarPartMap& UpdateCarPartsDictionarywithNewCarPartIDs(const UserCar& /*car*/,
                                                      const std::vector<int32_t>& partIds,
                                                      CarPartMap& map) {
  for (const int32_t id : partIds) {
    // Zero is skipped without a look-up, and an ID not found in the catalogue leaves the existing
    // entry alone.
    if (id == 0) continue;
    if (std::shared_ptr<::CarPart> part = PartCatalogue::Get().CarPartByCarPartID(id)) {
      // The key is read before the assignment empties part, because std::move itself is only a
      // cast.
      map[part->PartCategoryID()] = std::move(part);
    }
  }
  return map;
}

CarPartMap& UpdateCarPartsdictionaryWithNewCarParts(
    const UserCar& /*car*/, const std::vector<std::shared_ptr<::CarPart>>& parts, CarPartMap& map) {
  for (const auto& part : parts) {
    if (part) map[part->PartCategoryID()] = part;
  }
  return map;
}

// Returns the catalogue parts behind all the car's rows, fitted or not. The result has no null
// entries, and CarPartsDictionaryOfOwnedCarPartsNotUserCarParts depends on that when it
// dereferences each one.
std::vector<std::shared_ptr<::CarPart>> OwnedCarPartsNotUserCarParts(const UserCar& car) {
  std::vector<std::shared_ptr<::CarPart>> parts;
  for (const auto& row : car.UserCarParts) {
    if (!row) continue;
    if (std::shared_ptr<::CarPart> part = row->CarPart()) parts.push_back(std::move(part));
  }
  return parts;
}

std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>>
CarPartsDictionaryOfOwnedCarPartsNotUserCarParts(const UserCar& car) {
  std::map<int32_t, std::vector<std::shared_ptr<::CarPart>>> map;
  for (auto& part : OwnedCarPartsNotUserCarParts(car)) {
    const std::shared_ptr<PartCategory> category = part->partCategory();
    if (category) map[category->PartCategoryID()].push_back(std::move(part));
  }
  return map;
}

// Being fitted is not required here: a locked row that is only owned also claims its category. The
// last locked row of a category wins.
std::map<int32_t, std::shared_ptr<IPart>> LockedCarPartsCategoryLookupDict(const UserCar& car) {
  std::map<int32_t, std::shared_ptr<IPart>> map;
  for (const auto& row : car.UserCarParts) {
    if (!row || !row->IsLocked) continue;
    if (std::shared_ptr<::CarPart> part = row->CarPart()) {
      map[part->PartCategoryID()] = std::move(part);
    }
  }
  return map;
}

CarRowList InstalledCarParts(const UserCar& car) {
  CarRowList rows;
  for (const auto& row : car.UserCarParts) {
    if (row && IsFitted(*row)) rows.push_back(row);
  }
  return rows;
}

CarRowList InstallingCarParts(const UserCar& car) {
  CarRowList rows;
  for (const auto& row : car.UserCarParts) {
    if (row && row->IsInstalling()) rows.push_back(row);
  }
  return rows;
}

// The first fitted row in list order is returned, so a part still being installed does not hide
// the one it will replace.
std::shared_ptr<UserCarPart> InstalledPartForPartCategoryID(const UserCar& car,
                                                            int32_t categoryId) {
  for (const auto& row : car.UserCarParts) {
    if (row && IsFitted(*row) && CategoryOf(*row) == categoryId) return row;
  }
  return nullptr;
}

std::shared_ptr<UserPart> InstallingPartForPartCategoryID(const UserCar& car, int32_t categoryId) {
  std::shared_ptr<UserPart> chosen;
  const auto consider = [&](const std::shared_ptr<UserPart>& row) {
    // Installed is already true while a part is being installed, since
    // AddInstallingCarPartForPartCategoryIDChanges sets it at the start. It takes both tests to
    // tell a running installation from a fitted part or a retired row.
    if (!row || !row->Installed || !row->IsInstalling()) return;
    const std::shared_ptr<IPart> part = row->Part();
    if (!part || part->PartCategoryID() != categoryId) return;
    // With starts of 100, 250 and 250, the second row replaces the first and the third replaces
    // the second, because the comparison accepts equality.
    if (!chosen || row->InstallStartDate() >= chosen->InstallStartDate()) chosen = row;
  };
  for (const auto& row : car.UserCarParts) consider(row);
  if (car.UserEngine) {
    for (const auto& row : car.UserEngine->UserEngineParts) consider(row);
  }
  return chosen;
}

std::shared_ptr<UserCarPart> OwnedPartWithPartID(const UserCar& car, int32_t partId) {
  for (const auto& row : car.UserCarParts) {
    if (row && row->PartID == partId) return row;
  }
  return nullptr;
}

// The car rows are copied whole, whatever their category; only kits and engine rows are filtered
// by categoryId. Matching kits go into userKit, whereas the delivery queries below fill engineKit.
UserCarKitAndEngineWrapper OwnedPartsForPartCategoryID(const UserCar& car, int32_t categoryId) {
  UserCarKitAndEngineWrapper wrapper;
  wrapper.userCarParts = car.UserCarParts;
  if (categoryId == kDeprecatedCategoryA || categoryId == kDeprecatedCategoryB || !car.UserEngine) {
    return wrapper;
  }
  for (const auto& kit : car.UserEngine->UserKits) {
    if (!kit) continue;
    const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(*kit);
    if (catalogueKit && catalogueKit->PartCategoryID() == categoryId)
      wrapper.userKit.push_back(kit);
  }
  for (const auto& row : car.UserEngine->UserEngineParts) {
    if (!row) continue;
    const std::shared_ptr<IPart> part = row->Part();
    if (part && part->PartCategoryID() == categoryId) wrapper.userEngineparts.push_back(row);
  }
  // The comparison dereferences its arguments, which works because null rows were skipped above.
  // Rows that compare as equal keep the engine's order.
  std::stable_sort(wrapper.userEngineparts.begin(), wrapper.userEngineparts.end(),
                   [](const auto& a, const auto& b) {
                     return UserEngineBusinessExtension::SortUserEnginePartsByStage(*a, *b);
                   });
  return wrapper;
}

bool OwnsUserCarPart(const UserCar& car, const IPart& part) {
  return OwnedPartWithPartID(car, part.PartID()) != nullptr;
}

namespace {
// Narrows by category first and then compares PartID, so an equal ID in another category does not
// match. OwnedPartWithPartID, by contrast, compares the ID alone.
std::shared_ptr<UserPart> OwnedEngineRow(const UserCar& car, const IPart& part) {
  if (!car.UserEngine) return nullptr;
  for (const auto& row : UserEngineBusinessExtension::UserPartsForPartCategoryID(
           *car.UserEngine, part.PartCategoryID())) {
    if (row->PartID == part.PartID()) return row;
  }
  return nullptr;
}
}  // namespace

bool OwnsEnginePart(const UserCar& car, const IPart& part) {
  return OwnedEngineRow(car, part) != nullptr;
}

// Looks at engine rows only. It does not reuse OwnedEngineRow because that stops at the first
// matching ID, while this loop goes on past an unfitted row in case a later one with the same ID
// is fitted.
bool OwnsPartAndInstalled(const UserCar& car, const IPart& part) {
  if (!car.UserEngine) return false;
  for (const auto& row : UserEngineBusinessExtension::UserPartsForPartCategoryID(
           *car.UserEngine, part.PartCategoryID())) {
    if (row->PartID == part.PartID() && IsFitted(*row)) return true;
  }
  return false;
}

// Engine rows are tried first, so if an engine part and a body part share a PartID, the category
// check decides for the engine row before the car rows are searched by ID.
std::shared_ptr<UserPart> GetUserPartForPartOnUserCar(const UserCar* car, const IPart* part) {
  if (!car || !part) return nullptr;
  if (auto row = OwnedEngineRow(*car, *part)) return row;
  return OwnedPartWithPartID(*car, part->PartID());
}

// Matches on the parent category of the kit's parts, not the kit's own category. A kit still being
// installed does not count.
bool InstalledEngineKitWithPartCategoryID(const UserCar& car, int32_t familyCategoryId) {
  if (!car.UserEngine) return false;
  for (const auto& kit : car.UserEngine->UserKits) {
    if (!kit || !kit->Installed || kit->IsInstalling()) continue;
    const std::shared_ptr<::Kit> catalogueKit = UserKitBusinessExtension::Kit(*kit);
    if (catalogueKit && catalogueKit->KitPartsParentCategoryID() == familyCategoryId) return true;
  }
  return false;
}

// Only the fitted part matters: a locked row that is owned but not fitted leaves the category
// unlocked here, unlike in LockedCarPartsCategoryLookupDict.
bool IsPartLockedForPartCategory(const UserCar& car, int32_t categoryId) {
  const std::shared_ptr<UserCarPart> fitted = InstalledPartForPartCategoryID(car, categoryId);
  return fitted && fitted->IsLocked;
}

// The car is not consulted, so a non-null result does not mean that it owns the tyre. Each call
// builds a new UserTire, and changes to one are not seen through another.
std::shared_ptr<UserTire> GetUserTireForTireIDOnUserCar(const UserCar& /*car*/, int32_t tireId) {
  std::shared_ptr<TireToCar> row = OwnedCatalogue::Get().TireToCarByTireID(tireId);
  if (!row) {
    JUVLog::Warning("GetUserTireForTireIDOnUserCar: tyre " + std::to_string(tireId) +
                    " is not in the catalogue");
    return nullptr;
  }
  return std::make_shared<UserTire>(std::move(row));
}

// A diameter of -1 accepts any size and returns the first owned wheel with that ID; 18 accepts
// only an 18 entry. Null also covers a car with no wheel configuration or no owned list.
std::shared_ptr<UserWheel> GetUserWheelForWheelOnUserCar(const UserCar& car,
                                                         const WheelToCar& wheel,
                                                         int32_t diameter) {
  if (!car.WheelAndTireConfiguration || !car.WheelAndTireConfiguration->OwnedWheelsList) {
    return nullptr;
  }
  for (const auto& owned : *car.WheelAndTireConfiguration->OwnedWheelsList) {
    if (owned && owned->WheelID == wheel.WheelID() &&
        (diameter == -1 || owned->Diameter == diameter)) {
      return owned;
    }
  }
  return nullptr;
}

// Null means the car itself is still on its way; an empty list means the car is here and nothing
// is pending. Callers must check for null before iterating. Items come as car rows, then engine
// rows, then kits.
std::unique_ptr<std::vector<std::shared_ptr<BaseData>>> DeliveringAllParts(const UserCar& car) {
  if (car.IsBeingDelivered()) return nullptr;
  auto items = std::make_unique<std::vector<std::shared_ptr<BaseData>>>();
  for (const auto& row : car.UserCarParts) {
    if (row && IsDelivering(*row)) items->push_back(row);
  }
  if (car.UserEngine) {
    for (const auto& row : car.UserEngine->UserEngineParts) {
      if (row && IsDelivering(*row)) items->push_back(row);
    }
    for (const auto& kit : car.UserEngine->UserKits) {
      if (kit && IsDelivering(*kit)) items->push_back(kit);
    }
  }
  return items;
}

int32_t NumberOfCustomizerPartsBeingDelivered(const UserCar& car) {
  return CountOfType(car, kCustomizerType);
}

int32_t NumberOfUpgradePartsBeingDelivered(const UserCar& car) {
  return CountOfType(car, kUpgradeType);
}

// Compares the parent of each category, so one call gathers deliveries from all sibling
// categories. Kits are stored in engineKit.
std::unique_ptr<UserCarKitAndEngineWrapper> DeliveringPartsForParentCategoryID(
    const UserCar& car, int32_t parentCategoryId) {
  if (car.IsBeingDelivered()) return nullptr;
  auto wrapper = std::make_unique<UserCarKitAndEngineWrapper>();
  const auto underParent = [parentCategoryId](const std::shared_ptr<PartCategory>& category) {
    return category && category->ParentPartCategoryID() == parentCategoryId;
  };
  for (const auto& row : car.UserCarParts) {
    if (row && IsDelivering(*row) && underParent(CategoryObjectOf(*row))) {
      wrapper->userCarParts.push_back(row);
    }
  }
  if (car.UserEngine) {
    for (const auto& kit : car.UserEngine->UserKits) {
      if (kit && IsDelivering(*kit) && underParent(KitCategory(*kit))) {
        wrapper->engineKit.push_back(kit);
      }
    }
    for (const auto& row : car.UserEngine->UserEngineParts) {
      if (row && IsDelivering(*row) && underParent(CategoryObjectOf(*row))) {
        wrapper->userEngineparts.push_back(row);
      }
    }
  }
  return wrapper;
}

// Returns at most one car row plus at most one engine item, each the first match in list order. An
// empty wrapper means nothing of this category is pending.
std::unique_ptr<UserCarKitAndEngineWrapper> DeliveringPartForPartCategoryID(const UserCar& car,
                                                                            int32_t categoryId) {
  if (car.IsBeingDelivered()) return nullptr;
  auto wrapper = std::make_unique<UserCarKitAndEngineWrapper>();
  const auto ofCategory = [categoryId](const UserPart& row) {
    const std::shared_ptr<IPart> part = row.Part();
    return part && part->PartCategoryID() == categoryId;
  };
  for (const auto& row : car.UserCarParts) {
    if (row && IsDelivering(*row) && ofCategory(*row)) {
      wrapper->userCarParts.push_back(row);
      break;
    }
  }
  if (car.UserEngine) {
    for (const auto& kit : car.UserEngine->UserKits) {
      const std::shared_ptr<PartCategory> category = kit ? KitCategory(*kit) : nullptr;
      if (category && IsDelivering(*kit) && category->PartCategoryID() == categoryId) {
        wrapper->engineKit.push_back(kit);
        // Returning here gives a kit precedence over a loose engine row of the same category, so
        // the two are never reported together.
        return wrapper;
      }
    }
    for (const auto& row : car.UserEngine->UserEngineParts) {
      if (row && IsDelivering(*row) && ofCategory(*row)) {
        wrapper->userEngineparts.push_back(row);
        break;
      }
    }
  }
  return wrapper;
}

// Keeps PartID unique among rows added this way. A different row object with an ID the car already
// has is dropped silently, so callers should pass the row the car holds when there is one.
void AddCarPart(UserCar& car, const std::shared_ptr<UserCarPart>& row) {
  if (!row || OwnedPartWithPartID(car, row->PartID)) return;
  car.UserCarParts.push_back(row);
}

// The row's dynamic type picks the list. A null row fails both casts and does nothing, and an
// engine row is ignored when the car has no engine.
void AddPart(UserCar& car, const std::shared_ptr<UserPart>& row) {
  if (auto engineRow = std::dynamic_pointer_cast<UserEnginePart>(row)) {
    if (car.UserEngine) UserEngineBusinessExtension::AddEnginePart(*car.UserEngine, engineRow);
  } else if (auto carRow = std::dynamic_pointer_cast<UserCarPart>(row)) {
    AddCarPart(car, carRow);
  }
}

// Makes row the single installed row of categoryId. The row's own category is not compared with
// categoryId, so the caller must pass a matching pair. The changed list may be null, as it is from
// the slot shortcuts; otherwise the retired rows and then row are appended.
void SetInstalledCarPart(const std::shared_ptr<UserCar>& car,
                         const std::shared_ptr<UserCarPart>& row, int32_t categoryId,
                         UserPartList* changed) {
  if (!car || !row) {
    JUVLog::Warning("SetInstalledCarPart needs a car and a row");
    return;
  }
  const CarRowList rows = car->UserCarParts;
  CarRowList matches;
  for (const auto& other : rows) {
    // Tests Installed rather than IsFitted, so a row still being installed in this category is
    // retired along with the fitted one.
    if (other && other->Installed && CategoryOf(*other) == categoryId) matches.push_back(other);
  }
  // Row is already the only one marked for this category, so nothing changes and no notification
  // is sent.
  if (matches.size() == 1 && matches.front() == row) return;
  // Posted before any flag changes, so observers can still read the old state. The matches were
  // collected beforehand, and the loop below does not depend on the car's list staying as it was.
  Post(CarPartInstallChangingNotification, car);
  for (const auto& match : matches) {
    match->Installed = false;
    // A start of -1 marks a retired row, 0 a fitted one, and a time from NowWholeSeconds a running
    // installation.
    match->SetInstallStartDate(-1);
    match->InstalledForKit = false;
    if (changed) changed->push_back(match);
  }
  // Must follow the loop: when row is one of several matches, it has just been cleared and is set
  // again here.
  row->Installed = true;
  row->InstalledDate = NowWholeSeconds();
  row->SetInstallStartDate(0);
  row->InstalledForKit = true;
  AddCarPart(*car, row);
  if (changed) changed->push_back(row);
  Post(CarPartInstallChangedNotification, car);
}

// Dispatches on the row's type as AddPart does. A null row is ignored without the warning that
// SetInstalledCarPart logs.
void SetInstalledPart(const std::shared_ptr<UserCar>& car, const std::shared_ptr<UserPart>& row,
                      int32_t categoryId, UserPartList* changed) {
  if (!car) return;
  if (auto engineRow = std::dynamic_pointer_cast<UserEnginePart>(row)) {
    if (car->UserEngine) {
      UserEngineBusinessExtension::SetInstalledEnginePart(*car->UserEngine, engineRow, categoryId,
                                                          changed);
    }
  } else if (auto carRow = std::dynamic_pointer_cast<UserCarPart>(row)) {
    SetInstalledCarPart(car, carRow, categoryId, changed);
  }
}

// Starts an installation without touching the fitted part. With A fitted and B installing in the
// category, starting C retires B and leaves A fitted beside C; A is retired only when
// SetInstalledCarPart completes C.
void AddInstallingCarPartForPartCategoryIDChanges(const std::shared_ptr<UserCar>& car,
                                                  const std::shared_ptr<UserCarPart>& row,
                                                  int32_t categoryId, UserPartList& changed) {
  if (!car) return;
  const CarRowList rows = car->UserCarParts;
  for (const auto& other : rows) {
    if (!other || !other->Installed || CategoryOf(*other) != categoryId) continue;
    if (!other->IsInstalling()) continue;  // the fitted part stays while the new one installs
    other->Installed = false;
    other->SetInstallStartDate(-1);
    other->InstalledDate = 0;
    changed.push_back(other);
  }
  // Sent before row is stamped and added, so observers reading the car at this point see the
  // retired rows but not yet the new start. It is sent for a null row too, in which case the call
  // only cancels what was installing.
  Post(CarPartInstallStartedNotification, car);
  if (!row) return;
  row->Installed = true;
  // If row was itself installing, the loop has cleared it and the time starts again from now.
  // InstalledDate stays 0 until the part is fitted.
  row->SetInstallStartDate(NowWholeSeconds());
  row->InstalledDate = 0;
  AddCarPart(*car, row);
  changed.push_back(row);
}

// A null row fails both casts, so cancelling without a replacement is possible only by calling
// AddInstallingCarPartForPartCategoryIDChanges directly.
void AddInstallingPartForPartCategory(const std::shared_ptr<UserCar>& car,
                                      const std::shared_ptr<UserPart>& row, int32_t categoryId,
                                      UserPartList& changed) {
  if (!car) return;
  if (auto carRow = std::dynamic_pointer_cast<UserCarPart>(row)) {
    AddInstallingCarPartForPartCategoryIDChanges(car, carRow, categoryId, changed);
  } else if (auto engineRow = std::dynamic_pointer_cast<UserEnginePart>(row)) {
    if (car->UserEngine) {
      UserEngineBusinessExtension::AddInstallingEnginePart(*car->UserEngine, engineRow, categoryId,
                                                           changed);
    }
  }
}

}  // namespace UserCarBusinessExtension

namespace UserCarPartBusinessExtension {

std::shared_ptr<UserCar> userCarFromUserCarPart(const std::shared_ptr<UserCarPart>& row) {
  if (!row) return nullptr;
  const std::shared_ptr<::CarPart> part = row->CarPart();
  if (!part) return nullptr;
  for (const auto& car : OwnedPlayer::Get().Cars()) {
    if (!car) continue;
    const std::shared_ptr<::Car> catalogueCar = UserCarBusinessExtension::Car(*car);
    // Cars of another model are passed over before their rows are searched.
    if (!catalogueCar || catalogueCar->CarID() != part->CarID()) continue;
    const auto& rows = car->UserCarParts;
    // Compares pointers, not PartIDs. If the player owns two cars of the same model with the same
    // part, only the one holding this very row object matches; a copy of the row finds no car.
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) return car;
  }
  return nullptr;
}

}  // namespace UserCarPartBusinessExtension

}  // namespace BusinessExtension
