// The double's mystery-box purchase, mystery_box/buy/<box id> with the currency (0 cash, 1 gems,
// 3 a box token) and the box count.
//
// The box must be in the catalogue and live (an end date of 0 or one not yet past; else 517).
// Cash and gems must be the box's own currency; one box costs its price less the running
// mystery-box sale's percentage, raised to a whole number; a count above 1 must be the quantity
// of the box's live bundle and costs the paid boxes (quantity - free) at that price. A token
// purchase takes one token of that box per box. Beyond the balance: 605, 606 or 616.
//
// Each box pays one prize: a prize scripted by a test, else the box's prizes in turn by the
// opened count. Cash, gems, boosts, box tokens and cars are granted here; a box's bonus whose
// threshold the opened count reaches is paid with that box. Everything happens in one
// transaction, and the answer is an array of one payload per box, each with the balances after
// it (the client takes the last one's).
#include <cmath>
#include <string_view>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace t = texts;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;

constexpr int64_t kCash = 0;
constexpr int64_t kGems = 1;
constexpr int64_t kToken = 3;
constexpr int64_t kMysteryBoxSaleType = 2;
// A count beyond any bundle the catalogue offers is refused before anything is read.
constexpr int64_t kMostBoxes = 1000;

const Json* FindBox(const Json& boxes, int64_t boxId) {
  if (!boxes.is_array()) return nullptr;
  for (const Json& box : boxes) {
    if (box.is_object() && Int(box, "mysteryBoxID") == boxId) return &box;
  }
  return nullptr;
}

bool LiveBetween(const Json& row, double now) {
  const int64_t start = Int(row, "startDate").value_or(0);
  const int64_t end = Int(row, "endDate").value_or(0);
  return (start == 0 || static_cast<double>(start) <= now) && (end == 0 || now <= static_cast<double>(end));
}

const Json* LiveBundle(const Json& box, double now) {
  const auto bundles = box.find("bundles");
  if (bundles == box.end() || !bundles->is_array()) return nullptr;
  for (const Json& bundle : *bundles) {
    if (bundle.is_object() && LiveBetween(bundle, now)) return &bundle;
  }
  return nullptr;
}

// What one prize pays, as the payload's fields and as balance changes.
struct Grant {
  int64_t coins = 0;
  int64_t points = 0;
  int64_t boosts = 0;
  int64_t tokenBox = 0;
  int64_t tokens = 0;
  int64_t carId = 0;
};

Grant GrantOf(const ServerCore& core, const Json& item) {
  Grant grant;
  const std::string type = Text(item, "itemType").value_or("");
  const int64_t quantity = std::max<int64_t>(0, Int(item, "quantity").value_or(0));
  const int64_t reference = Int(item, "referenceID").value_or(0);
  if (type == "Cash") grant.coins = quantity;
  if (type == "Gems") grant.points = quantity;
  if (type == "Boosts") grant.boosts = quantity;
  if (type == "MysteryBoxTokens") {
    grant.tokenBox = reference;
    grant.tokens = quantity;
  }
  if (type == "Car" && core.catalogue.Car(reference)) grant.carId = reference;
  return grant;
}

Json ItemJson(const Json& prize) {
  return Json{{"__type", "Item"},
              {"itemType", Text(prize, "itemType").value_or("")},
              {"referenceID", Int(prize, "referenceID").value_or(0)},
              {"quantity", Int(prize, "quantity").value_or(0)}};
}

class Purchase {
 public:
  Purchase(ServerCore& core, const PlayerRow& player, const Json& box, int64_t boxId)
      : core_(core), player_(player), box_(box), boxId_(boxId) {}

  // Pays count boxes (the charge is already made) and answers their payloads.
  Json Open(int64_t count) {
    Json payloads = Json::array();
    for (int64_t i = 0; i < count; ++i) payloads.push_back(OpenOne());
    return payloads;
  }

 private:
  Json NextPrize() {
    if (!core_.mysteryBoxPrizes.empty()) {
      Json prize = std::move(core_.mysteryBoxPrizes.front());
      core_.mysteryBoxPrizes.pop_front();
      return prize;
    }
    const auto prizes = box_.find("prizes");
    if (prizes == box_.end() || !prizes->is_array() || prizes->empty()) return Json::object();
    return (*prizes)[static_cast<size_t>(Counts().opened % static_cast<int64_t>(prizes->size()))];
  }

  StateStore::MysteryBoxCountRow Counts() {
    for (const auto& row : core_.state.MysteryBoxCounts(player_.userId)) {
      if (row.boxId == boxId_) return row;
    }
    return StateStore::MysteryBoxCountRow{boxId_, 0, 0};
  }

  void Apply(const Grant& grant, Json& payload) {
    core_.state.Charge(player_.userId, grant.coins, grant.points);
    if (grant.boosts) core_.state.AddBoosts(player_.userId, grant.boosts);
    if (grant.tokens) {
      StateStore::MysteryBoxCountRow row{grant.tokenBox, 0, 0};
      for (const auto& r : core_.state.MysteryBoxCounts(player_.userId)) {
        if (r.boxId == grant.tokenBox) row = r;
      }
      core_.state.SetMysteryBoxCounts(player_.userId, row.boxId, row.opened, row.tokens + grant.tokens);
    }
    if (grant.carId) {
      const CarEntry* car = core_.catalogue.Car(grant.carId);
      const int64_t userCarId = core_.state.AddCar(player_.userId, grant.carId, car->defaultColorId);
      if (const auto bought = core_.state.Car(userCarId)) {
        payload[std::string(t::kUserCar)] = CarJson(core_.catalogue, core_.state, *bought);
      }
    }
  }

  Json OpenOne() {
    Json payload{{"__type", "MysteryBoxPayload"}};
    const Json prize = NextPrize();
    if (prize.is_object() && !prize.empty()) {
      const Grant grant = GrantOf(core_, prize);
      payload["item"] = ItemJson(prize);
      payload["coins"] = grant.coins;
      payload["points"] = grant.points;
      payload["boosts"] = grant.boosts;
      Apply(grant, payload);
    }
    StateStore::MysteryBoxCountRow counts = Counts();
    ++counts.opened;
    core_.state.SetMysteryBoxCounts(player_.userId, boxId_, counts.opened, counts.tokens);
    PayBonuses(counts.opened, payload);
    AddBalances(counts.opened, payload);
    return payload;
  }

  void PayBonuses(int64_t opened, Json& payload) {
    const auto bonuses = box_.find("bonuses");
    if (bonuses == box_.end() || !bonuses->is_array()) return;
    Json prizes = Json::array();
    int64_t bonusCoins = 0;
    int64_t bonusPoints = 0;
    for (const Json& bonus : *bonuses) {
      if (!bonus.is_object() || Int(bonus, "threshold").value_or(0) != opened) continue;
      Json ignored = Json::object();
      const Grant grant = GrantOf(core_, bonus);
      Apply(grant, ignored);
      bonusCoins += grant.coins;
      bonusPoints += grant.points;
      prizes.push_back(ItemJson(bonus));
    }
    if (prizes.empty()) return;
    payload["bonusPrizes"] = std::move(prizes);
    payload["bonusCoins"] = bonusCoins;
    payload["bonusPoints"] = bonusPoints;
  }

  void AddBalances(int64_t opened, Json& payload) {
    const auto now = core_.state.Player(player_.userId);
    payload["balanceCoins"] = now ? now->coins : 0;
    payload["balancePoints"] = now ? now->points : 0;
    payload["balanceBoosts"] = now ? now->boosts : 0;
    payload["boxesOpened"] = opened;
    Json tokens = Json::array();
    for (const auto& row : core_.state.MysteryBoxCounts(player_.userId)) {
      tokens.push_back({{"__type", "MysteryBoxTokens"}, {"mysteryBoxID", row.boxId}, {"quantity", row.tokens}});
    }
    payload["balanceMysteryBoxTokens"] = std::move(tokens);
  }

  ServerCore& core_;
  const PlayerRow& player_;
  const Json& box_;
  int64_t boxId_;
};

std::optional<int64_t> BoxIdOf(const std::string& path) {
  const std::string prefix = std::string(ops::BuyMysteryBox) + "/";
  if (!path.starts_with(prefix)) return std::nullopt;
  const std::string id = path.substr(prefix.size());
  if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(id);
}

HttpAnswer BuyMysteryBox(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  const std::optional<int64_t> boxId = BoxIdOf(call.path);
  const std::optional<int64_t> currency = Int(call.payload, keys::Currency);
  const std::optional<int64_t> count = Int(call.payload, keys::BoxCount);
  if (!boxId || !currency || !count) return HttpAnswer::Error(e::kMissingValue);
  if (*count < 1 || *count > kMostBoxes) return HttpAnswer::Error(e::kMalformedRequest);
  const Json* box = FindBox(core.mysteryBoxes, *boxId);
  if (!box) return HttpAnswer::Error(e::kUnknownItem);
  const double now = core.Now();
  const int64_t end = Int(*box, "endDate").value_or(0);
  if (end != 0 && static_cast<double>(end) < now) return HttpAnswer::Error(e::kMysteryBoxExpired);

  int64_t coins = 0;
  int64_t points = 0;
  int64_t tokens = 0;
  if (*currency == kToken) {
    tokens = *count;
  } else {
    const int64_t pointPrice = Int(*box, "pointPrice").value_or(0);
    const int64_t boxCurrency = pointPrice > 0 ? kGems : kCash;
    if (*currency != boxCurrency) return HttpAnswer::Error(e::kMalformedRequest);
    const double base = static_cast<double>(boxCurrency == kGems ? pointPrice : Int(*box, "coinPrice").value_or(0));
    const double share = (100.0 - static_cast<double>(core.SaleOf(kMysteryBoxSaleType, *boxId).value_or(0))) / 100.0;
    const int64_t price = static_cast<int64_t>(std::max(0.0, std::ceil(base * share)));
    int64_t paidBoxes = 1;
    if (*count > 1) {
      const Json* bundle = LiveBundle(*box, now);
      if (!bundle || Int(*bundle, "quantity") != *count) return HttpAnswer::Error(e::kUnknownItem);
      paidBoxes = std::max<int64_t>(0, *count - Int(*bundle, "free").value_or(0));
    }
    (boxCurrency == kGems ? points : coins) = price * paidBoxes;
  }

  int refusal = 0;
  Json payloads;
  core.state.Transaction([&] {
    if (tokens) {
      StateStore::MysteryBoxCountRow row{*boxId, 0, 0};
      for (const auto& r : core.state.MysteryBoxCounts(player.userId)) {
        if (r.boxId == *boxId) row = r;
      }
      if (row.tokens < tokens) {
        refusal = e::kNotEnoughTokens;
        return false;
      }
      core.state.SetMysteryBoxCounts(player.userId, *boxId, row.opened, row.tokens - tokens);
    } else if (!core.state.Charge(player.userId, -coins, -points)) {
      refusal = coins ? e::kNotEnoughCoins : e::kNotEnoughPoints;
      return false;
    }
    payloads = Purchase(core, player, *box, *boxId).Open(*count);
    return true;
  });
  if (refusal) return HttpAnswer::Error(refusal);
  HttpAnswer answer;
  answer.payload = std::move(payloads);
  return answer;
}

}  // namespace

std::optional<HttpAnswer> HandleMysteryBoxPurchase(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (!IsMysteryBoxPurchaseEndpoint(call.path)) return std::nullopt;
  return BuyMysteryBox(core, call, player);
}

bool IsMysteryBoxPurchaseEndpoint(const std::string& path) {
  return path.starts_with(std::string(ops::BuyMysteryBox) + "/");
}

}  // namespace devserver
