// The player-side records of joining a team: a player's application to a team, as its leaders
// and the applicant see it, and a team's invitation of a player. Both build the bodies of the
// team requests that create or answer them; the bodies' entries keep a fixed order. The JSON
// mapper builds them by class and property name. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/base_data.h"
#include "foundation/model_class.h"

class TeamApplication : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TeamApplication)
  // Values of Status the team screens send.
  static constexpr int32_t kStatusAccepted = 1;
  static constexpr int32_t kStatusDenied = 2;
  static constexpr int32_t kStatusRemoved = 3;

  std::optional<std::string> ApplicantID;
  std::optional<std::string> ApplicantName;
  std::optional<std::string> ApplicationID;
  // Seconds.
  double BestET = 0;
  int64_t DateApplied = 0;
  int64_t DateProcessed = 0;
  std::optional<std::string> Message;
  int32_t NumberOfMembers = 0;
  int32_t Status = 0;
  std::optional<std::string> TeamID;
  std::optional<std::string> TeamLogoURL;
  std::optional<std::string> TeamName;
  int64_t Xp = 0;
  int64_t StreetCredits = 0;
  int32_t Level = 0;
  int32_t TeamImgVersion = 0;

  // The body of the request that creates an application.
  static nlohmann::ordered_json TeamApplicationData(const TeamApplication& application);
  // The body of the request that accepts, denies or removes an application.
  static nlohmann::ordered_json TeamApplicationApprovalData(const TeamApplication& application);

  // Takes every property of the source.
  void CopyData(const TeamApplication& source);
  // The same application: this very object, or both the application and the applicant ids equal
  // (exact text). A match first takes every property of the other.
  bool Equals(const TeamApplication& other);

  static void RegisterModelClass();
};

class TeamRecruitRequest : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TeamRecruitRequest)
  // Values of Status the candidate's answer sends.
  static constexpr int32_t kStatusAccepted = 1;
  static constexpr int32_t kStatusDeclined = 2;

  std::optional<std::string> CandidateID;
  int64_t DateRequested = 0;
  int64_t DateResponded = 0;
  std::optional<std::string> Message;
  int32_t NumberOfMembers = 0;
  std::optional<std::string> RecruiterID;
  int32_t RecruiterImgVersion = 0;
  std::optional<std::string> RecruiterName;
  std::optional<std::string> RequestID;
  int32_t Status = 0;
  std::optional<std::string> TeamID;
  std::optional<std::string> TeamName;
  int32_t TeamImgVersion = 0;

  // The body of the request that invites the candidate.
  static nlohmann::ordered_json RecruitRequestData(const TeamRecruitRequest& request);
  // The body of the candidate's answer.
  static nlohmann::ordered_json UpdateRecruitData(const TeamRecruitRequest& request);

  static void RegisterModelClass();
};
