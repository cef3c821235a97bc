// The double's rules for mechanic-boost gifts and packages: the friend list, the pending gifts
// (expired ones dropped), sends to friends (one gift per friend per restriction window), accepts
// within the window's limit (each gift one boost; the window restarts once its hours have
// passed), accept-and-thank (a thank-you gift back to each sender), accept-all (as many as the
// window allows) and the package purchase charging its price. Replies carry the keys the client's
// boost manager applies (dealership/boosts/boost_texts.h).
#include <algorithm>
#include <array>
#include <cmath>

#include "api/vc_web_constants.h"
#include "dealership/boosts/boost_texts.h"
#include "devserver/protocol_texts.h"
#include "devserver/server_core.h"

namespace devserver {
namespace {

namespace e = texts::errors;
namespace ops = VCWebPaths;
namespace keys = VCWebKeys;
namespace B = BoostTexts;

// HandleGifting tests a path against this list before GiftEndpoints::Run picks a method for it. A
// path added here needs a branch in Run as well, since Run hands whatever it does not match to
// BuyPackage.
constexpr std::array<std::string_view, 7> kGiftPaths = {
    ops::FriendList, ops::GiftList,           ops::SendGifts,     ops::AcceptGifts,
    ops::AcceptGiftsAndThank, ops::AcceptAllGifts, ops::BoostPackage};

// Recipient and gift lists hold at most this many ids.
constexpr size_t kMaxIds = 100;

// The player's pending gifts, the expired ones dropped first.
Json ReceivedGifts(StateStore& state, const devserver::GiftRules& rules, int64_t now, const std::string& userId) {
  Json list = Json::array();
  for (const GiftRow& gift : state.GiftsTo(userId)) {
    // An expiry of zero hours or less keeps gifts for good. With 24 hours, a gift received at 1000
    // is still listed at 87399 and removed at 87400. The removal changes the stored state, so
    // building this list is also what clears old gifts out.
    if (rules.expiryHours > 0 && now - gift.dateReceived >= rules.expiryHours * 3600) {
      state.RemoveGift(gift.giftId);
      continue;
    }
    list.push_back(Json{{"userGiftID", gift.giftId},
                        {"senderID", gift.senderId},
                        {"dateReceived", gift.dateReceived},
                        {"giftID", gift.kind}});
  }
  return list;
}

// Unlike the received list, nothing is dropped by age here: every send record the state returns is
// listed.
Json SentGifts(StateStore& state, const std::string& userId) {
  Json list = Json::array();
  for (const auto& [recipient, date] : state.GiftsSentBy(userId)) {
    list.push_back(Json{{"recipientID", recipient}, {"dateSent", date}});
  }
  return list;
}

class GiftEndpoints {
 public:
  // The clock is read once, so expiry, the send restriction and the accept window are all judged
  // at the same instant within a request.
  GiftEndpoints(ServerCore& core, const HttpCall& call, const PlayerRow& player)
      : core_(core), call_(call), player_(player), rules_(core.catalogue.Gifts()),
        now_(core.NowSeconds()) {}

  HttpAnswer Run() {
    const std::string& path = call_.path;
    if (path == ops::FriendList) return FriendList();
    if (path == ops::GiftList) return Ok(Json{{std::string(B::GiftsReceivedKey), Received()}});
    if (path == ops::SendGifts) return Send();
    if (path == ops::AcceptGifts) return Accept(false);
    if (path == ops::AcceptGiftsAndThank) return Accept(true);
    if (path == ops::AcceptAllGifts) return AcceptAll();
    // Reached for the package path alone, because HandleGifting has already turned away paths
    // outside kGiftPaths.
    return BuyPackage();
  }

 private:
  StateStore& state() { return core_.state; }

  static HttpAnswer Ok(Json payload) {
    HttpAnswer a;
    a.payload = std::move(payload);
    return a;
  }

  // The ids of a list value; none when missing, not a list of texts, or too long.
  std::optional<std::vector<std::string>> Ids(std::string_view key) const {
    const auto it = call_.payload.is_object() ? call_.payload.find(key) : call_.payload.end();
    // A list over the limit is refused whole, not cut short. An empty list passes as an empty
    // vector, so callers that need at least one id test for that themselves.
    if (!call_.payload.is_object() || it == call_.payload.end() || !it->is_array() || it->size() > kMaxIds) {
      return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const Json& id : *it) {
      if (!id.is_string()) return std::nullopt;
      ids.push_back(id.get<std::string>());
    }
    return ids;
  }

  HttpAnswer FriendList() {
    Json list = Json::array();
    for (const std::string& id : state().Friends(player_.userId)) {
      const auto other = state().Player(id);
      // A friend without a player row is still listed, with an empty name.
      list.push_back(Json{{"__type", "Friend"},
                          {"friendID", id},
                          {"facebookID", state().FacebookIDOf(id)},
                          {"username", other ? other->username : std::string()},
                          {"dateModified", 0}});
    }
    return Ok(Json{{std::string(B::FriendsListKey), std::move(list)}});
  }

  Json Received() { return ReceivedGifts(state(), rules_, now_, player_.userId); }
  Json Sent() { return SentGifts(state(), player_.userId); }

  // Sends one gift to the friend unless one went there within the restriction window.
  bool SendOne(const std::string& recipient, int64_t kind) {
    const auto friends = state().Friends(player_.userId);
    if (std::find(friends.begin(), friends.end(), recipient) == friends.end()) return false;
    for (const auto& [to, date] : state().GiftsSentBy(player_.userId)) {
      // The restriction ends exactly on its last second: with 24 hours, a send at 1000 blocks
      // another until 87399, and one at 87400 goes through.
      if (to == recipient && now_ - date < rules_.sentRestrictionHours * 3600) return false;
    }
    state().AddGift(player_.userId, recipient, kind, now_);
    // This record is what the loop above reads on the next send; without it the restriction would
    // never apply.
    state().RecordGiftSent(player_.userId, recipient, now_);
    return true;
  }

  HttpAnswer Send() {
    const auto recipients = Ids(keys::RecipientList);
    const std::optional<int64_t> kind = Int(call_.payload, keys::GiftID);
    if (!recipients || recipients->empty() || !kind) return HttpAnswer::Error(e::kMissingValue);
    bool all = true;
    // SendOne stands left of && so that it runs for every recipient. The other way round, the
    // first refusal would stop all later sends. If the first of two friends is still restricted,
    // the second gets the gift and the result is false.
    for (const std::string& recipient : *recipients) all = SendOne(recipient, *kind) && all;
    return Ok(Json{{std::string(B::GiftsSentKey), Sent()}, {std::string(B::SendResultKey), all}});
  }

  // The window as it stands now: restarted once its hours have passed.
  BoostStateRow Window() {
    // Works on a copy: a restart made here is stored only when AcceptGifts calls SetBoostState. A
    // start of 0 counts as no window yet.
    BoostStateRow row = state().BoostState(player_.userId);
    if (row.windowStart == 0 || now_ - row.windowStart >= rules_.windowHours * 3600) {
      row.windowStart = now_;
      row.windowCount = 0;
    }
    return row;
  }

  // Accepts the gifts (all pending to the player, within the window) and answers the balances.
  HttpAnswer AcceptGifts(const std::vector<GiftRow>& gifts, bool thank) {
    BoostStateRow window = Window();
    // The batch is checked as a whole before any gift is touched. With a limit of 5 and 3 already
    // accepted, two gifts fit, while three are refused and all stay pending.
    if (window.windowCount + static_cast<int64_t>(gifts.size()) > rules_.maxPerWindow) {
      return HttpAnswer::Error(e::kGiftLimitReached);
    }
    bool thanked = true;
    for (const GiftRow& gift : gifts) {
      state().RemoveGift(gift.giftId);
      state().AddBoosts(player_.userId, 1);
      ++window.windowCount;
      // A thank-you follows the same rules as any send, and a refused one leaves the gift
      // accepted. Two gifts from one sender within the restriction window earn one thank-you, and
      // the send result turns false.
      if (thank) thanked = SendOne(gift.senderId, gift.kind) && thanked;
    }
    // With nothing accepted, a window restarted by Window() appears in the reply but is not
    // stored.
    if (!gifts.empty()) state().SetBoostState(player_.userId, window);
    // Read again after AddBoosts, so the reply carries the new count.
    const auto player = state().Player(player_.userId);
    Json reply{{std::string(B::BoostLeftKey), player ? player->boosts : 0},
               {std::string(B::GiftsReceivedInWindowKey), window.windowCount},
               {std::string(B::WindowStartKey), window.windowStart},
               {std::string(B::GiftsReceivedKey), Received()}};
    if (thank) {
      reply[std::string(B::GiftsSentKey)] = Sent();
      reply[std::string(B::SendResultKey)] = thanked;
    }
    return Ok(std::move(reply));
  }

  HttpAnswer Accept(bool thank) {
    const auto ids = Ids(thank ? keys::ThankGiftList : keys::GiftList);
    if (!ids || ids->empty()) return HttpAnswer::Error(e::kMissingValue);
    Received();  // drops the expired ones
    // Read after the expired gifts are dropped, so the id of an expired gift is refused as
    // unknown.
    const auto pending = state().GiftsTo(player_.userId);
    std::vector<GiftRow> gifts;
    for (const std::string& id : *ids) {
      const auto it = std::find_if(pending.begin(), pending.end(), [&](const GiftRow& g) { return g.giftId == id; });
      // One unknown id refuses the whole request before any gift is accepted.
      if (it == pending.end()) return HttpAnswer::Error(e::kUnknownGift);
      // An id named twice is taken once; otherwise one gift would give two boosts and use two
      // places in the window.
      if (std::none_of(gifts.begin(), gifts.end(), [&](const GiftRow& g) { return g.giftId == id; })) gifts.push_back(*it);
    }
    return AcceptGifts(gifts, thank);
  }

  HttpAnswer AcceptAll() {
    Received();
    std::vector<GiftRow> pending = state().GiftsTo(player_.userId);
    // Clamped at zero because a count above the limit would make the room negative, and the cast
    // in the resize below would turn that into a huge size.
    const int64_t room = std::max<int64_t>(0, rules_.maxPerWindow - Window().windowCount);
    if (!pending.empty() && room == 0) return HttpAnswer::Error(e::kGiftLimitReached);
    // With a limit of 10 and 8 accepted, five pending gifts are cut to the first two in the
    // state's order; the other three stay pending.
    if (static_cast<int64_t>(pending.size()) > room) pending.resize(static_cast<size_t>(room));
    return AcceptGifts(pending, false);
  }

  HttpAnswer BuyPackage() {
    const std::optional<int64_t> id = Int(call_.payload, keys::BoostPackage);
    if (!id) return HttpAnswer::Error(e::kMissingValue);
    const BoostPackageEntry* package = core_.catalogue.BoostPackage(*id);
    if (!package) return HttpAnswer::Error(e::kUnknownItem);
    // These two tests pick the error that names the missing currency, points first when both fall
    // short.
    if (player_.points < package->points) return HttpAnswer::Error(e::kNotEnoughPoints);
    if (player_.coins < package->coins) return HttpAnswer::Error(e::kNotEnoughCoins);
    // Charge adds its amounts, coins before points, so a price goes in negated. Boosts are added
    // only once it has succeeded.
    if (!state().Charge(player_.userId, -package->coins, -package->points)) {
      return HttpAnswer::Error(e::kNotEnoughPoints);
    }
    state().AddBoosts(player_.userId, package->quantity);
    const auto player = state().Player(player_.userId);
    return Ok(Json{{std::string(B::BoostLeftKey), player ? player->boosts : 0},
                   {std::string(B::PointsKey), player ? player->points : 0},
                   {"coins", player ? player->coins : 0}});
  }

  ServerCore& core_;
  const HttpCall& call_;
  const PlayerRow& player_;
  const devserver::GiftRules& rules_;
  const int64_t now_;
};

}  // namespace

std::optional<HttpAnswer> HandleGifting(ServerCore& core, const HttpCall& call, const PlayerRow& player) {
  if (!IsGiftingEndpoint(call.path)) return std::nullopt;
  return GiftEndpoints(core, call, player).Run();
}

// Needs no HttpCall, which is why the two list builders are free functions and not methods of
// GiftEndpoints. Expired gifts are removed from the state here too.
void AddGiftExtras(ServerCore& core, const std::string& userId, Json& extras) {
  extras["userGiftsReceived"] = ReceivedGifts(core.state, core.catalogue.Gifts(), core.NowSeconds(), userId);
  extras["userGiftsSent"] = SentGifts(core.state, userId);
}

bool IsGiftingEndpoint(const std::string& path) {
  return std::find(kGiftPaths.begin(), kGiftPaths.end(), path) != kGiftPaths.end();
}

}  // namespace devserver
