// The double's rules for the ads' payments. A rewarded-video claim (store/video_reward) is paid
// from the reward table by its payout type: a currency video within the player's limit raises the
// balances here, a time cut is answered for the client to apply; each transaction id is granted
// once and a repeat is answered with that grant. An offer-wall claim (store/offerwall) pays each
// of the named payments still pending to the caller once.
#include <algorithm>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;

constexpr std::string_view kRewardKey = "videoAdReward";
constexpr int64_t kLastPayoutType = 5;
constexpr size_t kMaxTransactionLength = 200;

const Json* RewardFor(const ServerCore& core, int64_t payoutType) {
  for (const Json& reward : core.videoRewards) {
    if (Int(reward, "videoPayoutType").value_or(0) == payoutType) return &reward;
  }
  return nullptr;
}

int64_t CurrencyVideosClaimed(ServerCore& core, const std::string& userId) {
  int64_t count = 0;
  const std::string prefix = userId + "/";
  for (const auto& [key, grant] : core.videoGrants) {
    if (key.starts_with(prefix) && Int(grant, "videoPayoutType").value_or(0) == 0) ++count;
  }
  return count;
}

HttpAnswer ClaimVideo(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<std::string> transaction = Text(call.payload, keys::TransactionID);
  const std::optional<std::string> biller = Text(call.payload, keys::Biller);
  const std::optional<int64_t> payoutType = Int(call.payload, keys::PayoutType);
  if (!transaction || transaction->empty() || transaction->size() > kMaxTransactionLength || !biller || !payoutType ||
      *payoutType < 0 || *payoutType > kLastPayoutType) {
    return HttpAnswer::Error(e::kMissingValue);
  }
  const std::string grantKey = player.userId + "/" + *transaction;
  if (const auto seen = core.videoGrants.find(grantKey); seen != core.videoGrants.end()) {
    HttpAnswer again;
    again.payload = Json{{kRewardKey, seen->second}};
    return again;
  }
  const Json* reward = RewardFor(core, *payoutType);
  if (!reward) return HttpAnswer::Error(e::kNoVideoReward);
  Json grant{{"__type", "VideoAdReward"},
             {"videoPayoutType", *payoutType},
             {"coins", std::max<int64_t>(0, Int(*reward, "coins").value_or(0))},
             {"points", std::max<int64_t>(0, Int(*reward, "points").value_or(0))},
             {"speedUp", std::max<int64_t>(0, Int(*reward, "speedUp").value_or(0))}};
  if (*payoutType == 0) {
    if (core.currencyVideoLimit >= 0 && CurrencyVideosClaimed(core, player.userId) >= core.currencyVideoLimit) {
      return HttpAnswer::Error(e::kVideoLimitReached);
    }
    core.state.Charge(player.userId, grant["coins"].get<int64_t>(), grant["points"].get<int64_t>());
  } else {
    grant["coins"] = 0;
    grant["points"] = 0;
  }
  core.videoGrants[grantKey] = grant;
  core.Log("video reward " + *transaction + " granted to " + player.userId);
  HttpAnswer answer;
  answer.payload = Json{{kRewardKey, std::move(grant)}};
  return answer;
}

HttpAnswer ClaimOffers(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const auto ids = call.payload.is_object() ? call.payload.find(keys::IDList) : call.payload.end();
  if (!call.payload.is_object() || ids == call.payload.end() || !ids->is_array()) {
    return HttpAnswer::Error(e::kMissingValue);
  }
  int64_t points = 0;
  int64_t coins = 0;
  auto& pending = core.offerPayments[player.userId];
  for (const Json& id : *ids) {
    if (!id.is_string()) continue;
    const auto payment = pending.find(id.get<std::string>());
    if (payment == pending.end()) continue;
    points += payment->second.first;
    coins += payment->second.second;
    pending.erase(payment);
  }
  if (points != 0 || coins != 0) core.state.Charge(player.userId, coins, points);
  HttpAnswer answer;
  answer.payload = Json{{"points", points}, {"coins", coins}};
  return answer;
}

}  // namespace

std::optional<HttpAnswer> HandleAdReward(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (call.path == ops::VideoReward) return ClaimVideo(core, call, player);
  if (call.path == ops::OfferwallPayments) return ClaimOffers(core, call, player);
  return std::nullopt;
}

bool IsAdRewardEndpoint(const std::string& path) { return path == ops::VideoReward || path == ops::OfferwallPayments; }

void AddAdExtras(ServerCore& core, const std::string& userId, Json& extras) {
  if (!core.videoRewards.empty()) extras["videoAdRewards"] = core.videoRewards;
  extras["videoAdLimits"] =
      core.currencyVideoLimit < 0 ? -1 : std::max<int64_t>(0, core.currencyVideoLimit - CurrencyVideosClaimed(core, userId));
  const auto pending = core.offerPayments.find(userId);
  if (pending == core.offerPayments.end() || pending->second.empty()) return;
  Json payments = Json::array();
  for (const auto& [id, amounts] : pending->second) {
    payments.push_back(Json{{"__type", "UserOfferPayment"}, {"id", id}, {"points", amounts.first}});
  }
  extras["userOfferPayments"] = std::move(payments);
}

}  // namespace devserver
