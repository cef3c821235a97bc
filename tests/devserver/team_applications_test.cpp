// The application lists as the double guards them: a team's pending applications go to its
// members (another player hears "no team", 84, as for a team that is gone), a player's own
// applications to the player (another's: 610); who asks is the player whose session the
// envelope's key is, whatever player id it names. A request without a current session is refused
// (603); no refusal lists anything.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/devserver/server_fixture.h"

namespace rawclient {
namespace {

TEST_F(DevServerTest, ApplicationListsAreAnsweredToTheTeamsMembersAndTheApplicantOnly) {
  const Session leader = Login("device-leader");
  const Session applicant = Login("device-applicant");
  const Session stranger = Login("device-stranger");
  std::string teamId;
  server_->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Crew", leader.userId);
    state.SetTeam(leader.userId, teamId);
    state.AddApplication(teamId, applicant.userId, "let me race with you");
  });
  struct Case {
    const char* what;
    std::string path;
    std::optional<std::string> userId;  // none: no userID in the payload
    std::optional<std::string> sessionKey;
    int code;
  };
  const std::string teamList = "team/applications/" + teamId;
  const std::string ownList = "team/user_applications/" + applicant.userId;
  const Case cases[] = {
      {"a member, the team's list", teamList, leader.userId, leader.sessionKey, 0},
      {"the applicant, its own list", ownList, applicant.userId, applicant.sessionKey, 0},
      {"no user id: the session's player, a member", teamList, std::nullopt, leader.sessionKey, 0},
      {"no session, the team's list", teamList, leader.userId, std::nullopt, 603},
      {"no session, the applicant's list", ownList, applicant.userId, std::nullopt, 603},
      {"a session that ended", ownList, applicant.userId, std::string(32, 'a'), 603},
      {"the applicant's id over another player's session", ownList, applicant.userId, stranger.sessionKey, 610},
      {"a player not of the team", teamList, stranger.userId, stranger.sessionKey, 84},
      {"the applicant, the team's list", teamList, applicant.userId, applicant.sessionKey, 84},
      {"another player's list", ownList, stranger.userId, stranger.sessionKey, 610},
      {"a member, another player's list", ownList, leader.userId, leader.sessionKey, 610},
      {"a team that is not there", "team/applications/t-999", leader.userId, leader.sessionKey, 84},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json payload = Json::object();
    if (c.userId) payload["userID"] = *c.userId;
    const HttpResult reply = Post(port(), c.path, payload, c.sessionKey);
    EXPECT_EQ(reply.ErrorCode(), c.code) << reply.body;
    if (c.code == 0) {
      ASSERT_EQ(reply.payload.size(), 1u) << reply.body;
      EXPECT_EQ(reply.payload[0]["applicantID"], applicant.userId);
      EXPECT_EQ(reply.payload[0]["message"], "let me race with you");
    } else {
      EXPECT_EQ(reply.body.find("let me race"), std::string::npos) << "a refusal listed the application";
    }
  }
  EXPECT_TRUE(Logged("applications of " + teamId + " refused to " + stranger.userId + ": not a member"));
}

}  // namespace
}  // namespace rawclient
