// The session store's friends, friend requests and teammates with the notifications each change
// posts, and the race room: join, refresh, enter and leave with their left and entered sequences
// and the computer racers that fill the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "player/session_data_manager.h"
#include "tests/player/session_test_support.h"
#include "tests/support/log_capture.h"

using namespace sessiontest;
using Lines = std::vector<std::string>;

namespace {

// A shared store an earlier case made would hold the slots under the case's own store.
struct NoSharedSession {
  // Bases are built before members, so the quit has already happened when the fixture's own store
  // is constructed.
  NoSharedSession() { SessionDataManager::OnApplicationQuit(); }
};

// The cases call the store directly and read the outcome from the room's user ids in order, the
// lines Posts recorded and the number of logged errors. Notifications arrive during the call
// itself, so nothing here has to wait.
class SessionStateTest : public ::testing::Test, NoSharedSession {
 protected:
  // Dereferences each user id without a check. That holds because the room refuses entries without
  // an id.
  std::vector<std::string> RoomIDs() const {
    std::vector<std::string> ids;
    for (const auto& user : session.RaceChatUsers.CopyOfUsers()) ids.push_back(*user->UserID);
    return ids;
  }

  // The declaration order matters. The log captures from the start, the neighbours fill their
  // slots before the store is built, and the recorder comes last. Destruction runs the other way
  // round, so the store goes while its neighbours are still there.
  testsupport::LogCapture log;
  Neighbours neighbours;
  SessionDataManager session;
  Posts posts;
};

}  // namespace

TEST_F(SessionStateTest, FriendAndTeammateChangesPostByTheirRules) {
  struct Case {
    const char* name;
    std::function<void(SessionDataManager&)> act;
    // The complete list of expected lines in order, so an extra notification fails the case as
    // well as a missing one.
    Lines posted;
  };
  const std::vector<Case> cases = {
      {"a friend again replaces the record, silently",
       [](SessionDataManager& s) {
         s.UpdateFriendsList(UserRecord("u-1"));
         s.UpdateFriendsList(UserRecord("u-1", SSUserPresence::Busy));
         EXPECT_EQ(s.GetFriendByUserID("u-1")->Presence(), SSUserPresence::Busy);
       },
       {}},
      {"a teammate again keeps the first record and posts once",
       [](SessionDataManager& s) {
         // The record is kept in a variable because the check compares pointers: the second record
         // must not take the first one's place.
         auto first = UserRecord("t-1");
         s.UpdateTeamMembersList(first);
         s.UpdateTeamMembersList(UserRecord("t-1", SSUserPresence::Busy));
         EXPECT_EQ(s.GetTeamMemberByUserID("t-1"), first);
       },
       {"TeamMembersListUpdated"}},
      {"removing a friend who is a teammate posts nothing",
       [](SessionDataManager& s) {
         // Only the teammate's addition posts, which accounts for the single expected line. The
         // removal stays silent because the user is still known as a teammate.
         s.UpdateFriendsList(UserRecord("u-1"));
         s.UpdateTeamMembersList(UserRecord("u-1"));
         s.RemoveFriendByID("u-1");
         EXPECT_FALSE(s.GetFriendByUserID("u-1"));
       },
       {"TeamMembersListUpdated"}},
      {"removing a friend by id posts presence 0",
       [](SessionDataManager& s) {
         // The record says Online, yet removal by id reports 0. Removal by record, in the next
         // case, reports the presence the record holds, 2 for Busy.
         s.UpdateFriendsList(UserRecord("u-1", SSUserPresence::Online));
         s.RemoveFriendByID("u-1");
       },
       {Presence("u-1", 0)}},
      {"removing a friend record posts its own presence",
       [](SessionDataManager& s) {
         auto friendRecord = UserRecord("u-1", SSUserPresence::Busy);
         s.UpdateFriendsList(friendRecord);
         s.RemoveFriend(friendRecord);
       },
       {Presence("u-1", 2)}},
      {"removing a teammate who is not a friend posts only the list change",
       [](SessionDataManager& s) {
         // Two equal lines are expected, one for the addition and one for the removal.
         s.UpdateTeamMembersList(UserRecord("t-1", SSUserPresence::Online));
         s.RemoveTeamMemberByID("t-1");
         EXPECT_FALSE(s.IsTeamMemberOnline("t-1"));
       },
       {"TeamMembersListUpdated", "TeamMembersListUpdated"}},
      {"removing a teammate who is a friend posts the list change, then presence 0",
       [](SessionDataManager& s) {
         s.UpdateTeamMembersList(UserRecord("u-1", SSUserPresence::Online));
         s.UpdateFriendsList(UserRecord("u-1", SSUserPresence::Online));
         // A new record with the same id is passed, not the stored object, so the teammate must be
         // matched by id.
         s.RemoveTeamMember(UserRecord("u-1"));
         EXPECT_TRUE(s.IsFriendOnline("u-1")) << "the friend record stays";
       },
       {"TeamMembersListUpdated", "TeamMembersListUpdated", Presence("u-1", 0)}},
      {"a friend's room goes on the friend's record only; the short room also on a teammate's",
       [](SessionDataManager& s) {
         // t-1 is a teammate but not a friend. The first update therefore finds no friend record
         // and posts nothing, and the values checked below come from the short-room update, which
         // also posts the one chat room line.
         s.UpdateTeamMembersList(UserRecord("t-1"));
         s.UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
             "r-1", 2, "ws://room", "lb-1", "t-1");
         s.UpdateFriendCurrentShortChatRoom("s-1", "r-1", 2, "ws://room", "lb-1", "t-1");
         const auto member = s.GetTeamMemberByUserID("t-1");
         EXPECT_EQ(member->CurrentShortRoomID, "s-1");
         EXPECT_EQ(member->CurrentRoomType, 2);
         EXPECT_EQ(member->CurrentLoadBalancerUserID, "lb-1");
       },
       {"TeamMembersListUpdated", "UpdateUserChatRoom t-1"}},
      {"friend requests are added once and removed",
       [](SessionDataManager& s) {
         auto request = UserRecord("q-1");
         s.UpdateFriendRequestList(request);
         // Unlike a repeated friend, a repeated request does not replace the stored record; the
         // pointer check below shows that the first one stays.
         s.UpdateFriendRequestList(UserRecord("q-1", SSUserPresence::Busy));
         EXPECT_EQ(s.FriendRequests.at("q-1"), request);
         s.RemoveFriendRequest(request);
         EXPECT_TRUE(s.FriendRequests.empty());
       },
       {}},
      {"unknown ids: lookups miss, updates and removals of friends do nothing",
       [](SessionDataManager& s) {
         EXPECT_FALSE(s.GetFriendOrTeamMemberByUserID("x"));
         EXPECT_FALSE(s.IsFriendOrTeamMemberOnline("x"));
         s.UpdateFriendCurrentShortChatRoom("s", "r", 1, "u", "l", "x");
         // A presence update must not create a teammate for an id it does not know, hence the
         // check that the list is still empty.
         s.UpdateTeamMemberPresence("x", SSUserPresence::Online);
         EXPECT_TRUE(s.TeamMembers.empty());
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case acts on a store of its own, so no friend or teammate carries over. The recorder is
    // emptied after the store is built, which leaves only the lines the action causes.
    SessionDataManager fresh;
    posts.Take();
    c.act(fresh);
    EXPECT_EQ(posts.Take(), c.posted);
  }
}

TEST_F(SessionStateTest, AFriendRecordWithoutImageVersionTakesTheFriendModels) {
  session.UpdateFriendsList(UserRecord("f-1"));
  // The record brings no image version, so the 9 comes from the player's friend model for f-1 that
  // Neighbours sets up. A version on the record itself, 3 below, wins over the model's.
  EXPECT_EQ(session.GetFriendByUserID("f-1")->ImgVersion, 9);
  auto own = UserRecord("f-1");
  own->ImgVersion = 3;
  session.UpdateFriendsList(own);
  EXPECT_EQ(session.GetFriendByUserID("f-1")->ImgVersion, 3);
  // A null record and a record without a user id are both refused, each with one logged error, and
  // the list keeps its single friend.
  session.UpdateFriendsList(nullptr);
  session.UpdateFriendsList(std::make_shared<SSUser>());
  EXPECT_EQ(session.Friends.size(), 1u);
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(SessionStateTest, TheSessionAnswersTheModelsSlotsWhileItLives) {
  // The fields are set directly on the store and read back through the service slots, which shows
  // that the slots answer from this store's current values.
  session.userAssetBaseURLString = "https://users.example/";
  session.unityAssetBaseURLString = "https://bundles.example/5.6/iOS/";
  session.assetBaseURLString = "https://assets.example/";
  session.UpdateTeamMembersList(UserRecord("t-1", SSUserPresence::Online));
  EXPECT_EQ(ServiceSlot<SessionService>::Get().userAssetBaseURLString(), "https://users.example/");
  EXPECT_TRUE(ServiceSlot<SessionService>::Get().IsFriendOrTeamMemberOnline("t-1"));
  EXPECT_EQ(ServiceSlot<AssetPathService>::Get().UnityAssetBaseURL(),
            "https://bundles.example/5.6/iOS/");
  EXPECT_EQ(ServiceSlot<AssetPathService>::Get().AssetBaseURL(), "https://assets.example/");
  // The socket catalogue's kick and approve reach this store's teammates.
  ServiceSlot<VCSocketSessionService>::Get().RemoveTeamMemberByID("t-1");
  EXPECT_TRUE(session.TeamMembers.empty());

  // The first use of the shared store makes a second store, which takes over the slots from the
  // fixture's one, so the asset path now answers with the shared address.
  SessionDataManager::SharedInstance().assetBaseURLString = "https://shared.example/";
  EXPECT_EQ(ServiceSlot<AssetPathService>::Get().AssetBaseURL(), "https://shared.example/");
  SessionDataManager::OnApplicationQuit();
  // This read makes yet another shared store, which outlives the case. The quit in the fixture's
  // base keeps it from holding the slots in a later case.
  EXPECT_EQ(SessionDataManager::SharedInstance().assetBaseURLString, "")
      << "a fresh, empty store after quit";
}

TEST_F(SessionStateTest, JoiningFillsTheRoomWithUsersAndComputerRacers) {
  const Json users = Json::array({Entry("me", 77), Entry("u-2", 12), nullptr,
                                  Json{{SSUser::kNickNameKey, "no id"}}, Entry("u-3")});
  session.JoinRaceChatRoom(users, "room-1", 0.5, true);
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-2", "u-3"})) << "no computer racers for three others";
  EXPECT_EQ(log.Errors().size(), 2u) << "the null entry and the one without id";
  EXPECT_EQ(neighbours.bridge.tracks, 1);
  EXPECT_EQ(neighbours.bridge.cars, (std::vector<int32_t>{77, 12, -1}));
  ASSERT_TRUE(neighbours.challenge.current);
  // Compares pointers: the challenge manager gets the very record that sits in the room, not a
  // copy.
  EXPECT_EQ(neighbours.challenge.current, session.RaceChatUserForUserID("me"));
  EXPECT_EQ(neighbours.ai.helper->asked, (std::vector<int32_t>{4})) << "entries minus one";
  EXPECT_TRUE(posts.Take().empty()) << "a join posts nothing";

  // Another join empties the room; a room of two real users gets one computer racer.
  session.JoinRaceChatRoom(Json::array({Entry("me", 77), Entry("u-9")}), "room-1", 0.5, true);
  // Two entries give 2 - 1 = 1 other user, and clamp(3 - 1, 0, 3) = 2 racers follow the real
  // users.
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-9", "ai-1", "ai-2"}));
  // The second join names room-1 again. The helper recognises the room, so it is not configured a
  // second time.
  EXPECT_EQ(neighbours.ai.helper->configured, 1) << "the same room is configured once";
  EXPECT_EQ(session.NonAIRaceChatUsers().size(), 2u);

  // A real user leaves: the racers are recomputed for one fewer.
  session.UserLeaveRaceChatRoom("u-9");
  // With no other real user left the chooser gives clamp(3 - 0, 0, 3) = 3 racers. They join
  // silently, since the only line posted is that of the leaving user.
  EXPECT_EQ(RoomIDs(), (Lines{"me", "ai-1", "ai-2", "ai-3"}));
  EXPECT_EQ(posts.Take(), Lines{"RaceChatUserLeft u-9"});
  // Leaving by dictionary, an unknown id still posts; a dictionary without id does nothing.
  session.UserLeaveRaceChatRoom(Json{{SSUser::kUserIDKey, "nobody"}});
  session.UserLeaveRaceChatRoom(Json::object());
  EXPECT_EQ(posts.Take(), Lines{"RaceChatUserLeft nobody"});
  EXPECT_FALSE(session.RaceChatUserForUserID(std::nullopt));
}

TEST_F(SessionStateTest, ATurfWarRoomOrNoChooserHasNoComputerRacers) {
  // Alone in an ordinary room the player would get three racers. In a turf war room the helper is
  // not even made.
  neighbours.challenge.turfWar = true;
  session.JoinRaceChatRoom(Json::array({Entry("me", 77)}), "tw-1", 0, false);
  EXPECT_EQ(RoomIDs(), Lines{"me"});
  EXPECT_FALSE(session.AiRaceRoomHelper);

  neighbours.challenge.turfWar = false;
  // The factory now returns null, so both the join and the later entry have to work without a
  // helper.
  neighbours.ai.make = false;
  session.JoinRaceChatRoom(Json::array({Entry("me", 77)}), "room-2", 0, false);
  session.UserEnterRaceChatRoom(Entry("u-2"));
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-2"}));
}

TEST_F(SessionStateTest, ARefreshPostsLeftAndEnteredInOrder) {
  // Six entries mean five others, which leaves no place for racers, so the lists below hold real
  // users only.
  session.JoinRaceChatRoom(
      Json::array({Entry("me", 77), Entry("u-car", 5), Entry("u-gone", 6), Entry("u-same", 7),
                   Entry("u-busy", 8, 1), Entry("u-odd", 4, 1)}),
      "room-1", 0, false);
  ASSERT_EQ(RoomIDs(), (Lines{"me", "u-car", "u-gone", "u-same", "u-busy", "u-odd"}));
  // Kept to show by pointer that an unchanged entry leaves the existing record in place.
  const auto sameRecord = session.RaceChatUserForUserID("u-same");

  // The player's own record is missing from the list and stays.
  session.UpdateUsersInRaceChatRoom(Json::array({
      Entry("u-car", 50),       // another car: left, then entered
      Entry("u-same", 7),       // unchanged
      Entry("u-busy", 8, 2),    // presence 1 -> 2
      Entry("u-new", 9),        // new: added without a notification
      nullptr,                  // logged, skipped
      Json{{"nickName", "x"}},  // logged, skipped
      Entry("u-same", 70),      // listed twice: the first entry holds
      Entry("u-odd", 4, 9),     // presence outside 0-4: logged, unchanged
  }));
  // The listed entries are handled first, in list order, and users absent from the list leave
  // afterwards, which is why u-gone comes last.
  EXPECT_EQ(posts.Take(), (Lines{"RaceChatUserLeft u-car", "RaceChatUserEntered u-car",
                                 "RaceChatUserPresenceUpdated u-busy", "RaceChatUserLeft u-gone"}));
  // The car change removed u-car and added it again, so it moved behind the users who stayed. Then
  // comes u-new.
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-same", "u-busy", "u-odd", "u-car", "u-new"}));
  EXPECT_EQ(session.RaceChatUserForUserID("u-same"), sameRecord);
  EXPECT_EQ(session.RaceChatUserForUserID("u-car")->SsUserCar->UserCarID, 50);
  EXPECT_EQ(session.RaceChatUserForUserID("u-busy")->Presence(), SSUserPresence::Busy);
  EXPECT_EQ(session.RaceChatUserForUserID("u-odd")->Presence(), SSUserPresence::Online);
  // One error each for the null entry, the entry without an id and the presence of 9. The repeated
  // u-same entry is dropped without one.
  EXPECT_EQ(log.Errors().size(), 3u);

  // Only the player listed: everybody else leaves, then computer racers fill the room.
  session.UpdateUsersInRaceChatRoom(Json::array({Entry("me", 77)}));
  // Five real users leave with one line each, and the three racers that fill the room add none.
  EXPECT_EQ(posts.Take().size(), 5u);
  EXPECT_EQ(RoomIDs(), (Lines{"me", "ai-1", "ai-2", "ai-3"}));
  // Computer racers are not in the server's list: each leaves, then the fill brings back two.
  session.UpdateUsersInRaceChatRoom(Json::array({Entry("me", 77), Entry("u-x", 3)}));
  EXPECT_EQ(posts.Take(),
            (Lines{"RaceChatUserLeft ai-1", "RaceChatUserLeft ai-2", "RaceChatUserLeft ai-3"}));
  // One real user besides the player leaves clamp(3 - 1, 0, 3) = 2 places, so ai-3 does not come
  // back.
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-x", "ai-1", "ai-2"}));
  // Neither a null nor a dictionary counts as an empty list. If it did, u-x and the racers would
  // be reported as having left.
  session.UpdateUsersInRaceChatRoom(nullptr);
  session.UpdateUsersInRaceChatRoom(Json::object());
  EXPECT_TRUE(posts.Take().empty());
}

TEST_F(SessionStateTest, ARefreshDropsASecondRowOfAListedUserWithoutALeftNotice) {
  session.JoinRaceChatRoom(
      Json::array({Entry("me", 77), Entry("u-dup", 5), Entry("u-dup", 5), Entry("u-x", 3)}),
      "room-1", 0, false);
  // A join does not fold repeated ids, so the room really starts with two rows for u-dup.
  ASSERT_EQ(RoomIDs(), (Lines{"me", "u-dup", "u-dup", "u-x"}));
  posts.Take();
  session.UpdateUsersInRaceChatRoom(
      Json::array({Entry("me", 77), Entry("u-dup", 5), Entry("u-x", 3)}));
  const Lines left = posts.Take();
  // Only the lines about u-dup are counted, so the check does not depend on what the racers do
  // when the room shrinks.
  EXPECT_EQ(std::count(left.begin(), left.end(), "RaceChatUserLeft u-dup"), 0) << left.size();
  const Lines ids = RoomIDs();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "u-dup"), 1);
}

TEST_F(SessionStateTest, EnteringPostsUnlessTheSameCarComesBack) {
  session.JoinRaceChatRoom(Json::array({Entry("me", 77), Entry("u-2", 5)}), "room-1", 0, false);
  ASSERT_EQ(RoomIDs(), (Lines{"me", "u-2", "ai-1", "ai-2"}));

  const auto entered = session.UserEnterRaceChatRoom(Entry("u-3", 6));
  ASSERT_TRUE(entered);
  // The number of others goes from 1 to 2, so the racers go from two to one. The new user is
  // placed after the racer that stays.
  EXPECT_EQ(RoomIDs(), (Lines{"me", "u-2", "ai-1", "u-3"})) << "one racer fewer";
  // The same user with the same car replaces the record silently; with another car, posts.
  const auto again = session.UserEnterRaceChatRoom(Entry("u-3", 6));
  EXPECT_NE(again, entered);
  EXPECT_EQ(session.RaceChatUserForUserID("u-3"), again);
  session.UserEnterRaceChatRoom(Entry("u-3", 60));
  // Three entries of u-3 but two lines: the first entry posts, car 6 again is silent, and the
  // change from 6 to 60 posts.
  EXPECT_EQ(posts.Take(), (Lines{"RaceChatUserEntered u-3", "RaceChatUserEntered u-3"}));

  EXPECT_FALSE(session.UserEnterRaceChatRoom(nullptr));
  EXPECT_FALSE(session.UserEnterRaceChatRoom(Json{{"nickName", "x"}}));
  // A user id that is a number and not text is treated like a missing one: an error is logged and
  // no user is returned.
  EXPECT_FALSE(session.UserEnterRaceChatRoom(Json{{SSUser::kUserIDKey, 5}}));
  EXPECT_EQ(log.Errors().size(), 3u);
  EXPECT_TRUE(posts.Take().empty());
}

TEST_F(SessionStateTest, CarAndScoreUpdatesReachTheRoomUser) {
  session.JoinRaceChatRoom(Json::array({Entry("me", 77), Entry("u-2", 5)}), "room-1", 0, false);
  session.UserUserCarRaceChatUpdated(
      Json{{SSUser::kUserIDKey, "u-2"}, {SSUser::kSsUserCarKey, {{SSUserCar::kUserCarIDKey, 8}}}});
  // An update without a car and one for a user outside the room both change nothing and post
  // nothing.
  session.UserUserCarRaceChatUpdated(Json{{SSUser::kUserIDKey, "u-2"}});
  session.UserUserCarRaceChatUpdated(Json{
      {SSUser::kUserIDKey, "nobody"}, {SSUser::kSsUserCarKey, {{SSUserCar::kUserCarIDKey, 8}}}});
  auto own = std::make_shared<SSUserCar>();
  own->UserCarID = 78;
  session.SelfUserCarUpdated(own);
  // Street credit and event points are written to the record without a notification, so only the
  // two car updates appear below.
  session.UpdateRaceChatUserStreetCredit("u-2", 300);
  session.UpdateRaceChatUserEventPoints("u-2", 12);
  EXPECT_EQ(posts.Take(),
            (Lines{"RaceChallengeUserCarUpdated u-2", "RaceChallengeUserCarUpdated me"}));
  const auto user = session.RaceChatUserForUserID("u-2");
  EXPECT_EQ(user->SsUserCar->UserCarID, 8);
  EXPECT_EQ(user->StreetCred, 300);
  EXPECT_EQ(user->EventPoints, 12);
  // The player's room record shares the car object that was passed in, so later changes to that
  // object show in the room as well.
  EXPECT_EQ(session.RaceChatUserForUserID("me")->SsUserCar, own);

  session.PurgeRaceChatUsers();
  EXPECT_EQ(session.AllRaceChatUsers().Count(), 0);
  session.SelfUserCarUpdated(own);
  EXPECT_TRUE(posts.Take().empty()) << "not in the room: nothing";
}

TEST_F(SessionStateTest, ChatChannelsStartWithSixAndFollowOpenAndClose) {
  EXPECT_EQ(session.AllChatChannels(), (Lines{"0", "1", "2", "3", "4", "5"}));
  session.OpenChatWithPlayerID("u-7");
  // Opening an open chat again adds no second channel, and a new channel goes to the end of the
  // list.
  session.OpenChatWithPlayerID("u-7");
  session.CloseChatWithPlayerID("2");
  EXPECT_EQ(session.AllChatChannels(), (Lines{"0", "1", "3", "4", "5", "u-7"}));
  ASSERT_TRUE(session.ChatForUserID("u-7"));
  // An opened chat without messages is an empty list, while a closed one is not found at all, so
  // callers must tell the two apart.
  EXPECT_TRUE(session.ChatForUserID("u-7")->empty());
  EXPECT_FALSE(session.ChatForUserID("2"));
}
