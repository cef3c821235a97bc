/*
 * Sends one offer-wall claim and applies the answer to the current user. The reply's amounts are
 * read leniently as numbers or text, added to the balances with clamping, and each nonzero amount
 * gets its own popup. A reply without the points entry takes the same path as a failed request.
 */
#include "store/ads/offerwall_payment_claim_helper.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "api/vc_web_requests.h"
#include "foundation/juv_log.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "store/ads/ad_texts.h"
#include "store/ads/reward_popups.h"

using Json = nlohmann::ordered_json;

namespace {

// An amount entry as a 32-bit integer: a whole number, or a text holding one; 0 otherwise.
int32_t AmountOf(const Json& entry) {
  // A number beyond 32 bits gives 0 rather than a cut-off value: 2147483648 becomes 0.
  if (entry.is_number_integer()) {
    const int64_t value = entry.get<int64_t>();
    return value >= INT32_MIN && value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
  }
  if (!entry.is_string()) return 0;
  const std::string& text = entry.get_ref<const std::string&>();
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up, so "12" gives 12 while "12x" and an empty text give 0.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

int32_t Raised(int32_t balance, int32_t amount) {
  // Adding in 64 bits keeps the sum from overflowing before the clamp: 2147483647 plus 10 stays at
  // 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(balance) + amount, INT32_MIN, INT32_MAX));
}

}  // namespace

void OfferwallPaymentClaimHelper::ClaimWhenPending() {
  const auto info = UserDataManager::SharedInstance().ExtraLoginInfo;
  if (!info) return;
  // Shared ownership is required here, because ClaimPayment calls shared_from_this. The callbacks'
  // copies then keep the helper alive after this pointer is gone.
  std::make_shared<OfferwallPaymentClaimHelper>()->ClaimPayment();
}

void OfferwallPaymentClaimHelper::ClaimPayment() {
  VCWebRequests::ClaimOfferwallPayments(
      [self = shared_from_this()](const Json& reply) { self->HandleRewardClaimSuccess(reply); },
      [self = shared_from_this()](const Error& error) { self->HandleRewardClaimFailure(error); });
}

void OfferwallPaymentClaimHelper::HandleRewardClaimSuccess(const Json& reply) {
  const auto points = reply.is_object() ? reply.find(AdTexts::OfferPointsKey) : reply.end();
  if (points == reply.end()) {
    HandleRewardClaimFailure(Error());
    return;
  }
  const auto coinsEntry = reply.find(AdTexts::OfferCoinsKey);
  const int32_t gems = AmountOf(*points);
  // Unlike points, a missing coins entry is no failure and counts as 0.
  const int32_t coins = coinsEntry != reply.end() ? AmountOf(*coinsEntry) : 0;
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().User();
  if (!user) return;
  if (gems != 0) {
    user->SetPoints(Raised(user->Points(), gems));
    RewardPopups::ShowEarned(1, gems, nullptr);
  }
  if (coins != 0) {
    user->SetCoins(Raised(user->Coins(), coins));
    RewardPopups::ShowEarned(0, coins, nullptr);
  }
}

void OfferwallPaymentClaimHelper::HandleRewardClaimFailure(const Error&) {
  JUVLog::Error(AdTexts::OfferClaimFailedLog);
  RewardPopups::ShowClaimFailed(nullptr);
}
