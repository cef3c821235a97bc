/*
 * Holds the player's inventory rows in one flat list, items_, where position decides what a row
 * is: the first capacity_ rows fill the slots and the rows behind them are overflow, which
 * expires. Callers see a grouped and sorted view from GetInventory, so a display index has to pass
 * through ConvertToInternalInventoryIndex before it touches items_. A claim changes the list when
 * its answer arrives, through SetClaim and ClaimSuccessCallback, whereas a sale or a slot purchase
 * changes the local balance at once. Erasing a slot row moves the first overflow row into the
 * slots.
 */
#include "player/inventory_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/inventory_item.h"
#include "model/inventory_item_kinds.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_car_list_rules.h"
#include "model/user_engine.h"
#include "model/wheel.h"
#include "player/car_builder.h"
#include "player/clamped_sum.h"
#include "player/player_store_errors.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

using Kind = Item::AwardableEnum;

namespace {

std::unique_ptr<InventoryManager>& InventoryManagerSlot() {
  static std::unique_ptr<InventoryManager> instance;
  return instance;
}

std::optional<Kind> KindOf(const UserInventoryItem& row) { return row.ItemType(); }

bool SameItem(const UserInventoryItem& row, Kind kind, int32_t referenceID) {
  const auto& item = row.InventoryItem();
  return item && item->ItemType() == kind && item->ReferenceID() == referenceID;
}

// The kinds whose claim needs a target car. CarPiece is left out because its claim brings a new
// car instead of changing one.
bool IsCarKind(Kind kind) {
  switch (kind) {
    case Kind::CarPart:
    case Kind::EnginePart:
    case Kind::EngineKit:
    case Kind::Wheel:
    case Kind::Paint:
    case Kind::PartPackage:
      return true;
    default:
      return false;
  }
}

}  // namespace

InventoryManager& InventoryManager::SharedInstance() {
  std::unique_ptr<InventoryManager>& instance = InventoryManagerSlot();
  if (!instance) instance = std::make_unique<InventoryManager>();
  return *instance;
}

// Claim answers still under way find alive_ expired and are dropped. A later SharedInstance call
// builds a fresh manager.
void InventoryManager::OnApplicationQuit() { InventoryManagerSlot().reset(); }

InventoryManager::InventoryManager()
    : overflowLife_(InventoryOverflow::InstallScoped(*this)) {
  // Made before log-in the manager starts empty: asking the store for User() would make a blank
  // player in place of the one who is to sign in.
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  const std::shared_ptr<UserInventory> inventory = user ? user->Inventory() : nullptr;
  // Without a signed-in player there are no slots, so a row added then counts as overflow.
  capacity_ = inventory ? inventory->Limit : 0;
  overflowItemLifeInMinutes_ =
      StaticDataManager::SharedInstance().GameSettings().InventoryItemExpirationInMinutes;
  if (inventory) {
    for (const auto& row : inventory->Items()) AddItem(row);
  }
}

InventoryManager::~InventoryManager() = default;

// --- The grouped view and the overflow -------------------------------------------------------

InventoryManager::ItemList InventoryManager::GetInventory() {
  ItemList entries;
  // A negative capacity is taken as 0, and the list may be shorter than the capacity: with 30
  // slots and 12 rows, 12 are read.
  const size_t slots = std::min(items_.size(), static_cast<size_t>(std::max(capacity_, 0)));
  for (size_t i = 0; i < slots; ++i) {
    const std::shared_ptr<InventoryItem>& item = items_[i] ? items_[i]->InventoryItem() : nullptr;
    if (!item) {
      JUVLog::Warning("InventoryManager: an inventory row without an item is not shown");
      continue;
    }
    // Car pieces group up to the number the car requires: if that is 10, then 12 pieces give one
    // entry of 10 and one of 2, since a full entry is passed over.
    const int32_t found = RefIDIndexInList(entries, item->ItemType(), item->ReferenceID(), true);
    if (found < 0) {
      // Count lives on the item shared with the row, so the total of a previous call is still
      // there. Without the restart at 1 the groups would grow from call to call.
      item->Count = 1;
      entries.push_back(item);
    } else {
      entries[static_cast<size_t>(found)]->Count += 1;
    }
  }
  // Stable, so that two stacks of pieces for the same car, which compare equal, keep their order
  // and the full one stays ahead of the remainder.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return SortByItemTypeAndID(*a, *b) < 0;
  });
  return entries;
}

// More than a read: expired rows leave items_ here, so raw indexes taken earlier may no longer
// fit.
InventoryManager::ItemList InventoryManager::GetInventoryOverflow() {
  RemoveExpiredOverflowItems();
  ItemList overflow;
  for (size_t i = static_cast<size_t>(std::max(capacity_, 0)); i < items_.size(); ++i) {
    if (items_[i] && items_[i]->InventoryItem()) overflow.push_back(items_[i]->InventoryItem());
  }
  return overflow;
}

void InventoryManager::RemoveExpiredOverflowItems() {
  const int64_t first = std::max(capacity_, 0);
  // Runs from the back so that an erase shifts just the rows already visited. The index is signed
  // because it falls to -1 when there are no slots.
  for (int64_t i = static_cast<int64_t>(items_.size()) - 1; i >= first; --i) {
    const auto& row = items_[static_cast<size_t>(i)];
    const auto& item = row ? row->InventoryItem() : nullptr;
    // A row with 1 second left stays and one with 0 goes; a row without an item goes as well.
    if (item && item->SecondsToExpiration() >= 1) continue;
    items_.erase(items_.begin() + i);
  }
}

bool InventoryManager::HasOverflowItems() const {
  return static_cast<int64_t>(items_.size()) > capacity_;
}

// --- Slots ---------------------------------------------------------------------------------

int32_t InventoryManager::NumberOfUpgrades() const {
  return (capacity_ - BaseCapacity) / CapacityUpgradeIncrement;
}

int32_t InventoryManager::CapacityUpgradeCost() {
  // The price is looked up by the capacity the purchase leads to, not by the present one.
  return StaticDataLibraryManager::SharedInstance().InventoryLimitLibrary().GetPointPriceByInventoryLimitID(
      capacity_ + CapacityUpgradeIncrement);
}

bool InventoryManager::IsAtMaxInventoryCapacityUpgrade() {
  return capacity_ ==
         StaticDataLibraryManager::SharedInstance().InventoryLimitLibrary().GetMaxInventorySlots();
}

bool InventoryManager::IncreaseCapacity() {
  // The purchase goes out before the local check: the server decides whether it is paid for.
  SendIncreaseLimit();
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  // Read before capacity_ grows; afterwards the same call would give the price of the following
  // upgrade.
  const int32_t cost = CapacityUpgradeCost();
  if (user->Points() < cost) {
    JUVLog::Warning("InventoryManager: the slot purchase was sent, but the player's " +
                    std::to_string(user->Points()) + " gems do not cover " + std::to_string(cost));
    // False means that nothing changed locally, not that nothing was sent.
    return false;
  }
  JUVLog::Warning("InventoryManager: " + std::to_string(CapacityUpgradeIncrement) +
                  " slots are added and " + std::to_string(cost) +
                  " gems charged locally before the server's answer");
  user->SetPoints(user->Points() - cost);
  capacity_ += CapacityUpgradeIncrement;
  return true;
}

// --- Claims --------------------------------------------------------------------------------

void InventoryManager::ClaimItem(int32_t displayIndex, const std::shared_ptr<UserCar>& car,
                                 int32_t diameter, ClaimSuccess success, ClaimFailure failure) {
  const std::optional<int32_t> raw = ConvertToInternalInventoryIndex(displayIndex);
  const std::shared_ptr<UserInventoryItem> row =
      raw ? items_[static_cast<size_t>(*raw)] : nullptr;
  const std::optional<Kind> kind = row ? KindOf(*row) : std::nullopt;
  if (!row || !kind) {
    JUVLog::Warning("InventoryManager: no inventory entry " + std::to_string(displayIndex) +
                    " to claim");
    if (failure) failure(PlayerStoreError("no inventory entry to claim"));
    return;
  }
  if (IsCarKind(*kind) && !car) {
    // The request layer sends nothing without a car and would never answer.
    JUVLog::Warning("InventoryManager: a claim onto no car is refused");
    if (failure) failure(PlayerStoreError("no car to claim the item onto"));
    return;
  }
  // Each request's own row and car: a second claim started before the first one's answer must
  // not take the first one's row.
  // A manager forgotten at quit takes no answer any more.
  auto onSuccess = [this, alive = std::weak_ptr<bool>(alive_), row, car,
                    success = std::move(success)](const Json& reply) {
    if (alive.expired()) return;
    // Points the claim state back at this request. A later ClaimItem may have overwritten it, and
    // ClaimSuccessCallback takes its row and car from there.
    SetClaim(row, car);
    ClaimSuccessCallback(reply);
    if (success) success(reply);
  };
  auto onFailure = [this, alive = std::weak_ptr<bool>(alive_),
                    failure = std::move(failure)](const Error& error) {
    if (alive.expired()) return;
    ClaimFailureCallback(error);
    if (failure) failure(error);
  };
  // A plain cast would wrap: 40000 would become a negative diameter, while the clamp gives 32767.
  const int16_t wheelDiameter = static_cast<int16_t>(std::clamp<int32_t>(
      diameter, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
  if (!SendClaim(*kind, row->Id, car, wheelDiameter, std::move(onSuccess), std::move(onFailure))) {
    // Kinds 7, 9 and the rest cannot be claimed: nothing is sent and nobody is called back.
    JUVLog::Warning("InventoryManager: items of kind " + Item::AwardableName(*kind) +
                    " cannot be claimed; nothing is sent and no answer follows");
    return;
  }
  // Reached just when the request went out, so a refused kind leaves the previous claim state as
  // it was.
  SetClaim(row, car);
}

void InventoryManager::SetClaim(const std::shared_ptr<UserInventoryItem>& row,
                                std::shared_ptr<UserCar> car) {
  claimRow_ = row;
  claimCar_ = std::move(car);
  // Matched by pointer; the index is -1 when the row is not in the list any more.
  const auto it = std::find(items_.begin(), items_.end(), row);
  claimIndex_ = it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

std::optional<int32_t> InventoryManager::ClaimedRowIndex() const {
  if (!claimRow_) return std::nullopt;
  for (size_t i = 0; i < items_.size(); ++i) {
    // Searched by Id because positions can shift between request and answer: selling row 2
    // meanwhile moves row 5 to 4.
    if (items_[i] && items_[i]->Id == claimRow_->Id) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

// Handles three forms of answer. For car pieces the new car and the list of used pieces stand
// under their own keys; for paint the reply is not read and the colour is applied locally; for the
// other kinds the reply itself is the changed car.
void InventoryManager::ClaimSuccessCallback(const Json& reply) {
  if (!claimRow_ || !claimRow_->InventoryItem()) {
    JUVLog::Error("InventoryManager: a claim answer without a claimed item");
    return;
  }
  const std::shared_ptr<InventoryItem> item = claimRow_->InventoryItem();
  UserDataManager& store = UserDataManager::SharedInstance();
  const std::shared_ptr<User> user = store.User();
  const auto removeClaimedRow = [this] {
    if (const auto index = ClaimedRowIndex()) {
      items_.erase(items_.begin() + *index);
    } else {
      JUVLog::Warning("InventoryManager: the claimed row " + claimRow_->Id + " is gone already");
    }
  };

  switch (item->ItemType()) {
    case Kind::CarPiece: {
      const auto carEntry = reply.is_object() ? reply.find(ClaimedUserCarKey) : reply.end();
      std::shared_ptr<UserCar> car;
      if (carEntry != reply.end() && carEntry->is_object()) {
        car = NetworkUtility::DictionaryToManagedObject<UserCar>(*carEntry,
                                                                 &store.ManagedObjectContext);
      }
      if (car) {
        store.AddUserCarToUser(car);
      } else {
        JUVLog::Error("InventoryManager: the car-piece claim answer holds no car");
      }
      const auto used = reply.is_object() ? reply.find(UsedItemIDsKey) : reply.end();
      if (used == reply.end() || !used->is_array()) {
        // Without the server's list the consumed pieces are not known; they stay until the
        // next log-in brings the inventory again.
        JUVLog::Error("InventoryManager: the car-piece claim answer lists no used pieces");
        break;
      }
      std::vector<std::string> ids;
      for (const Json& id : *used) {
        if (id.is_string()) ids.push_back(id.get<std::string>());
      }
      RemoveItems(ids);
      break;
    }
    case Kind::Paint: {
      std::shared_ptr<UserCar> car;
      if (claimCar_) {
        // Another answer may have replaced the car object in the user's list since the request, so
        // the owned car with the same id is painted. The object held since the claim is the
        // fallback.
        for (const auto& owned : user->Cars) {
          if (owned && owned->UserCarID == claimCar_->UserCarID) car = owned;
        }
      }
      if (!car) car = claimCar_;
      ApplyCarPart(car, item, 0);
      removeClaimedRow();
      break;
    }
    default: {
      std::shared_ptr<UserCar> car =
          reply.is_object()
              ? NetworkUtility::DictionaryToManagedObject<UserCar>(reply, &store.ManagedObjectContext)
              : nullptr;
      if (car) {
        BusinessExtension::UserBusinessExtension::ReplaceUserCar(*user, car);
      } else {
        JUVLog::Error("InventoryManager: the claim answer holds no car; the car stays as it was");
      }
      removeClaimedRow();
      break;
    }
  }
}

// Claiming removes no row before the server agrees, so there is nothing to put back.
void InventoryManager::ClaimFailureCallback(const Error& /*error*/) {}

// --- Selling, adding and removing ------------------------------------------------------------

void InventoryManager::SellItem(int32_t index, bool fromOverflow) {
  std::optional<int32_t> raw;
  if (fromOverflow) {
    // Overflow indexes start behind the slots: with capacity_ 30, index 2 means raw row 32. The
    // 64-bit sum keeps a huge index from wrapping past the bounds check.
    const int64_t candidate = static_cast<int64_t>(capacity_) + index;
    if (index >= 0 && candidate < static_cast<int64_t>(items_.size())) {
      raw = static_cast<int32_t>(candidate);
    }
  } else {
    raw = ConvertToInternalInventoryIndex(index);
  }
  const std::shared_ptr<UserInventoryItem> row = raw ? items_[static_cast<size_t>(*raw)] : nullptr;
  if (!row || !row->InventoryItem()) {
    JUVLog::Warning("InventoryManager: no inventory entry " + std::to_string(index) + " to sell");
    return;
  }
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  const int32_t price = row->InventoryItem()->ItemPrice();
  JUVLog::Warning("InventoryManager: the sale of " + row->Id + " credits " +
                  std::to_string(price) + " coins locally before the server's answer");
  user->SetCoins(player::ClampedSum(user->Coins(), price));
  SendSell(row->Id);
  items_.erase(items_.begin() + *raw);
}

// Capacity is not checked: a row appended beyond capacity_ simply becomes overflow.
void InventoryManager::AddItem(const std::shared_ptr<UserInventoryItem>& row) {
  if (row) items_.push_back(row);
}

void InventoryManager::AddItem(const std::shared_ptr<InventoryItem>& item,
                               GameTimer::DateTime dateAdded) {
  if (!item) return;
  auto row = std::make_shared<UserInventoryItem>();
  row->DateAdded = dateAdded;
  row->SetInventoryItem(*item);
  items_.push_back(std::move(row));
}

// Takes a raw position in items_, not a display index; the flag is not used.
void InventoryManager::RemoveItem(int32_t rawIndex, bool) {
  if (rawIndex < 0 || static_cast<size_t>(rawIndex) >= items_.size()) {
    JUVLog::Warning("InventoryManager: no inventory row " + std::to_string(rawIndex) +
                    " to remove");
    return;
  }
  items_.erase(items_.begin() + rawIndex);
}

void InventoryManager::RemoveItems(const std::vector<std::string>& ids) {
  // The test comes before the decrement, so the body sees size - 1 down to 0 without unsigned
  // wrap, and an erase leaves the positions still to visit alone.
  for (size_t i = items_.size(); i-- > 0;) {
    if (items_[i] && std::find(ids.begin(), ids.end(), items_[i]->Id) != ids.end()) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Takes matches from the back, so overflow rows go before slot rows: with matches at 1, 4 and 7
// and n = 2, rows 7 and 4 go and 1 stays. Too few matches are not reported, and an n of 0 or less
// removes nothing.
void InventoryManager::RemoveItems(Kind kind, int32_t referenceID, int32_t n) {
  for (size_t i = items_.size(); i-- > 0 && n > 0;) {
    if (items_[i] && SameItem(*items_[i], kind, referenceID)) {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
      --n;
    }
  }
}

// Counts slot and overflow rows alike, including expired ones that have not been dropped yet.
int32_t InventoryManager::GetTotalInventoryCountForItem(Kind kind, int32_t id) const {
  int32_t count = 0;
  for (const auto& row : items_) {
    const auto& item = row ? row->InventoryItem() : nullptr;
    if (item && item->ItemType() == kind && item->ID() == id) ++count;
  }
  return count;
}

// Changes the local car objects but not the inventory; removing the row is left to the caller. The
// diameter matters for wheels alone, and kinds without a case do nothing.
void InventoryManager::ApplyCarPart(const std::shared_ptr<UserCar>& car,
                                    const std::shared_ptr<InventoryItem>& item, int32_t diameter) {
  if (!car || !item) {
    JUVLog::Warning("InventoryManager: no car or no item to apply");
    return;
  }
  UserDataManager& store = UserDataManager::SharedInstance();
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  switch (item->ItemType()) {
    case Kind::CarPiece:
      store.AddUserCarToUser(car);
      break;
    case Kind::CarPart: {
      const auto part = catalogue.CarPartByCarPartID(item->ReferenceID());
      if (!part) JUVLog::Warning("InventoryManager: unknown car part " + std::to_string(item->ReferenceID()));
      // An unknown part goes on as null, which CarBuilder ignores, so the warning is the whole
      // effect.
      CarBuilder::AddUserCarPart(part, car, false);
      break;
    }
    case Kind::EnginePart: {
      const auto part = catalogue.EnginePartByEnginePartID(item->ReferenceID());
      if (!part) {
        JUVLog::Warning("InventoryManager: unknown engine part " +
                        std::to_string(item->ReferenceID()));
      }
      CarBuilder::AddUserEnginePart(part, car->UserEngine, false);
      break;
    }
    case Kind::Wheel: {
      const auto wheel = catalogue.WheelByWheelID(item->ID());
      if (!wheel) JUVLog::Warning("InventoryManager: unknown wheel " + std::to_string(item->ID()));
      CarBuilder::AddUserWheel(wheel, car, diameter, false);
      break;
    }
    case Kind::Paint: {
      // An item of kind Paint that is not an InventoryItemPaint gives null here and ends in the
      // same warning as a missing colour.
      const auto* paint = dynamic_cast<const InventoryItemPaint*>(item.get());
      const std::shared_ptr<CarColor> color = paint ? paint->Paint() : nullptr;
      if (!color) {
        JUVLog::Warning("InventoryManager: the paint item names no known colour");
        break;
      }
      store.PaintBodyOfUserCar(car, color);
      break;
    }
    default:
      break;
  }
}

// --- Helpers ---------------------------------------------------------------------------------

int InventoryManager::SortByItemTypeAndID(const InventoryItem& a, const InventoryItem& b) {
  const auto kindA = static_cast<int32_t>(a.ItemType());
  const auto kindB = static_cast<int32_t>(b.ItemType());
  // Compared rather than subtracted, so ids far apart cannot overflow. GetInventory tests the
  // result for < 0, which gives the strict order the sort needs.
  if (kindA != kindB) return kindA < kindB ? -1 : 1;
  if (a.ReferenceID() != b.ReferenceID()) return a.ReferenceID() < b.ReferenceID() ? -1 : 1;
  return 0;
}

int32_t InventoryManager::RefIDIndexInList(const ItemList& list, Kind kind, int32_t referenceID,
                                           bool checkCarPieces) {
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    if (!entry || entry->ItemType() != kind || entry->ReferenceID() != referenceID) continue;
    // A full stack is skipped so that the next piece opens a new one. With a requirement of 0,
    // each piece gets an entry of its own.
    if (checkCarPieces && kind == Kind::CarPiece &&
        entry->Count >= GetCarPieceCountByCarID(referenceID)) {
      continue;
    }
    return static_cast<int32_t>(i);
  }
  return -1;
}

InventoryManager::ItemList InventoryManager::UserInventoryListToInventoryList(const RowList& rows) {
  ItemList items;
  for (const auto& row : rows) {
    // Skipped rows make the result shorter than the input, so positions in the two lists need not
    // correspond. The items are shared, not copied.
    if (row && row->InventoryItem()) items.push_back(row->InventoryItem());
  }
  return items;
}

// Resolves a group to its first raw row, so two stacks of pieces for one car give the same row.
// The view is rebuilt here, which means the index fits only if the list has not changed since the
// caller read it.
std::optional<int32_t> InventoryManager::ConvertToInternalInventoryIndex(int32_t displayIndex) {
  const ItemList entries = GetInventory();
  if (displayIndex < 0 || static_cast<size_t>(displayIndex) >= entries.size()) return std::nullopt;
  const auto& entry = entries[static_cast<size_t>(displayIndex)];
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] && SameItem(*items_[i], entry->ItemType(), entry->ReferenceID())) {
      return static_cast<int32_t>(i);
    }
  }
  return std::nullopt;
}

int32_t InventoryManager::GetCarPieceCountByCarID(int32_t carID) {
  return StaticDataManager::SharedInstance().GetCarPiecesRequiredByCarID(carID);
}
