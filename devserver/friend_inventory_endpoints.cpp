// The double's rules for friends, the ignore list and the inventory: adding and removing a
// friend (both directions), searching players by name, the invite rewards (a fixed number per
// player), ignoring and un-ignoring a player, and claiming, selling and buying inventory slots,
// each answered as the client reads it.
#include <algorithm>
#include <array>

#include "api/vc_web_constants.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"
#include "foundation/utf8.h"

namespace devserver {
namespace {

namespace t = texts;
namespace e = texts::errors;
namespace ops = VCWebPaths;

// The item kinds as the client numbers them.
enum Kind : int64_t {
  kCarPiece = 2,
  kCarPart = 3,
  kEnginePart = 4,
  kEngineKit = 5,
  kWheel = 6,
  kPaint = 8,
  kPartPackage = 10,
};

struct ClaimPath {
  std::string_view path;
  std::array<int64_t, 2> kinds;  // the row kinds the path takes (0: none)
  bool ontoCar;
};

// An engine kit row reads as an engine part on the client, so both claim either.
constexpr std::array kClaims = {
    ClaimPath{ops::ClaimCarPiece, {kCarPiece, 0}, false},
    ClaimPath{ops::ClaimCarPart, {kCarPart, 0}, true},
    ClaimPath{ops::ClaimEnginePart, {kEnginePart, kEngineKit}, true},
    ClaimPath{ops::ClaimEngineKit, {kEngineKit, kEnginePart}, true},
    ClaimPath{ops::ClaimCarWheel, {kWheel, 0}, true},
    ClaimPath{ops::ClaimPaint, {kPaint, 0}, true},
    ClaimPath{ops::ClaimPartPackage, {kPartPackage, 0}, true},
};

constexpr std::array<std::string_view, 14> kFriendPaths = {
    ops::AddFriend,      ops::RemoveFriend,   ops::Ignore,           ops::UnIgnore,
    ops::IgnoreList,     ops::FacebookLink,   ops::SocialFriends,    ops::GameCenterLink,
    ops::GooglePlayLink, ops::GameCircleLink, ops::GooglePlayUnlink, ops::Misconduct,
    ops::FriendSearch,   ops::ViralReward};

// A name search finds at most this many players; shorter texts (in code points) find none.
constexpr int kSearchLimit = 50;
constexpr size_t kSearchMinimum = 3;

// The once-grant that records the player's n-th invite reward (from 1).
std::string ViralGrantName(int64_t number) { return "viral/" + std::to_string(number); }

// The reasons of a misconduct report: another reason, an inappropriate name.
constexpr int64_t kReportOther = 0;
constexpr int64_t kReportInappropriateName = 1;

// The game-service links: path, log-in type, the key of the service's player id and the code of
// an id linked to another account (the one the client takes without its retry alert).
struct GameServiceLink {
  std::string_view path;
  int64_t loginType;
  std::string_view idKey;
  int linkedElsewhere;
};
constexpr std::array kGameServiceLinks = {
    GameServiceLink{ops::GameCenterLink, 1, VCWebKeys::GameCenterID, VCWebBypassCodes::GameCenterLink},
    GameServiceLink{ops::GooglePlayLink, 2, VCWebKeys::GooglePlayID, VCWebBypassCodes::GooglePlayLink},
    GameServiceLink{ops::GameCircleLink, 4, VCWebKeys::GameCircleID, VCWebBypassCodes::GameCircleLink},
};

// The social networks of friends/social, as the client numbers them.
constexpr int64_t kFacebookNetwork = 1;

class FriendInventoryRules {
 public:
  FriendInventoryRules(ServerCore& core, const HttpCall& call, const PlayerRow& player)
      : core_(core), call_(call), player_(player) {}

  std::optional<HttpAnswer> Run() {
    const std::string& path = call_.path;
    if (path == ops::IgnoreList) return IgnoreList();
    if (path == ops::AddFriend) return AddFriend();
    if (path == ops::FriendSearch) return Search();
    if (path == ops::ViralReward) return ClaimViralReward();
    if (path == ops::FacebookLink) return LinkFacebook();
    for (const GameServiceLink& link : kGameServiceLinks) {
      if (path == link.path) return LinkGameService(link);
    }
    if (path == ops::GooglePlayUnlink) {
      state().UnlinkGameServiceID(player_.userId, 2);
      return HttpAnswer::Ok(Json::object());
    }
    if (path == ops::SocialFriends) return AddSocialFriends();
    if (path == ops::RemoveFriend) return RemoveFriend();
    if (path == ops::Misconduct) return ReportMisconduct();
    if (path == ops::Ignore) return SetIgnored(true);
    if (path == ops::UnIgnore) return SetIgnored(false);
    if (path == ops::InventorySlot) return BuySlots();
    if (path == ops::SellItem) return Sell();
    for (const ClaimPath& claim : kClaims) {
      if (path == claim.path) return Claim(claim);
    }
    return std::nullopt;
  }

 private:
  StateStore& state() { return core_.state; }

  // The other player of a friend request: {friend: {friendID}}.
  std::optional<std::string> OtherPlayer() {
    const auto entry = call_.payload.find(VCWebKeys::Friend);
    if (entry == call_.payload.end()) return std::nullopt;
    return Text(*entry, VCWebKeys::FriendID);
  }

  HttpAnswer IgnoreList() {
    Json ids = Json::array();
    for (const std::string& id : state().IgnoreList(player_.userId)) ids.push_back(id);
    return HttpAnswer::Ok(std::move(ids));
  }

  // The players whose name holds the text, as user records; none for a text under the minimum.
  HttpAnswer Search() {
    const auto text = Text(call_.payload, VCWebKeys::Search);
    if (!text) return HttpAnswer::Error(e::kMissingValue);
    Json users = Json::array();
    if (Utf8CodePoints(*text) < kSearchMinimum) return HttpAnswer::Ok(std::move(users));
    for (const PlayerRow& row : state().PlayersNamed(*text, player_.userId, kSearchLimit)) {
      users.push_back(Json{{"__type", "User"},
                           {"userID", row.userId},
                           {"username", row.username},
                           {"streetCredits", row.streetCredits},
                           {"teamID", row.teamId.empty() ? Json(nullptr) : Json(row.teamId)}});
    }
    return HttpAnswer::Ok(std::move(users));
  }

  // One invite reward of the invite type while the player has any left: credits the
  // catalogue's reward of that type and answers the rewards left; none left is refused.
  HttpAnswer ClaimViralReward() {
    const auto type = Int(call_.payload, VCWebKeys::ViralReward);
    if (!type) return HttpAnswer::Error(e::kMissingValue);
    const int64_t claimed = ViralRewardsClaimed(state(), player_.userId);
    if (claimed >= kViralRewardsPerPlayer) return HttpAnswer::Error(e::kNoViralRewardsLeft);
    const DailyBonusEntry* reward = core_.catalogue.ViralReward(*type);
    if (!reward) return HttpAnswer::Error(e::kUnknownItem);
    state().Transaction([&] {
      state().RecordOnceGrant(player_.userId, ViralGrantName(claimed + 1));
      if (reward->rewardType == 0) state().Charge(player_.userId, reward->quantity, 0);
      if (reward->rewardType == 1) state().Charge(player_.userId, 0, reward->quantity);
      return true;
    });
    return HttpAnswer::Ok(Json{{"viralRewardsRemaining", kViralRewardsPerPlayer - claimed - 1}});
  }

  // Befriends a known player (not oneself) and answers that player's friend record.
  HttpAnswer AddFriend() {
    const auto other = OtherPlayer();
    if (!other || other->empty() || *other == player_.userId) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    const auto friendRow = state().Player(*other);
    if (!friendRow) return HttpAnswer::Error(e::kUnknownUser);
    state().AddFriend(player_.userId, *other);
    // Befriending a player ends ignoring them.
    state().UnIgnore(player_.userId, *other);
    return HttpAnswer::Ok(Json{{"__type", "Friend"},
                   {std::string(VCWebKeys::FriendID), friendRow->userId},
                   {"username", friendRow->username},
                   {"streetCredits", friendRow->streetCredits},
                   {"teamID", friendRow->teamId}});
  }

  // A misconduct report about another racer: a player the double knows or its scripted racer,
  // never oneself, for one of the two reasons. Each accepted report is logged.
  HttpAnswer ReportMisconduct() {
    const auto reported = Text(call_.payload, VCWebKeys::ReportedUser);
    const auto reason = Int(call_.payload, VCWebKeys::Type);
    if (!reported || reported->empty() || *reported == player_.userId || !reason ||
        (*reason != kReportOther && *reason != kReportInappropriateName)) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    const auto& scripted = core_.options.scriptedChallenger;
    if (!state().Player(*reported) && !(scripted && scripted->userId == *reported)) {
      return HttpAnswer::Error(e::kUnknownUser);
    }
    core_.Log("misconduct report by " + player_.userId + " about " + *reported + ", reason " +
              std::to_string(*reason));
    return HttpAnswer::Ok(Json::object());
  }

  // Links the Facebook id to the player's account; an id held by another account is refused.
  // The token must come with it (the double does not ask Facebook about it).
  HttpAnswer LinkFacebook() {
    const auto facebookId = Text(call_.payload, VCWebKeys::FacebookID);
    const auto token = Text(call_.payload, VCWebKeys::FacebookSecond);
    if (!facebookId || facebookId->empty() || !token || token->empty()) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    if (!state().LinkFacebookID(player_.userId, *facebookId)) {
      core_.Log("refused " + call_.path + ": the Facebook id is linked to another account");
      return HttpAnswer::Error(e::kFacebookLinkedElsewhere);
    }
    return HttpAnswer::Ok(Json::object());
  }

  // Links the service's player id to the account; an id held by another account is refused. The
  // next log-in that names the id reaches this account.
  HttpAnswer LinkGameService(const GameServiceLink& link) {
    const auto serviceId = Text(call_.payload, link.idKey);
    if (!serviceId || serviceId->empty() || serviceId->size() > 256) return HttpAnswer::Error(e::kMissingValue);
    if (!state().LinkGameServiceID(player_.userId, link.loginType, *serviceId)) {
      core_.Log("refused " + call_.path + ": the game-service id is linked to another account");
      return HttpAnswer::Error(link.linkedElsewhere);
    }
    return HttpAnswer::Ok(Json::object());
  }

  // Befriends every player linked to one of the Facebook ids (not oneself, not a friend yet) and
  // answers their friend records. Game Center ids name nobody the double knows.
  HttpAnswer AddSocialFriends() {
    const auto type = call_.payload.find(std::string(VCWebKeys::Type));
    const auto ids = call_.payload.find(std::string(VCWebKeys::SocialIDList));
    if (type == call_.payload.end() || !type->is_number_integer() || ids == call_.payload.end() ||
        !ids->is_array()) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    Json added = Json::array();
    if (type->get<int64_t>() != kFacebookNetwork) return HttpAnswer::Ok(std::move(added));
    const std::vector<std::string> friends = state().Friends(player_.userId);
    for (const Json& id : *ids) {
      if (!id.is_string()) continue;
      const auto other = state().UserByFacebookID(id.get<std::string>());
      if (!other || *other == player_.userId) continue;
      if (std::find(friends.begin(), friends.end(), *other) != friends.end()) continue;
      const auto row = state().Player(*other);
      if (!row) continue;
      state().AddFriend(player_.userId, *other);
      added.push_back(Json{{"__type", "Friend"},
                           {std::string(VCWebKeys::FriendID), row->userId},
                           {"username", row->username},
                           {"FacebookID", id.get<std::string>()},
                           {"streetCredits", row->streetCredits},
                           {"teamID", row->teamId}});
    }
    return HttpAnswer::Ok(std::move(added));
  }

  HttpAnswer RemoveFriend() {
    const auto other = OtherPlayer();
    if (!other || other->empty()) return HttpAnswer::Error(e::kMissingValue);
    state().RemoveFriend(player_.userId, *other);
    return HttpAnswer::Ok(Json::object());
  }

  HttpAnswer SetIgnored(bool ignored) {
    const auto other = OtherPlayer();
    if (!other || other->empty() || *other == player_.userId) {
      return HttpAnswer::Error(e::kMissingValue);
    }
    if (ignored) {
      state().Ignore(player_.userId, *other);
    } else {
      state().UnIgnore(player_.userId, *other);
    }
    return HttpAnswer::Ok(Json::object());
  }

  // Five more slots for the price the inventory sizes list for the new size.
  HttpAnswer BuySlots() {
    const int64_t slots = state().InventoryLimit(player_.userId) + 5;
    const auto price = core_.catalogue.InventorySlotPrice(slots);
    if (!price) return HttpAnswer::Error(e::kUnknownItem);
    int refusal = 0;
    state().Transaction([&] {
      if (!state().Charge(player_.userId, 0, -*price)) {
        refusal = e::kNotEnoughPoints;
        return false;
      }
      state().SetInventoryLimit(player_.userId, slots);
      return true;
    });
    if (refusal) return HttpAnswer::Error(refusal);
    Json reply = Balances();
    reply["limit"] = slots;
    return HttpAnswer::Ok(std::move(reply));
  }

  // The player's own row of the request's item id.
  std::optional<InventoryRow> OwnRow() {
    const auto id = Text(call_.payload, VCWebKeys::ItemID);
    if (!id) return std::nullopt;
    auto row = state().InventoryItem(*id);
    if (!row || row->userId != player_.userId) return std::nullopt;
    return row;
  }

  // The catalogue's fragments count as the client counts them; the state's own figure stands for a
  // car they do not name.
  int64_t PiecesRequired(int64_t carId) {
    return core_.catalogue.CarPiecesRequired(carId).value_or(state().CarPiecesRequired(carId));
  }

  // The row goes and its price, as the client reckons it, is credited.
  HttpAnswer Sell() {
    const auto row = OwnRow();
    if (!row) return HttpAnswer::Error(e::kUnknownItem);
    const int64_t pieces = row->kind == kCarPiece ? PiecesRequired(row->referenceId) : 0;
    const int64_t coins = core_.catalogue.InventorySellCoins(row->kind, row->referenceId, pieces);
    state().Transaction([&] {
      state().RemoveInventoryItem(row->itemId);
      return state().Charge(player_.userId, coins, 0);
    });
    return HttpAnswer::Ok(Balances());
  }

  HttpAnswer Claim(const ClaimPath& claim) {
    const auto row = OwnRow();
    if (!row || std::find(claim.kinds.begin(), claim.kinds.end(), row->kind) == claim.kinds.end()) {
      return HttpAnswer::Error(e::kUnknownItem);
    }
    if (!claim.ontoCar) return ClaimCarPiece(*row);
    const auto userCarId = Int(call_.payload, t::kUserCarId);
    auto car = userCarId ? state().Car(*userCarId) : std::nullopt;
    if (!car || car->userId != player_.userId) return HttpAnswer::Error(e::kUnknownUserCar);
    int refusal = 0;
    state().Transaction([&] {
      switch (row->kind) {
        case kCarPart: {
          const Price* part = core_.catalogue.BodyPart(row->referenceId);
          if (!part || (part->carId != 0 && part->carId != car->carId)) {
            refusal = e::kUnknownItem;
            return false;
          }
          if (!state().AddItem(car->userCarId, {"CarUpgradePart", row->referenceId, 0})) {
            refusal = e::kAlreadyOwned;
            return false;
          }
          break;
        }
        case kEnginePart:
          if (!core_.catalogue.EnginePart(row->referenceId)) {
            refusal = e::kUnknownItem;
            return false;
          }
          if (!state().AddItem(car->userCarId, {"EngineUpgradePart", row->referenceId, 0})) {
            refusal = e::kAlreadyOwned;
            return false;
          }
          break;
        case kWheel: {
          const auto diameter = Int(call_.payload, t::kWheelDiameter);
          if (!diameter || *diameter <= 0 || *diameter > 40) {
            refusal = e::kMissingValue;
            return false;
          }
          if (!state().AddItem(car->userCarId, {"Wheel", row->referenceId, *diameter})) {
            refusal = e::kAlreadyOwned;
            return false;
          }
          break;
        }
        case kPaint:
          if (!core_.catalogue.Paint(row->referenceId)) {
            refusal = e::kUnknownItem;
            return false;
          }
          state().SetCarColor(car->userCarId, row->referenceId);
          break;
        default:
          // Kits and part packages are used up; the double fits nothing for them.
          break;
      }
      state().RemoveInventoryItem(row->itemId);
      return true;
    });
    if (refusal) return HttpAnswer::Error(refusal);
    return HttpAnswer::Ok(CarJson(core_.catalogue, state(), *state().Car(car->userCarId)));
  }

  // Enough pieces of one car make the car: the claimed piece and the earliest others go.
  HttpAnswer ClaimCarPiece(const InventoryRow& claimed) {
    const CarEntry* carEntry = core_.catalogue.Car(claimed.referenceId);
    if (!carEntry) return HttpAnswer::Error(e::kUnknownItem);
    const int64_t required = std::max<int64_t>(1, PiecesRequired(claimed.referenceId));
    std::vector<std::string> used{claimed.itemId};
    for (const InventoryRow& row : state().InventoryItems(player_.userId)) {
      if (static_cast<int64_t>(used.size()) >= required) break;
      if (row.kind == kCarPiece && row.referenceId == claimed.referenceId &&
          row.itemId != claimed.itemId) {
        used.push_back(row.itemId);
      }
    }
    if (static_cast<int64_t>(used.size()) < required) return HttpAnswer::Error(e::kUnknownItem);
    int64_t userCarId = 0;
    state().Transaction([&] {
      for (const std::string& id : used) state().RemoveInventoryItem(id);
      userCarId = state().AddCar(player_.userId, claimed.referenceId, carEntry->defaultColorId);
      return true;
    });
    Json ids = Json::array();
    for (const std::string& id : used) ids.push_back(id);
    return HttpAnswer::Ok(Json{{std::string(t::kUserCar), CarJson(core_.catalogue, state(), *state().Car(userCarId))},
                   {"usedItemIDs", std::move(ids)}});
  }

  Json Balances() {
    const auto p = state().Player(player_.userId);
    return Json{{std::string(t::kCoins), p ? p->coins : 0},
                {std::string(t::kPoints), p ? p->points : 0}};
  }

  ServerCore& core_;
  const HttpCall& call_;
  const PlayerRow& player_;
};

}  // namespace

int64_t ViralRewardsClaimed(StateStore& state, const std::string& userId) {
  int64_t claimed = 0;
  while (claimed < kViralRewardsPerPlayer && state.HasOnceGrant(userId, ViralGrantName(claimed + 1))) ++claimed;
  return claimed;
}

std::optional<HttpAnswer> HandleFriendOrInventory(ServerCore& core, const HttpCall& call,
                                                  const PlayerRow& player) {
  return FriendInventoryRules(core, call, player).Run();
}

bool IsFriendOrInventoryEndpoint(const std::string& path) {
  if (path == ops::InventorySlot || path == ops::SellItem) return true;
  for (const ClaimPath& claim : kClaims) {
    if (path == claim.path) return true;
  }
  return std::find(kFriendPaths.begin(), kFriendPaths.end(), path) != kFriendPaths.end();
}

Json InventoryJson(StateStore& state, const std::string& userId) {
  Json rows = Json::array();
  for (const InventoryRow& row : state.InventoryItems(userId)) {
    rows.push_back(Json{{"__type", "UserInventoryItem"},
                        {"id", row.itemId},
                        {"dateAdded", static_cast<int64_t>(row.dateAdded)},
                        {"inventoryItem",
                         Json{{"__type", "InventoryItem"},
                              {"itemType", row.kind},
                              {"referenceID", row.referenceId}}}});
  }
  return Json{{"__type", "UserInventory"},
              {"limit", state.InventoryLimit(userId)},
              {"inventory", std::move(rows)}};
}

}  // namespace devserver
