// The loopback game-server double: HTTP (signed envelopes) and WebSocket (socket frames) on
// 127.0.0.1, state in SQLite. It keeps the authority over balances, cars, parts and teams,
// records every request and frame, and lets a test script a path's reply in process. Runs on its
// own threads from Start() until Stop() or destruction; every public member is thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/scripted_challenger.h"
#include "devserver/state_store.h"

namespace devserver {

class RecordedOpponent;

// Faults a test (or the program's command line) turns on, to see the client survive them.
struct DevServerFaults {
  // Socket RPCs of this action are answered by closing their connection (after recording the
  // frame); 0: none. The program takes a number or a name of FaultRpcAction.
  int closeSocketOnRpcAction = 0;
  // Replies to paths starting with this text (below the base address, e.g. "bundles/") send
  // their header at once and their body trickleBytes bytes every trickleSeconds; empty: none.
  std::string tricklePath;
  size_t trickleBytes = 1;
  double trickleSeconds = 5.0;
  // The signed payload of this path ("server/time" or "socket/addresses") is deepLevels arrays
  // nested in one another; empty: none.
  std::string deepPath;
  int deepLevels = 0;
};

// The socket RPC action a fault names: a number, or "login", "race-login", "friends",
// "team-chat", "teammates"; none for anything else.
std::optional<int> FaultRpcAction(const std::string& name);

struct DevServerOptions {
  // 0: a free port, preferring the one this state file's double listened on last (kept beside
  // it, in "<database>.port"), so that the addresses it hands out stay the same across runs.
  uint16_t port = 8470;
  std::filesystem::path database;  // the SQLite file (created when missing)
  std::filesystem::path staticDataPackage;  // served as the static data package (may be empty)
  // The packed language packages (tools/velocare-pack --languages): every <Language>.zip of the
  // folder, English.zip among them; empty: the double serves no language and names none.
  std::filesystem::path languagePackages;
  std::filesystem::path catalogueRows;  // data/sample; default: the source tree's
  std::filesystem::path bundleDir;  // the packed sample bundles (<name>.bundle); may be empty
  // The news splash image served under the splash prefix; default: the source tree's
  // data/sample/splash/news_splash.png.
  std::filesystem::path splashImage;
  // The splash fixture (docs/protocol.md): the news splashes and the starter pack that every
  // log-in carries, its pack sold as starterPack when that is not set; empty: none (a test can
  // still script them through a payload patch).
  std::filesystem::path splashFixture;
  // The mystery-box catalogue (docs/protocol.md: {"mysteryBoxes": [box dictionaries]}) that
  // mystery_box/list answers and every log-in carries; empty: no boxes.
  std::filesystem::path mysteryBoxFixture;
  // The rewarded-video table (docs/protocol.md: {"videoAdRewards": [VideoAdReward dictionaries],
  // "videoAdLimits": the currency videos each player may claim, -1 for any number}); empty: no
  // rewards, any number.
  std::filesystem::path videoRewardFixture;
  // Sales that only the replies of a race against the computer carry, after the running ones
  // (docs/protocol.md: {"sales": [sale dictionaries]}); empty: none.
  std::filesystem::path raceSaleFixture;
  int carPageSize = 20;
  // The seconds between two static-version checks that the static-version reply names.
  double staticVersionCheckSeconds = 300.0;
  int64_t startingCoins = 20000;
  int64_t startingPoints = 100;
  // The coupons the double redeems (store/coupon): each credits its coins, or else its gems, once
  // per player; an expired one and one meant for another player are refused.
  struct Coupon {
    std::string code;
    int64_t coins = 0;
    int64_t gems = 0;
    bool expired = false;
    std::string forUserId;  // empty: any player
  };
  std::vector<Coupon> coupons;
  // When set, a bought car is delivered this many seconds after its purchase instead of after
  // its catalogue delivery time (0: at once).
  std::optional<int64_t> carDeliverySeconds;
  // The catalogue cars a new player owns, in this order; the first is current. None: a new player
  // has no car (and so starts in the client's tutorial).
  std::vector<int64_t> startingCarIds{1};
  // Inventory rows a new player starts with, in this order, each dated its age before the
  // log-in; the rows past the slots are the overflow.
  struct StartingItem {
    int64_t kind = 0;
    int64_t referenceId = 0;
    int64_t ageSeconds = 0;
  };
  std::vector<StartingItem> startingInventory;
  // The inventory slots of a new player (none: the double's default).
  std::optional<int64_t> startingInventorySlots;
  // A new player's log-in reports the racer licence complete.
  bool licenceComplete = false;
  // The experience points a new player starts with (his level follows the catalogue's levels).
  int64_t startingXp = 0;
  // A team every new player starts with: led by the player, or (invitation) led by another
  // player and inviting the new one. `mates` more members join it, ranked 2, 3, then 4.
  struct StartingTeam {
    std::string name;
    int64_t mates = 0;
    bool invitation = false;
  };
  std::optional<StartingTeam> startingTeam;
  // Teams of other players made when the double starts, each led by a player of its own with
  // `mates` more members (the invitation flag is not used).
  std::vector<StartingTeam> otherTeams;
  // Other players without a team, by name, for a team to invite.
  std::vector<std::string> teamlessPlayers;
  // Other players, each linked to a Facebook id, whom a new player starts as a friend of (both
  // ways) with one pending boost gift from each, received at the new player's creation.
  struct GiftingFriend {
    std::string name;
    std::string facebookId;
  };
  std::vector<GiftingFriend> giftingFriends;
  // Races decided before the double started (a JSON array of race records, as race/last serves
  // them: each names its race id, both racers' user ids and its room id, each race once); stored
  // as ended at the start, one second apart in file order. Empty: none.
  std::filesystem::path roomRacesFixture;
  // The engine damage those cars come with, and the first car of a new player who starts without
  // one (the tutorial's prize) (0: as new).
  double startingEngineDamage = 0;
  // When set, the starting cars after the first are still on their way, arriving this many
  // seconds after the player's first log-in.
  std::optional<int64_t> startingDeliverySeconds;
  // The starter pack offered to every player who has not bought it, as the log-in's starter-pack
  // entry holds it (starterPackID, name, prices in gems, items of itemType and itemID with their
  // quantity); none: no pack is offered.
  std::optional<nlohmann::ordered_json> starterPack;
  // The first server-time request at the root base address is told to move to <base>moved.
  bool moveBaseAddressOnce = false;
  int threads = 2;
  size_t maxBodyBytes = 1 << 20;
  size_t maxFrameBytes = 64 << 10;
  size_t maxConnections = 256;
  bool logToStderr = true;
  DevServerFaults faults;
  // The broadcast messages the double serves (a JSON array of message dictionaries, as the
  // broadcast reply carries them); empty: none until a test sets them.
  std::filesystem::path broadcastMessagesFile;
  // The room key a race log-in that names no room (nor a room it leaves, nor a turf-war event)
  // joins; empty: room-1, the beginners' room.
  std::string raceRoom;
  // A scripted challenge opponent seated in the race rooms from the start (none: no such racer).
  std::optional<ScriptedChallenger> scriptedChallenger;
  // The turf-war season (devserver/turf_war_season.h's fixture) to run from the start; empty:
  // none.
  std::filesystem::path turfWarSeason;
  // A live race with one completed-race report is decided for the reporter once this long has
  // passed since the report (the game setting RaceWonTimeout).
  std::chrono::milliseconds raceWonTimeout{15000};
  // The session clock: the server clock stands at the wall-clock time of the start and moves
  // only by the clock requests of a scripted session on the virtual clock (the loopback POST
  // "session/clock", docs/protocol.md), so that it keeps the client's game time. Off: the server
  // clock is the wall clock, and clock requests are refused.
  bool sessionClock = false;
};

// The options of the sample world the double serves when started without options: a new player
// owns no car (so the client takes him through the tutorial) and starts with the sample's cash,
// and the world holds the sample's splash pages and starter pack, mystery boxes, turf-war season,
// chat broadcasts and a team that takes join requests (data/sample/). A DevServerOptions left as
// it is makes the plain world the tests start from: a new player owns car 1 and nothing more is
// set up.
DevServerOptions SampleWorldOptions();

// A request as it arrived: the path below the base address, the envelope's members and the
// payload's keys in their order, and when.
struct RecordedRequest {
  std::string method;
  std::string path;
  std::vector<std::string> envelopeMembers;
  std::vector<std::string> payloadKeys;
  nlohmann::ordered_json payload;  // null when there was none or it did not parse
  std::string sessionKey;
  std::chrono::system_clock::time_point time;
};

// A socket frame the double received.
struct RecordedFrame {
  std::string socket;  // "main" or "race"
  std::string userId;  // the connection's user id (from its address)
  bool binary = false;
  int action = -1;
  int packetId = 0;
  std::vector<std::string> keys;  // text frames: the members in their order
  nlohmann::ordered_json data;    // text frames: the data member; presence reports: {"u", "s"}
  std::chrono::system_clock::time_point time;
};

// A reply a test puts in place of a path's own. On a file path (static data, localisation,
// bundles, sounds, splash images) only the HTTP status, the delay and the hang-up apply.
struct ScriptedReply {
  std::optional<nlohmann::ordered_json> payload;  // none: the endpoint's own payload
  int errorCode = 0;
  bool reload = false;
  int httpStatus = 200;
  std::chrono::milliseconds delay{0};
  bool hangUp = false;        // close the connection without answering
  bool badSignature = false;  // sign with a wrong signature
  bool once = false;          // only the next request of the path
  // Merged into the endpoint's own payload (a JSON merge patch), e.g. extras of a log-in reply.
  std::optional<nlohmann::ordered_json> payloadPatch{};
};

class DevServer {
 public:
  explicit DevServer(DevServerOptions options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Opens the state and binds the port; an error text on failure.
  std::optional<std::string> Start();
  void Stop();

  uint16_t port() const;
  // "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;

  void Script(const std::string& path, ScriptedReply reply);
  // Replaces the broadcast messages the double serves: each element as the broadcast reply
  // carries it. A poll gets those whose time is after the poll's time, and those whose time is
  // not a whole number, in the list's order.
  void SetBroadcastMessages(nlohmann::ordered_json messages);
  // Replaces the splash fixture (that of the options at start; docs/protocol.md): the log-ins'
  // news splashes and their starter pack, which becomes the pack the double sells. Anything but
  // an object: no fixture.
  void SetSplashFixture(nlohmann::ordered_json fixture);
  // Replaces the mystery-box catalogue (that of the options at start): the box dictionaries, as
  // mystery_box/list and the log-ins carry them. Anything but an array: no boxes.
  void SetMysteryBoxes(nlohmann::ordered_json boxes);
  // The prizes of the next boxes opened, in order (item dictionaries: itemType, referenceID,
  // quantity), before the boxes' own prizes; replaces those scripted before.
  void ScriptMysteryBoxPrizes(const nlohmann::ordered_json& prizes);
  // Replaces the coupons the double redeems (those of the options at start).
  void SetCoupons(std::vector<DevServerOptions::Coupon> coupons);
  // Replaces the rewarded-video table: VideoAdReward dictionaries ("videoPayoutType", "coins",
  // "points", "speedUp"), one per payout type, as the log-ins carry them; and the currency videos
  // each player may claim (-1: any number), the log-ins carrying what is left.
  void SetVideoRewards(nlohmann::ordered_json rewards, int64_t currencyVideoLimit);
  // Adds an offer-wall payment pending to the player: the log-ins list its id and points, and the
  // first claim naming it pays its points and coins.
  void AddOfferPayment(const std::string& userId, const std::string& id, int64_t points, int64_t coins);
  // Replaces the faults in force (those of the options at start).
  void SetFaults(DevServerFaults faults);
  void ClearScripts();

  std::vector<RecordedRequest> Requests() const;
  std::vector<RecordedFrame> Frames() const;
  std::vector<std::string> LogLines() const;
  // Blocks until the predicate holds over the records (true) or a safety limit passes (false).
  bool WaitFor(const std::function<bool(const std::vector<RecordedRequest>&,
                                        const std::vector<RecordedFrame>&)>& predicate) const;

  // Blocks until a log line holds the text (true) or the safety limit passes (false).
  bool WaitForLogLine(const std::string& part) const;

  // The server clock (seconds since 1970) by which the double judges installation and delivery
  // dates; a test moves it forward, as the client's virtual clock runs ahead of the wall clock
  // (with the session clock it moves only so).
  double ServerTime() const;
  void AdvanceClock(double seconds);

  // The sales the double runs (sale dictionaries as the client reads them): they go into the
  // log-in reply and the replies of the purchase, the sale check and a race against the
  // computer; a package's running currency sale raises its grant.
  void SetSales(nlohmann::ordered_json sales);

  // Runs a turf-war season from a fixture (see docs/protocol.md), its dates relative to the
  // server clock now; an error text (and the season before kept) when the fixture is unusable.
  // A null fixture ends the season: the turf-war reads are then only recorded.
  std::optional<std::string> SetTurfWarSeason(const nlohmann::ordered_json& fixture);

  // Holds the replies of a path from now on: each is computed when its request arrives but sent
  // only when released, so a test can reorder them. Held replies go out in the order released.
  void HoldReplies(const std::string& path);
  // The replies of the path held now.
  size_t HeldReplies(const std::string& path) const;
  // Sends the held reply of the path at that place in arrival order; false when there is none.
  bool ReleaseHeldReply(const std::string& path, size_t index = 0);
  // Sends every held reply of the path and stops holding it.
  void StopHolding(const std::string& path);

  // Runs a function on the state under the state lock (fixtures, checks).
  void WithState(const std::function<void(StateStore&)>& body);
  int OpenConnections() const;
  // A recorded opponent in its race room (devserver/recorded_opponent.h); the caller may keep
  // it to read its counts.
  void AddRecordedOpponent(std::shared_ptr<RecordedOpponent> opponent);
  // Seats a scripted challenge opponent (devserver/scripted_challenger.h) in place of the one
  // before, with a full purse and its steps from the first; none takes it away.
  // A script of more than kMostScriptedChallengeSteps steps is refused (the refusal text), and
  // the opponent before stays.
  std::optional<std::string> SetScriptedChallenger(std::optional<ScriptedChallenger> challenger);
  // The ledger's record of a challenge's race still in play (as a claim's refusal carries it);
  // none when the race is settled or unknown.
  std::optional<nlohmann::ordered_json> ChallengeInPlay(const std::string& raceId) const;
  // Sends a frame (text, or binary bytes) to every connection of the user on that socket
  // ("main" or "race"); the number of connections it went to.
  int PushFrame(const std::string& userId, const std::string& socket, const std::string& bytes,
                bool binary);
  // A race announcement (action 61: text, race id unless empty, type) to every race connection
  // in the room the user's race connection sits in; the number it went to.
  int AnnounceInRoomOf(const std::string& userId, const std::string& text, const std::string& raceId,
                       int type);
  // Drops every connection of the user (its logged-in id on the race socket) on that socket, as a
  // failing network would; the number dropped. The client reconnects.
  int DropConnections(const std::string& userId, const std::string& socket);
  // The user's connections on that socket that the double has taken on: a frame pushed now
  // reaches each of them. A client's socket can be open before the double has taken it on.
  int SocketConnections(const std::string& userId, const std::string& socket) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace devserver
