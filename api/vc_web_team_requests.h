// VCWebTeamRequests: the operations of teams (creation, names, status, dissolving, reading,
// applications, recruit requests, the team bank, leaving, member ranks and removal, the team
// chat). Calls that need an id refuse to send without one: the failure gets an Error of code 0
// with an empty message. Default queue. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "net/juv_json_request.h"

// Forward declarations are enough because the signatures below name these types only by reference
// or as template arguments. Code that uses the objects has to include the model headers itself.
class ChatConversation;
class Team;
class TeamApplication;
class TeamBankTransaction;
class TeamRecruitRequest;
class User;

// Holds no state; the operations are static and are called without an object. Operations that take
// Success hand over the raw reply, while those with Typed or TypedList convert it first. An empty
// callback is allowed for either outcome of a refused call or a converted reply.
class VCWebTeamRequests {
 public:
  using Success = JUVJSONRequestSuccessBlock;
  using Failure = JUVJSONRequestFailedBlock;
  using ErrorAction = std::function<void(const Error&)>;
  // The pointer is null when the reply does not describe a T, so check it before use. CreateTeam
  // is the exception: it reports such a reply as a failure.
  template <class T>
  using Typed = std::function<void(const std::shared_ptr<T>&)>;
  // The entries are never null, as those that do not convert are left out. An empty list can also
  // mean that the reply was no list.
  template <class T>
  using TypedList = std::function<void(const std::vector<std::shared_ptr<T>>&)>;

  // On success the team is the player's, its non-atomic data stored and the creation cost
  // charged (only when the reply carries that data); a reply without a team fails with code 84.
  static void CreateTeam(Team& team, Typed<Team> success, ErrorAction failure);
  static void UpdateTeamStatusMessage(const std::string& message, Success success, Failure failure);
  static void CheckTeamName(const std::string& name, Success success, Failure failure);
  static void FindTeamWithName(const std::string& name, Success success, Failure failure);
  static void DropTeam(const std::string& teamID, Success success, Failure failure);
  static void GetTeam(const std::string& teamID, Typed<Team> success, ErrorAction failure);
  static void CreateTeamApplication(const TeamApplication& application, Success success,
                                    Failure failure);
  static void GetApplications(const std::string& teamID, TypedList<TeamApplication> success,
                              ErrorAction failure);
  // Takes no id, because it asks for the signed-in player; without one it is refused like a call
  // with an empty id.
  static void GetUserApplications(TypedList<TeamApplication> success, ErrorAction failure);
  static void UpdateTeamApplication(const TeamApplication& application,
                                    Typed<TeamApplication> success, ErrorAction failure);
  static void UpdateAllTeamApplications(int32_t status, Success success, Failure failure);
  static void CreateTeamRecruitRequest(const TeamRecruitRequest& request, Success success,
                                       Failure failure);
  static void GetRecruitRequestWithTeamID(const std::string& teamID,
                                          TypedList<TeamRecruitRequest> success,
                                          ErrorAction failure);
  // Also works from the signed-in player's id, and is refused without one.
  static void GetTeamInvitations(TypedList<TeamRecruitRequest> success, ErrorAction failure);
  // Only the team id is required; the search text may be empty.
  static void FindTeamRecruitsWithTeamID(const std::string& teamID, const std::string& searchText,
                                         TypedList<User> success, ErrorAction failure);
  static void UpdateTeamRecruitRequest(const TeamRecruitRequest& request, Success success,
                                       Failure failure);
  static void DepositWithTeamBankTransaction(const TeamBankTransaction& transaction,
                                             Typed<TeamBankTransaction> success,
                                             ErrorAction failure);
  static void RequestTeamBankTransaction(const TeamBankTransaction& transaction,
                                         Typed<TeamBankTransaction> success, ErrorAction failure);
  // With approve set to false the post gets an extra denial text; with true it holds just the
  // transaction and the user data.
  static void UpdateTeamBankTransaction(const TeamBankTransaction& transaction, bool approve,
                                        Typed<TeamBankTransaction> success, ErrorAction failure);
  static void ClaimTeamBankTransaction(const TeamBankTransaction& transaction, Typed<User> success,
                                       ErrorAction failure);
  static void GetBankTransactions(const std::string& teamID,
                                  TypedList<TeamBankTransaction> success, ErrorAction failure);
  static void LeaveTeam(Success success, Failure failure);
  static void UpdateTeamMemberID(const std::string& memberID, int32_t rank, Success success,
                                 Failure failure);
  static void RemoveTeamMember(const std::string& memberID, Success success, Failure failure);
  // The conversation passed to success lives only for the length of that call.
  static void GetTeamChat(const std::string& teamID,
                          std::function<void(const ChatConversation&)> success,
                          ErrorAction failure);

  // Tells a call that was never sent from one that reached the server without yielding a team,
  // which has its own code below. A refusal also runs the failure before the call returns.
  static constexpr int32_t RefusalErrorCode = 0;
  // Used when CreateTeam got a reply but found no team in it.
  static constexpr int32_t NoTeamErrorCode = 84;
};
