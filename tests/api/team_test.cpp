// Team operations beyond their table rows: refusals that send nothing, the create reply's store
// changes (cost charged once, and only with the non-atomic data), mapped lists and the chat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/vc_web_team_requests.h"
#include "model/team.h"
#include "model/team_application.h"
#include "staticdata/static_data_manager.h"
#include "tests/api/api_test_support.h"
#include "tests/support/http_server.h"

namespace {

using apitest::Json;
using apitest::KeysOf;
using apitest::PayloadOf;
using testsupport::HttpServer;
using T = VCWebTeamRequests;

class TeamTest : public apitest::LoopbackApiTest {
 protected:
  TeamTest() {
    store.user->SetCoins(1000);
    StaticDataManager::SharedInstance().GameSettings().TeamCreationCost = 300;
  }
  std::vector<Error> errors;
  T::ErrorAction Failure() {
    return [this](const Error& error) { errors.push_back(error); };
  }
};

TEST_F(TeamTest, CallsWithoutTheirIdAreRefusedWithCode0AndSendNothing) {
  T::GetTeam("", nullptr, Failure());
  T::DropTeam("", nullptr, Failure());
  T::GetBankTransactions("", nullptr, Failure());
  T::GetTeamChat("", nullptr, Failure());
  T::GetApplications("", nullptr, Failure());
  T::GetRecruitRequestWithTeamID("", nullptr, Failure());
  T::FindTeamRecruitsWithTeamID("", "x", nullptr, Failure());
  store.user->UserID.clear();
  T::GetUserApplications(nullptr, Failure());
  T::GetTeamInvitations(nullptr, Failure());
  // Without a failure action nothing at all happens.
  T::GetTeam("", nullptr, nullptr);
  ASSERT_EQ(errors.size(), 9u);
  for (size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(errors[i].IntValue(), 0);
    EXPECT_EQ(errors[i].ErrorDomain(), "");
    // No details for the first five, an empty dictionary for the rest.
    if (i < 5) {
      EXPECT_EQ(errors[i].UserInfo(), nullptr);
    } else {
      ASSERT_NE(errors[i].UserInfo(), nullptr);
      EXPECT_EQ(*errors[i].UserInfo(), Json::object());
    }
  }
  EXPECT_EQ(JUVNetworkProcessManager::Instance().DefaultQueue()->OperationCount(), 0u);
  engine.RunFrames(20);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(TeamTest, ACreatedTeamWithItsNonAtomicDataIsStoredAndChargedOnce) {
  Reply(R"({"Team":{"__type":"Team","teamID":"t-9"},)"
        R"("UserNonAtomic":{"__type":"UserNonAtomic","userID":"player-1"}})");
  Team team;
  team.TeamName = "Aces";
  std::vector<std::shared_ptr<Team>> created;
  T::CreateTeam(team, [&](const std::shared_ptr<Team>& t) { created.push_back(t); }, Failure());
  Settle(1);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->TeamID, "t-9");
  EXPECT_EQ(store.calls, (std::vector<std::string>{"SetTeam t-9", "SetMemberRankID 1"}));
  EXPECT_EQ(store.user->Coins(), 700);
  ASSERT_TRUE(store.user->UserNonAtomic());
  EXPECT_EQ(store.user->UserNonAtomic()->UserID, "player-1");
  const Json sent = PayloadOf(server.requests()[0].body);
  EXPECT_EQ(KeysOf(sent), (std::vector<std::string>{"userID", "team"}));
  EXPECT_EQ(sent["team"]["teamName"], "Aces");
}

TEST_F(TeamTest, WithoutTheNonAtomicDataTheTeamIsNeitherStoredNorCharged) {
  Reply(R"({"Team":{"__type":"Team","teamID":"t-9"}})");
  Team team;
  std::vector<std::shared_ptr<Team>> created;
  T::CreateTeam(team, [&](const std::shared_ptr<Team>& t) { created.push_back(t); }, Failure());
  Settle(1);
  EXPECT_EQ(created.size(), 1u);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"SetMemberRankID 1"}));
  EXPECT_EQ(store.user->Coins(), 1000);
}

TEST_F(TeamTest, ACreateReplyWithoutATeamFailsWith84AndTouchesNothing) {
  Reply(R"({"UserNonAtomic":{"__type":"UserNonAtomic","userID":"player-1"}})");
  Team team;
  T::CreateTeam(team, nullptr, Failure());
  Settle(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].IntValue(), 84);
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(store.user->Coins(), 1000);
}

TEST_F(TeamTest, ListRepliesMapEachEntryInOrderAndNothingGivesAnEmptyList) {
  std::vector<std::vector<std::shared_ptr<TeamApplication>>> lists;
  auto keep = [&](const std::vector<std::shared_ptr<TeamApplication>>& list) {
    lists.push_back(list);
  };
  Reply(R"([{"__type":"TeamApplication","teamID":"a"},{"__type":"TeamApplication","teamID":"b"}])");
  T::GetApplications("t1", keep, nullptr);
  Settle(1);
  Reply("[]");
  T::GetApplications("t1", keep, nullptr);
  Settle(2);
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][1]->TeamID, "b");
  EXPECT_TRUE(lists[1].empty());
}

TEST_F(TeamTest, TheTeamChatDropsTheCachedConversationBeforeHandingOverTheNewOne) {
  Reply("{}");
  int conversations = 0;
  T::GetTeamChat("t1", [&](const ChatConversation&) { ++conversations; }, nullptr);
  Settle(1);
  EXPECT_EQ(chat.removed, std::vector<std::string>{"TeamChat"});
  EXPECT_EQ(conversations, 1);
}

}  // namespace
