// The player store's team block: its setters and their notifications, the applications merge
// that keeps the stored list, the loads with and without a team and the event boards against
// the game-server double, and the queries and DropUserTeam.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/vc_web_services.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "player/player_team_neighbours.h"
#include "tests/player/player_cars_double_support.h"
#include "timed_jobs_test_support.h"

namespace {

using Strings = std::vector<std::string>;
using U = UserDataManager;

struct TeamNeighbours : VCChatService, PlayerSocialLeaderboardService,
                        PlayerTurfWarEventStoreService {
  Strings calls;
  // Empty means that no event is running. Both event lookups return this value.
  std::optional<PlayerTurfWarCurrentEvent> event;
  void RemoveConversation(const std::string& key) override { calls.push_back("Remove " + key); }
  void SubmitScore(int64_t score, const std::string& board) override {
    calls.push_back("Submit " + std::to_string(score) + " " + board);
  }
  std::optional<PlayerTurfWarCurrentEvent> CurrentEventOfType(int32_t type) override {
    calls.push_back("Event of type " + std::to_string(type));
    return event;
  }
  // Leaves no entry in the call list, unlike the lookup by type, so expected lists mention only
  // the latter.
  std::optional<PlayerTurfWarCurrentEvent> FindManagerWithCurrentEventIfLive() override {
    return event;
  }
  SlotInstallation<VCChatService> chat = ServiceSlot<VCChatService>::InstallScoped(*this);
  SlotInstallation<PlayerSocialLeaderboardService> board =
      PlayerSocialLeaderboard::InstallScoped(*this);
  SlotInstallation<PlayerTurfWarEventStoreService> events =
      PlayerTurfWarEventStore::InstallScoped(*this);
};

std::shared_ptr<TeamMember> Member(const std::string& id, int32_t rank) {
  auto member = std::make_shared<TeamMember>();
  member->UserID = id;
  member->MemberRankID = rank;
  return member;
}

std::shared_ptr<Team> TeamOf(const std::string& id, std::vector<std::shared_ptr<TeamMember>> members) {
  auto team = std::make_shared<Team>();
  team->TeamID = id;
  // Members go in through the team's setter in the order given, which the sorting case relies on
  // for its unsorted input.
  team->SetTeamMembers(std::move(members));
  return team;
}

std::shared_ptr<TeamApplication> Application(const std::string& id, const std::string& applicant,
                                             const std::string& teamId = "t-9") {
  auto application = std::make_shared<TeamApplication>();
  application->ApplicationID = id;
  application->ApplicantID = applicant;
  application->TeamID = teamId;
  return application;
}

class TeamStateTest : public playertest::StoreOnDoubleTest {
 protected:
  // A team in the double with the player as its creator and a second member.
  std::string DoubleTeam() {
    std::string teamId;
    server->WithState([&](devserver::StateStore& state) {
      // Creating the team and putting its creator into it are separate steps in the double, so
      // SetTeam is called for the player as well as for the second member.
      teamId = *state.CreateTeam("Night Shift", userId);
      state.SetTeam(userId, teamId);
      const std::string other = state.CreatePlayer("other-device", 0, 0).userId;
      state.SetTeam(other, teamId);
    });
    return teamId;
  }
  // The paths of the double's requests that start with one of the prefixes, in order. A request
  // the transport sent again after its time-out (a slow machine) is counted once.
  Strings Paths(const Strings& prefixes) const {
    Strings paths;
    for (const auto& request : server->Requests()) {
      for (const auto& prefix : prefixes) {
        // Only a path that directly follows itself is folded: a, a, b, a becomes a, b, a. Two
        // separate requests for one path in a row also count as one, so this list cannot prove how
        // many there were.
        if (request.path.starts_with(prefix) && (paths.empty() || paths.back() != request.path)) {
          paths.push_back(request.path);
        }
      }
    }
    return paths;
  }
  TeamNeighbours neighbours;
};

TEST_F(TeamStateTest, TheTeamSetterTakesTheIdAndRankAndANullTeamResetsThem) {
  const auto user = SignIn();
  timedjobs::Posts posts({U::UserTeamUpdatedNotification});
  // A starting rank that no member below has, so it is clear whether the setter touched it. A team
  // that does not list the player leaves it at 2, and one that lists him with rank 3 sets it.
  store().MemberRankID = 2;
  store().Setteam(TeamOf("t-5", {Member("someone", 1)}));
  EXPECT_EQ(user->TeamID(), "t-5");
  EXPECT_EQ(store().MemberRankID, 2) << "the player is not listed";
  store().Setteam(TeamOf("t-5", {Member("someone", 1), Member(userId, 3)}));
  EXPECT_EQ(store().MemberRankID, 3);
  // Setting a team does not touch the conversation; it is removed only when the team becomes null.
  EXPECT_TRUE(neighbours.calls.empty());

  store().Setteam(nullptr);
  EXPECT_EQ(user->TeamID(), "");
  EXPECT_EQ(store().MemberRankID, U::NoTeamMemberRankID);
  // The conversation the team-chat socket handler fills.
  EXPECT_EQ(neighbours.calls, Strings{"Remove " + std::string(ChatConversationIDs::Team)});
  // One notification for each of the three calls, although the first two set the same team id.
  EXPECT_EQ(posts.seen.size(), 3u);
}

TEST_F(TeamStateTest, TheApplicationsMergeKeepsTheStoredListObject) {
  SignIn();
  timedjobs::Posts posts({U::TeamApplicationsUpdatedNotification});
  const auto first = Application("a1", "u-1");
  const auto dropped = Application("a2", "u-2");
  store().SetteamApplications(std::make_shared<U::TeamList<TeamApplication>>(
      U::TeamList<TeamApplication>{first, dropped}));
  // Held across the merge to show that the list object itself survives, so whoever keeps this
  // pointer sees the merged content.
  const auto stored = store().teamApplications();

  auto refreshed = Application("a1", "u-1");
  refreshed->Level = 12;
  const auto added = Application("a3", "u-3");
  // The stored a1, a2 meets the new a3, a1. a1 keeps its place and its object but takes level 12,
  // a2 is dropped because the new list lacks it, and a3 is added at the end.
  store().SetteamApplications(std::make_shared<U::TeamList<TeamApplication>>(
      U::TeamList<TeamApplication>{added, refreshed}));
  EXPECT_EQ(store().teamApplications(), stored);
  ASSERT_EQ(stored->size(), 2u);
  EXPECT_EQ((*stored)[0], first);
  EXPECT_EQ(first->Level, 12) << "a contained application refreshes the stored record";
  EXPECT_EQ((*stored)[1], added);
  // The helper gives applications the team id t-9 by default, and the lookup goes by that team id,
  // not by the application id.
  EXPECT_TRUE(store().DidApplyToTeam("t-9"));
  EXPECT_FALSE(store().DidApplyToTeam("t-8"));

  store().RemoveTeamApplication("a9");
  EXPECT_EQ(posts.seen.size(), 2u) << "no match: nothing happens";
  store().RemoveTeamApplication("a1");
  EXPECT_EQ(stored->size(), 1u);
  // Two list updates and one removal that found its record make three.
  EXPECT_EQ(posts.seen.size(), 3u);

  store().SetteamApplications(nullptr);
  EXPECT_TRUE(store().teamApplications()->empty()) << "made empty on the next read";
}

TEST_F(TeamStateTest, TheScoreBoardSubmitsOnlyThePlayersOwnScore) {
  SignIn();
  timedjobs::Posts posts({U::TeamScoreboardUpdatedNotification});
  auto other = std::make_shared<TurfWarMemberPoints>();
  other->UserID = "someone";
  other->Score = 900;
  // Without a row for the player nothing is submitted, but the board is still stored and
  // announced.
  store().SetTeamScoreBoard({other});
  EXPECT_TRUE(neighbours.calls.empty());
  auto mine = std::make_shared<TurfWarMemberPoints>();
  mine->UserID = userId;
  mine->Score = 450;
  store().SetTeamScoreBoard({other, mine});
  // The submitted value is the 450 of the player's own row, not the higher 900 that comes first.
  EXPECT_EQ(neighbours.calls, Strings{"Submit 450 " + std::string(U::TeamPointsLeaderboardID)});
  EXPECT_EQ(posts.seen.size(), 2u);
}

TEST_F(TeamStateTest, APlayerWithoutATeamLoadsItsInvitationsAndApplications) {
  // Observes before signing in, because the sign-in itself starts both loads.
  timedjobs::Posts posts({U::TeamRecruitRequestsUpdatedNotification,
                          U::TeamApplicationsUpdatedNotification});
  SignIn();
  ASSERT_TRUE(RunUntilAnswered([&] { return posts.seen.size() == 2; }));
  EXPECT_EQ(Paths({"team/", "turfwar/"}),
            (Strings{"team/invitations/" + userId, "team/user_applications/" + userId}));
  EXPECT_EQ(store().team(), nullptr);

  bool called = false;
  store().UpdateUserTeamWithSuccessBlock([&](bool) { called = true; });
  // Half a second of engine time gives an unwanted request or callback the chance to show up
  // before its absence is checked.
  engine.RunFor(0.5);
  EXPECT_FALSE(called);
  EXPECT_EQ(Paths({"team/get"}).size(), 0u);
}

TEST_F(TeamStateTest, APlayerWithATeamLoadsItThenTheEventBoards) {
  const std::string teamId = DoubleTeam();
  // Set before signing in, since the boards load right after the team. Event 7 and city 3 must
  // reappear in the leaderboard request below.
  neighbours.event = PlayerTurfWarCurrentEvent{0, 7, 3};
  timedjobs::Posts posts({U::UserTeamUpdatedNotification, U::TeamTurfWarCitiesUpdatedNotification});
  SignIn({}, teamId);
  ASSERT_TRUE(RunUntilAnswered([&] { return posts.seen.size() == 2; }));
  const auto team = store().team();
  ASSERT_TRUE(team);
  EXPECT_EQ(team->TeamName, "Night Shift");
  EXPECT_EQ(team->TeamMembers().size(), 2u);
  // The double gives the team's creator rank 1, and the store takes it from the loaded member
  // list.
  EXPECT_EQ(store().MemberRankID, 1);
  EXPECT_TRUE(store().TeamHasMemberWithUserID(userId));
  EXPECT_EQ(Paths({"team/", "turfwar/"}),
            (Strings{"team/get/" + teamId, "team/recruits/" + teamId,
                     "team/applications/" + teamId, "team/bank/transactions",
                     "turfwar/leaderboard", "turfwar/score_board", "turfwar/team_cities"}));
  const auto leaderboard = Record("turfwar/leaderboard");
  ASSERT_FALSE(leaderboard.empty());
  EXPECT_EQ(leaderboard[0].payload["eventID"], 7);
  EXPECT_EQ(leaderboard[0].payload["cityID"], 3);
  // The score board lists the player (at 0 points), whose team score goes to the leaderboard.
  EXPECT_EQ(neighbours.calls, (Strings{"Event of type 0", "Submit 0 velocare.team.points"}));

  bool called = false;
  // Stores the result and not merely the fact of the call, so a failed load would keep the wait
  // below from succeeding.
  store().UpdateUserTeamWithSuccessBlock([&](bool ok) { called = ok; });
  ASSERT_TRUE(RunUntilAnswered([&] { return called; }));
}

TEST_F(TeamStateTest, EventUpdatesSkipShowdownsAndTheScoreBoardWithoutATeam) {
  SignIn();
  neighbours.event = PlayerTurfWarCurrentEvent{1, 7, 3};
  store().UpdateTeamEvents();
  neighbours.event = PlayerTurfWarCurrentEvent{0, 8, 4};
  store().UpdateTeamEvents();
  ASSERT_TRUE(WaitForRequests("turfwar/rank", 1));
  // Leaves time for a late score board request, which must not come while the player has no team.
  engine.RunFor(0.5);
  EXPECT_EQ(Paths({"turfwar/"}), Strings{"turfwar/rank"});
  // Repeats of a path are folded in the list above, so the event id is the proof here: 8 in the
  // first record means that the showdown, event 7, sent no rank request.
  EXPECT_EQ(Record("turfwar/rank")[0].payload["eventID"], 8);
}

TEST_F(TeamStateTest, QueriesOverTheTeamAndItsCities) {
  SignIn();
  EXPECT_FALSE(store().TeamHasMemberWithUserID(userId)) << "no team";
  store().Setteam(TeamOf("t-5", {Member(userId, 2)}));
  EXPECT_FALSE(store().TeamHasMemberWithUserID(userId)) << "a team of one";
  // The two queries differ for a team of one: the membership test says no, while the lookup still
  // returns the player's record.
  EXPECT_EQ(store().GetTeamMemberWithUserID(userId)->MemberRankID, 2);
  EXPECT_EQ(store().GetTeamMemberWithUserID("nobody"), nullptr);

  const auto sorted = U::SortTeamMembersWithTeam(
      *TeamOf("t-5", {Member("c", 3), Member("a", 1), Member("b", 2), Member("a2", 1)}));
  Strings order;
  for (const auto& member : sorted) order.push_back(*member->UserID);
  // Ascending by rank, and the two members of rank 1 stand in their input order.
  EXPECT_EQ(order, (Strings{"a", "a2", "b", "c"}));
  EXPECT_TRUE(U::SortTeamMembersWithTeam(*TeamOf("t-6", {})).empty());

  auto speed = std::make_shared<TurfWarCity>();
  speed->TurfWarCityID = 11;
  speed->PerkType = 2;
  auto cash = std::make_shared<TurfWarCity>();
  cash->TurfWarCityID = 12;
  cash->PerkType = 2;
  store().SetTeamTurfWarCities({speed, cash});
  EXPECT_TRUE(store().TeamHasPerkType(2));
  EXPECT_FALSE(store().TeamHasPerkType(5));
  // Both cities have perk 2, and the first one in the list is returned.
  EXPECT_EQ(store().TeamTurfWarCityWithPerkType(2), speed);
  EXPECT_TRUE(store().TeamHasTurfWarCityID(12));
  store().AddTeamTurfWarCityWithCityID(999);
  EXPECT_EQ(store().TeamTurfWarCities().size(), 2u) << "a city the catalogue lacks";

  EXPECT_TRUE(U::CreateNewTeamMember()->Username().has_value()) << "an empty name, not none";
  EXPECT_TRUE(U::CreateNewTeam());
}

TEST_F(TeamStateTest, DroppingTheTeamClearsTheBlock) {
  const auto user = SignIn({}, "t-5");
  // Every part of the block gets a value first, so that each check after the drop sees a real
  // change.
  store().Setteam(TeamOf("t-5", {Member(userId, 1)}));
  store().SetTeamLeaderBoardRank(std::make_shared<TeamLeaderboardScore>());
  auto city = std::make_shared<TurfWarCity>();
  store().SetTeamTurfWarCities({city});
  // The getter hands out the store's own list, so pushing to it changes the store directly.
  store().teamApplications()->push_back(Application("a1", "u-1"));
  timedjobs::Posts posts({U::UserTeamUpdatedNotification, U::TeamRecruitRequestsUpdatedNotification,
                          U::TeamApplicationsUpdatedNotification,
                          U::TeamLeaderboardRankUpdatedNotification,
                          U::TeamTurfWarCitiesUpdatedNotification,
                          U::TeamScoreboardUpdatedNotification});
  store().DropUserTeam();
  EXPECT_EQ(store().team(), nullptr);
  EXPECT_EQ(user->TeamID(), "");
  EXPECT_EQ(store().MemberRankID, U::NoTeamMemberRankID);
  EXPECT_TRUE(store().teamApplications()->empty());
  EXPECT_EQ(store().TeamLeaderBoardRank(), nullptr);
  EXPECT_TRUE(store().TeamTurfWarCities().empty());
  // The observer was created after the block was filled, so the six notifications come from the
  // drop alone.
  EXPECT_EQ(posts.seen.size(), 6u);
}

}  // namespace
