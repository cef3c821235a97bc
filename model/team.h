// The player-side team records as the server's replies fill them: the team with its members, a
// member row, the team bank's movements and a team's row of a team leader board. The JSON mapper
// builds them by class and property name (RegisterTeamModelClasses). Texts the server may leave
// out are null until set. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/base_data.h"
#include "foundation/model_class.h"

class TeamMember;
class TurfWarMemberPoints;

class Team : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(Team)
  using MemberList = std::vector<std::shared_ptr<TeamMember>>;

  std::optional<std::string> CreatorID;
  int32_t LevelReq = 0;
  int32_t NumberOfMembers = 0;
  int32_t TeamBankBalance = 0;
  std::optional<std::string> TeamID;
  std::optional<std::string> TeamLogoURL;
  std::optional<std::string> TeamName;
  int32_t TeamScore = 0;
  // The TeamTypeID of the team's catalogue team type.
  int32_t TeamType = 0;
  int32_t TeamImgVersion = 0;
  int32_t SelectedTurfWarCityID = 0;
  std::optional<std::string> StatusMessage;

  // The members; a team without a list gets an empty one, kept from then on.
  MemberList& TeamMembers();
  void SetTeamMembers(std::optional<MemberList> members) { teamMembers_ = std::move(members); }
  bool HasTeamMembersList() const { return teamMembers_.has_value(); }

  // The body of the create-team request: the signed-in player's user id and the team. None,
  // with an error, while no player is signed in.
  static std::optional<nlohmann::ordered_json> GetDictionaryForTeamCreation(Team& team);

  static void RegisterModelClass();

 private:
  std::optional<MemberList> teamMembers_;
};

class TeamMember : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TeamMember)
  // Localisation key of the text shown for a member whose name is empty.
  static constexpr const char* kNoNamePlaceholderKey = "TEAM_MEMBER_NO_NAME";

  int64_t DateJoined = 0;
  int32_t ImgVersion = 0;
  int32_t Level = 0;
  // A TeamRankID of the team-rank catalogue.
  int32_t MemberRankID = 0;
  std::optional<std::string> UserID;
  int64_t Xp = 0;
  std::shared_ptr<TurfWarMemberPoints> TurfWarEventPoints;

  // The stored name, except that an empty name reads as the localised placeholder; null stays
  // null.
  std::optional<std::string> Username() const;
  void SetUsername(std::optional<std::string> name) { username_ = std::move(name); }

  // The member's team, initialised first when it is not; null when none is set. The member does
  // not keep its team alive (the team holds its members).
  std::shared_ptr<::Team> Team() const;
  void SetTeam(const std::shared_ptr<::Team>& team) { team_ = team; }

  static void RegisterModelClass();

 private:
  std::optional<std::string> username_ = std::string();
  std::weak_ptr<::Team> team_;
};

// One movement of the team bank.
class TeamBankTransaction : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TeamBankTransaction)

  int32_t Amount = 0;
  int32_t Status = 0;
  std::optional<std::string> TeamID;
  std::optional<std::string> TransactionID;
  int64_t TransDate = 0;
  // The kind of movement, as the server sends it.
  int32_t Type = 0;
  std::optional<std::string> UserID;
  std::optional<std::string> Username;

  static void RegisterModelClass();
};

// One team's row of a team leader board.
class TeamLeaderboardScore : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TeamLeaderboardScore)

  std::optional<std::string> TeamID;
  std::optional<std::string> TeamName;
  int64_t Rank = 0;
  int64_t Score = 0;

  static void RegisterModelClass();
};

// Registers the team, application, recruit-request, team-bank, team-board, member-points and
// leader-board-score classes the replies name with the JSON mapper. Run once at start-up, before
// the first reply is mapped.
void RegisterTeamModelClasses();
