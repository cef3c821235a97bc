// The double's rules for the ads' payments. A rewarded-video claim (store/video_reward) is paid
// from the reward table by its payout type: a currency video within the player's limit raises the
// balances here; a time cut shortens the claimed timer of the player's own car here (its
// delivery, a part or kit installation, its engine repair) and is answered for the client to
// apply too. Each transaction id is granted once and a repeat is answered with that grant. An
// offer-wall claim (store/offerwall) pays each of the named payments still pending to the caller
// once. Grants and pending payments live in the state file.
#include <algorithm>
#include <cmath>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;
namespace t = texts;

constexpr std::string_view kRewardKey = "videoAdReward";
constexpr int64_t kLastPayoutType = 5;
constexpr size_t kMaxTransactionLength = 200;
// A shortened start stays a running timer: 0 means none runs.
constexpr double kEarliestStart = 1.0;

const Json* RewardFor(const ServerCore& core, int64_t payoutType) {
  for (const Json& reward : core.videoRewards) {
    if (Int(reward, "videoPayoutType").value_or(0) == payoutType) return &reward;
  }
  return nullptr;
}

bool IsBodyPart(const ItemRow& item) {
  return item.kind != t::kEnginePartType && item.kind != t::kKitType && item.kind != t::kTireType && item.diameter == 0;
}

// The installing item of the payout (2 a body part, 3 an engine part, 4 a kit) with that id.
std::optional<ItemRow> InstallingItem(StateStore& state, int64_t userCarId, int64_t payoutType, int64_t itemId) {
  for (const ItemRow& item : state.Items(userCarId)) {
    if (item.itemId != itemId || !item.installed || !(item.installStart > 0)) continue;
    const bool kind = payoutType == 2   ? IsBodyPart(item)
                      : payoutType == 3 ? item.kind == t::kEnginePartType
                                        : item.kind == t::kKitType;
    if (kind) return item;
  }
  return std::nullopt;
}

// Takes the seconds off the claimed timer of the player's car; nothing for a car that is not
// theirs or a timer that does not run (the client then shows the cut without one).
void CutTimer(ServerCore& core, const HttpCall& call, const PlayerRow& player, int64_t payoutType, int64_t seconds) {
  if (seconds <= 0) return;
  StateStore& state = core.state;
  const std::optional<int64_t> userCarId = Int(call.payload, keys::UserCarID);
  const std::optional<CarRow> car = userCarId ? state.Car(*userCarId) : std::nullopt;
  if (!car || car->userId != player.userId) return;
  const auto cut = static_cast<double>(seconds);
  if (payoutType == 1) {
    if (!(car->deliveredDate > 0)) return;
    const double arrival = car->deliveredDate - cut;
    state.SetCarDeliveredDate(car->userCarId, arrival > core.Now() ? arrival : 0);
  } else if (payoutType >= 2 && payoutType <= 4) {
    std::optional<ItemRow> item = InstallingItem(state, car->userCarId, payoutType, Int(call.payload, keys::PartID).value_or(0));
    if (!item) return;
    item->installStart = std::max(kEarliestStart, item->installStart - cut);
    state.SetItemInstallation(car->userCarId, *item);
  } else if (car->repairStart > 0) {
    state.SetEngineWear(car->userCarId, car->engineDamage, std::max(kEarliestStart, car->repairStart - cut));
  }
}

HttpAnswer ClaimVideo(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<std::string> transaction = Text(call.payload, keys::TransactionID);
  const std::optional<std::string> biller = Text(call.payload, keys::Biller);
  const std::optional<int64_t> payoutType = Int(call.payload, keys::PayoutType);
  if (!transaction || transaction->empty() || transaction->size() > kMaxTransactionLength || !biller || !payoutType ||
      *payoutType < 0 || *payoutType > kLastPayoutType) {
    return HttpAnswer::Error(e::kMissingValue);
  }
  if (const std::optional<std::string> seen = core.state.VideoGrant(player.userId, *transaction)) {
    Json stored = Json::parse(*seen, nullptr, false);
    if (stored.is_discarded()) {
      core.Log("video claim: the stored grant of transaction " + *transaction + " is not readable");
      return HttpAnswer::Error(e::kServerFailure);
    }
    HttpAnswer again;
    again.payload = Json{{kRewardKey, std::move(stored)}};
    return again;
  }
  const Json* reward = RewardFor(core, *payoutType);
  if (!reward) return HttpAnswer::Error(e::kNoVideoReward);
  Json grant{{"__type", "VideoAdReward"},
             {"videoPayoutType", *payoutType},
             {"coins", std::max<int64_t>(0, Int(*reward, "coins").value_or(0))},
             {"points", std::max<int64_t>(0, Int(*reward, "points").value_or(0))},
             {"speedUp", std::max<int64_t>(0, Int(*reward, "speedUp").value_or(0))}};
  if (*payoutType == 0 && core.currencyVideoLimit >= 0 &&
      core.state.CurrencyVideoGrants(player.userId) >= core.currencyVideoLimit) {
    return HttpAnswer::Error(e::kVideoLimitReached);
  }
  if (*payoutType != 0) {
    grant["coins"] = 0;
    grant["points"] = 0;
  }
  core.state.Transaction([&] {
    if (*payoutType == 0) {
      core.state.Charge(player.userId, grant["coins"].get<int64_t>(), grant["points"].get<int64_t>());
    } else {
      CutTimer(core, call, player, *payoutType, grant["speedUp"].get<int64_t>());
    }
    core.state.RecordVideoGrant(player.userId, *transaction, *payoutType, grant.dump());
    return true;
  });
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
  core.state.Transaction([&] {
    for (const Json& id : *ids) {
      if (!id.is_string()) continue;
      if (const auto payment = core.state.TakeOfferPayment(player.userId, id.get<std::string>())) {
        points += payment->points;
        coins += payment->coins;
      }
    }
    if (points != 0 || coins != 0) core.state.Charge(player.userId, coins, points);
    return true;
  });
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
      core.currencyVideoLimit < 0
          ? -1
          : std::max<int64_t>(0, core.currencyVideoLimit - core.state.CurrencyVideoGrants(userId));
  const std::vector<OfferPaymentRow> pending = core.state.OfferPayments(userId);
  if (pending.empty()) return;
  Json payments = Json::array();
  for (const OfferPaymentRow& payment : pending) {
    payments.push_back(Json{{"__type", "UserOfferPayment"}, {"id", payment.id}, {"points", payment.points}});
  }
  extras["userOfferPayments"] = std::move(payments);
}

}  // namespace devserver
