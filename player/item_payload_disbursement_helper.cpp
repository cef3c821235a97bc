/*
 * Hands award contents to the managers that own them: cars to the user data manager, rows to the
 * inventory manager, balances to the current user. Contents add to what is there, while balances
 * overwrite it, so the list form adds from each payload but sets balances once, at the end.
 */
#include "player/item_payload_disbursement_helper.h"

#include "foundation/juv_log.h"
#include "model/item.h"
#include "model/user.h"
#include "player/inventory_manager.h"
#include "player/user_data_manager.h"

void ItemPayloadDisbursementHelper::DisburseItemPayload(const ItemPayload& payload) {
  if (payload.UserCar) UserDataManager::SharedInstance().AddUserCarToUser(payload.UserCar);
  if (payload.UserInventoryItem) InventoryManager::SharedInstance().AddItem(payload.UserInventoryItem);
}

void ItemPayloadDisbursementHelper::SetFinalBalances(const ItemPayload& payload) {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  user->SetCoins(payload.BalanceCoins);
  user->SetPoints(payload.BalancePoints);
  user->SetBoostLeft(payload.BalanceBoosts);
  std::vector<MysteryBoxTokens> tokens;
  for (const auto& entry : payload.BalanceMysteryBoxTokens) {
    // Null entries are dropped, and the rest are copied into a plain list for the setter.
    if (entry) tokens.push_back(*entry);
  }
  user->SetMysteryBoxTokensCountWithList(tokens);
}

void ItemPayloadDisbursementHelper::DisburseItemPayloads(
    const std::vector<std::shared_ptr<ItemPayload>>& payloads) {
  const ItemPayload* last = nullptr;
  for (const auto& payload : payloads) {
    if (!payload) {
      JUVLog::Warning("ItemPayloadDisbursementHelper: an empty payload is skipped");
      continue;
    }
    DisburseItemPayload(*payload);
    // Set only past the null check: with coin balances 100, 150 and then a null payload, the
    // player ends with 150.
    last = payload.get();
  }
  // No payload, no balances: the player's stay as they are.
  if (last) SetFinalBalances(*last);
}
