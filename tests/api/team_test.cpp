// Team operations beyond their table rows: refusals that send nothing, the create reply's store
// changes (cost charged once, and only with the non-atomic data), mapped lists and the chat,
// against the game-server double signed in as its player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/vc_web_team_requests.h"
#include "model/team.h"
#include "model/team_application.h"
#include "staticdata/static_data_manager.h"
#include "tests/api/api_test_support.h"

namespace {

using apitest::Json;
using T = VCWebTeamRequests;

// The player holds 100000 coins on both sides, and a team costs 50000 in the client's game
// settings as in the double's catalogue.
class TeamTest : public apitest::DoubleApiTest {
 protected:
  void SetUp() override {
    StartDouble();
    SignIn(100'000, 0);
    store.user->SetCoins(100'000);
    StaticDataManager::SharedInstance().GameSettings().TeamCreationCost = 1'000;  // the sample catalogue's price, which the double charges
  }
  int64_t CoinsOnTheDouble() {
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) { coins = state.Player(store.user->UserID)->coins; });
    return coins;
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
  EXPECT_EQ(SentCount(), 0u);
}

TEST_F(TeamTest, ACreatedTeamWithItsNonAtomicDataIsStoredAndChargedOnce) {
  Team team;
  team.TeamName = "Aces";
  std::vector<std::shared_ptr<Team>> created;
  T::CreateTeam(team, [&](const std::shared_ptr<Team>& t) { created.push_back(t); }, Failure());
  ASSERT_TRUE(Settle(signedIn));
  ASSERT_EQ(created.size(), 1u);
  ASSERT_TRUE(created[0]->TeamID);
  EXPECT_EQ(store.calls,
            (std::vector<std::string>{"SetTeam " + *created[0]->TeamID, "SetMemberRankID 1"}));
  // Charged once by the double's rule and once in the store: the two balances agree.
  EXPECT_EQ(store.user->Coins(), 99'000);
  EXPECT_EQ(CoinsOnTheDouble(), 99'000);
  EXPECT_TRUE(store.user->UserNonAtomic());
  const auto sent = Record("team/create");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payloadKeys, (std::vector<std::string>{"userID", "team"}));
  EXPECT_EQ(sent[0].payload["team"]["teamName"], "Aces");
  EXPECT_TRUE(errors.empty());
}

TEST_F(TeamTest, WithoutTheNonAtomicDataTheTeamIsNeitherStoredNorCharged) {
  Reply("team/create", Json{{"Team", Json{{"__type", "Team"}, {"teamID", "t-9"}}}});
  Team team;
  team.TeamName = "Aces";
  std::vector<std::shared_ptr<Team>> created;
  T::CreateTeam(team, [&](const std::shared_ptr<Team>& t) { created.push_back(t); }, Failure());
  ASSERT_TRUE(Settle(signedIn));
  EXPECT_EQ(created.size(), 1u);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"SetMemberRankID 1"}));
  EXPECT_EQ(store.user->Coins(), 100'000);
}

TEST_F(TeamTest, ACreateReplyWithoutATeamFailsWith84AndTouchesNothing) {
  Reply("team/create",
        Json{{"UserNonAtomic", Json{{"__type", "UserNonAtomic"}, {"userID", store.user->UserID}}}});
  Team team;
  team.TeamName = "Aces";
  T::CreateTeam(team, nullptr, Failure());
  ASSERT_TRUE(Settle(signedIn));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].IntValue(), 84);
  EXPECT_TRUE(store.calls.empty());
  EXPECT_EQ(store.user->Coins(), 100'000);
}

TEST_F(TeamTest, ListRepliesMapEachEntryInOrderAndNothingGivesAnEmptyList) {
  std::vector<std::vector<std::shared_ptr<TeamApplication>>> lists;
  auto keep = [&](const std::vector<std::shared_ptr<TeamApplication>>& list) {
    lists.push_back(list);
  };
  Reply("team/applications/t1",
        Json::parse(R"([{"__type":"TeamApplication","teamID":"a"},{"__type":"TeamApplication","teamID":"b"}])"));
  T::GetApplications("t1", keep, nullptr);
  ASSERT_TRUE(Settle(signedIn));
  Reply("team/applications/t1", Json::array());
  T::GetApplications("t1", keep, nullptr);
  ASSERT_TRUE(Settle(signedIn + 1));
  ASSERT_EQ(lists.size(), 2u);
  ASSERT_EQ(lists[0].size(), 2u);
  EXPECT_EQ(lists[0][1]->TeamID, "b");
  EXPECT_TRUE(lists[1].empty());
}

TEST_F(TeamTest, TheTeamChatDropsTheCachedConversationBeforeHandingOverTheNewOne) {
  int conversations = 0;
  T::GetTeamChat("t1", [&](const ChatConversation&) { ++conversations; }, nullptr);
  ASSERT_TRUE(Settle(signedIn));
  EXPECT_EQ(chat.removed, std::vector<std::string>{"TeamChat"});
  EXPECT_EQ(conversations, 1);
}

}  // namespace
