// VCTeamSocketRequests: the main-socket messages that tell the other players concerned about a
// team event (a join, a join request, an invitation and its answer, an application's answer, a
// member who leaves, is kicked, promoted or demoted). Each is a plain text message on the
// parallel request queue without retry-or-restart; the caller's callbacks go to the request. An
// empty id refuses the message (an error logged, the failure given an empty Error). Kept apart
// from VCSocketRequests, whose JoinTeam and TeamMemberKicked are other operations. Main thread
// only.
#pragma once

#include <cstdint>
#include <string>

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
};
