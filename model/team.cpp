/*
 * Ties the team records to the JSON mapper and builds the create-team request body. Each class
 * binds its fields to property names in its RegisterModelClass, and RegisterTeamModelClasses runs
 * these together with those of the related records. A team owns its members through shared
 * pointers while a member points back weakly, so the two do not keep each other alive. Some
 * accessors do work on reading: the member list is created, an empty name is replaced and a
 * member's team is initialised on demand.
 */
#include "model/team.h"

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "model/leaderboard.h"
#include "model/model_services.h"
#include "model/player_services.h"
#include "model/team_application.h"
#include "model/team_payload_keys.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "foundation/network_utility.h"

// Creates the list on first use, which is why it is not const: after one call HasTeamMembersList
// answers true even for a team that came without a list.
Team::MemberList& Team::TeamMembers() {
  if (!teamMembers_) teamMembers_.emplace();
  return *teamMembers_;
}

// Takes the team by non-const reference because reading its members may create the empty list. A
// team without members therefore sends an empty array, not null.
std::optional<nlohmann::ordered_json> Team::GetDictionaryForTeamCreation(Team& team) {
  using namespace team_payload;
  // Checked before anything is built, so without a player the team is left untouched.
  const std::shared_ptr<User> user = ServiceSlot<PlayerStoreService>::Get().SignedInUser();
  if (!user) {
    JUVLog::Error("Team creation needs a signed-in player");
    return std::nullopt;
  }
  nlohmann::ordered_json members = nlohmann::ordered_json::array();
  for (const std::shared_ptr<TeamMember>& member : team.TeamMembers()) {
    members.push_back(NetworkUtility::ManagedObjectToDictionary(member.get()));
  }
  // An ordered_json object keeps its insertion order, so the order of these assignments is the
  // order of the entries in the body.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[kTeamBankBalance] = team.TeamBankBalance;
  body[NetworkUtility::kTypeKey] = std::string(StaticClassName());
  body[kCreatorID] = Text(team.CreatorID);
  body[kNumberOfMembers] = team.NumberOfMembers;
  body[kStatusMessage] = Text(team.StatusMessage);
  body[kTeamMembers] = std::move(members);
  body[kTeamScore] = team.TeamScore;
  body[kLevelReq] = team.LevelReq;
  body[kTeamName] = Text(team.TeamName);

  // The user id stays outside the team object: the result has two entries, userID and then team.
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload[kUserID] = user->UserID;
  payload[kTeam] = std::move(body);
  return payload;
}

// TeamMembers is bound to the optional field itself, not to the accessor, so a missing list stays
// distinguishable from an empty one until TeamMembers() is called.
void Team::RegisterModelClass() {
  ModelClassBuilder<Team>("Team")
      .Property("CreatorID", &Team::CreatorID)
      .Property("LevelReq", &Team::LevelReq)
      .Property("NumberOfMembers", &Team::NumberOfMembers)
      .Property("TeamBankBalance", &Team::TeamBankBalance)
      .Property("TeamID", &Team::TeamID)
      .Property("TeamLogoURL", &Team::TeamLogoURL)
      .Property("TeamName", &Team::TeamName)
      .Property("TeamScore", &Team::TeamScore)
      .Property("TeamType", &Team::TeamType)
      .Property("TeamImgVersion", &Team::TeamImgVersion)
      .Property("SelectedTurfWarCityID", &Team::SelectedTurfWarCityID)
      .Property("StatusMessage", &Team::StatusMessage)
      .Property("TeamMembers", &Team::teamMembers_)
      .Register();
}

// A new member's name starts as empty text, not null, so it reads as the placeholder until a name
// is set. The mapper is bound to username_ and bypasses this substitution.
std::optional<std::string> TeamMember::Username() const {
  if (username_ && username_->empty()) return Localization::Get(kNoNamePlaceholderKey);
  return username_;
}

// The leading :: is needed because inside this class the plain name Team means this method. The
// result is also null once the team has been destroyed, and holding it keeps the team alive.
std::shared_ptr<::Team> TeamMember::Team() const {
  std::shared_ptr<::Team> team = team_.lock();
  if (team && !team->IsInitialised()) team->Init();
  return team;
}

void TeamMember::RegisterModelClass() {
  ModelClassBuilder<TeamMember>("TeamMember")
      .Property("DateJoined", &TeamMember::DateJoined)
      .Property("ImgVersion", &TeamMember::ImgVersion)
      .Property("Level", &TeamMember::Level)
      .Property("MemberRankID", &TeamMember::MemberRankID)
      .Property("UserID", &TeamMember::UserID)
      .Property("Username", &TeamMember::username_)
      .Property("Xp", &TeamMember::Xp)
      .Property("TurfWarEventPoints", &TeamMember::TurfWarEventPoints)
      .Property("Team", &TeamMember::team_)
      .Register();
}

void TeamBankTransaction::RegisterModelClass() {
  ModelClassBuilder<TeamBankTransaction>("TeamBankTransaction")
      .Property("Amount", &TeamBankTransaction::Amount)
      .Property("Status", &TeamBankTransaction::Status)
      .Property("TeamID", &TeamBankTransaction::TeamID)
      .Property("TransactionID", &TeamBankTransaction::TransactionID)
      .Property("TransDate", &TeamBankTransaction::TransDate)
      .Property("Type", &TeamBankTransaction::Type)
      .Property("UserID", &TeamBankTransaction::UserID)
      .Property("Username", &TeamBankTransaction::Username)
      .Register();
}

void TeamLeaderboardScore::RegisterModelClass() {
  ModelClassBuilder<TeamLeaderboardScore>("TeamLeaderboardScore")
      .Property("TeamID", &TeamLeaderboardScore::TeamID)
      .Property("TeamName", &TeamLeaderboardScore::TeamName)
      .Property("Rank", &TeamLeaderboardScore::Rank)
      .Property("Score", &TeamLeaderboardScore::Score)
      .Register();
}

// TeamMember has a TurfWarMemberPoints property, so that class is registered here along with the
// team's own.
void RegisterTeamModelClasses() {
  Team::RegisterModelClass();
  TeamMember::RegisterModelClass();
  TeamApplication::RegisterModelClass();
  TeamRecruitRequest::RegisterModelClass();
  TeamBankTransaction::RegisterModelClass();
  TeamLeaderboardScore::RegisterModelClass();
  TurfWarMemberPoints::RegisterModelClass();
  LeaderboardScore::RegisterModelClass();
}
