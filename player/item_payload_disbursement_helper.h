// ItemPayloadDisbursementHelper: applies what a prize claim or a mystery box pays out: a new car
// for the player, a new inventory row, and the balances after the award, which replace the
// player's own (the server's numbers are absolute). Static. Main thread only.
#pragma once

#include <memory>
#include <vector>

class ItemPayload;

class ItemPayloadDisbursementHelper {
 public:
  // Adds the payload's car to the player and its row to the inventory, where it has them.
  static void DisburseItemPayload(const ItemPayload& payload);
  // Coins, gems, boosts and mystery-box tokens become the payload's balances.
  static void SetFinalBalances(const ItemPayload& payload);
  // Every payload in order, then the last one's balances; an empty list leaves the balances.
  static void DisburseItemPayloads(const std::vector<std::shared_ptr<ItemPayload>>& payloads);
};
