// The socket catalogue against the game-server double: one table of every operation's action,
// reply action, socket, frame kind, queue and retry-or-restart flag, each frame as the double
// recorded it.
#include <map>
#include <optional>
#include <set>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_requests.h"
#include "api/socket/vc_team_socket_requests.h"
#include "net/juv_network_constants.h"
#include "tests/api/socket_catalogue_fixture.h"

using namespace sockcat;
using SSUserPresence = SocketMessages::SSUserPresence;

namespace {

// A request together with the place Capture found it. The queue is part of the result because the
// same kind of request goes to different places: CreateTeammateListRequest gives "S" when returned
// to the caller and "P" when asked to queue itself.
struct Queued {
  std::shared_ptr<IJUVNetworkRequest> request;
  std::string queue;  // "P", "D", or "S" (returned unqueued)
};

// One expected operation. The same values are checked twice, first on the request object while the
// queues are held and then on the frame the double records after they are released.
struct Row {
  std::string operation;
  std::function<std::shared_ptr<IJUVNetworkRequest>()> run;  // null when the operation queues
  int action;
  // Set only for operations sent as an RPC. An empty value means that Inspect must find no reply
  // action and that the text frame must carry no "isRPC" key.
  std::optional<int> reply;
  std::string socket;  // as the double names it: "main" or "race"
  bool binary;
  std::string queue;
  bool retryOrRestart;
};

class SocketCatalogueTableTest : public SocketCatalogueTest {
 protected:
  JUVNetworkRequestQueue* Parallel() {
    return JUVNetworkProcessManager::Instance().GetQueue(
        std::string(JUVNetworkConstants::ParallelRequestQueueName));
  }
  JUVNetworkRequestQueue* Default() { return JUVNetworkProcessManager::Instance().DefaultQueue(); }

  // Runs the operation with both queues held and says what it queued where.
  Queued Capture(const Row& row) {
    // Holding both queues keeps a new request pending, so it can still be inspected before it is
    // sent. Capture leaves them suspended on return, and the test body has to release them.
    Parallel()->SetIsSuspended(true);
    Default()->SetIsSuspended(true);
    const auto before = Parallel()->OperationCount() + Default()->OperationCount();
    Queued out;
    // The queueNow rows also have a run function, but it returns nullptr. The "S" set here is then
    // only provisional: the null request leads on to the queue lookup below, which replaces it
    // with "P" or "D".
    if (row.run) {
      out = {row.run(), "S"};
    } else {
      Invoke(row.operation);
    }
    if (!out.request) {
      // The newest pending operation is taken, and the default queue overrides the parallel one
      // when both hold something. The lookup therefore relies on the previous row having left both
      // queues empty.
      if (Parallel()->OperationCount() > 0) out = {Parallel()->PendingOperations().back(), "P"};
      if (Default()->OperationCount() > 0) out = {Default()->PendingOperations().back(), "D"};
    }
    // An unqueued request must leave the total unchanged and any other must raise it by one. If
    // nothing was returned or queued after a run function, this check passes with "S", and the
    // caller's check for a null request catches it.
    EXPECT_EQ(Parallel()->OperationCount() + Default()->OperationCount(),
              before + (out.queue == "S" ? 0 : 1))
        << row.operation << " queued exactly one request";
    return out;
  }

  // Uses at(), so a row whose name has no entry in the map throws instead of passing silently.
  void Invoke(const std::string& operation) { operations.at(operation)(); }

  // The operations that queue their own request. Each key has to match the operation name of a row
  // with a null run function, since that name is the only link between the two tables.
  std::map<std::string, std::function<void()>> operations = {
      {"UpdateUserStateRequest",
       [] { VCSocketRequests::UpdateUserStateRequest(SSUserPresence::Busy); }},
      {"UpdateUserRaceStateRequest",
       [] { VCSocketRequests::UpdateUserRaceStateRequest(SSUserPresence::InChallenge); }},
      {"PingSocket", [] { VCSocketRequests::PingSocket("RaceSocket"); }},
      {"LeaveRaceChatRoom", [] { VCSocketRequests::LeaveRaceChatRoom(false, nullptr, nullptr); }},
      {"RequestFriendStatus", [] { VCSocketRequests::RequestFriendStatus("u-77"); }},
      {"RequestFriendList", [] { VCSocketRequests::RequestFriendList(); }},
      {"LeaveTeamChatroom", [] { VCSocketRequests::LeaveTeamChatroom(); }},
      {"SendNotificationToUserID",
       [] {
         // The action is chosen by the caller here, so the 44 in this call and the 44 in the table
         // row have to change together.
         VCSocketRequests::SendNotificationToUserID("u-77", Json{{"gift", 3}},
                                                    SocketServerAction{44});
       }},
      {"SendChatMessageToUserID", [] { VCSocketRequests::SendChatMessageToUserID("hi", "u-77"); }},
      {"SendTeamChatMessage", [] { VCSocketRequests::SendTeamChatMessage("team hi"); }},
      {"JoinTeam", [] { VCSocketRequests::JoinTeam("t-3", nullptr, nullptr); }},
      {"LeaveTeam", [this] { VCSocketRequests::LeaveTeam(userId); }},
      {"TeamAppApproved", [] { VCSocketRequests::TeamAppApproved("u-78", "Ola", "t-3"); }},
      {"TeamMemberKicked", [] { VCSocketRequests::TeamMemberKicked("u-79"); }},
      {"RequestRemoveFriend", [] { VCSocketRequests::RequestRemoveFriend("u-77"); }},
      {"RequestAddFriend",
       [] {
         VCSocketRequests::RequestAddFriend("u-77", Json{{"userID", "u-77"}},
                                            Json{{"userID", "me"}});
       }},
      {"GetFriendChatRoom", [] { VCSocketRequests::GetFriendChatRoom("u-77"); }},
      {"RequestSetBoostToggleOn",
       [] { VCSocketRequests::RequestSetBoostToggleOn(nullptr, nullptr); }},
      {"RequestSetBoostToggleOff",
       [] { VCSocketRequests::RequestSetBoostToggleOff(nullptr, nullptr); }},
      {"VCTeamSocketRequests.TeamMemberKicked",
       [] { VCTeamSocketRequests::TeamMemberKicked("u-79", nullptr, nullptr); }},
  };
};

// The action, reply action, socket name, frame kind and flag of a queued request.
struct Seen {
  // No row expects -1, so a request that is neither of the two known classes fails the action
  // check instead of matching by accident.
  int action = -1;
  std::optional<int> reply;
  std::string socket;
  bool binary = false;
  bool retryOrRestart = false;
};

// Reads the request through its concrete class, trying the RPC class first. Only that branch sets
// a reply action, and only the plain message branch reads the binary flag, so an RPC is reported
// as text.
Seen Inspect(const IJUVNetworkRequest& request) {
  Seen seen;
  seen.retryOrRestart = request.RetryOrRestartOnFail();
  if (const auto* rpc = dynamic_cast<const JUVSocketRPCRequest*>(&request)) {
    seen.action = static_cast<int>(rpc->Action);
    seen.reply = static_cast<int>(rpc->SocketServerRPCAction());
    seen.socket = rpc->SocketName();
  } else if (const auto* message = dynamic_cast<const JUVSocketRequest*>(&request)) {
    seen.action = static_cast<int>(message->Action());
    seen.socket = message->SocketName();
    seen.binary = message->IsBinary();
  }
  return seen;
}

}  // namespace

TEST_F(SocketCatalogueTableTest, EveryOperationSendsItsActionOnItsSocketQueueAndFlag) {
  OpenReady("MainSocket", "socket");
  OpenReady("RaceSocket", "race");
  // Set once for the whole table and needed until the end, which is why the row that clears it
  // must stay last.
  challenge.room = "room-9";

  // clang-format off
  const std::vector<Row> rows = {
      {"CreateLoginToMainSocketRequest", [] { return VCSocketRequests::CreateLoginToMainSocketRequest(false); }, 1, 1, "main", false, "S", true},
      {"CreateJoinTeamChatRoomRequest", [] { return VCSocketRequests::CreateJoinTeamChatRoomRequest(false, false); }, 74, {}, "main", false, "S", true},
      {"CreateJoinTeamChatRoomRequest(queueNow)", [] { VCSocketRequests::CreateJoinTeamChatRoomRequest(true, false); return nullptr; }, 74, {}, "main", false, "P", true},
      {"CreateTeammateListRequest", [] { return VCSocketRequests::CreateTeammateListRequest(false, false); }, 76, {}, "main", false, "S", false},
      {"CreateTeammateListRequest(queueNow)", [] { VCSocketRequests::CreateTeammateListRequest(true, false); return nullptr; }, 76, {}, "main", false, "P", false},
      {"CreateRequestFriendListRequest", [] { return VCSocketRequests::CreateRequestFriendListRequest(false); }, 17, {}, "main", false, "S", true},
      {"CreateUpdateUserStateRequest", [] { return VCSocketRequests::CreateUpdateUserStateRequest(SSUserPresence::Online, "RaceSocket", false); }, 13, {}, "race", true, "S", false},
      {"UpdateUserStateRequest", nullptr, 13, {}, "main", true, "P", false},
      {"UpdateUserRaceStateRequest", nullptr, 13, {}, "race", true, "P", false},
      {"CreateLoginToRaceSocketRequest", [] { return VCSocketRequests::CreateLoginToRaceSocketRequest(std::nullopt, false, false, nullptr, nullptr, nullptr); }, 51, 59, "race", false, "S", false},
      {"CreateLoginToRaceSocketRequest(queueNow)", [] { VCSocketRequests::CreateLoginToRaceSocketRequest("room-2", true, false, nullptr, nullptr, nullptr); return nullptr; }, 51, 59, "race", false, "D", false},
      {"PingSocket", nullptr, 0, {}, "race", false, "P", false},
      {"RequestFriendStatus", nullptr, 17, {}, "main", false, "P", false},
      {"RequestFriendList", nullptr, 17, {}, "main", false, "P", false},
      {"LeaveTeamChatroom", nullptr, 75, {}, "main", false, "P", false},
      {"SendNotificationToUserID", nullptr, 44, {}, "main", false, "P", false},
      {"SendChatMessageToUserID", nullptr, 50, {}, "main", false, "P", false},
      {"SendTeamChatMessage", nullptr, 72, {}, "main", false, "P", false},
      {"JoinTeam", nullptr, 70, {}, "main", false, "P", false},
      {"LeaveTeam", nullptr, 71, {}, "main", false, "P", false},
      {"TeamAppApproved", nullptr, 84, {}, "main", false, "P", false},
      {"TeamMemberKicked", nullptr, 79, {}, "main", false, "P", false},
      {"VCTeamSocketRequests.TeamMemberKicked", nullptr, 85, {}, "main", false, "P", false},
      {"RequestRemoveFriend", nullptr, 19, {}, "main", false, "P", false},
      {"RequestAddFriend", nullptr, 18, {}, "main", false, "P", false},
      {"GetFriendChatRoom", nullptr, 24, {}, "main", false, "P", false},
      {"RequestSetBoostToggleOn", nullptr, 64, 200, "main", false, "D", false},
      {"RequestSetBoostToggleOff", nullptr, 65, 200, "main", false, "D", false},
      // Last: it clears the kept room id.
      {"LeaveRaceChatRoom", nullptr, 55, 55, "race", false, "D", false},
  };
  // clang-format on
  const std::map<std::string, std::string> socketNames = {{"main", "MainSocket"},
                                                          {"race", "RaceSocket"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.operation);
    // Taken before the operation runs, so it doubles as the index of the first new frame: with 4
    // frames recorded so far, the row's own frame is Frames()[4].
    const size_t framesBefore = server->Frames().size();
    const Queued queued = Capture(row);
    // Must stop the test here, because Inspect is given the dereferenced pointer.
    ASSERT_TRUE(queued.request);
    EXPECT_EQ(queued.queue, row.queue);
    const Seen seen = Inspect(*queued.request);
    EXPECT_EQ(seen.action, row.action);
    EXPECT_EQ(seen.reply, row.reply);
    EXPECT_EQ(seen.socket, socketNames.at(row.socket));
    EXPECT_EQ(seen.binary, row.binary);
    EXPECT_EQ(seen.retryOrRestart, row.retryOrRestart);
    // A returned request would never reach the double by itself, so it is queued by hand once its
    // fields have been checked.
    if (queued.queue == "S") JUVNetworkProcessManager::Instance().QueueRequest(queued.request);
    // Released only after the inspection, so that the request is still pending while its fields
    // are read.
    Parallel()->SetIsSuspended(false);
    Default()->SetIsSuspended(false);
    ASSERT_TRUE(Pump([&] { return server->Frames().size() > framesBefore; }));
    const auto frame = server->Frames()[framesBefore];
    EXPECT_EQ(frame.action, row.action);
    EXPECT_EQ(frame.socket, row.socket);
    EXPECT_EQ(frame.binary, row.binary);
    // Keys are compared for text frames only. A row with a reply, such as 51 answered by 59, must
    // have "isRPC" once, and a row without one not at all.
    if (!row.binary) {
      EXPECT_EQ(std::set<std::string>(frame.keys.begin(), frame.keys.end()).count("isRPC"),
                row.reply ? 1u : 0u);
    }
    // An RPC the double does not answer is cancelled before the next row.
    JUVNetworkProcessManager::Instance().DefaultQueue()->CancelAllOperations();
    // Lets the engine run after the cancellation, before the next row suspends the queues and
    // takes its counts.
    engine.RunFrames(2);
  }
}
