// Presence reports routed by the socket they came over into the session's friends, teammates
// and race room, and the banner shown when a friend comes online.
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "net/juv_network_socket_constants.h"
#include "player/online_status_manager.h"
#include "player/session_data_manager.h"
#include "tests/player/session_test_support.h"
#include "tests/support/log_capture.h"

using namespace sessiontest;
using Lines = std::vector<std::string>;

namespace {

const std::string kMain(JUVNetworkSocketConstants::MainSocketName);
const std::string kRace(JUVNetworkSocketConstants::RaceSocketName);

class PresenceRoutingTest : public ::testing::Test {
 protected:
  PresenceRoutingTest() {
    Localization::Set("FRIEND_ONLINE_TITLE", "Friend online");
    Localization::Set("FRIEND_ONLINE_MESSAGE", "{0} is online");
  }
  ~PresenceRoutingTest() override {
    SessionDataManager::OnApplicationQuit();
    Localization::Clear();
  }
  void Report(const std::string& id, int presence, const std::string& socket) {
    OnlineStatusManager::SharedInstance().UpdateUserOnlinePresense(
        id, static_cast<SSUserPresence>(presence), socket);
  }

  testsupport::LogCapture log;
  Neighbours neighbours;
  SessionDataManager& session = SessionDataManager::SharedInstance();
  Posts posts;
};

}  // namespace

TEST_F(PresenceRoutingTest, ReportsGoWhereTheirSocketSays) {
  session.UpdateFriendsList(UserRecord("u-1", SSUserPresence::Online));
  session.UpdateTeamMembersList(UserRecord("u-1", SSUserPresence::Online));
  session.JoinRaceChatRoom(Json::array({Entry("me"), Entry("u-1", 0, 1)}), "room-1", 0, false);
  posts.Take();

  // Main socket: the friend, then the teammate; the room's record is not touched.
  Report("u-1", 2, kMain);
  EXPECT_EQ(posts.Take(), (Lines{Presence("u-1", 2), Presence("u-1", 2)}));
  EXPECT_EQ(session.GetFriendByUserID("u-1")->Presence(), SSUserPresence::Busy);
  EXPECT_EQ(session.GetTeamMemberByUserID("u-1")->Presence(), SSUserPresence::Busy);
  EXPECT_EQ(session.RaceChatUserForUserID("u-1")->Presence(), SSUserPresence::Online);

  // Race socket: only the room; a report of the presence it has posts nothing.
  Report("u-1", 4, kRace);
  Report("u-1", 4, kRace);
  EXPECT_EQ(posts.Take(), Lines{"RaceChatUserPresenceUpdated u-1"});
  EXPECT_EQ(session.RaceChatUserForUserID("u-1")->Presence(), SSUserPresence::InChallenge);
  EXPECT_EQ(session.GetFriendByUserID("u-1")->Presence(), SSUserPresence::Busy);

  // Any other socket, or a presence outside 0-4: nothing changes.
  for (const auto& [presence, socket] : std::vector<std::pair<int, std::string>>{
           {0, "ChatSocket"}, {1, ""}, {0, "mainsocket"}, {5, kMain}, {-1, kRace}, {99, kRace}}) {
    Report("u-1", presence, socket);
  }
  EXPECT_TRUE(posts.Take().empty());
  EXPECT_EQ(session.GetFriendByUserID("u-1")->Presence(), SSUserPresence::Busy);
  EXPECT_EQ(session.RaceChatUserForUserID("u-1")->Presence(), SSUserPresence::InChallenge);
  EXPECT_EQ(log.Errors().size(), 3u);
  int unknownSockets = 0;
  for (const auto& line : log.Warnings())
    unknownSockets += line.find("unknown socket") != std::string::npos;
  EXPECT_EQ(unknownSockets, 3);
}

TEST_F(PresenceRoutingTest, AFriendComingOnlineShowsTheBannerOnce) {
  session.UpdateFriendsList(UserRecord("f-1", SSUserPresence::Offline));
  Report("f-1", 1, kMain);
  ASSERT_EQ(neighbours.banners.shown.size(), 1u);
  EXPECT_EQ(neighbours.banners.shown[0].title, "Friend online");
  EXPECT_EQ(neighbours.banners.shown[0].message, "Ada is online");
  EXPECT_EQ(neighbours.banners.shown[0].imageName, "banner_friend_online");
  EXPECT_FALSE(neighbours.banners.shown[0].userID);
  EXPECT_EQ(posts.Take(), (Lines{"NewUserOnline f-1", Presence("f-1", 1)}));

  // Already online: only the record and its notification.
  Report("f-1", 1, kMain);
  EXPECT_EQ(neighbours.banners.shown.size(), 1u);
  EXPECT_EQ(posts.Take(), Lines{Presence("f-1", 1)});

  // Settings off: no banner, the notification all the same.
  neighbours.banners.notiFriends = false;
  Report("f-1", 0, kMain);
  Report("f-1", 1, kMain);
  EXPECT_EQ(neighbours.banners.shown.size(), 1u);
  EXPECT_EQ(posts.Take(), (Lines{Presence("f-1", 0), "NewUserOnline f-1", Presence("f-1", 1)}));
}

TEST_F(PresenceRoutingTest, UnknownUsersAndThePlayersOwnId) {
  // A friend without a record coming online gets one, with the friend model's image version.
  Report("f-1", 1, kMain);
  ASSERT_TRUE(session.GetFriendByUserID("f-1"));
  EXPECT_EQ(session.GetFriendByUserID("f-1")->ImgVersion, 9);
  EXPECT_TRUE(session.IsFriendOnline("f-1"));
  EXPECT_EQ(posts.Take(), Lines{"NewUserOnline f-1"});
  EXPECT_EQ(neighbours.banners.shown.size(), 1u);

  // A user who is no friend model: a record, no banner and no notification.
  Report("u-9", 1, kMain);
  EXPECT_TRUE(session.GetFriendByUserID("u-9"));
  // Another presence of an unknown user is dropped.
  Report("u-8", 2, kMain);
  EXPECT_FALSE(session.GetFriendByUserID("u-8"));
  EXPECT_TRUE(posts.Take().empty());

  // The player's own id changes no friend record but reaches the teammate list.
  session.UpdateFriendsList(UserRecord("me", SSUserPresence::Offline));
  session.UpdateTeamMembersList(UserRecord("me", SSUserPresence::Offline));
  posts.Take();
  Report("me", 1, kMain);
  EXPECT_EQ(session.GetFriendByUserID("me")->Presence(), SSUserPresence::Offline);
  EXPECT_EQ(session.GetTeamMemberByUserID("me")->Presence(), SSUserPresence::Online);
  EXPECT_EQ(posts.Take(), Lines{Presence("me", 1)});
  EXPECT_EQ(neighbours.banners.shown.size(), 1u);
}
