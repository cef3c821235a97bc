// InventoryManager: the player's won items (car pieces, car and engine parts, kits, wheels,
// paints, part packages) for the session. The first `capacity` rows are the slots, the rest is
// the overflow, whose rows expire a set time after they arrived. It groups the slot rows for the
// inventory screen, applies (claims) and sells items and buys slots against the server. Created
// from the signed-in player's inventory on first use; afterwards its rows, not the player's
// record, are the inventory of the session. While it lives it answers the model's overflow
// lifetime. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "foundation/game_timer.h"
#include "foundation/slot_installation.h"
#include "model/inventory_catalogue.h"
#include "model/item.h"

class InventoryItem;
class UserCar;
class UserInventoryItem;

class InventoryManager : public InventoryOverflowService {
 public:
  using Json = nlohmann::ordered_json;
  using ItemList = std::vector<std::shared_ptr<InventoryItem>>;
  using RowList = std::vector<std::shared_ptr<UserInventoryItem>>;
  using ClaimSuccess = std::function<void(const Json&)>;
  using ClaimFailure = std::function<void(const Error&)>;

  static constexpr int32_t BaseCapacity = 20;
  static constexpr int32_t CapacityUpgradeIncrement = 5;
  // The reply entries of a car-piece claim: the assembled car and the ids of the pieces used.
  static constexpr const char* ClaimedUserCarKey = "UserCar";
  static constexpr const char* UsedItemIDsKey = "usedItemIDs";

  static InventoryManager& SharedInstance();
  // Forgets the shared manager; the next SharedInstance reads the player's inventory again.
  static void OnApplicationQuit();

  InventoryManager();
  ~InventoryManager() override;
  InventoryManager(const InventoryManager&) = delete;
  InventoryManager& operator=(const InventoryManager&) = delete;

  // The slot rows grouped by kind and reference id (car pieces at most one car's worth per
  // entry), by kind and then reference id. The entries are the items of the rows themselves.
  ItemList GetInventory();
  // Drops the expired overflow rows first; then the overflow's items in order, ungrouped.
  ItemList GetInventoryOverflow();
  // Walking from the last row down to the first overflow row, drops each row with less than a
  // second left.
  void RemoveExpiredOverflowItems();
  bool HasOverflowItems() const;
  int32_t GetInventoryCount() const { return static_cast<int32_t>(items_.size()); }
  int32_t GetInventoryCapacity() const { return capacity_; }
  int32_t GetCapacityUpgradeIncrement() const { return CapacityUpgradeIncrement; }
  int32_t OverflowItemLifeInMinutes() override { return overflowItemLifeInMinutes_; }
  int32_t NumberOfUpgrades() const;
  // The gem price of the next slot level.
  int32_t CapacityUpgradeCost();
  bool IsAtMaxInventoryCapacityUpgrade();
  // Sends the purchase, then (when the player has the gems) charges them and adds the slots.
  // False with nothing changed locally when the player cannot afford it; the request has gone.
  bool IncreaseCapacity();

  // Applies the item of a grouped entry to the car through the server. A failed claim leaves the
  // row and hands the error on; kinds that cannot be claimed send nothing and never call back.
  void ClaimItem(int32_t displayIndex, const std::shared_ptr<UserCar>& car, int32_t diameter,
                 ClaimSuccess success, ClaimFailure failure);
  // The claimed row's accepted claim: the car or the consumed pieces, then the row goes.
  void ClaimSuccessCallback(const Json& reply);
  void ClaimFailureCallback(const Error& error);

  // Sells the grouped entry's first row (or the overflow row at the index): the coins are
  // credited at once, the row goes and the server is told.
  void SellItem(int32_t index, bool fromOverflow);

  // Null is ignored.
  void AddItem(const std::shared_ptr<UserInventoryItem>& row);
  void AddItem(const std::shared_ptr<InventoryItem>& item, GameTimer::DateTime dateAdded);
  void RemoveItem(int32_t rawIndex, bool);
  // Every row whose Id is listed.
  void RemoveItems(const std::vector<std::string>& ids);
  // Up to n rows of that kind and reference id, from the end.
  void RemoveItems(Item::AwardableEnum kind, int32_t referenceID, int32_t n);
  // The rows of that kind whose item ID is the id.
  int32_t GetTotalInventoryCountForItem(Item::AwardableEnum kind, int32_t id) const;
  // Applies an item locally: a car piece adds the car, parts and wheels are fitted, a paint
  // paints the body; other kinds do nothing.
  void ApplyCarPart(const std::shared_ptr<UserCar>& car, const std::shared_ptr<InventoryItem>& item,
                    int32_t diameter);

  // Negative, 0 or positive as a sorts before, with or after b: by kind, then reference id.
  static int SortByItemTypeAndID(const InventoryItem& a, const InventoryItem& b);
  // The index of the entry of that kind and reference id (a car-piece entry only while it holds
  // fewer pieces than the car needs, when checked), or -1.
  static int32_t RefIDIndexInList(const ItemList& list, Item::AwardableEnum kind,
                                  int32_t referenceID, bool checkCarPieces);
  static ItemList UserInventoryListToInventoryList(const RowList& rows);
  // The raw index of the grouped entry's first row; none for an index outside the entries.
  std::optional<int32_t> ConvertToInternalInventoryIndex(int32_t displayIndex);
  static int32_t GetCarPieceCountByCarID(int32_t carID);

  const RowList& Items() const { return items_; }

 private:
  // The server requests (inventory_manager_requests.cpp). False when the kind cannot be claimed
  // (nothing is sent then).
  static bool SendClaim(Item::AwardableEnum kind, const std::string& itemId,
                        const std::shared_ptr<UserCar>& car, int16_t diameter,
                        ClaimSuccess success, ClaimFailure failure);
  // Their answers are not waited for.
  static void SendIncreaseLimit();
  static void SendSell(const std::string& itemId);
  // The claim in flight, as its reply handler finds it.
  void SetClaim(const std::shared_ptr<UserInventoryItem>& row, std::shared_ptr<UserCar> car);
  // The claimed row's current index, found by its Id (rows move while a claim runs).
  std::optional<int32_t> ClaimedRowIndex() const;

  RowList items_;
  std::shared_ptr<UserCar> claimCar_;
  int32_t capacity_ = 0;
  int32_t overflowItemLifeInMinutes_ = 0;
  // The raw index the claim started at, and the claimed row itself.
  int32_t claimIndex_ = -1;
  std::shared_ptr<UserInventoryItem> claimRow_;
  // Watched by the claim answers, which arrive after the manager may have been forgotten.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SlotInstallation<InventoryOverflowService> overflowLife_;
};
