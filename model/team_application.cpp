/*
 * Builds the request bodies for team applications and recruit requests, and binds both records to
 * the JSON mapper. Each body is an ordered object holding just the fields its request needs, under
 * the shared team_payload keys, with the class name under the mapper's type key. Unset texts are
 * sent as null, so their entries are still present. The builders read Status from the record, so a
 * caller answering a request sets it first. Applications can also be matched by id, which
 * refreshes the matched object.
 */
#include "model/team_application.h"

#include "model/team_payload_keys.h"
#include "foundation/network_utility.h"

using team_payload::Text;

// The application id, the applicant's name and the team's name are left out here; the approval
// body carries them. Entries appear in the order they are assigned, so moving a line changes the
// body's order.
nlohmann::ordered_json TeamApplication::TeamApplicationData(const TeamApplication& application) {
  using namespace team_payload;
  const TeamApplication& a = application;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[kTeamID] = Text(a.TeamID);
  body[kStreetCredits] = a.StreetCredits;
  body[kApplicantID] = Text(a.ApplicantID);
  body[kNumberOfMembers] = a.NumberOfMembers;
  body[kLevel] = a.Level;
  body[kMessage] = Text(a.Message);
  body[kBestET] = a.BestET;
  body[NetworkUtility::kTypeKey] = std::string(StaticClassName());
  body[kXp] = a.Xp;
  body[kStatus] = a.Status;
  return body;
}

// Holds the creation fields plus the application id, applicant name and team name, in an order of
// its own. The answer travels in Status: for example, an application with Status set to
// kStatusDenied sends status 2.
nlohmann::ordered_json TeamApplication::TeamApplicationApprovalData(
    const TeamApplication& application) {
  using namespace team_payload;
  const TeamApplication& a = application;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[kTeamID] = Text(a.TeamID);
  body[kApplicationID] = Text(a.ApplicationID);
  body[kApplicantName] = Text(a.ApplicantName);
  body[kStreetCredits] = a.StreetCredits;
  body[kApplicantID] = Text(a.ApplicantID);
  body[kTeamName] = Text(a.TeamName);
  body[kNumberOfMembers] = a.NumberOfMembers;
  body[kLevel] = a.Level;
  body[kMessage] = Text(a.Message);
  body[kBestET] = a.BestET;
  body[NetworkUtility::kTypeKey] = std::string(StaticClassName());
  body[kXp] = a.Xp;
  body[kStatus] = a.Status;
  return body;
}

// Copies field by field, so a property added to the class must be added here as well, or Equals
// will leave it stale. Unset texts are copied too and clear the value held here. The source is not
// changed.
void TeamApplication::CopyData(const TeamApplication& source) {
  ApplicantID = source.ApplicantID;
  ApplicantName = source.ApplicantName;
  ApplicationID = source.ApplicationID;
  BestET = source.BestET;
  DateApplied = source.DateApplied;
  DateProcessed = source.DateProcessed;
  Message = source.Message;
  NumberOfMembers = source.NumberOfMembers;
  Status = source.Status;
  TeamID = source.TeamID;
  TeamLogoURL = source.TeamLogoURL;
  TeamName = source.TeamName;
  Xp = source.Xp;
  StreetCredits = source.StreetCredits;
  Level = source.Level;
  TeamImgVersion = source.TeamImgVersion;
}

// Not a plain comparison: a match overwrites this object, so the side it is called on matters.
// With equal ids, Status 0 here and Status 1 in the other, it returns true and Status here becomes
// 1. On a mismatch nothing changes.
bool TeamApplication::Equals(const TeamApplication& other) {
  // The same object needs no copy.
  if (&other == this) return true;
  // Both ids must match. These are optional texts: two unset ids compare equal, while an unset id
  // differs from an empty one.
  if (ApplicationID != other.ApplicationID || ApplicantID != other.ApplicantID) return false;
  CopyData(other);
  return true;
}

void TeamApplication::RegisterModelClass() {
  ModelClassBuilder<TeamApplication>("TeamApplication")
      .Property("ApplicantID", &TeamApplication::ApplicantID)
      .Property("ApplicantName", &TeamApplication::ApplicantName)
      .Property("ApplicationID", &TeamApplication::ApplicationID)
      .Property("BestET", &TeamApplication::BestET)
      .Property("DateApplied", &TeamApplication::DateApplied)
      .Property("DateProcessed", &TeamApplication::DateProcessed)
      .Property("Message", &TeamApplication::Message)
      .Property("NumberOfMembers", &TeamApplication::NumberOfMembers)
      .Property("Status", &TeamApplication::Status)
      .Property("TeamID", &TeamApplication::TeamID)
      .Property("TeamLogoURL", &TeamApplication::TeamLogoURL)
      .Property("TeamName", &TeamApplication::TeamName)
      .Property("Xp", &TeamApplication::Xp)
      .Property("StreetCredits", &TeamApplication::StreetCredits)
      .Property("Level", &TeamApplication::Level)
      .Property("TeamImgVersion", &TeamApplication::TeamImgVersion)
      .Register();
}

// Carries no request id, unlike the answer built by UpdateRecruitData. The recruiter is identified
// by id and image version; the recruiter's name, the team's name and the message are not sent.
nlohmann::ordered_json TeamRecruitRequest::RecruitRequestData(const TeamRecruitRequest& request) {
  using namespace team_payload;
  const TeamRecruitRequest& r = request;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[kCandidateID] = Text(r.CandidateID);
  body[kTeamID] = Text(r.TeamID);
  body[kRecruiterImgVersion] = r.RecruiterImgVersion;
  body[kTeamImgVersion] = r.TeamImgVersion;
  body[kNumberOfMembers] = r.NumberOfMembers;
  body[kRecruiterID] = Text(r.RecruiterID);
  body[NetworkUtility::kTypeKey] = std::string(StaticClassName());
  body[kStatus] = r.Status;
  return body;
}

// The answer needs just the ids that identify the request and the new Status, for example 1 for
// kStatusAccepted or 2 for kStatusDeclined. Set Status on the record before calling.
nlohmann::ordered_json TeamRecruitRequest::UpdateRecruitData(const TeamRecruitRequest& request) {
  using namespace team_payload;
  const TeamRecruitRequest& r = request;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body[kTeamID] = Text(r.TeamID);
  body[kCandidateID] = Text(r.CandidateID);
  body[kRequestID] = Text(r.RequestID);
  body[NetworkUtility::kTypeKey] = std::string(StaticClassName());
  body[kStatus] = r.Status;
  return body;
}

// Binds more properties than either body sends, among them the dates, the names and the message,
// so a mapped record can hold them.
void TeamRecruitRequest::RegisterModelClass() {
  ModelClassBuilder<TeamRecruitRequest>("TeamRecruitRequest")
      .Property("CandidateID", &TeamRecruitRequest::CandidateID)
      .Property("DateRequested", &TeamRecruitRequest::DateRequested)
      .Property("DateResponded", &TeamRecruitRequest::DateResponded)
      .Property("Message", &TeamRecruitRequest::Message)
      .Property("NumberOfMembers", &TeamRecruitRequest::NumberOfMembers)
      .Property("RecruiterID", &TeamRecruitRequest::RecruiterID)
      .Property("RecruiterImgVersion", &TeamRecruitRequest::RecruiterImgVersion)
      .Property("RecruiterName", &TeamRecruitRequest::RecruiterName)
      .Property("RequestID", &TeamRecruitRequest::RequestID)
      .Property("Status", &TeamRecruitRequest::Status)
      .Property("TeamID", &TeamRecruitRequest::TeamID)
      .Property("TeamName", &TeamRecruitRequest::TeamName)
      .Property("TeamImgVersion", &TeamRecruitRequest::TeamImgVersion)
      .Register();
}
