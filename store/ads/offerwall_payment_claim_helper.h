// Claims the offer-wall payments the server lists as pending and credits what it grants, with a
// popup per currency (gems first, then cash). Made for one claim; it keeps itself alive until the
// claim is answered. Main thread only.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "foundation/error.h"

class OfferwallPaymentClaimHelper : public std::enable_shared_from_this<OfferwallPaymentClaimHelper> {
 public:
  // Starts a claim when the player's pending list is set (an empty list claims too).
  static void ClaimWhenPending();

  void ClaimPayment();
  void HandleRewardClaimSuccess(const nlohmann::ordered_json& reply);
  void HandleRewardClaimFailure(const Error& error);
};
