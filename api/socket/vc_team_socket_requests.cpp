/*
 * Builds team event messages for the main socket and pairs a later refusal from the server with
 * the message that caused it. The event methods pack their arguments into an ordered JSON
 * dictionary and pass through SendChange, which checks the ids, to QueueChange. When the socket
 * has taken a message, its packet id, action and failure go into one bounded list shared by the
 * whole file. ChangeRefused searches that list when a frame comes in, so a failure can be found
 * there only after the sent callback has run.
 */
#include "api/socket/vc_team_socket_requests.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "api/socket/vc_socket_constants.h"
#include "api/socket/vc_socket_request_support.h"
#include "foundation/juv_log.h"
#include "model/user.h"
#include "net/juv_network_socket_constants.h"
#include "net/juv_socket_request.h"

namespace A = VCSocketActions;
namespace K = VCSocketKeys;
using namespace VCSocketRequestSupport;
using Json = nlohmann::ordered_json;

namespace {

// Queues a change the server answers only when it refuses it: once sent, the failure waits.
void SendChange(std::string_view operation, SocketServerAction action, Json dictionary,
                std::initializer_list<const std::string*> ids, JUVSocketRequestSuccessBlock success,
                JUVSocketRequestFailedBlock failure) {
  // All ids are checked before anything is queued, so a refused change leaves no request behind
  // and its success doesn't run. The pointers are read only during this call, so they may point at
  // the caller's parameters.
  for (const std::string* id : ids) {
    if (id->empty()) return Refuse(operation, "an id is empty", failure);
  }
  VCTeamSocketRequests::QueueChange(action, std::move(dictionary), std::move(success),
                                    std::move(failure));
}

// Starts from an object rather than a default Json, which would be null, so an empty list still
// gives {}. Keys keep the order in which they are listed, because Json is the ordered variant; a
// key listed twice keeps its first place and takes the last value.
Json Entries(std::initializer_list<std::pair<const char*, Json>> entries) {
  Json dictionary = Json::object();
  for (const auto& [key, value] : entries) dictionary[key] = value;
  return dictionary;
}

}  // namespace

// Takes the joining player from the signed-in user rather than from the caller. The local `user`
// must outlive the SendChange call, since the id list points into it.
void VCTeamSocketRequests::JoinTeam(const std::string& teamID, Success success, Failure failure) {
  constexpr std::string_view operation = "VCTeamSocketRequests.JoinTeam";
  const auto user = SignedInPlayer(operation);
  if (!user) return Refuse(operation, "no player", failure);
  SendChange(operation, A::JoinTeam,
       Entries({{K::UserID, user->UserID},
                {K::UserName, user->Username()},
                {K::MemberImageVersion, user->ImgVersion},
                {K::FixedEntry, VCSocketTexts::FixedEntryValue},
                {K::TeamID, teamID}}),
       {&user->UserID, &teamID}, std::move(success), std::move(failure));
}

// Only the two ids are required: the message text is left out of the id list, so an empty one is
// still sent.
void VCTeamSocketRequests::JoinTeamRequestSent(const std::string& userID, const std::string& teamID,
                                               const std::string& message, Success success,
                                               Failure failure) {
  SendChange("VCTeamSocketRequests.JoinTeamRequestSent", A::JoinTeamRequestSent,
       Entries({{K::UserID, userID}, {K::TeamID, teamID}, {K::MessageText, message}}),
       {&userID, &teamID}, std::move(success), std::move(failure));
}

void VCTeamSocketRequests::TeamRecruitRequestSent(const std::string& recruiterID,
                                                  const std::string& candidateID, Success success,
                                                  Failure failure) {
  SendChange("VCTeamSocketRequests.TeamRecruitRequestSent", A::TeamRecruitRequestSent,
       Entries({{K::UserID, recruiterID}, {K::CandidateID, candidateID}}),
       {&recruiterID, &candidateID}, std::move(success), std::move(failure));
}

void VCTeamSocketRequests::TeamApplicationDenied(const std::string& applicationID, Success success,
                                                 Failure failure) {
  SendChange("VCTeamSocketRequests.TeamApplicationDenied", A::TeamApplicationDenied,
       Entries({{K::ApplicationID, applicationID}}), {&applicationID}, std::move(success),
       std::move(failure));
}

void VCTeamSocketRequests::TeamApplicationAccepted(const std::string& applicationID,
                                                   Success success, Failure failure) {
  SendChange("VCTeamSocketRequests.TeamApplicationAccepted", A::TeamApplicationAccepted,
       Entries({{K::ApplicationID, applicationID}}), {&applicationID}, std::move(success),
       std::move(failure));
}

void VCTeamSocketRequests::TeamMemberKicked(const std::string& memberID, Success success,
                                            Failure failure) {
  SendChange("VCTeamSocketRequests.TeamMemberKicked", A::TeamMemberKickedNotice,
       Entries({{K::MemberUserID, memberID}}), {&memberID}, std::move(success), std::move(failure));
}

// The rank goes out as a JSON integer exactly as given; only the member id is checked.
void VCTeamSocketRequests::TeamMemberDemoted(int32_t rank, const std::string& memberID,
                                             Success success, Failure failure) {
  SendChange("VCTeamSocketRequests.TeamMemberDemoted", A::TeamMemberDemoted,
       Entries({{K::MemberRank, rank}, {K::MemberUserID, memberID}}), {&memberID},
       std::move(success), std::move(failure));
}

// The payload has the same shape as a demotion's, so the action alone tells the two apart.
void VCTeamSocketRequests::TeamMemberPromoted(int32_t rank, const std::string& memberID,
                                              Success success, Failure failure) {
  SendChange("VCTeamSocketRequests.TeamMemberPromoted", A::TeamMemberPromoted,
       Entries({{K::MemberRank, rank}, {K::MemberUserID, memberID}}), {&memberID},
       std::move(success), std::move(failure));
}

void VCTeamSocketRequests::TeamMemberLeft(const std::string& userID, Success success,
                                          Failure failure) {
  SendChange("VCTeamSocketRequests.TeamMemberLeft", A::TeamMemberLeft, Entries({{K::UserID, userID}}),
       {&userID}, std::move(success), std::move(failure));
}

void VCTeamSocketRequests::TeamInvitationDeclined(const std::string& teamID,
                                                  const std::string& requestID, Success success,
                                                  Failure failure) {
  SendChange("VCTeamSocketRequests.TeamInvitationDeclined", A::TeamInvitationDeclined,
       Entries({{K::UserID, teamID}, {K::RequestID, requestID}}), {&teamID, &requestID},
       std::move(success), std::move(failure));
}

void VCTeamSocketRequests::TeamInvitationAccepted(const std::string& teamID,
                                                  const std::string& requestID, Success success,
                                                  Failure failure) {
  SendChange("VCTeamSocketRequests.TeamInvitationAccepted", A::TeamInvitationAccepted,
       Entries({{K::UserID, teamID}, {K::RequestID, requestID}}), {&teamID, &requestID},
       std::move(success), std::move(failure));
}

namespace {

// Packet id and action together identify an entry; the failure may be empty if the caller gave
// none.
struct AwaitingRefusal {
  int32_t packetId;
  SocketServerAction action;
  JUVSocketRequestFailedBlock failure;
};

// The changes on the socket whose refusal may still come, oldest first. A change the server
// takes is never answered, so only the latest few are kept.
constexpr size_t MaxAwaitingRefusals = 32;
// The list is built on first use and lives until the program ends. It has no lock, so
// QueueChange's sent callback and ChangeRefused must run on the same thread.
std::deque<AwaitingRefusal>& AwaitingRefusals() {
  static std::deque<AwaitingRefusal> awaiting;
  return awaiting;
}

}  // namespace

void VCTeamSocketRequests::QueueChange(SocketServerAction action, Json dictionary, Success success,
                                       Failure failure) {
  const auto request = CreateSocketRequest();
  // The callback is handed over with the request itself, so a shared pointer captured in it could
  // keep the request alive through its own callback.
  std::weak_ptr<JUVSocketRequest> sentRequest = request;
  // `failure` is copied here because it has two uses: this copy waits for a server refusal, while
  // the original is moved into the request below. The copy must be made before that move.
  auto sent = [action, sentRequest, success = std::move(success), failure]() {
    // The packet id is read when the message has been sent, not when it is queued. If the request
    // is already gone, no refusal can be matched, but success still runs.
    if (const auto request = sentRequest.lock()) {
      auto& awaiting = AwaitingRefusals();
      awaiting.push_back({request->PacketId(), action, failure});
      // With 32 entries waiting, a further push makes 33 and the oldest is dropped. A refusal
      // arriving later for that one is still logged but reaches no failure.
      if (awaiting.size() > MaxAwaitingRefusals) awaiting.pop_front();
    }
    if (success) success();
  };
  QueueMessage(request, MainSocket(), action, Payload(std::move(dictionary)), std::move(sent),
               std::move(failure), false, ParallelQueue());
}

bool VCTeamSocketRequests::ChangeRefused(SocketServerAction action, const Json& data,
                                         int32_t packetId) {
  // The dictionaries come inside an array; the first one with an integer code decides the result
  // and later ones are not read.
  if (!data.is_array()) return false;
  for (const Json& entry : data) {
    if (!entry.is_object()) continue;
    const auto code = entry.find(JUVNetworkSocketConstants::ErrorCodeKey);
    // A code sent as text, such as "84", or as a fraction, such as 84.0, doesn't count as a
    // refusal.
    if (code == entry.end() || !code->is_number_integer()) continue;
    const auto message = entry.find("errorMessage");
    // The type is checked first because get<std::string> throws on a value that isn't a string.
    const std::string text = message != entry.end() && message->is_string() ? message->get<std::string>() : "";
    JUVLog::Warning("VCTeamSocketRequests: the server refused team change " +
                    std::to_string(static_cast<int32_t>(action)) + " with code " + std::to_string(code->get<int64_t>()) +
                    (text.empty() ? "" : ": " + text));
    auto& awaiting = AwaitingRefusals();
    const auto waiting = std::ranges::find_if(awaiting, [&](const AwaitingRefusal& change) {
      return change.packetId == packetId && change.action == action;
    });
    // The frame is still a refusal when nothing waits for it, for instance after its entry was
    // dropped, so the answer stays true.
    if (waiting == awaiting.end()) return true;
    // The failure is moved out and its entry erased before the call, since the callback may queue
    // further changes or come back here and alter the list. It also means one entry can't fire
    // twice.
    const JUVSocketRequestFailedBlock failure = std::move(waiting->failure);
    awaiting.erase(waiting);
    if (!failure) return true;
    const int64_t value = code->get<int64_t>();
    // A code outside the 32-bit range becomes 0 instead of being cut to an unrelated number: 84
    // stays 84, while 3000000000 exceeds 2147483647 and gives 0. The log line above keeps the wide
    // value.
    const int32_t code32 = value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value);
    failure(Error(std::string(JUVNetworkSocketConstants::SocketErrorDomain), code32,
                  Json{{std::string(Error::DescriptionKey), text}}));
    return true;
  }
  return false;
}
