// The socket side of the double: the connected players by user id, the main and race log-in
// RPCs with their token and session key checks, the friend and team lists, presence relayed to
// online friends, and pings echoed. In the race rooms it relays race data to its target in the
// sender's room under the sender's logged-in id, sends both racers the staged message once both
// have pinged, answers challenge RPCs (refusing a challenge while the player has a race waiting
// for its claim) and records completed races. It keeps the race rooms: the race log-in puts the
// player in a room (the one it names, else one it assigns) and answers with the room and its
// users; the leave takes the player out. The others in a room hear of a player coming in (54,
// with the room entry), going (55) and of its presence changes. Thread-safe.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/challenge_ledger.h"
#include "devserver/recorded_opponent.h"
#include "devserver/scripted_challenger.h"
#include "devserver/server_core.h"
#include "records/socket_messages.h"

namespace devserver {

// One WebSocket connection as the hub sees it; the network layer implements it.
class SocketConnection {
 public:
  SocketConnection(std::string socketName, std::string userId)
      : socket(std::move(socketName)), userId(std::move(userId)) {}
  virtual ~SocketConnection() = default;
  virtual void Send(OutgoingFrame frame) = 0;
  // Drops the connection as a failing network would (no close handshake).
  virtual void Drop() {}

  const std::string socket;  // "main" or "race"
  // The user id of its address; a race log-in routed through another user's id (its load-balancer
  // id) makes it the logged-in player's. Written only by the hub under its lock, on the
  // connection's own thread.
  std::string userId;
};

class SocketHub {
 public:
  explicit SocketHub(ServerCore& core) : core_(core) {}

  void Opened(const std::shared_ptr<SocketConnection>& connection);
  void Closed(const SocketConnection* connection);
  // Handles one message; false when the connection is to be closed (a frame that does not
  // decode).
  bool Received(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes,
                bool binary);
  // A recorded opponent races in its room in place of a client: race data sent to it is played
  // against its recording, and a racer's staging ping in that room is answered at once.
  void AddRecordedOpponent(std::shared_ptr<RecordedOpponent> opponent);
  // Seats a scripted challenge opponent (devserver/scripted_challenger.h) in place of the one
  // before, its purse full and its steps from the first; none takes it away.
  void SetScriptedChallenger(std::optional<ScriptedChallenger> challenger);
  // The time-out ending against the scripted opponent: a challenge it let go silent (no step
  // left, a silent step or a refused one) is settled for the player when the player claims its
  // race or sends its time-out (code 7): the pot is the player's and the record is stored with
  // winner and loser (stateLocked: the caller holds the state lock). True when it settled.
  bool SettleScriptedTimeOut(const std::string& raceId, bool stateLocked);
  // Drops the scripted opponent's steps still waiting (the server stops).
  void StopScriptedChallenger() { scriptedTasks_.Stop(); }
  // The race-finish request of a live race: decides it now when the reporter's opponent has not
  // reported within the race-won time-out (the reporter wins). The caller holds the state lock.
  void DecideLiveRaceOnFinish(const std::string& raceId);
  // The ledger's record of a challenge's race that is not settled yet (a claim of it is refused
  // with the race); none otherwise.
  std::optional<nlohmann::ordered_json> RaceInPlay(const std::string& raceId) const;
  const ChallengeLedger& Ledger() const { return ledger_; }
  // A test's frame to the user's logged-in connections on that socket; how many got it.
  int Push(const std::string& userId, const std::string& socket, const OutgoingFrame& frame);
  // Drops the user's connections on that socket (the client reconnects); how many.
  int Drop(const std::string& userId, const std::string& socket);
  // The user's connections on that socket that this hub has taken on (a push reaches them).
  int Count(const std::string& userId, const std::string& socket);
  // A race announcement (61) to every logged-in race connection in the room the user's race
  // connection is in; how many got it (none when the user is in no room).
  int AnnounceInRoomOf(const std::string& userId, const std::string& text, const std::string& raceId,
                       int type);
  // The same to every race connection of a room; how many got it.
  int AnnounceInRoom(const std::string& room, const std::string& text, const std::string& raceId,
                     int type);

 private:
  // The completed-race reports of one live race, by user id, until the race is decided.
  struct LiveRace {
    std::map<std::string, Json> reports;
    std::vector<std::string> order;  // reporters, first first
    std::string room;
    double firstReport = 0;  // the server clock's seconds (a session's clock moves it)
    bool decided = false;
  };
  // One racer's outcome message (34, 35, 344, 355) and its data.
  struct Outcome {
    std::string userId;
    int action = 0;
    Json data;
  };
  struct Decision {
    std::string raceId;
    std::string room;
    std::vector<Outcome> outcomes;
    std::string challengerId, challengedId;
    Json record;
  };
  // The decision of a race once both have reported, or (afterTimeOutOnly) once one has and the
  // time-out has passed; none otherwise or when it was decided before.
  std::optional<Decision> TryDecide(const std::string& raceId, bool afterTimeOutOnly);
  // Stores the decided record (stateLocked: the caller holds the state lock) and sends each racer
  // its outcome.
  void Publish(Decision decision, bool stateLocked);
  // The pink slips and turf-war points of a settled challenge, into its decided record (under the
  // state lock, in the decision's transaction).
  void SettleStakes(const ChallengeLedger::Race& booked, Json& record);

  struct Peer {
    std::weak_ptr<SocketConnection> connection;
    bool authenticated = false;
    int presence = 0;
    std::string room;         // race connections: the room joined at log-in
    bool stagingPinged = false;  // race connections: pinged, waiting for the opponent's ping
    uint64_t joinOrder = 0;      // race connections: when it joined its room
    Json roomEntry;              // race connections: the player as the room's users list shows it
  };
  // A race room.
  struct Room {
    std::string key;
    std::string id;
    std::optional<std::string> name;
    int type = 0;
    double value = 0;
  };

  // The race log-in of an authenticated connection: the room joined and the reply's data.
  Json JoinRaceRoom(const SocketConnection& connection, const Json& login);
  // The room a race log-in joins: the room it names (made when new), else, after the room it
  // leaves, the next room of the same kind, else the first. The caller holds the lock.
  const Room& RoomForLogin(const Json& login);
  const Room& RoomByKey(const std::string& key);
  // The room's users in joining order. The caller holds the lock.
  Json UsersIn(const std::string& roomKey);
  void LeaveRaceRoom(const std::shared_ptr<SocketConnection>& connection, int packetId,
                     const Json& values);
  // Tells the others in the room that the user left it (55 with its user id), unless the user is
  // still in it by another connection. The caller does not hold the lock.
  void SendRoomLeft(const std::string& room, const std::string& userId);

  bool ReceivedText(const std::shared_ptr<SocketConnection>& connection, const std::string& text);
  bool ReceivedBinary(const std::shared_ptr<SocketConnection>& connection, const std::string& bytes);
  // Checks a log-in payload (token and session key); the refusal text when it fails.
  std::optional<std::string> CheckLogin(const SocketConnection& connection, const Json& login,
                                        const std::string& frameSessionKey);
  void RelayPresence(const std::string& userId, int presence);
  // A presence update of the user to the receiver's race connection (the room's presence), and
  // to the receivers' connections of a socket.
  void SendRoomPresenceTo(const std::string& receiver, const std::string& userId, int presence);
  void SendPresence(const std::string& userId, int presence, const std::vector<std::string>& receivers,
                    const std::string& socket);
  static OutgoingFrame PresenceFrame(const std::string& userId, int presence);
  // Private (50) and team (72) chat: the text goes to the target's (or every other teammate's)
  // logged-in main connections under the sender's logged-in id and stored name; a message
  // without a text, to an unknown player, to oneself or from a player without a team is dropped.
  void RelayChat(const SocketConnection& connection, int action, const Json& values);
  // Race-room chat (56): the text goes to every other logged-in race connection in the sender's
  // room under the sender's logged-in id and stored name, with the server time; dropped without a
  // room, without a text or with a text too long.
  void RelayRoomChat(const SocketConnection& connection, const Json& values);
  // The logged-in race connections in a room, but those of one user.
  std::vector<std::shared_ptr<SocketConnection>> RoomConnections(const std::string& room,
                                                                 const std::string& exceptUserId);
  // A team notification goes only from a member of a team to another member of that team; an
  // approval may name no other team than the sender's.
  void RelayTeamMessage(const SocketConnection& connection, const Json& values);
  // A team change of the sender (70, 89, 90, 91), applied only when the double's team state
  // allows it; a refusal is logged and answered with a frame of the same action carrying the
  // error code.
  void ApplyTeamChange(const std::shared_ptr<SocketConnection>& connection, int action, int packetId,
                       const Json& values);
  // Sends a frame to every logged-in connection of the user on that socket; how many got it.
  int SendToLoggedIn(const std::string& userId, const std::string& socket, const OutgoingFrame& frame);
  // Race room actions of a logged-in race connection.
  void RelayRaceDataText(const std::shared_ptr<SocketConnection>& connection, int packetId,
                         Json values);
  void RelayRaceDataBinary(const std::shared_ptr<SocketConnection>& connection,
                           const SocketMessages::SocketMessageHeader& header);
  void StagingPinged(const std::shared_ptr<SocketConnection>& connection);
  void AnswerChallenge(const std::shared_ptr<SocketConnection>& connection, const Json& frame,
                       int packetId, const Json& values);
  void SettleBackOut(const ChallengeLedger::Race& race, const std::string& backerId, Json record);
  // A racer's name as the room lists it (the scripted opponent's own), else as the state stores
  // it, else the user id. The caller holds neither lock.
  std::string RacerName(const std::string& userId);
  // The room hears of a booked race once its last call starts it ("A races B", type 3), and of its
  // outcome once it is decided (type 4, the pair's result: "A beat B", a tie or both fouled), as
  // the race server tells the rooms of their races: the room the double seated the racer in (the
  // start), or the one the race was reported from (the result), whatever room the messages name.
  void AnnounceRaceStart(const ChallengeLedger::Race& race, const std::string& racerId);
  void AnnounceRaceResult(const std::string& room, const std::string& raceId, const Json& record,
                          const std::string& challengerName, const std::string& challengedName);
  void RecordCompletedRace(const SocketConnection& connection, int action, const Json& values);
  // The logged-in race connections of a user in a room.
  std::vector<std::shared_ptr<SocketConnection>> RaceConnections(const std::string& userId,
                                                                 const std::string& room);
  std::string RoomOf(const SocketConnection* connection);
  // The friend's room status (action 25): the room the friend's race connection sits in, or no
  // room (type 0) when the friend is in none or is not the asker's friend.
  Json FriendRoomStatus(const std::string& askerId, const std::string& friendId);
  Json FriendList(const std::string& userId);
  // Each user id with its presence: the highest of its logged-in main connections, else 0.
  Json WithPresence(const std::vector<std::string>& userIds);
  static OutgoingFrame TextFrame(int action, int packetId, Json data);
  static OutgoingFrame RpcReply(int packetId, const std::string& userId, int action, int errorCode,
                                const std::string& message, Json data,
                                Json extraDetails = Json::object());

  std::shared_ptr<RecordedOpponent> RecordedOpponentIn(const std::string& room,
                                                       const std::string& userId = "");
  // Plays the client's message against the recording; sends the client what falls due.
  void PlayRecordedOpponent(RecordedOpponent& opponent,
                            const std::shared_ptr<SocketConnection>& connection,
                            const SocketMessages::SocketMessageRaceData& message,
                            const std::string& signature = "");

  // The scripted opponent's user id when it sits in that room; none otherwise.
  std::optional<std::string> ScriptedIn(const std::string& room);
  // Its room entry (the room's users list), its car and its nickname. The caller holds the
  // scripted lock.
  Json ScriptedRoomEntry() const;
  Json ScriptedCar() const;
  // Takes the scripted opponent's next step as its answer to the player's message about that
  // challenge and plays it once its delay has passed.
  void AnswerAsScripted(const std::string& clientRaceId, Json record);
  void PlayScriptedStep(const ScriptedChallengeStep& step, const std::string& clientRaceId,
                        Json record);

  ServerCore& core_;
  std::vector<std::shared_ptr<RecordedOpponent>> recordedOpponents_;
  std::mutex mutex_;
  std::map<const SocketConnection*, Peer> peers_;
  std::map<std::string, Room> rooms_;
  uint64_t joins_ = 0;
  std::mutex outcomesMutex_;
  std::map<std::string, LiveRace> liveRaces_;
  ChallengeLedger ledger_;
  std::mutex scriptedMutex_;
  std::optional<ScriptedChallenger> scripted_;
  size_t scriptedNext_ = 0;
  std::set<std::string> scriptedSilent_;  // client race ids it went silent in
  int64_t scriptedCoins_ = 0;
  // Last: its thread is stopped before the members its steps use go.
  DelayedTasks scriptedTasks_;
  // The scripted team refusals that come late.
  DelayedTasks teamTasks_;
};

}  // namespace devserver
