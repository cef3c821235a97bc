/*
 * Turns team calls into queued server requests and hands the answers back, either as the raw reply
 * or converted to model objects. A call builds its post, mostly with One or WithUserID, and gives
 * it to Send, which queues it; CheckTeamName uses QueuePlain instead. Mapped and MappedList wrap
 * the caller's callback so that the reply is converted before the callback runs, and Refused ends
 * a call early when an id is empty. No state is kept here, but CreateTeam updates the player's
 * store and GetTeamChat removes a stored conversation, both only once a reply has arrived.
 */
#include "api/vc_web_team_requests.h"

#include "api/vc_web_constants.h"
#include "api/vc_web_request_support.h"
#include "api/vc_web_services.h"
#include "foundation/juv_log.h"
#include "foundation/network_utility.h"
#include "model/chat_conversation.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "staticdata/static_data_manager.h"

using Json = nlohmann::ordered_json;
namespace Keys = VCWebKeys;
namespace Paths = VCWebPaths;
namespace Bypass = VCWebBypassCodes;
using namespace VCWebRequestSupport;
using W = VCWebTeamRequests;

namespace {

// Refuses a call whose id is missing: the failure, when given, gets code 0 with an empty message
// and no details or, with `emptyDetails`, an empty dictionary. True when refused.
template <class F>
bool Refused(const std::string& id, const F& failure, bool emptyDetails, std::string_view operation) {
  // A caller must return at once on true. The failure has then already run, inside the call itself
  // and not later as with a reply, so it must not rely on anything the caller sets up after the
  // call.
  if (!id.empty()) return false;
  JUVLog::Warning("VCWebTeamRequests: " + std::string(operation) + " without an id; nothing is sent");
  if (failure) {
    failure(Error("", W::RefusalErrorCode,
                  emptyDetails ? std::optional<Json>(Json::object()) : std::nullopt));
  }
  return true;
}

// Converts one dictionary to a T, or gives null. The conversion is not told about T: it picks the
// class from the dictionary alone, and the cast then filters out an object of another class.
template <class T>
std::shared_ptr<T> MapOne(const Json& dictionary) {
  return std::dynamic_pointer_cast<T>(NetworkUtility::DictionaryToManagedObject(Soft(dictionary)));
}

// Wraps a typed callback as a raw reply handler. An empty callback gives an empty handler, which
// spares the conversion and avoids calling an empty std::function, which would throw. When the
// reply is no T, success still runs, with a null pointer.
template <class T>
JUVJSONRequestSuccessBlock Mapped(W::Typed<T> success) {
  if (!success) return nullptr;
  return [success = std::move(success)](const Json& reply) { success(MapOne<T>(reply)); };
}

// The list version of Mapped. The caller gets non-null objects in the order of the reply.
template <class T>
JUVJSONRequestSuccessBlock MappedList(W::TypedList<T> success) {
  if (!success) return nullptr;
  return [success = std::move(success)](const Json& reply) {
    std::vector<std::shared_ptr<T>> list;
    // A reply that is no array leaves the list empty, and success still runs. The callback
    // therefore cannot tell such a reply from an empty list.
    if (reply.is_array()) {
      for (const Json& element : reply) {
        // One unusable entry costs only itself: of three entries with a bad second one, the first
        // and third are delivered.
        if (std::shared_ptr<T> object = MapOne<T>(element)) {
          list.push_back(std::move(object));
        } else {
          JUVLog::Warning("VCWebTeamRequests: a list entry that is no " +
                          std::string(T::StaticClassName()) + " is left out");
        }
      }
    }
    success(list);
  };
}

// The common way to the queue for the operations below; it fixes retryOrRestart to true for them
// all. The segments carry ids that belong in the address, while the post carries the rest.
void Send(std::string_view path, std::vector<std::string> segments, Json post,
          JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure,
          std::vector<int32_t> bypass = {}) {
  // C++ wants designated initialisers in the order in which the fields are declared, so keep this
  // order when adding one.
  Queue({.path = path,
         .segments = std::move(segments),
         .post = std::move(post),
         .retryOrRestart = true,
         .bypassCodes = std::move(bypass),
         .success = std::move(success),
         .failure = std::move(failure)});
}

// Builds a post of a single field and lets WithUserID complete it. Calls that need more fields
// build the object themselves.
Json One(std::string_view key, Json value) {
  Json post = Json::object();
  post[key] = std::move(value);
  return WithUserID(std::move(post));
}

}  // namespace

// The reply decides the outcome: a reply without a usable team counts as a failure even though the
// request itself went through. Store changes come before success, so the callback sees the updated
// player.
void VCWebTeamRequests::CreateTeam(Team& team, Typed<Team> success, ErrorAction failure) {
  // There is no dictionary without a player. The call then ends with a log entry, and neither
  // callback runs.
  std::optional<Json> post = Team::GetDictionaryForTeamCreation(team);
  if (!post) {
    JUVLog::Error("VCWebTeamRequests: CreateTeam without a player; nothing is sent");
    return;
  }
  // The failure callback has two users, the reply handler and the request. Each needs its own
  // copy, as both take theirs by move.
  ErrorAction replyFailure = failure;
  Send(Paths::CreateTeam, {}, std::move(*post),
       [success = std::move(success), failure = std::move(replyFailure)](const Json& reply) {
         const Json& dictionary = Soft(reply);
         std::shared_ptr<Team> created;
         // The team stays null when the key is missing or its value does not convert to a Team,
         // and both cases end in the failure at the end of this handler.
         if (const auto it = dictionary.find(Keys::TeamReply); it != dictionary.end()) {
           created = MapOne<Team>(*it);
         }
         if (const auto it = dictionary.find(Keys::NonAtomicReply); it != dictionary.end()) {
           const auto nonAtomic = MapOne<UserNonAtomic>(*it);
           // The non-atomic data is used only together with a team, so a reply that carries it
           // alone changes nothing in the store.
           if (created) {
             PlayerStore().SetTeam(created);
             if (const std::shared_ptr<User> user = PlayerStore().SignedInUser()) {
               user->SetUserNonAtomic(nonAtomic);
               // The cost is taken from the local coin count, not from a balance in the reply:
               // with 500 coins and a cost of 200 the player is set to 300. It must run once per
               // created team, as each run would charge again.
               user->SetCoins(user->Coins() -
                              StaticDataManager::SharedInstance().GameSettings().TeamCreationCost);
             }
           }
         }
         // Only the team matters here: rank and success follow even when the reply had no
         // non-atomic data.
         if (created) {
           PlayerStore().SetMemberRankID(1);
           if (success) success(created);
           return;
         }
         // Reached when the reply held no usable team. The empty dictionary gives the error
         // details that are present but hold nothing.
         if (failure) failure(Error("", NoTeamErrorCode, Json::object()));
       },
       std::move(failure), {std::begin(Bypass::CreateTeam), std::end(Bypass::CreateTeam)});
}

void VCWebTeamRequests::UpdateTeamStatusMessage(const std::string& message, Success success,
                                                Failure failure) {
  Send(Paths::TeamStatusMessage, {}, One(Keys::StatusMessage, message), std::move(success),
       std::move(failure));
}

// The only operation here that does not go through Send, so Send's fixed settings do not apply to
// it. It posts the same field as FindTeamWithName and differs in its path.
void VCWebTeamRequests::CheckTeamName(const std::string& name, Success success, Failure failure) {
  QueuePlain(Paths::CheckTeamName, One(Keys::Name, name), false, std::move(success),
             std::move(failure));
}

void VCWebTeamRequests::FindTeamWithName(const std::string& name, Success success,
                                         Failure failure) {
  Send(Paths::FindTeam, {}, One(Keys::Name, name), std::move(success), std::move(failure));
}

// The id travels in the address, not in the post. Nothing in the player's store changes here; that
// is left to the success callback.
void VCWebTeamRequests::DropTeam(const std::string& teamID, Success success, Failure failure) {
  if (Refused(teamID, failure, false, "DropTeam")) return;
  Send(Paths::DropTeam, {teamID}, WithUserID(), std::move(success), std::move(failure));
}

void VCWebTeamRequests::GetTeam(const std::string& teamID, Typed<Team> success,
                                ErrorAction failure) {
  if (Refused(teamID, failure, false, "GetTeam")) return;
  Send(Paths::GetTeam, {teamID}, WithUserID(), Mapped(std::move(success)), std::move(failure),
       {Bypass::GetTeam});
}

// The application is turned into a dictionary before the request is queued, so it need not outlive
// this call.
void VCWebTeamRequests::CreateTeamApplication(const TeamApplication& application, Success success,
                                              Failure failure) {
  Send(Paths::CreateApplication, {},
       One(Keys::Application, TeamApplication::TeamApplicationData(application)),
       std::move(success), std::move(failure));
}

void VCWebTeamRequests::GetApplications(const std::string& teamID,
                                        TypedList<TeamApplication> success, ErrorAction failure) {
  if (Refused(teamID, failure, false, "GetApplications")) return;
  Send(Paths::TeamApplications, {teamID}, WithUserID(), MappedList(std::move(success)),
       std::move(failure), {Bypass::GetApplications});
}

void VCWebTeamRequests::GetUserApplications(TypedList<TeamApplication> success,
                                            ErrorAction failure) {
  // A missing player id and an empty one are treated alike: both become an empty string and are
  // refused, so nothing is sent without a player.
  const std::string player = PlayerID().value_or("");
  if (Refused(player, failure, true, "GetUserApplications")) return;
  Send(Paths::UserApplications, {player}, WithUserID(), MappedList(std::move(success)),
       std::move(failure));
}

// Sends the approval form of the application, which is built by another function than the one used
// in CreateTeamApplication.
void VCWebTeamRequests::UpdateTeamApplication(const TeamApplication& application,
                                              Typed<TeamApplication> success,
                                              ErrorAction failure) {
  Send(Paths::UpdateApplication, {},
       One(Keys::Application, TeamApplication::TeamApplicationApprovalData(application)),
       Mapped(std::move(success)), std::move(failure),
       {std::begin(Bypass::UpdateTeamApplication), std::end(Bypass::UpdateTeamApplication)});
}

// Posts the status but names no application or team, so the choice of applications is the
// server's.
void VCWebTeamRequests::UpdateAllTeamApplications(int32_t status, Success success,
                                                  Failure failure) {
  Send(Paths::UpdateAllApplications, {}, One(Keys::Status, status), std::move(success),
       std::move(failure));
}

void VCWebTeamRequests::CreateTeamRecruitRequest(const TeamRecruitRequest& request,
                                                 Success success, Failure failure) {
  Send(Paths::CreateRecruitRequest, {},
       One(Keys::RecruitRequest, TeamRecruitRequest::RecruitRequestData(request)),
       std::move(success), std::move(failure));
}

void VCWebTeamRequests::GetRecruitRequestWithTeamID(const std::string& teamID,
                                                    TypedList<TeamRecruitRequest> success,
                                                    ErrorAction failure) {
  if (Refused(teamID, failure, true, "GetRecruitRequestWithTeamID")) return;
  Send(Paths::TeamRecruitRequests, {teamID}, WithUserID(), MappedList(std::move(success)),
       std::move(failure));
}

void VCWebTeamRequests::GetTeamInvitations(TypedList<TeamRecruitRequest> success,
                                           ErrorAction failure) {
  const std::string player = PlayerID().value_or("");
  if (Refused(player, failure, true, "GetTeamInvitations")) return;
  Send(Paths::UserInvitations, {player}, WithUserID(), MappedList(std::move(success)),
       std::move(failure));
}

// Here the team id goes into the post, not into the address. An empty search text is allowed and
// is sent as it is.
void VCWebTeamRequests::FindTeamRecruitsWithTeamID(const std::string& teamID,
                                                   const std::string& searchText,
                                                   TypedList<User> success, ErrorAction failure) {
  if (Refused(teamID, failure, true, "FindTeamRecruitsWithTeamID")) return;
  Json post = Json::object();
  post[Keys::SearchText] = searchText;
  post[Keys::TeamID] = teamID;
  // The offset is fixed, so each call asks from the start of the matches.
  post[Keys::Offset] = 0;
  Send(Paths::FindRecruits, {}, WithUserID(std::move(post)), MappedList(std::move(success)),
       std::move(failure));
}

void VCWebTeamRequests::UpdateTeamRecruitRequest(const TeamRecruitRequest& request,
                                                 Success success, Failure failure) {
  Send(Paths::UpdateRecruitRequest, {},
       One(Keys::RecruitRequest, TeamRecruitRequest::UpdateRecruitData(request)),
       std::move(success), std::move(failure));
}

// Depositing, requesting and claiming post the same dictionary of the transaction; the path alone
// tells the server which is meant.
void VCWebTeamRequests::DepositWithTeamBankTransaction(const TeamBankTransaction& transaction,
                                                       Typed<TeamBankTransaction> success,
                                                       ErrorAction failure) {
  Send(Paths::BankDeposit, {},
       One(Keys::BankTransaction, NetworkUtility::ManagedObjectToDictionary(&transaction)),
       Mapped(std::move(success)), std::move(failure));
}

void VCWebTeamRequests::RequestTeamBankTransaction(const TeamBankTransaction& transaction,
                                                   Typed<TeamBankTransaction> success,
                                                   ErrorAction failure) {
  Send(Paths::BankRequest, {},
       One(Keys::BankTransaction, NetworkUtility::ManagedObjectToDictionary(&transaction)),
       Mapped(std::move(success)), std::move(failure));
}

void VCWebTeamRequests::UpdateTeamBankTransaction(const TeamBankTransaction& transaction,
                                                  bool approve, Typed<TeamBankTransaction> success,
                                                  ErrorAction failure) {
  Json post = Json::object();
  post[Keys::BankTransaction] = NetworkUtility::ManagedObjectToDictionary(&transaction);
  // Approval is told by absence: the denial field is added only when the answer is no. Sending it
  // with an empty or false value would not be the same post.
  if (!approve) post[Keys::BankDenied] = VCWebTexts::BankDeniedText;
  Send(Paths::BankAnswer, {}, WithUserID(std::move(post)), Mapped(std::move(success)),
       std::move(failure));
}

// Unlike the other bank calls, the reply is read as a User. It is only handed to success; the
// store is not updated here.
void VCWebTeamRequests::ClaimTeamBankTransaction(const TeamBankTransaction& transaction,
                                                 Typed<User> success, ErrorAction failure) {
  Send(Paths::BankClaim, {},
       One(Keys::BankTransaction, NetworkUtility::ManagedObjectToDictionary(&transaction)),
       Mapped(std::move(success)), std::move(failure));
}

void VCWebTeamRequests::GetBankTransactions(const std::string& teamID,
                                            TypedList<TeamBankTransaction> success,
                                            ErrorAction failure) {
  if (Refused(teamID, failure, false, "GetBankTransactions")) return;
  Send(Paths::BankTransactions, {}, WithUserID(), MappedList(std::move(success)),
       std::move(failure));
}

// Does not clear the team in the player's store; the success callback has to see to that.
void VCWebTeamRequests::LeaveTeam(Success success, Failure failure) {
  Send(Paths::LeaveTeam, {}, WithUserID(), std::move(success), std::move(failure));
}

// Member and rank both travel in the post, and the rank is sent as given, without a range check.
void VCWebTeamRequests::UpdateTeamMemberID(const std::string& memberID, int32_t rank,
                                           Success success, Failure failure) {
  Json post = Json::object();
  post[Keys::MemberID] = memberID;
  post[Keys::MemberRank] = rank;
  Send(Paths::MemberRank, {}, WithUserID(std::move(post)), std::move(success),
       std::move(failure));
}

void VCWebTeamRequests::RemoveTeamMember(const std::string& memberID, Success success,
                                         Failure failure) {
  Send(Paths::RemoveMember, {}, One(Keys::MemberID, memberID), std::move(success),
       std::move(failure));
}

void VCWebTeamRequests::GetTeamChat(const std::string& teamID,
                                    std::function<void(const ChatConversation&)> success,
                                    ErrorAction failure) {
  if (Refused(teamID, failure, false, "GetTeamChat")) return;
  JUVJSONRequestSuccessBlock handler;
  // Without a success callback no handler is made, so the stored conversation also stays where it
  // is.
  if (success) {
    handler = [success = std::move(success)](const Json& reply) {
      // The stored team conversation is dropped before the new one is read and handed over, so
      // success never runs while the old one is still stored by this key.
      ServiceSlot<VCChatService>::Get().RemoveConversation(
          std::string(VCWebTexts::TeamConversationKey));
      // A local of the handler: success gets a reference that ends with the call and must copy
      // what it wants to keep.
      ChatConversation conversation;
      from_json(Strict(reply, "GetTeamChat"), conversation);
      success(conversation);
    };
  }
  Send(Paths::TeamChat, {teamID}, WithUserID(), std::move(handler), std::move(failure));
}
