// The keys of the team request bodies: each property's name with its first letter lower-cased,
// as the JSON mapper reads them, plus the mapper's type-name key. One key per field across every
// body.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace team_payload {

inline constexpr const char* kUserID = "userID";
inline constexpr const char* kTeam = "team";
inline constexpr const char* kTeamID = "teamID";
inline constexpr const char* kTeamName = "teamName";
inline constexpr const char* kNumberOfMembers = "numberOfMembers";
inline constexpr const char* kMessage = "message";
inline constexpr const char* kStatus = "status";
inline constexpr const char* kStreetCredits = "streetCredits";
inline constexpr const char* kApplicantID = "applicantID";
inline constexpr const char* kApplicantName = "applicantName";
inline constexpr const char* kApplicationID = "applicationID";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kBestET = "bestET";
inline constexpr const char* kXp = "xp";
inline constexpr const char* kCandidateID = "candidateID";
inline constexpr const char* kRecruiterID = "recruiterID";
inline constexpr const char* kRecruiterImgVersion = "recruiterImgVersion";
inline constexpr const char* kTeamImgVersion = "teamImgVersion";
inline constexpr const char* kRequestID = "requestID";
inline constexpr const char* kTeamBankBalance = "teamBankBalance";
inline constexpr const char* kCreatorID = "creatorID";
inline constexpr const char* kStatusMessage = "statusMessage";
inline constexpr const char* kTeamMembers = "teamMembers";
inline constexpr const char* kTeamScore = "teamScore";
inline constexpr const char* kLevelReq = "levelReq";

// An unset text travels as null.
inline nlohmann::ordered_json Text(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace team_payload
