// The double's authoritative state in one SQLite file: players with their balances and session
// keys, owned cars and the parts, wheels and paints bought for them, teams, friendships and the
// recorded sync entries. Every statement is prepared with bound values. Not thread-safe: the
// server takes its state lock around every call.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct PlayerRow {
  std::string userId;
  std::string deviceId;
  std::string username;
  int64_t coins = 0;
  int64_t points = 0;
  int64_t streetCredits = 0;
  int64_t currentCar = 0;
  std::string teamId;
  double bestET = 0;
  double bestRT = 0;
  std::string sessionKey;
  int64_t syncSequence = 0;
  int64_t boosts = 0;
  int64_t xp = 0;
};

// The racer licence: complete once the first name was saved; the server second of the last
// rename (0: never renamed).
struct LicenceRow {
  bool complete = false;
  int64_t lastEdited = 0;
};

// The answer given to a request that changed the state (a refusal's code, else 0; the sync
// sequence it handed out; its payload as JSON text).
struct ActedEnvelopeRow {
  int errorCode = 0;
  int64_t syncSequence = 0;
  std::string payload;
};

struct CarRow {
  int64_t userCarId = 0;
  std::string userId;
  int64_t carId = 0;
  int64_t bodyColorId = 0;
  double bestET = 0;
  bool repairing = false;
  // Server seconds when a bought car arrives; 0 once delivered.
  double deliveredDate = 0;
  // Lost in a pink-slip race (when, in server seconds), and what buying it back costs in gems.
  bool lost = false;
  int64_t buyBackCost = 0;
  double lostDate = 0;
  // The engine's wear (0 to its catalogue ceiling, or beyond) and the server second its repair
  // started (0: none runs).
  double engineDamage = 0;
  double repairStart = 0;
};

// One row of a player's inventory (won items waiting to be applied).
struct InventoryRow {
  std::string itemId;  // "inv-<number>"
  std::string userId;
  int64_t kind = 0;  // the item kind's number
  int64_t referenceId = 0;
  double dateAdded = 0;  // seconds since 1970
};

struct ItemRow {
  std::string kind;  // the installable's type text
  int64_t itemId = 0;
  int64_t diameter = 0;
  bool installed = false;
  // Server seconds when its installation started; 0 when none runs.
  double installStart = 0;
};

// A player's boost switch and gift window: the gifts accepted in the window and its start
// (server seconds since 1970; 0 before the first accept).
struct BoostStateRow {
  bool toggleOn = false;
  int64_t windowCount = 0;
  int64_t windowStart = 0;
};

// A player's room races of one prize day: the day's start (server seconds since 1970; 0 before
// the first counted race) and the wins and losses counted in it.
struct RoomRaceCountRow {
  int64_t dayStart = 0;
  int64_t wins = 0;
  int64_t losses = 0;
};

// A boost gift waiting for its recipient ("gift-<number>").
struct GiftRow {
  std::string giftId;
  std::string senderId;
  std::string recipientId;
  int64_t kind = 1;
  int64_t dateReceived = 0;  // server seconds since 1970
};

// An offer-wall payment pending to a player until a claim pays it.
struct OfferPaymentRow {
  std::string id;
  int64_t points = 0;
  int64_t coins = 0;
};

class StateStore {
 public:
  StateStore() = default;
  ~StateStore();
  StateStore(const StateStore&) = delete;
  StateStore& operator=(const StateStore&) = delete;

  // Opens (creating when missing) the database file; an error text on failure.
  std::optional<std::string> Open(const std::filesystem::path& file);

  std::optional<PlayerRow> PlayerByDevice(const std::string& deviceId);
  // The player whose current session key that is; none for an empty key.
  std::optional<PlayerRow> PlayerBySessionKey(const std::string& key);
  std::optional<PlayerRow> Player(const std::string& userId);
  // Players other than `except` whose name holds the text, compared without ASCII case, by
  // name; at most `limit`. The text is matched literally (no wildcards).
  std::vector<PlayerRow> PlayersNamed(const std::string& text, const std::string& except, int limit);
  // Players without a team whose name holds the text (any name for an empty text), oldest first.
  std::vector<PlayerRow> TeamlessPlayersNamed(const std::string& text, const std::string& except, int limit);
  void SetXp(const std::string& userId, int64_t xp);
  PlayerRow CreatePlayer(const std::string& deviceId, int64_t coins, int64_t points);
  // A new session key also forgets the envelopes acted on and the computer races paid under the
  // one before.
  void SetSessionKey(const std::string& userId, const std::string& key);
  // The answers to the envelopes of the player's current session that changed the state, by the
  // envelope's digest; recording one keeps the player's `kept` latest.
  std::optional<ActedEnvelopeRow> ActedEnvelope(const std::string& userId, const std::string& digest);
  void RecordActedEnvelope(const std::string& userId, const std::string& digest,
                           const ActedEnvelopeRow& answer, int64_t kept);
  // The answer (JSON text) to a computer-race result of the player's current session, by the
  // result's report time as its JSON text; none before it is paid.
  std::optional<std::string> ComputerRaceAnswer(const std::string& userId, const std::string& reportTime);
  void RecordComputerRace(const std::string& userId, const std::string& reportTime, const std::string& answer);
  // The car a racer won by pink slip in a race (its user car id), kept for the race's answers.
  void RecordPinkSlipWin(const std::string& raceId, const std::string& winner, int64_t userCarId);
  std::optional<int64_t> PinkSlipWin(const std::string& raceId, const std::string& winner);
  // The rows changed by this connection so far: two readings differ once a statement changed one.
  int64_t Changes() const;
  // Adds the deltas when neither balance would go below zero; false (and nothing changed)
  // otherwise.
  bool Charge(const std::string& userId, int64_t coinsDelta, int64_t pointsDelta);
  void AddStreetCredits(const std::string& userId, int64_t credits);
  void SetCurrentCar(const std::string& userId, int64_t userCarId);
  void SetBestTimes(const std::string& userId, double bestET, double bestRT);
  void SetTeam(const std::string& userId, const std::string& teamId);
  void SetUsername(const std::string& userId, const std::string& username);
  int64_t NextSyncSequence(const std::string& userId);

  int64_t AddCar(const std::string& userId, int64_t carId, int64_t bodyColorId);
  std::optional<CarRow> Car(int64_t userCarId);
  std::vector<CarRow> Cars(const std::string& userId, int64_t offset, int64_t limit);
  int64_t CarCount(const std::string& userId);
  void RemoveCar(int64_t userCarId);
  void SetCarColor(int64_t userCarId, int64_t colorId);
  void SetRepairing(int64_t userCarId, bool repairing);
  void SetCarDeliveredDate(int64_t userCarId, double date);
  // A car found again keeps no lost date.
  void SetCarLost(int64_t userCarId, bool lost, int64_t buyBackCost, double lostDate = 0);
  // The engine's damage and repair start (0: none); `repairing` follows the start.
  void SetEngineWear(int64_t userCarId, double damage, double repairStart);
  // False when the car already holds that item.
  bool AddItem(int64_t userCarId, const ItemRow& item);
  std::vector<ItemRow> Items(int64_t userCarId);
  std::optional<ItemRow> Item(int64_t userCarId, const std::string& kind, int64_t itemId);
  // Sets the item's installation state (kind and id name it).
  void SetItemInstallation(int64_t userCarId, const ItemRow& item);
  // Takes every other item of that kind off the car (one wheel or tyre is fitted at a time).
  void UninstallOthers(int64_t userCarId, const ItemRow& item);

  // Whether a team carries exactly this name.
  bool TeamNameTaken(const std::string& name);
  // The new team's id; none when the name is taken.
  std::optional<std::string> CreateTeam(const std::string& name, const std::string& creator);

  struct TeamRow {
    std::string name;
    std::string creator;
  };
  std::optional<TeamRow> Team(const std::string& teamId);
  // The user ids of a team's members, in the order they joined.
  std::vector<std::string> TeamMembers(const std::string& teamId);
  // A member's rank (1 the leader, 4 the lowest); 0 for a player without a stored rank.
  int64_t TeamRank(const std::string& userId);
  void SetTeamRank(const std::string& userId, int64_t rank);
  std::string TeamStatus(const std::string& teamId);
  void SetTeamStatus(const std::string& teamId, const std::string& message);
  // The team goes: its members have no team and no rank; its invitations stay (answering one
  // finds the team gone).
  void DropTeam(const std::string& teamId);

  // Invitations ("inv-<number>"): status 0 pending, 1 accepted, 2 declined.
  struct InvitationRow {
    std::string requestId;
    std::string teamId;
    std::string candidateId;
    std::string recruiterId;
    int64_t status = 0;
  };
  std::string AddInvitation(const std::string& teamId, const std::string& candidateId, const std::string& recruiterId);
  std::optional<InvitationRow> Invitation(const std::string& requestId);
  void SetInvitationStatus(const std::string& requestId, int64_t status);
  // The candidate's pending invitations, oldest first.
  std::vector<InvitationRow> PendingInvitations(const std::string& candidateId);
  // The team's pending invitations, newest first.
  std::vector<InvitationRow> TeamInvitations(const std::string& teamId);

  // Join applications ("app-<number>"): status 0 pending, 1 approved, 2 denied.
  struct ApplicationRow {
    std::string applicationId;
    std::string teamId;
    std::string applicantId;
    std::string message;
    int64_t status = 0;
  };
  std::string AddApplication(const std::string& teamId, const std::string& applicantId, const std::string& message);
  std::optional<ApplicationRow> Application(const std::string& applicationId);
  void SetApplicationStatus(const std::string& applicationId, int64_t status);
  // A team's pending applications and a player's applications of any status, oldest first.
  std::vector<ApplicationRow> PendingApplicationsOfTeam(const std::string& teamId);
  std::vector<ApplicationRow> ApplicationsOfUser(const std::string& applicantId);
  // Whether the player ever applied to the team (any status).
  bool HasApplication(const std::string& teamId, const std::string& applicantId);
  // Sets every pending application of the team to the status; the number changed.
  int64_t SetPendingApplicationsStatus(const std::string& teamId, int64_t status);
  // Ids of the teams whose name holds the text (any case), oldest first; an empty text: all.
  std::vector<std::string> FindTeams(const std::string& text, int64_t limit);

  void AddFriend(const std::string& userId, const std::string& friendId);
  // The account a Facebook id is linked to.
  std::optional<std::string> UserByFacebookID(const std::string& facebookId);
  std::string FacebookIDOf(const std::string& userId);
  // Links the id to the account (an earlier id of that account is dropped); false when another
  // account holds the id.
  bool LinkFacebookID(const std::string& userId, const std::string& facebookId);
  // Game-service ids (Game Center 1, Google Play Games 2, Amazon GameCircle 4), one per service
  // and account: a link refused when another account holds the id.
  std::optional<std::string> UserByGameServiceID(int64_t loginType, const std::string& serviceId);
  std::string GameServiceIDOf(const std::string& userId, int64_t loginType);
  // The version of an owner's picture of a kind (a path word: "avatar", "team"), 0 for none;
  // storing one keeps its PNG (as Base64) under the new version.
  int64_t ImageVersion(const std::string& ownerId, const std::string& kind);
  void StoreImage(const std::string& ownerId, const std::string& kind, int64_t version, const std::string& pngBase64);
  bool LinkGameServiceID(const std::string& userId, int64_t loginType, const std::string& serviceId);
  void UnlinkGameServiceID(const std::string& userId, int64_t loginType);
  // Both directions: the users that name this one or that this one names.
  std::vector<std::string> Friends(const std::string& userId);

  // Both directions.
  void RemoveFriend(const std::string& userId, const std::string& friendId);
  // The ids a player ignores, in the order they were ignored; ignoring twice keeps one entry.
  void Ignore(const std::string& userId, const std::string& otherId);
  void UnIgnore(const std::string& userId, const std::string& otherId);
  std::vector<std::string> IgnoreList(const std::string& userId);

  // The inventory: rows in arrival order, the slot count (20 until set) and the pieces a car
  // needs to be assembled (5 until set).
  InventoryRow AddInventoryItem(const std::string& userId, int64_t kind, int64_t referenceId,
                                double dateAdded);
  std::optional<InventoryRow> InventoryItem(const std::string& itemId);
  std::vector<InventoryRow> InventoryItems(const std::string& userId);
  void RemoveInventoryItem(const std::string& itemId);
  // None until the player first saves a licence.
  std::optional<LicenceRow> Licence(const std::string& userId);
  // Stores the licence and the player's name with it.
  void SetLicence(const std::string& userId, const std::string& username, const LicenceRow& licence);
  int64_t InventoryLimit(const std::string& userId);
  void SetInventoryLimit(const std::string& userId, int64_t slots);
  int64_t CarPiecesRequired(int64_t carId);
  void SetCarPiecesRequired(int64_t carId, int64_t pieces);

  // Race records (the race server's dictionary form, as JSON text) by race id, with both sides'
  // user ids and the time the race ended; a second record of an id replaces the first.
  void StoreRace(const std::string& raceId, const std::string& challengerId,
                 const std::string& challengedId, const std::string& record, double time);
  std::optional<std::string> RaceRecord(const std::string& raceId);
  // The records of the races after `since` that a user took part in or that were raced in the
  // room of that id (the record's room id), oldest first.
  std::vector<std::string> RaceRecordsOf(const std::string& userOrRoomId, double since);

  // The completed races the players reported (socket actions 30 to 33), one per race and player;
  // a second report replaces the first.
  struct CompletedRace {
    std::string raceId;
    int action = 0;
    std::string payload;  // the message's dictionary, as JSON text
  };
  void RecordCompletedRace(const std::string& userId, const std::string& raceId, int action,
                           const std::string& payload);
  std::vector<CompletedRace> CompletedRaces(const std::string& userId);
  // The race of a player that still waits for its claim; a claim of that race clears it.
  void SetPendingRace(const std::string& userId, const std::string& raceId);
  std::optional<std::string> PendingRace(const std::string& userId);
  void ClearPendingRace(const std::string& userId, const std::string& raceId);

  // Records a verified store purchase; false (nothing recorded) when the transaction id was
  // recorded before.
  bool RecordStorePurchase(const std::string& transactionId, const std::string& userId,
                           int64_t orderPackageId);

  // The highest user-car id handed out so far (0 before the first car).
  int64_t LastUserCarId();
  // A car under the id the client chose; false (nothing added) when that id is taken.
  bool AddCarWithId(const std::string& userId, int64_t userCarId, int64_t carId, int64_t bodyColorId);

  // A player's record of a mission: whether it was awarded and whether its award was collected.
  struct MissionRow {
    bool awarded = false;
    bool collected = false;
  };
  void SetMission(const std::string& userId, int64_t missionId, bool awarded, bool collected);
  std::optional<MissionRow> Mission(const std::string& userId, int64_t missionId);

  // The player's opened boxes and tokens of one mystery box (replaced), and all of them by box id.
  struct MysteryBoxCountRow {
    int64_t boxId = 0;
    int64_t opened = 0;
    int64_t tokens = 0;
  };
  void SetMysteryBoxCounts(const std::string& userId, int64_t boxId, int64_t opened, int64_t tokens);
  std::vector<MysteryBoxCountRow> MysteryBoxCounts(const std::string& userId);

  // Records a starter pack as bought by the player (a once grant); false when it was bought
  // before.
  bool RecordStarterPack(const std::string& userId, int64_t starterPackId);
  bool StarterPackBought(const std::string& userId, int64_t starterPackId);

  // Records a player's redemption of a coupon (a once grant); false (nothing recorded) when the
  // player redeemed it before.
  bool RecordCouponRedemption(const std::string& code, const std::string& userId);

  // A grant a player gets once (a day's log-in bonus, a starter pack), by name: false (nothing
  // recorded) when the player had it before.
  bool RecordOnceGrant(const std::string& userId, const std::string& grant);
  bool HasOnceGrant(const std::string& userId, const std::string& grant);

  void RecordSyncEntry(const std::string& userId, const std::string& action,
                       const std::string& data, int64_t time);
  int64_t SyncEntryCount(const std::string& userId);

  // Mechanic boosts: the balance (never below 0), the switch and the gift window, the pending
  // gifts by recipient in arrival order, and the last gift each sender sent each recipient.
  void AddBoosts(const std::string& userId, int64_t delta);
  BoostStateRow BoostState(const std::string& userId);
  void SetBoostState(const std::string& userId, const BoostStateRow& row);
  GiftRow AddGift(const std::string& senderId, const std::string& recipientId, int64_t kind,
                  int64_t dateReceived);
  std::vector<GiftRow> GiftsTo(const std::string& recipientId);
  // An id of another form is ignored.
  void RemoveGift(const std::string& giftId);
  void RecordGiftSent(const std::string& senderId, const std::string& recipientId, int64_t date);
  // (recipient, server second sent), by recipient id.
  std::vector<std::pair<std::string, int64_t>> GiftsSentBy(const std::string& senderId);

  // The room races counted against the daily prize limits (a zero row before the first).
  RoomRaceCountRow RoomRaceCounts(const std::string& userId);
  void SetRoomRaceCounts(const std::string& userId, const RoomRaceCountRow& row);

  // Rewarded videos: the grant (its VideoAdReward dictionary as JSON text) made for a player's
  // transaction, none before; recording one; the currency videos (payout type 0) granted.
  std::optional<std::string> VideoGrant(const std::string& userId, const std::string& transactionId);
  void RecordVideoGrant(const std::string& userId, const std::string& transactionId, int64_t payoutType,
                        const std::string& grant);
  int64_t CurrencyVideoGrants(const std::string& userId);
  // Offer-wall payments: added (replacing one of the same id), listed in id order, taken (paid
  // once: the row goes).
  void AddOfferPayment(const std::string& userId, const OfferPaymentRow& payment);
  std::vector<OfferPaymentRow> OfferPayments(const std::string& userId);
  std::optional<OfferPaymentRow> TakeOfferPayment(const std::string& userId, const std::string& id);

  // Runs the function inside one transaction: committed when it returns true, rolled back
  // otherwise (and when it throws). Inside another, it is a part of that one that rolls back on
  // its own.
  bool Transaction(const std::function<bool()>& body);

 private:
  // The pending invitations matching the condition on ?1 (a fixed SQL text), in its order.
  std::vector<InvitationRow> PendingInvitationsWhere(const char* condition, const std::string& id);
  class Statement;
  Statement Prepare(const char* sql);
  void Exec(const char* sql);
  // A team's pending applications ("team_id") or a player's ("applicant_id").
  std::vector<ApplicationRow> Applications(const std::string& column, const std::string& id);

  sqlite3* db_ = nullptr;
};

}  // namespace devserver
