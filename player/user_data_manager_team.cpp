// The player store's team block: the player's team and rank, the team's applications, recruit
// requests and bank movements, its leader-board entry and member score board in the running
// turf-war event, and the cities it owns. Loads pass no failure callback: a failed load changes
// nothing.
#include <algorithm>
#include <string>

#include "api/vc_web_services.h"
#include "api/vc_web_team_requests.h"
#include "api/vc_web_turf_wars_requests.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "model/user_car.h"
#include "player/player_team_neighbours.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"

namespace {

// The event type whose boards LoadUserTeam asks for.
constexpr int32_t kTeamEventType = 0;
// Events of this type have no team boards to refresh in UpdateTeamEvents.
constexpr int32_t kRacerShowdownEventType = 1;

void Post(const char* name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

// Highest score first, with a null entry counting as 0. The sort is stable, so equal scores keep
// the order they arrived in: 5, null, 9, 5 becomes 9, 5, 5, null. The board is taken by value
// because the callbacks receive it const.
template <class T>
std::vector<std::shared_ptr<T>> SortedByScore(std::vector<std::shared_ptr<T>> board) {
  std::ranges::stable_sort(board, [](const auto& a, const auto& b) {
    return (a ? a->Score : 0) > (b ? b->Score : 0);
  });
  return board;
}

// An absent id and an empty one both mean no team, and both occur: Setteam stores an empty string
// for a null team, while DropUserTeam first stores no value.
bool HasTeamID(const User& user) {
  const std::optional<std::string> id = user.TeamID();
  return id && !id->empty();
}

// Whether the signed-in player's team is still teamId (empty: still none), so that lists asked for
// it are still his own.
bool TeamIsStill(const std::string& teamId) {
  return BusinessExtension::UserBusinessExtension::TeamID(*UserDataManager::SharedInstance().User()) ==
         teamId;
}

// The team's recruit requests, applications and bank transactions, each stored as it arrives,
// unless the player has left the team (or never got in) by then: those would replace his own.
void RequestTeamLists(const std::string& teamId) {
  VCWebTeamRequests::GetRecruitRequestWithTeamID(
      teamId,
      [teamId](const UserDataManager::TeamList<TeamRecruitRequest>& requests) {
        if (TeamIsStill(teamId)) UserDataManager::SharedInstance().SetteamRecruitRequests(requests);
      },
      nullptr);
  VCWebTeamRequests::GetApplications(
      teamId,
      [teamId](const UserDataManager::TeamList<TeamApplication>& applications) {
        if (!TeamIsStill(teamId)) return;
        // A new list is built for each reply, so SetteamApplications sees a pointer other than the
        // stored one and merges the contents.
        UserDataManager::SharedInstance().SetteamApplications(
            std::make_shared<UserDataManager::TeamList<TeamApplication>>(applications));
      },
      nullptr);
  VCWebTeamRequests::GetBankTransactions(
      teamId,
      [teamId](const UserDataManager::TeamList<TeamBankTransaction>& transactions) {
        if (TeamIsStill(teamId)) UserDataManager::SharedInstance().SetteamBankRequests(transactions);
      },
      nullptr);
}

}  // namespace

// --- Setters ------------------------------------------------------------------------------------

void UserDataManager::Setteam(std::shared_ptr<Team> team) {
  // A null team means the player has none. The user's team id, the rank and the chat are brought
  // into line before the notification goes out, so listeners read a consistent state.
  team_ = std::move(team);
  const std::shared_ptr<::User> user = User();
  if (team_) {
    user->SetTeamID(team_->TeamID.value_or(""));
    const auto& members = team_->TeamMembers();
    const auto mine = std::ranges::find_if(members, [&](const std::shared_ptr<TeamMember>& m) {
      return m && m->UserID && *m->UserID == user->UserID;
    });
    // The rank changes only when the player is among the members; otherwise the earlier value
    // stays.
    if (mine != members.end()) MemberRankID = (*mine)->MemberRankID;
  } else {
    // The empty id makes HasTeamID false, so later loads ask for the player's own invitations and
    // applications instead of a team's.
    user->SetTeamID(std::string());
    MemberRankID = NoTeamMemberRankID;
    ServiceSlot<VCChatService>::Get().RemoveConversation(TeamConversationID);
  }
  SaveTeam();
}

void UserDataManager::SaveTeam() {
  // The model base's InsertOrUpdate keeps nothing for teams.
  Post(UserTeamUpdatedNotification);
}

// The list is created on first use, so callers such as DidApplyToTeam can dereference the result
// without a null check.
UserDataManager::TeamApplicationList UserDataManager::teamApplications() {
  if (!teamApplications_) teamApplications_ = std::make_shared<TeamList<TeamApplication>>();
  return teamApplications_;
}

// Two different lists are merged in place, which keeps the stored list and its matching records
// valid for whoever holds them. If either is null, the pointer is simply replaced. Passing the
// stored list itself changes nothing and just posts, which RemoveTeamApplication relies on.
void UserDataManager::SetteamApplications(TeamApplicationList applications) {
  if (teamApplications_ && applications && teamApplications_ != applications) {
    TeamList<TeamApplication>& stored = *teamApplications_;
    const auto contains = [](TeamList<TeamApplication>& list, const TeamApplication& wanted) {
      // Equals refreshes the listed record from the other one when they match.
      return std::ranges::any_of(list, [&](const std::shared_ptr<TeamApplication>& listed) {
        return listed && listed->Equals(wanted);
      });
    };
    // First pass: refresh the matches and append the rest. With A and B stored and B and C
    // incoming, B is refreshed and C added; the second pass then drops A, leaving B and C.
    for (const auto& incoming : *applications) {
      if (incoming && !contains(stored, *incoming)) stored.push_back(incoming);
    }
    // Walking backwards keeps the indices still to be visited valid after an erase. Null entries
    // in the stored list are dropped too.
    for (size_t i = stored.size(); i-- > 0;) {
      const auto& listed = stored[i];
      const bool kept = listed && std::ranges::any_of(*applications, [&](const auto& incoming) {
                          // Equals writes to the record it is called on, so it is called on a copy
                          // and the incoming record stays as it was.
                          return incoming && TeamApplication(*incoming).Equals(*listed);
                        });
      if (!kept) stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(i));
    }
  } else if (teamApplications_ != applications) {
    teamApplications_ = std::move(applications);
  }
  Post(TeamApplicationsUpdatedNotification);
}

// Recruit requests are replaced whole, unlike the applications, so records from the earlier list
// are not carried over.
void UserDataManager::SetteamRecruitRequests(TeamList<TeamRecruitRequest> requests) {
  teamRecruitRequests_ = std::move(requests);
  Post(TeamRecruitRequestsUpdatedNotification);
}

void UserDataManager::SetTeamLeaderBoardRank(std::shared_ptr<TeamLeaderboardScore> rank) {
  teamRank_ = std::move(rank);
  Post(TeamLeaderboardRankUpdatedNotification);
}

// Besides storing the board, this reports the player's own score to the platform leaderboard. The
// board is expected in display order already, as the loads pass it through SortedByScore.
void UserDataManager::SetTeamScoreBoard(TeamList<TurfWarMemberPoints> board) {
  teamScoreBoard_ = std::move(board);
  const std::string& userId = User()->UserID;
  const auto mine = std::ranges::find_if(teamScoreBoard_, [&](const auto& entry) {
    return entry && entry->UserID && *entry->UserID == userId;
  });
  // A board without the player, such as the empty one from DropUserTeam, submits nothing.
  if (mine != teamScoreBoard_.end()) {
    PlayerSocialLeaderboard::Get().SubmitScore(static_cast<int64_t>((*mine)->Score),
                                               TeamPointsLeaderboardID);
  }
  Post(TeamScoreboardUpdatedNotification);
}

void UserDataManager::SetTeamTurfWarCities(TeamList<TurfWarCity> cities) {
  teamCities_ = std::move(cities);
  Post(TeamTurfWarCitiesUpdatedNotification);
}

// --- Loads --------------------------------------------------------------------------------------

void UserDataManager::LoadTeamEventBoards(int32_t eventID, int32_t cityID, bool withScoreBoard) {
  // The rank is always asked for; the members' score board only on request. Callers pass HasTeamID
  // for that flag, so a player without a team does not ask for one.
  VCWebTurfWarsRequests::GetTeamLeaderBoardRankForTurfWarEventID(
      eventID, cityID,
      [](const std::shared_ptr<TeamLeaderboardScore>& rank) {
        SharedInstance().SetTeamLeaderBoardRank(rank);
      },
      nullptr);
  if (!withScoreBoard) return;
  VCWebTurfWarsRequests::GetTeamScoreBoardForTurfWarEventID(
      eventID, cityID,
      [](const TeamList<TurfWarMemberPoints>& board) {
        SharedInstance().SetTeamScoreBoard(SortedByScore(board));
      },
      nullptr);
}

// Takes one of three paths. Without a user id nothing is requested; without a team the player's
// own invitations and applications are requested; with one, the team, its event boards, its cities
// and its lists. Only the last path uses the two callbacks, so a caller must not wait on them for
// a player without a team.
void UserDataManager::LoadUserTeam(std::function<void()> teamRead,
                                   std::function<void(const Error&)> failed) {
  const std::shared_ptr<::User> user = User();
  if (user->UserID.empty()) {
    JUVLog::Warning("UserDataManager: no user id; the team is not loaded");
    return;
  }
  if (!HasTeamID(*user)) {
    // The player's own invitations and applications, while he is still without a team.
    VCWebTeamRequests::GetTeamInvitations(
        [](const TeamList<TeamRecruitRequest>& requests) {
          // If the player has joined a team before the reply comes, his personal invitations must
          // not replace that team's recruit requests.
          if (TeamIsStill("")) SharedInstance().SetteamRecruitRequests(requests);
        },
        nullptr);
    VCWebTeamRequests::GetUserApplications(
        [](const TeamList<TeamApplication>& applications) {
          if (!TeamIsStill("")) return;
          SharedInstance().SetteamApplications(
              std::make_shared<TeamList<TeamApplication>>(applications));
        },
        nullptr);
    return;
  }
  // The id is copied, so the requests below do not depend on the user record, which Setteam may
  // change.
  const std::string teamId = *user->TeamID();
  VCWebTeamRequests::GetTeam(
      teamId,
      [teamRead = std::move(teamRead)](const std::shared_ptr<Team>& team) {
        UserDataManager& store = SharedInstance();
        // The team is stored before teamRead runs, so the callback can already read it from the
        // store.
        store.Setteam(team);
        const auto event = PlayerTurfWarEventStore::Get().CurrentEventOfType(kTeamEventType);
        // Without a current event there is no event or city id to ask with, and the load ends with
        // the team itself.
        if (!event) {
          if (teamRead) teamRead();
          return;
        }
        VCWebTurfWarsRequests::GetTeamLeaderboardForTurfWarEventID(
            event->TurfWarEventID, event->FirstTurfWarCityID,
            [](int32_t, int32_t, const TeamList<TeamLeaderboardScore>& scores) {
              // The first entry is stored as the team's rank. An empty reply keeps the earlier
              // rank, where front() on an empty list would be undefined.
              if (!scores.empty()) SharedInstance().SetTeamLeaderBoardRank(scores.front());
            },
            nullptr);
        VCWebTurfWarsRequests::GetTeamScoreBoardForTurfWarEventID(
            event->TurfWarEventID, event->FirstTurfWarCityID,
            [](const TeamList<TurfWarMemberPoints>& board) {
              SharedInstance().SetTeamScoreBoard(SortedByScore(board));
            },
            nullptr);
        VCWebTurfWarsRequests::GetTeamTurfWarCities(
            [](const TeamList<TurfWarCity>& cities) {
              SharedInstance().SetTeamTurfWarCities(cities);
            },
            nullptr, true);
        // This does not wait for the board and city replies; those announce themselves through the
        // setters' notifications.
        if (teamRead) teamRead();
      },
      std::move(failed));
  // The lists are requested alongside the team, not after its reply. Each reply is checked against
  // teamId when it arrives.
  RequestTeamLists(teamId);
}

void UserDataManager::UpdateUserTeam() { UpdateUserTeamWithSuccessBlock(nullptr); }

// Refreshes the team and its lists without touching the event boards or cities. The callback only
// ever receives true: it is not called when the player has no team or the load fails.
void UserDataManager::UpdateUserTeamWithSuccessBlock(std::function<void(bool)> success) {
  const std::string teamId = BusinessExtension::UserBusinessExtension::TeamID(*User());
  if (teamId.empty()) return;
  VCWebTeamRequests::GetTeam(
      teamId,
      [success](const std::shared_ptr<Team>& team) {
        SharedInstance().Setteam(team);
        if (success) success(true);
      },
      nullptr);
  RequestTeamLists(teamId);
}

void UserDataManager::UpdateTeamEvents() {
  const auto event = PlayerTurfWarEventStore::Get().FindManagerWithCurrentEventIfLive();
  // The event's type is read only after the null check, as no event may be live.
  if (!event || event->EventType == kRacerShowdownEventType) return;
  LoadTeamEventBoards(event->TurfWarEventID, event->FirstTurfWarCityID, HasTeamID(*User()));
}

// The callbacks are wrapped so that either may be empty. The cities are stored before success
// runs, so it sees the new list.
void UserDataManager::UpdateTeamTurfWarCitiesWithSuccessBlock(
    std::function<void(bool)> success, std::function<void(const Error&)> failure) {
  VCWebTurfWarsRequests::GetTeamTurfWarCities(
      [success](const TeamList<TurfWarCity>& cities) {
        SharedInstance().SetTeamTurfWarCities(cities);
        if (success) success(true);
      },
      [failure](const Error& error) {
        if (failure) failure(error);
      },
      false);
}

void UserDataManager::UpdateTeamTurfWarCities() {
  VCWebTurfWarsRequests::GetTeamTurfWarCities(
      [](const TeamList<TurfWarCity>& cities) { SharedInstance().SetTeamTurfWarCities(cities); },
      nullptr, false);
}

// After the server has counted the car for the event, the boards are requested again and the car
// leaves the player's store. On failure the car stays.
void UserDataManager::GetEventPointsForUserCardID(int32_t userCarID, int32_t eventID,
                                                  int32_t cityID,
                                                  const std::optional<std::string>& raceID,
                                                  std::function<void(bool)> success,
                                                  std::function<void(const Error&)> failure) {
  VCWebTurfWarsRequests::GetEventPoints(
      userCarID, eventID, cityID, raceID,
      [userCarID, eventID, cityID, success](int32_t) {
        UserDataManager& store = SharedInstance();
        store.LoadTeamEventBoards(eventID, cityID, HasTeamID(*store.User()));
        // The car is looked up when the reply arrives, not before the request, so one that has
        // gone in the meantime is skipped.
        if (const std::shared_ptr<UserCar> car = store.GetUserCarForUserCarID(userCarID)) {
          store.RemoveUserCar(car);
        }
        if (success) success(true);
      },
      [failure](const Error& error) {
        if (failure) failure(error);
      });
}

// --- Queries ------------------------------------------------------------------------------------

bool UserDataManager::UserCanCreateTeam() {
  // Reaching the required level is enough; it need not be exceeded.
  return BusinessExtension::UserBusinessExtension::Level(*User()) >=
         StaticDataManager::SharedInstance().GameSettings().TeamCreationUserLevelRequirement;
}

bool UserDataManager::TeamHasMemberWithUserID(const std::string& userID) {
  if (!team_) return false;
  const auto& members = team_->TeamMembers();
  // A team of one counts as having no such member, even for that member's own id.
  // GetTeamMemberWithUserID has no such rule and would return him.
  if (members.size() <= 1) return false;
  return std::ranges::any_of(members, [&](const std::shared_ptr<TeamMember>& member) {
    return member && member->UserID && *member->UserID == userID;
  });
}

// Returns the team's own shared record, not a copy, so changes to it show in the team. Null means
// no team or no such member.
std::shared_ptr<TeamMember> UserDataManager::GetTeamMemberWithUserID(const std::string& userID) {
  if (!team_) return nullptr;
  for (const auto& member : team_->TeamMembers()) {
    if (member && member->UserID && *member->UserID == userID) return member;
  }
  return nullptr;
}

UserDataManager::TeamList<TeamMember> UserDataManager::SortTeamMembersWithTeam(const Team& team) {
  // The list is copied before sorting, so the team keeps its own order, though the member records
  // themselves are shared.
  TeamList<TeamMember> members = const_cast<Team&>(team).TeamMembers();
  // Lowest MemberRankID first, a null member counting as 0, and equal ranks keep their order: 3,
  // 1, null, 1 becomes null, 1, 1, 3.
  std::ranges::stable_sort(members, [](const auto& a, const auto& b) {
    return (a ? a->MemberRankID : 0) < (b ? b->MemberRankID : 0);
  });
  return members;
}

// Looks only at the applications held in the store, so the answer is as recent as the last load.
bool UserDataManager::DidApplyToTeam(const std::string& teamID) {
  return std::ranges::any_of(*teamApplications(), [&](const auto& application) {
    return application && application->TeamID && *application->TeamID == teamID;
  });
}

void UserDataManager::RemoveTeamApplication(const std::string& applicationID) {
  // This is the stored list itself, not a copy, so the erase below already changes the store.
  TeamApplicationList stored = teamApplications();
  const auto found = std::ranges::find_if(*stored, [&](const auto& application) {
    return application && application->ApplicationID && *application->ApplicationID == applicationID;
  });
  // An unknown id posts no notification.
  if (found == stored->end()) return;
  stored->erase(found);
  // Handing back the same pointer skips the merge and just tells the listeners.
  SetteamApplications(stored);
}

bool UserDataManager::TeamHasPerkType(int32_t perkType) {
  return TeamTurfWarCityWithPerkType(perkType) != nullptr;
}

// With several cities of the same perk, the first in list order is returned.
std::shared_ptr<TurfWarCity> UserDataManager::TeamTurfWarCityWithPerkType(int32_t perkType) {
  for (const auto& city : teamCities_) {
    if (city && city->PerkType == perkType) return city;
  }
  return nullptr;
}

bool UserDataManager::TeamHasTurfWarCityID(int32_t cityID) {
  return std::ranges::any_of(teamCities_, [&](const auto& city) {
    return city && city->TurfWarCityID == cityID;
  });
}

// Adds the shared catalogue record for the city. No notification is posted, unlike in
// SetTeamTurfWarCities, so a caller that needs a refresh must see to it.
void UserDataManager::AddTeamTurfWarCityWithCityID(int32_t cityID) {
  const std::shared_ptr<TurfWarCity> city =
      StaticDataManager::SharedInstance().GetTurfWarCityByTurfWarCityID(cityID);
  if (!city) {
    JUVLog::Warning("UserDataManager: the catalogue has no turf-war city " +
                    std::to_string(cityID));
    return;
  }
  // A city already listed is not added twice.
  if (!TeamHasTurfWarCityID(cityID)) teamCities_.push_back(city);
}

// Clears everything held for the team through the setters, so each part posts its own
// notification. The id goes first, so that TeamIsStill turns away list replies still under way for
// the old team.
void UserDataManager::DropUserTeam() {
  User()->SetTeamID(std::nullopt);
  // This replaces the absent id with an empty string, resets the rank and removes the team
  // conversation.
  Setteam(nullptr);
  SetteamRecruitRequests({});
  // An empty list instead of null makes the setter empty an existing list in place, so holders of
  // it see the applications go.
  SetteamApplications(std::make_shared<TeamList<TeamApplication>>());
  SetTeamLeaderBoardRank(nullptr);
  SetTeamTurfWarCities({});
  SetTeamScoreBoard({});
}

// The new team is only initialised and returned; it becomes the player's once it is passed to
// Setteam.
std::shared_ptr<Team> UserDataManager::CreateNewTeam() {
  auto team = std::make_shared<Team>();
  team->Init();
  return team;
}

// The member belongs to no team yet; adding it to one is up to the caller.
std::shared_ptr<TeamMember> UserDataManager::CreateNewTeamMember() {
  auto member = std::make_shared<TeamMember>();
  member->Init();
  member->SetUsername(std::string());
  return member;
}

std::shared_ptr<TeamRecruitRequest> UserDataManager::CreateNewTeamRecruitRequest() {
  auto request = std::make_shared<TeamRecruitRequest>();
  request->Init();
  return request;
}

std::shared_ptr<TeamApplication> UserDataManager::CreateNewTeamApplication() {
  auto application = std::make_shared<TeamApplication>();
  application->Init();
  return application;
}
