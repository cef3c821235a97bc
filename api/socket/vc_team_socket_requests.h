// VCTeamSocketRequests: the main-socket messages that tell the other players concerned about a
// team event (a join, a join request, an invitation and its answer, an application's answer, a
// member who leaves, is kicked, promoted or demoted). Each is a plain text message on the
// parallel request queue without retry-or-restart; the caller's callbacks go to the request. An
// empty id refuses the message (an error logged, the failure given an empty Error). Kept apart
// from VCSocketRequests, whose JoinTeam and TeamMemberKicked are other operations. Main thread
// only.
//
// The server answers every message of the family only when it refuses it: a frame of the same
// action whose data carries `errorCode` (and `errorMessage`). Once such a message is on the socket
// its failure waits for that refusal, which carries the message's packet id, so each refusal
// reaches the failure of the very message it refuses even with several of an action in flight;
// it reaches it through ChangeRefused with the server's code, so a caller's failure both undoes
// what it applied on the send and tells the player. The catalogue's JoinTeam (action 70, the
// same message) is queued the same way through QueueChange.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "net/juv_socket_request.h"

class VCTeamSocketRequests {
 public:
  using Success = JUVSocketRequestSuccessBlock;
  using Failure = JUVSocketRequestFailedBlock;

  static void JoinTeam(const std::string& teamID, Success success, Failure failure);
  static void JoinTeamRequestSent(const std::string& userID, const std::string& teamID,
                                  const std::string& message, Success success, Failure failure);
  static void TeamRecruitRequestSent(const std::string& recruiterID, const std::string& candidateID,
                                     Success success, Failure failure);
  static void TeamApplicationDenied(const std::string& applicationID, Success success,
                                    Failure failure);
  static void TeamApplicationAccepted(const std::string& applicationID, Success success,
                                      Failure failure);
  static void TeamMemberKicked(const std::string& memberID, Success success, Failure failure);
  static void TeamMemberDemoted(int32_t rank, const std::string& memberID, Success success,
                                Failure failure);
  static void TeamMemberPromoted(int32_t rank, const std::string& memberID, Success success,
                                 Failure failure);
  static void TeamMemberLeft(const std::string& userID, Success success, Failure failure);
  // The first argument goes under the user id key (the team screen passes the team id there).
  static void TeamInvitationDeclined(const std::string& teamID, const std::string& requestID,
                                     Success success, Failure failure);
  static void TeamInvitationAccepted(const std::string& teamID, const std::string& requestID,
                                     Success success, Failure failure);

  // Queues a main-socket message of `action` the server answers only by refusing it: once the
  // socket takes the message, `failure` waits for the refusal of its packet, then `success` runs.
  static void QueueChange(SocketServerAction action, nlohmann::ordered_json dictionary,
                          Success success, Failure failure);

  // The server's frame of a team change action: a dictionary with an integer `errorCode` hands
  // the failure waiting for the message of that action and packet id an Error of the code (its
  // `errorMessage` as the error's description); a frame without one, or with no failure waiting
  // for its packet, changes nothing. Gives whether the frame was a refusal (a frame of action 70
  // that is not one tells of a member joining).
  static bool ChangeRefused(SocketServerAction action, const nlohmann::ordered_json& data,
                            int32_t packetId);
};
