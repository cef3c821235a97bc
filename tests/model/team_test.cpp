/*
 * Checks the team models in both directions: the JSON bodies built for applications, recruiting
 * and team creation, and the objects mapped back from replies. Two pieces of shared state matter.
 * Team creation needs a player from the PlayerStoreService slot, which SignedIn fills for as long
 * as it lives, and the mapping tests call RegisterTeamModelClasses before they map anything. Entry
 * order is part of what the body tests assert, so adding or moving an entry in a body means
 * changing its key list here.
 */
#include "model/team.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "model/leaderboard.h"
#include "model/player_services.h"
#include "model/team_application.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "foundation/network_utility.h"
#include "tests/support/jq_keys.h"
#include "tests/support/log_capture.h"

namespace {

using Json = nlohmann::ordered_json;

// Puts itself in the service slot for its own lifetime. The destructor installs null rather than
// whatever was there before, so only one may exist at a time: the end of a second one would sign
// out the first as well.
class SignedIn final : public PlayerStoreService {
 public:
  explicit SignedIn(std::string userId) : user(std::make_shared<User>()) {
    user->UserID = std::move(userId);
    ServiceSlot<PlayerStoreService>::Install(this);
  }
  ~SignedIn() override { ServiceSlot<PlayerStoreService>::Install(nullptr); }
  std::shared_ptr<User> SignedInUser() override { return user; }
  std::shared_ptr<User> user;
};

// ordered_json iterates in insertion order, so this gives the order in which a body was built. The
// library's default json type would sort the keys and hide it.
std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// dump() without arguments writes no spaces, which gives the same form as the text from
// JqKeysUnsorted.
std::string AsJqArray(const std::vector<std::string>& keys) {
  return Json(keys).dump();
}

// The dates, the logo URL and the image version are set although neither application body sends
// them, so the key lists prove that they are left out. Xp is above 2147483647, so a value cut to
// 32 bits would show.
TeamApplication FilledApplication() {
  TeamApplication a;
  a.ApplicantID = "u-7";
  a.ApplicantName = "Rita";
  a.ApplicationID = "app-1";
  a.BestET = 11.25;
  a.DateApplied = 1700000000;
  a.DateProcessed = 1700000500;
  a.Message = "let me in";
  a.NumberOfMembers = 12;
  a.Status = TeamApplication::kStatusAccepted;
  a.TeamID = "t-3";
  a.TeamLogoURL = "https://logo";
  a.TeamName = "Night Shift";
  a.Xp = 5000000000;
  a.StreetCredits = 260000;
  a.Level = 31;
  a.TeamImgVersion = 4;
  return a;
}

// Both dates and RecruiterName are set too, and neither body carries them. RequestID goes only
// into the update.
TeamRecruitRequest FilledRequest() {
  TeamRecruitRequest r;
  r.CandidateID = "u-9";
  r.DateRequested = 1700000000;
  r.DateResponded = 1700000100;
  r.Message = "join us";
  r.NumberOfMembers = 8;
  r.RecruiterID = "u-1";
  r.RecruiterImgVersion = 2;
  r.RecruiterName = "Max";
  r.RequestID = "req-5";
  r.Status = TeamRecruitRequest::kStatusDeclined;
  r.TeamID = "t-3";
  r.TeamName = "Night Shift";
  r.TeamImgVersion = 6;
  return r;
}

// Each body's entries, in order, both as built and as jq reads the body's text.
TEST(TeamPayloads, EntriesAndTheirOrder) {
  const TeamApplication application = FilledApplication();
  const TeamRecruitRequest request = FilledRequest();
  struct Case {
    const char* name;
    Json body;
    std::vector<std::string> keys;
  };
  // The approval list is the application list with applicationID, applicantName and teamName put
  // in at their places; the shared entries keep their relative order.
  const std::vector<Case> cases = {
      {"application",
       TeamApplication::TeamApplicationData(application),
       {"teamID", "streetCredits", "applicantID", "numberOfMembers", "level", "message", "bestET",
        "__type", "xp", "status"}},
      {"approval",
       TeamApplication::TeamApplicationApprovalData(application),
       {"teamID", "applicationID", "applicantName", "streetCredits", "applicantID", "teamName",
        "numberOfMembers", "level", "message", "bestET", "__type", "xp", "status"}},
      {"recruit",
       TeamRecruitRequest::RecruitRequestData(request),
       {"candidateID", "teamID", "recruiterImgVersion", "teamImgVersion", "numberOfMembers",
        "recruiterID", "__type", "status"}},
      // Message and TeamName are set on the request, yet not sent.
      {"recruit update",
       TeamRecruitRequest::UpdateRecruitData(request),
       {"teamID", "candidateID", "requestID", "__type", "status"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeysOf(c.body), c.keys);
    EXPECT_EQ(testsupport::JqKeysUnsorted(c.body), AsJqArray(c.keys));
  }
}

TEST(TeamPayloads, ValuesKeepTheirTypesAndTheClassName) {
  // On a const object, operator[] requires the key to exist. A lost entry would be undefined
  // behaviour here and not a failed check, so the key lists above have to hold first.
  const Json approval = TeamApplication::TeamApplicationApprovalData(FilledApplication());
  EXPECT_EQ(approval["__type"], "TeamApplication");
  EXPECT_EQ(approval["xp"].get<int64_t>(), 5000000000);
  EXPECT_TRUE(approval["bestET"].is_number_float());
  EXPECT_DOUBLE_EQ(approval["bestET"].get<double>(), 11.25);
  // The status constant set by FilledApplication travels as the number 1.
  EXPECT_EQ(approval["status"], 1);
  EXPECT_EQ(approval["applicantName"], "Rita");

  EXPECT_EQ(TeamRecruitRequest::RecruitRequestData(FilledRequest())["__type"],
            "TeamRecruitRequest");
  EXPECT_EQ(TeamRecruitRequest::UpdateRecruitData(FilledRequest())["requestID"], "req-5");
}

// Unset fields are not dropped, so the body has its entries whatever was filled in. bestET stays a
// floating number even at zero and is written as 0.0.
TEST(TeamPayloads, UnsetFieldsTravelAsNullAndZero) {
  const Json body = TeamApplication::TeamApplicationData(TeamApplication());
  EXPECT_TRUE(body["teamID"].is_null());
  EXPECT_TRUE(body["message"].is_null());
  EXPECT_EQ(body["level"], 0);
  EXPECT_EQ(body["bestET"].get<double>(), 0.0);
  EXPECT_TRUE(body["bestET"].is_number_float());
  EXPECT_EQ(body["__type"], "TeamApplication");
  // The text form keeps the null entries.
  EXPECT_NE(body.dump().find("\"teamID\":null"), std::string::npos);
}

TEST(TeamCreation, BodyHoldsThePlayerAndTheTeamInOrder) {
  SignedIn player("u-42");
  Team team;
  team.CreatorID = "u-42";
  team.TeamName = "Night Shift";
  team.StatusMessage = "fast and friendly";
  team.LevelReq = 10;
  team.TeamScore = 77;
  team.TeamBankBalance = 5000;
  team.NumberOfMembers = 1;
  team.TeamID = "kept-off-the-wire";
  // Like TeamID, the logo URL is set only to show that it does not appear among the keys below.
  team.TeamLogoURL = "https://logo";
  // Asked through HasTeamMembersList because TeamMembers() would create the list and spoil the
  // check after the payload is built. Since building goes through that getter, a team without
  // members sends an empty array and not null.
  ASSERT_FALSE(team.HasTeamMembersList());

  const std::optional<Json> payload = Team::GetDictionaryForTeamCreation(team);
  ASSERT_TRUE(payload);
  EXPECT_EQ(KeysOf(*payload), (std::vector<std::string>{"userID", "team"}));
  EXPECT_EQ((*payload)["userID"], "u-42");
  const Json& body = (*payload)["team"];
  const std::vector<std::string> keys = {"teamBankBalance", "__type",        "creatorID",
                                         "numberOfMembers", "statusMessage", "teamMembers",
                                         "teamScore",       "levelReq",      "teamName"};
  EXPECT_EQ(KeysOf(body), keys);
  EXPECT_EQ(testsupport::JqKeysUnsorted(body), AsJqArray(keys));
  EXPECT_EQ(testsupport::JqKeysUnsorted(*payload), R"(["userID","team"])");
  EXPECT_EQ(body["__type"], "Team");
  EXPECT_EQ(body["teamMembers"], Json::array());
  EXPECT_EQ(body["levelReq"], 10);
  // The member list was created by the getter and is now the team's own.
  EXPECT_TRUE(team.HasTeamMembersList());
  EXPECT_TRUE(team.TeamMembers().empty());
}

TEST(TeamCreation, MembersAreWrittenAsTheMapperWritesThem) {
  SignedIn player("u-42");
  // Several tests register the same classes in one process, so this call has to tolerate being
  // repeated.
  RegisterTeamModelClasses();
  auto team = std::make_shared<Team>();
  auto member = std::make_shared<TeamMember>();
  member->UserID = "u-42";
  member->SetUsername(std::string("Rita"));
  member->MemberRankID = 1;
  // Closes a loop from the team to its member and back. A writer that followed it would not come
  // to an end, and a link that owned the team would keep both alive for good.
  member->SetTeam(team);
  team->TeamMembers().push_back(member);

  // Has to be a copy: the payload is a temporary that is gone at the end of this statement, so a
  // reference into it would dangle.
  const Json members = (*Team::GetDictionaryForTeamCreation(*team))["team"]["teamMembers"];
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0]["__type"], "TeamMember");
  EXPECT_EQ(members[0]["userID"], "u-42");
  EXPECT_EQ(members[0]["username"], "Rita");
  EXPECT_EQ(members[0]["memberRankID"], 1);
  // The member's team is a back reference: not written inside the team.
  EXPECT_FALSE(members[0].contains("team"));
}

// No SignedIn exists here, and those of other tests clear the slot when they end, so the result
// does not depend on test order. The caller gets an empty optional, and one error is logged.
TEST(TeamCreation, WithoutASignedInPlayerThereIsNoBody) {
  testsupport::LogCapture log;
  Team team;
  EXPECT_FALSE(Team::GetDictionaryForTeamCreation(team));
  EXPECT_EQ(log.Errors().size(), 1u);
}

// The placeholder is looked up on reading, and only for the empty name. A null name stays null, so
// callers still have to handle it.
TEST(TeamMember, UsernameReadsThePlaceholderOnlyForTheEmptyName) {
  Localization::Set(TeamMember::kNoNamePlaceholderKey, "Unnamed racer");
  TeamMember member;
  // The constructor sets the empty name.
  EXPECT_EQ(member.Username(), "Unnamed racer");
  member.SetUsername(std::nullopt);
  EXPECT_EQ(member.Username(), std::nullopt);
  member.SetUsername(std::string("Rita"));
  EXPECT_EQ(member.Username(), "Rita");
}

TEST(TeamMember, TeamIsInitialisedOnReadAndNotKeptAlive) {
  TeamMember member;
  EXPECT_EQ(member.Team(), nullptr);
  auto team = std::make_shared<Team>();
  // Clears the flag, so the check below passes only if going through the member sets it.
  team->MarkUninitialised();
  member.SetTeam(team);
  ASSERT_EQ(member.Team(), team);
  EXPECT_TRUE(team->IsInitialised());
  // Drops the only owner. The member's link is weak, so it now reads as null instead of pointing
  // at a destroyed team.
  team.reset();
  EXPECT_EQ(member.Team(), nullptr);
}

// Equals changes the object it is called on. When both ids match exactly, including case, it
// copies the other's fields and returns true; otherwise it returns false and leaves the object
// alone. Swapping the two sides in a call therefore changes which one is overwritten.
TEST(TeamApplication, EqualsMatchesOnBothIdsAndThenTakesTheOther) {
  struct Case {
    const char* name;
    std::optional<std::string> applicationID;
    std::optional<std::string> applicantID;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"both ids equal", "app-1", "u-7", true},
      {"other applicant", "app-1", "u-8", false},
      {"other application", "app-2", "u-7", false},
      {"ids differ in case", "APP-1", "u-7", false},
      {"application id null", std::nullopt, "u-7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the ids and the message are set, so a copy is easy to see: the message would turn from
    // "old" to "let me in" and Level from 0 to 31.
    TeamApplication mine;
    mine.ApplicationID = "app-1";
    mine.ApplicantID = "u-7";
    mine.Message = "old";
    TeamApplication other = FilledApplication();
    other.ApplicationID = c.applicationID;
    other.ApplicantID = c.applicantID;
    EXPECT_EQ(mine.Equals(other), c.equal);
    if (c.equal) {
      // The approval body compares most fields in one go, and the four it does not carry are
      // checked one by one below. A new field outside that body needs its own line here.
      EXPECT_EQ(TeamApplication::TeamApplicationApprovalData(mine),
                TeamApplication::TeamApplicationApprovalData(other));
      EXPECT_EQ(mine.DateApplied, other.DateApplied);
      EXPECT_EQ(mine.DateProcessed, other.DateProcessed);
      EXPECT_EQ(mine.TeamLogoURL, other.TeamLogoURL);
      EXPECT_EQ(mine.TeamImgVersion, other.TeamImgVersion);
    } else {
      EXPECT_EQ(mine.Message, "old");
      EXPECT_EQ(mine.ApplicationID, "app-1");
      EXPECT_EQ(mine.Level, 0);
    }
  }
  // Source and target are the same object here, so the copy must not clear a field before reading
  // it.
  TeamApplication self = FilledApplication();
  EXPECT_TRUE(self.Equals(self));
  EXPECT_EQ(self.Message, "let me in");
}

TEST(TeamMapping, ARepliedTeamBecomesATeamWithItsMembers) {
  RegisterTeamModelClasses();
  const Json reply = Json::parse(R"({
    "__type": "Team", "teamID": "t-3", "teamName": "Night Shift", "teamScore": 12,
    "selectedTurfWarCityID": 4,
    "teamMembers": [
      {"__type": "TeamMember", "userID": "u-1", "username": "", "memberRankID": 1, "xp": 6000000000},
      {"__type": "TeamMember", "userID": "u-2", "username": "Rita", "memberRankID": 3,
       "turfWarEventPoints": {"__type": "TurfWarMemberPoints", "score": 40, "userName": "Rita"}}
    ]})");
  std::string failure;
  // The last argument receives the reason for a failed mapping, which is used only in the
  // assertion message.
  const auto team = NetworkUtility::DictionaryToManagedObject<Team>(reply, nullptr, &failure);
  ASSERT_TRUE(team) << failure;
  EXPECT_EQ(team->TeamID, "t-3");
  EXPECT_EQ(team->SelectedTurfWarCityID, 4);
  // An entry missing from the reply leaves the text null, not empty.
  EXPECT_EQ(team->StatusMessage, std::nullopt);
  ASSERT_EQ(team->TeamMembers().size(), 2u);
  // Refers to an object owned by the team's list, so it is valid only while team lives. Its xp of
  // 6000000000 needs 64 bits.
  const TeamMember& first = *team->TeamMembers()[0];
  EXPECT_EQ(first.Xp, 6000000000);
  // Set again here so that the test does not rely on another one having run. The mapped name is
  // the empty text from the reply, and the getter turns it into the placeholder.
  Localization::Set(TeamMember::kNoNamePlaceholderKey, "Unnamed racer");
  EXPECT_EQ(first.Username(), "Unnamed racer");
  const TeamMember& second = *team->TeamMembers()[1];
  EXPECT_EQ(second.MemberRankID, 3);
  // The nested points are held by pointer, so this has to be checked before the two reads below.
  ASSERT_TRUE(second.TurfWarEventPoints);
  EXPECT_EQ(second.TurfWarEventPoints->Score, 40);
  EXPECT_EQ(second.TurfWarEventPoints->UserName, "Rita");
}

// Each reply holds just a few entries of its class, since a partial object still maps. The values
// also cover the number types: a board score of 9000000000 needs 64 bits, and a bank amount of
// -250 has to keep its sign.
TEST(TeamMapping, ApplicationsRecruitRequestsAndBoardRowsMapByName) {
  RegisterTeamModelClasses();
  const auto application = NetworkUtility::DictionaryToManagedObject<TeamApplication>(Json::parse(
      R"({"__type": "TeamApplication", "applicationID": "app-1", "bestET": 10.5, "streetCredits": 300000})"));
  ASSERT_TRUE(application);
  EXPECT_EQ(application->ApplicationID, "app-1");
  EXPECT_DOUBLE_EQ(application->BestET, 10.5);
  EXPECT_EQ(application->StreetCredits, 300000);

  const auto request = NetworkUtility::DictionaryToManagedObject<TeamRecruitRequest>(Json::parse(
      R"({"__type": "TeamRecruitRequest", "requestID": "r-1", "recruiterName": "Max"})"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->RecruiterName, "Max");

  const auto row = NetworkUtility::DictionaryToManagedObject<TeamLeaderboardScore>(Json::parse(
      R"({"__type": "TeamLeaderboardScore", "teamID": "t-3", "rank": 3, "score": 9000000000})"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Rank, 3);
  EXPECT_EQ(row->Score, 9000000000);

  const auto movement = NetworkUtility::DictionaryToManagedObject<TeamBankTransaction>(Json::parse(
      R"({"__type": "TeamBankTransaction", "amount": -250, "username": "Rita", "transDate": 1700000000})"));
  ASSERT_TRUE(movement);
  EXPECT_EQ(movement->Amount, -250);
  EXPECT_EQ(movement->TransDate, 1700000000);
}

TEST(TeamMapping, ALeaderboardScoreMapsByNameAndDoesNotKeepItsPlayer) {
  RegisterTeamModelClasses();
  const auto score = NetworkUtility::DictionaryToManagedObject<LeaderboardScore>(Json::parse(
      R"({"__type": "LeaderboardScore", "dateEnd": 1700000000.5, "leaderboardID": 3, "score": 12})"));
  ASSERT_TRUE(score);
  // The half shows that the date is kept as a double. At this size a float moves in steps of 128
  // and would lose it.
  EXPECT_DOUBLE_EQ(score->DateEnd, 1700000000.5);
  EXPECT_EQ(score->LeaderboardID, 3);
  EXPECT_EQ(score->Score, 12);
  auto player = std::make_shared<User>();
  score->SetUser(player);
  EXPECT_EQ(score->User(), player);
  // The score does not own its player: once the last shared_ptr is gone, User() gives null, so
  // callers must check it on each use.
  player.reset();
  EXPECT_EQ(score->User(), nullptr);
}

}  // namespace
