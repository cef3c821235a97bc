// The parts of the double that the network layer and the game rules share: options, signer,
// catalogue, state under its lock, the records, the scripts and the log. Internal to devserver/.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/catalogue.h"
#include "devserver/dev_server.h"
#include "devserver/localisation_package.h"
#include "devserver/signing.h"
#include "devserver/state_store.h"
#include "devserver/turf_war_season.h"

namespace devserver {

using Json = nlohmann::ordered_json;

// One HTTP call after the envelope was checked.
struct HttpCall {
  std::string method;
  std::string path;  // below the base address
  std::string base;  // the base address the call came on ("http://127.0.0.1:<port>/" or moved)
  bool movedBase = false;
  Json payload;  // an object, or null without a payload
  std::string sessionKey;
  bool hasSessionKey = false;
  // The envelope's payload text and sync sequence as sent: with the session key, what tells one
  // envelope from another.
  std::string payloadText;
  std::string syncSequence;
};

// What to answer.
struct HttpAnswer {
  int status = 200;
  bool envelope = true;  // a signed envelope around `payload`; otherwise `body` as it is
  Json payload = Json::object();
  int errorCode = 0;
  bool reload = false;
  int64_t syncSequence = 0;
  std::string body;
  std::string contentType = "application/json";
  bool hangUp = false;
  bool badSignature = false;
  std::chrono::milliseconds delay{0};
  // Sent once the test releases this held reply (ReplyHolds); none: not held.
  std::optional<uint64_t> holdTicket;
  // The payload's text as it stands, in place of `payload` (a nesting no value should hold).
  std::optional<std::string> payloadText;

  static HttpAnswer Ok(Json payload) {
    HttpAnswer a;
    a.payload = std::move(payload);
    return a;
  }
  static HttpAnswer Error(int code) {
    HttpAnswer a;
    a.errorCode = code;
    return a;
  }
  static HttpAnswer Status(int status) {
    HttpAnswer a;
    a.status = status;
    a.envelope = false;
    a.contentType = "text/plain";
    return a;
  }
};

// A message for one socket connection.
struct OutgoingFrame {
  std::string bytes;
  bool binary = false;
};

class SocketHub;

// The paths whose replies a test holds, and the held replies, each by its ticket in arrival order.
class ReplyHolds {
 public:
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    paths_[path].holding = true;
  }
  // A ticket for a reply of the path when it is held now.
  std::optional<uint64_t> Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = paths_.find(path);
    if (it == paths_.end() || !it->second.holding) return std::nullopt;
    it->second.waiting.push_back(++last_);
    return last_;
  }
  size_t Held(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = paths_.find(path);
    return it == paths_.end() ? 0 : it->second.waiting.size();
  }
  bool Release(const std::string& path, size_t index) {
    std::lock_guard lock(mutex_);
    const auto it = paths_.find(path);
    if (it == paths_.end() || index >= it->second.waiting.size()) return false;
    released_.insert(it->second.waiting[index]);
    it->second.waiting.erase(it->second.waiting.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  void Stop(const std::string& path) {
    std::lock_guard lock(mutex_);
    const auto it = paths_.find(path);
    if (it == paths_.end()) return;
    released_.insert(it->second.waiting.begin(), it->second.waiting.end());
    paths_.erase(it);
  }
  // Whether the ticket's reply may go (forgotten once asked true).
  bool Released(uint64_t ticket) {
    std::lock_guard lock(mutex_);
    return released_.erase(ticket) > 0;
  }

 private:
  struct Path {
    bool holding = false;
    std::vector<uint64_t> waiting;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Path> paths_;
  std::set<uint64_t> released_;
  uint64_t last_ = 0;
};

struct ServerCore {
  explicit ServerCore(DevServerOptions o);
  ~ServerCore();

  DevServerOptions options;
  std::unique_ptr<Signer> signer;
  Catalogue catalogue;
  std::string staticDataBytes;
  std::string staticDataVersion;
  LanguagePackages languages;
  std::string soundBytes;
  std::string splashImageBytes;
  // The splash fixture as read at start (null: none), "{base}" not yet replaced.
  Json splashFixture;
  std::atomic<uint16_t> port{0};
  std::atomic<int> connections{0};
  std::atomic<bool> moved{false};
  std::atomic<bool> stopping{false};  // set while the network shuts down
  // What tests (or a session's clock requests) moved the server clock forward by, in seconds.
  std::atomic<double> clockOffset{0.0};
  // The wall-clock time the session clock stands at, before its offset (set at the start).
  double sessionClockStart = 0.0;

  // The server clock: seconds since 1970, the wall clock (with the session clock: the time of
  // the start) plus the offset.
  double Now() const {
    using namespace std::chrono;
    const double base = options.sessionClock
                            ? sessionClockStart
                            : duration<double>(system_clock::now().time_since_epoch()).count();
    return base + clockOffset.load();
  }
  // The server clock in whole seconds (rounded down, clamped to the 64-bit range).
  int64_t NowSeconds() const {
    const double now = std::floor(Now());
    if (std::isnan(now)) return 0;
    return static_cast<int64_t>(std::clamp(now, -9.2e18, 9.2e18));
  }

  std::mutex stateMutex;
  StateStore state;
  // The mystery-box catalogue the double offers (under the state lock): box dictionaries.
  Json mysteryBoxes = Json::array();
  // The sales the double runs (under the state lock).
  Json sales = Json::array();
  // The sales only a race against the computer answers with (under the state lock).
  Json raceSales = Json::array();
  // The rewarded-video table (under the state lock): VideoAdReward dictionaries, one per payout
  // type; the currency videos each player may claim (-1: any number). The grants made and the
  // pending offer-wall payments are in the state file.
  Json videoRewards = Json::array();
  int64_t currencyVideoLimit = -1;
  // Prizes scripted by a test for the next boxes opened (under the state lock): item
  // dictionaries, taken from the front; once empty, a box pays its own prizes in turn.
  std::deque<Json> mysteryBoxPrizes;
  // The turf-war season the double runs (under the state lock); none loaded: the turf-war reads
  // are only recorded.
  TurfWarSeason turfWar;
  // The percentage of the package's running currency sale (state lock held).
  std::optional<int64_t> CurrencySaleOf(int64_t orderPackageId) const;
  // The percentage of the running sale of an item of that sale kind (state lock held).
  std::optional<int64_t> SaleOf(int64_t itemType, int64_t itemId) const;

  mutable std::mutex recordMutex;
  mutable std::condition_variable recordChanged;
  std::vector<RecordedRequest> requests;
  std::vector<RecordedFrame> frames;
  std::vector<std::string> log;
  std::map<std::string, ScriptedReply> scripts;
  // The broadcast messages served (an array), under recordMutex.
  Json broadcastMessages = Json::array();

  std::unique_ptr<SocketHub> hub;
  ReplyHolds holds;

  DevServerFaults Faults() const {
    std::lock_guard lock(faultMutex);
    return options.faults;
  }
  void SetFaults(DevServerFaults faults) {
    std::lock_guard lock(faultMutex);
    options.faults = std::move(faults);
  }
  mutable std::mutex faultMutex;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port.load()) + "/"; }
  void Log(const std::string& line);
  void Record(RecordedRequest request);
  void Record(RecordedFrame frame);
  std::optional<ScriptedReply> TakeScript(const std::string& path);
  // The signed reply body of an answer.
  std::string EnvelopeBody(const HttpAnswer& answer) const;
};

// Parses JSON text nested at most kMaxJsonDepth deep; discarded (is_discarded()) when the text
// is not JSON or nests deeper, so that no deep value reaches the recursive copy and dump.
inline constexpr int kMaxJsonDepth = 64;
Json ParseBounded(const std::string& text);

// A payload's text and integer values: none when missing or of another kind (a whole float
// within ±9e15 and a bool count as integers).
inline std::optional<std::string> Text(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return std::nullopt;
  const auto it = payload.find(key);
  if (it == payload.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

inline std::optional<int64_t> Int(const Json& payload, std::string_view key) {
  if (!payload.is_object()) return std::nullopt;
  const auto it = payload.find(key);
  if (it == payload.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) {
    const double d = it->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 9e15) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return std::nullopt;
}

// A player's car as the replies carry it (the client's UserCar mapping): its body parts, its
// engine with the catalogue's gear ratios and stock engine parts and the engine parts it owns,
// and its wheel and tyre set-up (the catalogue's stock wheel and tyre fitted, and the wheels it
// owns).
Json CarJson(const Catalogue& catalogue, StateStore& state, const CarRow& car);

// The splash fixture's news splashes and starter pack put into a log-in's extras (nothing
// without a fixture); a pack the player bought is left out (store_endpoints.cpp).
void AddSplashFixture(ServerCore& core, StateStore& state, const std::string& userId, Json& extras);

// The friend, ignore-list and inventory rules (friend_inventory_endpoints.cpp), for the signed-in
// caller, under the state lock: an answer for their paths, none for any other path.
std::optional<HttpAnswer> HandleFriendOrInventory(ServerCore& core, const HttpCall& call,
                                                  const PlayerRow& player);
bool IsFriendOrInventoryEndpoint(const std::string& path);
// The invite rewards each player may claim, and how many the player claimed.
inline constexpr int64_t kViralRewardsPerPlayer = 5;
int64_t ViralRewardsClaimed(StateStore& state, const std::string& userId);
// %XX sequences decoded; none stands for a malformed one (an empty text).
std::string PercentDecoded(const std::string& text);
// The segments of a path below `prefix` + "/", each decoded (the client encodes every id it puts
// in a path), when there are exactly `count` and none is empty or malformed.
std::optional<std::vector<std::string>> PathSegments(std::string_view path, std::string_view prefix, size_t count);

// A racer's public record with its cars, and one of its cars (profile_endpoints.cpp), for a
// signed-in caller, under the state lock: an answer for their paths, none for any other path.
std::optional<HttpAnswer> HandleRacerProfile(ServerCore& core, const HttpCall& call);
bool IsRacerProfileEndpoint(const std::string& path);
// The turf-war trade-in of a won car (turf_war_endpoints.cpp), for the signed-in caller, under the
// state lock: an answer for its path, none for any other path.
std::optional<HttpAnswer> HandleTurfWarTradeIn(ServerCore& core, const HttpCall& call,
                                               const PlayerRow& player);
bool IsTurfWarTradeInEndpoint(const std::string& path);
// The turf-war season's reads and the prize claim (turf_war_endpoints.cpp): whether a path is
// one of them while a season is loaded, and its answer for the signed-in caller, under the state
// lock.
bool IsTurfWarSeasonEndpoint(const ServerCore& core, const std::string& path);
HttpAnswer HandleTurfWarSeason(ServerCore& core, const HttpCall& call, const PlayerRow& player);
// The broadcast poll (broadcast_endpoints.cpp): the messages after the poll's time. Takes the
// record lock, not the state lock.
HttpAnswer BroadcastMessagesAnswer(ServerCore& core, const HttpCall& call);
// The real-money purchase check (store_endpoints.cpp), for the signed-in caller, under the state
// lock: an answer for its path, none for any other path.
std::optional<HttpAnswer> HandleStorePurchase(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsStorePurchaseEndpoint(const std::string& path);
// The rewarded-video claim and the offer-wall claim (ad_reward_endpoints.cpp), for the signed-in
// caller, under the state lock: an answer for their paths, none for any other path.
std::optional<HttpAnswer> HandleAdReward(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsAdRewardEndpoint(const std::string& path);
// The log-in extras of the ads: the reward table, the currency videos left and the pending
// offer-wall payments (state lock held).
void AddAdExtras(ServerCore& core, const std::string& userId, Json& extras);
// The starter pack's purchase and check (showroom_endpoints.cpp), for the signed-in caller,
// under the state lock: an answer for their paths, none for any other path.
// mystery_box/buy/<box>: charges the box's price (sale and bundle included) or tokens, pays the
// prizes and answers one payload per box.
std::optional<HttpAnswer> HandleMysteryBoxPurchase(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsMysteryBoxPurchaseEndpoint(const std::string& path);
std::optional<HttpAnswer> HandleStarterPack(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsStarterPackEndpoint(const std::string& path);
// The mission entries of a sync request (UpdateUserMission, showroom_endpoints.cpp). A collect
// (the collected record and the prize car): the refusal code, 0 when it may be applied, the
// missions whose award the request's earlier entries reported counting as awarded. Applying an
// entry records a reported award, or marks the award collected, pays its cash and gems and gives
// the player the car under the id the client chose. The mission id of a reported award, else none.
int MissionCollectRefusal(ServerCore& core, const PlayerRow& player, const Json& data,
                          const std::set<int64_t>& awardedBefore);
void ApplyMissionCollect(ServerCore& core, const PlayerRow& player, const Json& data);
std::optional<int64_t> AwardReported(const Json& data);
// The friend list, gifts and boost packages (gift_endpoints.cpp), for the signed-in caller, under
// the state lock: an answer for their paths, none for any other path.
std::optional<HttpAnswer> HandleGifting(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsGiftingEndpoint(const std::string& path);
// The log-in's gifts: the player's pending gifts (the expired ones dropped) and the last gift
// sent to each recipient, as the gift list and the sends answer them.
void AddGiftExtras(ServerCore& core, const std::string& userId, Json& extras);
// Standard Base64 (with its padding) decoded; none for text that is not Base64.
std::optional<std::string> DecodeBase64(std::string_view text);
// A picture upload (image_endpoints.cpp), for the signed-in caller, under the state lock: an
// answer for its paths, none for any other path.
std::optional<HttpAnswer> HandleImageUpload(ServerCore& core, const HttpCall& call, const PlayerRow& player);
bool IsImageUploadEndpoint(const std::string& path);
// The version of the player's stored avatar, 0 for none.
int64_t AvatarVersionOf(StateStore& state, const std::string& userId);
// A player's inventory as the log-in reply carries it: {__type, limit, inventory: [rows]}.
Json InventoryJson(StateStore& state, const std::string& userId);

// The room races' prizes (room_prizes.cpp), under the state lock; a prize day starts each day at
// the game settings' reset hour (UTC). A player's counts of the current prize day (none counted
// yet once the day of the stored ones is over); and a decided room race of the player counted (a
// win, else a loss) with the coins it pays: its car class's prize, raised by the team's perk,
// while the day's count is within the settings' limit, else 0 (and nothing counted for a player
// the double does not know).
RoomRaceCountRow RoomRaceCountsToday(ServerCore& core, const std::string& userId);
int64_t CountRoomRace(ServerCore& core, const std::string& userId, bool won);
// Counts the decided room race and pays its prize, if any; a lost race the player fouled counts
// for nothing and pays nothing.
void PayRoomRace(ServerCore& core, const std::string& userId, bool won, bool fouled);
// Counts a campaign race lost without a foul (in that car) as a loss of the prize day and pays
// the car class's lose prize while the day's losses stay within the limit.
void PayCampaignLoss(ServerCore& core, const std::string& userId, int64_t userCarId);

// The game rules of the HTTP endpoints. Thread-safe (takes the state lock).
HttpAnswer HandleEndpoint(ServerCore& core, const HttpCall& call);
// Whether a path is one the double answers (its own endpoints and the other known ones).
bool IsKnownEndpoint(const std::string& path);

}  // namespace devserver
