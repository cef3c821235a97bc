// The player's friends against the game-server double: an optimistic add kept on success and
// undone on a refusal, its mirror to the session and the main socket (once), removals with
// their announcements, the socket server's pushes, the Game Center and Facebook filters and
// additions, the ignore list, the viral reward and the race history of live opponents; and the
// recent-racers list itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/vc_web_friends_requests.h"
#include "api/vc_web_services.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/recent_racer.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "net/juv_network_socket_constants.h"
#include "player/defaults_manager.h"
#include "player/friend_texts.h"
#include "tests/player/player_double_fixture.h"

namespace {

namespace F = FriendTexts;
namespace UBE = BusinessExtension::UserBusinessExtension;
using playertest::Json;

// The friend notifications in order: "<short name> <friend id>" for a friend object, "<short
// name> list <n>" for a list of friends, "<short name>" otherwise.
class FriendPosts : public NotificationObserver {
 public:
  // One handler serves all the names, so the lines keep the order in which the notifications were
  // posted, across the different kinds.
  FriendPosts() {
    for (std::string_view name :
         {F::AddFriendSuccessNotification, F::AddFriendFailedNotification,
          F::FriendsAddedNotification, F::FriendsRemovedNotification,
          F::FriendRemovedNotification, F::RefreshFriendsListNotification,
          F::GameServicesFriendsAddedNotification, F::FBFriendAddedNotification}) {
      NSNotificationCenter::DefaultCenter().AddObserver(
          this, name, NSNotificationCenter::Handler::Of<&FriendPosts::Seen>(this));
    }
  }
  void Seen(const NSNotification& note) {
    // Cuts a fixed length off the end, which gives the short name only while each observed name
    // ends in "Notification".
    std::string line = note.Name.substr(0, note.Name.size() - std::string("Notification").size());
    // The pointer form of any_cast gives null for another type instead of throwing, so the payload
    // can be tried as one friend, then as a list, and otherwise be left out. The stored type has
    // to match exactly.
    if (const auto* entry = std::any_cast<std::shared_ptr<Friend>>(&note.ExtraInfo)) {
      line += " " + (*entry ? (*entry)->FriendID : std::string("null"));
    } else if (const auto* list =
                   std::any_cast<std::vector<std::shared_ptr<Friend>>>(&note.ExtraInfo)) {
      line += " list " + std::to_string(list->size());
    }
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

// The network ids are empty unless given, and an empty id takes part in the filter case further
// down.
std::shared_ptr<Friend> FriendOf(const std::string& id, const std::string& facebook = "",
                                 const std::string& gameCenter = "") {
  auto entry = std::make_shared<Friend>();
  entry->FriendID = id;
  entry->FacebookID = facebook;
  entry->GameCenterID = gameCenter;
  return entry;
}

std::vector<std::string> FriendIDs(const User& user) { return UBE::FriendIDs(user); }

class FriendsTest : public playertest::PlayerDoubleTest {
 protected:
  // The name and the credits are what the add case later expects in the record sent to the new
  // friend.
  FriendsTest() {
    user().SetUsername("Mara");
    user().StreetCredits = 420;
  }
  User& user() { return *store().User(); }
  std::shared_ptr<JUVNetworkSocket> OpenMainSocket() {
    return OpenReady(std::string(JUVNetworkSocketConstants::MainSocketName), "socket");
  }
  // Gives each field a value of its own, so that a field copied from the wrong place shows up in
  // the friend entry.
  std::shared_ptr<::User> OtherUser(const std::string& id) {
    auto other = std::make_shared<::User>();
    other->UserID = id;
    other->SetUsername("Juno");
    other->PlayerID = "gc-juno";
    other->StreetCredits = 77;
    other->UserNonAtomic()->TeamID = "team-9";
    other->UserNonAtomic()->TeamName = "Nines";
    other->UserNonAtomic()->TeamImgVersion = 3;
    return other;
  }
  // Asks the double and not the client, and looks only in the list of the first player, so the
  // order of the arguments matters.
  bool Friends(const std::string& a, const std::string& b) {
    bool found = false;
    server->WithState([&](devserver::StateStore& state) {
      const auto ids = state.Friends(a);
      found = std::find(ids.begin(), ids.end(), b) != ids.end();
    });
    return found;
  }

  FriendPosts posts;
  // A sync service of the case's own: the process's default keeps the last sync's time.
  VCFriendSyncService friendSync;
  // Declared after the service it installs, so the slot is released before that service is
  // destroyed.
  SlotInstallation<VCFriendSyncService> installedFriendSync =
      ServiceSlot<VCFriendSyncService>::InstallScoped(friendSync);
};

// Follows one add through all its stages: the local entry, the announcements, the double's record,
// the session's list and the frame on the main socket. Frames of code 18 carry an add here, those
// of code 19 a removal.
TEST_F(FriendsTest, AnAcceptedAddIsKeptMirroredOnceToTheSessionAndTheSocketAndNotRepeated) {
  const auto socket = OpenMainSocket();
  const std::string otherId = OtherPlayer("device-juno");
  const auto other = OtherUser(otherId);

  ASSERT_TRUE(store().AddUserAsFriend(other));
  // Checked before anything waits for the reply, which proves that the entry comes from the given
  // user and not from the server.
  ASSERT_EQ(FriendIDs(user()), (std::vector<std::string>{otherId})) << "listed at once";
  const auto entry = user().Friends.front();
  EXPECT_EQ(entry->Username, "Juno");
  EXPECT_EQ(entry->TeamID, "team-9");
  EXPECT_EQ(entry->TeamImgVersion, 3);
  EXPECT_EQ(entry->GameCenterID, "gc-juno");
  EXPECT_TRUE(entry->Email.empty());

  // The frame to the socket is the stage waited for; the announcements, the session entry and the
  // double's friendship are then read without a further wait.
  ASSERT_TRUE(WaitForFrames(18));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"AddFriendSuccess " + otherId,
                                                   "FriendsAdded " + otherId}));
  EXPECT_TRUE(Friends(userId, otherId)) << "the double keeps the friendship";
  const auto session = SessionDataManager::SharedInstance().GetFriendByUserID(otherId);
  ASSERT_TRUE(session);
  EXPECT_EQ(session->NickName, "Juno");
  // The frame carries two records. "friend" is the new friend as the player lists it, and "user"
  // is the player, written in the same friend form with its own id as FriendID.
  const Json add = FramesOf(18).at(0).data[0];
  ASSERT_TRUE(add.contains("friend") && add.contains("user")) << add.dump();
  EXPECT_EQ(add["targetUserID"], otherId);
  // The records go as the friend-list serialiser writes them, by property name.
  EXPECT_EQ(add["friend"]["FriendID"], otherId);
  EXPECT_EQ(add["user"]["FriendID"], userId) << "the player as the new friend sees it";
  EXPECT_EQ(add["user"]["Username"], "Mara");
  EXPECT_EQ(add["user"]["StreetCredits"], 420);

  // The same user again: nothing is sent, the lists keep one entry each.
  EXPECT_FALSE(store().AddUserAsFriend(other));
  // Gives a wrongly sent request the chance to go out before the counts are taken, without moving
  // the game time on.
  engine.RunFrame(0.0);
  EXPECT_EQ(Record("friends/add").size(), 1u);
  EXPECT_EQ(user().Friends.size(), 1u);
  EXPECT_EQ(SessionDataManager::SharedInstance().Friends.size(), 1u);
  EXPECT_EQ(FramesOf(18).size(), 1u);
  (void)socket;
}

// The entry is there right after the call and gone once the refusal arrives. The failure
// notification carries no friend, and the session's list does not hold the entry either.
TEST_F(FriendsTest, ARefusedAddIsUndoneAndAnnouncedAsFailed) {
  // The double knows no such player.
  const auto friendEntry = FriendOf("u-nobody");
  ASSERT_TRUE(store().AddFriendAsFriend(friendEntry));
  EXPECT_EQ(user().Friends.size(), 1u);
  ASSERT_TRUE(Until([&] { return !posts.lines.empty(); }));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"AddFriendFailed"}));
  EXPECT_TRUE(user().Friends.empty());
  EXPECT_EQ(SessionDataManager::SharedInstance().GetFriendByUserID("u-nobody"), nullptr);
}

// The race-room user brings nothing but an id. Here the success notification comes without a
// friend, unlike the add of a full user, and the friend is named only by the one after it.
TEST_F(FriendsTest, ARaceRoomUserIsAddedFromTheServersFriendRecord) {
  const std::string otherId = OtherPlayer("device-rook");
  auto ssUser = std::make_shared<SSUser>();
  ssUser->UserID = otherId;
  store().AddSSUserAsFriend(ssUser);
  // Two notifications belong to one accepted add, so waiting for the first alone could compare an
  // unfinished list.
  ASSERT_TRUE(Until([&] { return posts.lines.size() >= 2; }));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"AddFriendSuccess", "FriendsAdded " + otherId}));
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{otherId}));
  EXPECT_TRUE(Friends(userId, otherId));

  // A user without an id sends nothing.
  store().AddSSUserAsFriend(std::make_shared<SSUser>());
  engine.RunFrame(0.0);
  EXPECT_EQ(Record("friends/add").size(), 1u);
}

TEST_F(FriendsTest, ARemovalIsAnnouncedWithTheFriendOnlyWhenTheReplyRemovedIt) {
  const auto socket = OpenMainSocket();
  const std::string otherId = OtherPlayer("device-juno");
  const std::string thirdId = OtherPlayer("device-kite");
  // The two friendships are stored from opposite sides: the player names the first friend, while
  // the third player names the player. The second half needs this to show that a removal works in
  // either direction.
  server->WithState([&](devserver::StateStore& state) {
    state.AddFriend(userId, otherId);
    state.AddFriend(thirdId, userId);
  });
  const auto juno = FriendOf(otherId);
  const auto kite = FriendOf(thirdId);
  // Sets the client's list by hand to match the double, without running an add that would leave
  // announcements of its own.
  user().Friends = {juno, kite};

  // The friend is still listed when the reply comes, so the reply removes it and the store adds
  // its own "FriendRemoved" with the id between the two other announcements.
  store().RemoveFriend(juno);
  ASSERT_TRUE(WaitForFrames(19));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"FriendRemoved", "FriendRemoved " + otherId,
                                                   "FriendsRemoved " + otherId}))
      << "the rule's own announcement, then the store's with the friend";
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{thirdId}));
  EXPECT_FALSE(Friends(userId, otherId));
  EXPECT_EQ(FramesOf(19).at(0).data[0]["targetUserID"], otherId);

  // Unfriending takes the friend off at once; the reply finds nothing left to announce.
  posts.lines.clear();
  // Here the list is changed before the reply, so the middle line with the id is missing: the bare
  // "FriendRemoved" comes from taking the friend off, and "FriendsRemoved" still follows.
  UBE::UnFriend(user(), kite);
  // The count covers the whole case, so 2 means the first removal's frame and this one.
  ASSERT_TRUE(WaitForFrames(19, 2));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"FriendRemoved", "FriendsRemoved " + thirdId}));
  EXPECT_FALSE(Friends(userId, thirdId)) << "a friendship named from the other side goes too";
  (void)socket;
}

// Both pushes carry a JSON list from outside, and one bad element must not stop the rest of it
// from being read.
TEST_F(FriendsTest, PushedAdditionsAndRemovalsSkipBadElementsAndAlwaysAskForARefresh) {
  user().Friends = {FriendOf("u-held")};
  // The records as another player's client sends them (the friend-list serialiser's form).
  const Json added = Json::array(
      {Json{{"friend", Json{{"__type", "Friend"}, {"FriendID", "u-new"}, {"Username", "Ola"}}}},
       Json{{"friend", Json{{"__type", "Friend"}, {"FriendID", "u-held"}}}},
       Json{{"userID", "u-odd"}}, Json{{"friend", Json{{"FriendID", 5}}}}, Json("text"),
       Json{{"friend", Json{{"__type", "Friend"}, {"FriendID", "u-new"}}}}});
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      F::FriendAddedFromSocketServerNotification, added);
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{"u-held", "u-new"}))
      << "one new friend; the held one, the elements without a record or id and the repeat add "
         "nothing";
  EXPECT_EQ(user().Friends.back()->Username, "Ola");

  // Only the first element takes effect. The second names nobody on the list, the third is empty,
  // and the last names a listed friend under "FriendID", where the removal looks for "userID".
  const Json removed =
      Json::array({Json{{"userID", "u-held"}}, Json{{"userID", "u-gone"}}, Json::object(),
                   Json{{"FriendID", "u-new"}}});
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      F::FriendRemovedFromSocketServerNotification, removed);
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{"u-new"}))
      << "the removal push reads its own key, not the add push's";

  // Empty lists and no list at all change nothing and still refresh.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      F::FriendAddedFromSocketServerNotification, Json::array());
  NSNotificationCenter::DefaultCenter().PostNotification(
      F::FriendRemovedFromSocketServerNotification);
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{"u-new"}));
  // One request for a refresh for each of the four pushes: the two with elements, the empty list
  // and the one without a payload.
  EXPECT_EQ(std::count(posts.lines.begin(), posts.lines.end(), "RefreshFriendsList"), 4);
}

// Each filter compares with its own network's ids only and keeps the order and any repeats. In the
// second case the Facebook filter takes out "fb-b" and leaves "gc-y" twice, while the Game Center
// filter leaves just "fb-b".
TEST_F(FriendsTest, SocialNetworkIdsOfExistingFriendsAreLeftOutInOrder) {
  user().Friends = {FriendOf("u-1", "fb-b", "gc-x"), FriendOf("u-2", "", "gc-y")};
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::string> facebook;
    std::vector<std::string> gameCenter;
  };
  const Case cases[] = {
      {{"fb-a", "fb-b", "fb-c"}, {"fb-a", "fb-c"}, {"fb-a", "fb-b", "fb-c"}},
      {{"gc-y", "fb-b", "gc-x", "gc-y"}, {"gc-y", "gc-x", "gc-y"}, {"fb-b"}},
      {{}, {}, {}},
      // An empty id matches a friend without that network's id.
      {{"", "fb-a"}, {"fb-a"}, {"", "fb-a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store().CheckFriendExistByFacebookID(c.ids), c.facebook);
    EXPECT_EQ(store().CheckFriendExistByGameCenterID(c.ids), c.gameCenter);
  }
}

// The scripted reply puts a record of another type between two friends; it is passed over, and the
// friends on both sides of it are still added.
TEST_F(FriendsTest, FacebookFriendsOfTheReplyAreListedAndAnnouncedOneByOneThenTogether) {
  server->Script("friends/social",
                 {.payload = Json::array({Json{{"__type", "Friend"}, {"friendID", "u-fb1"}},
                                          Json{{"__type", "Team"}},
                                          Json{{"__type", "Friend"}, {"friendID", "u-fb2"}}}),
                  .once = true});
  store().AddFriendsWithFacebookID({"fb-1", "fb-2"});
  // Two single announcements and the closing list make three lines. The list counts 2, so the
  // skipped record is not in it.
  ASSERT_TRUE(Until([&] { return posts.lines.size() >= 3; }));
  EXPECT_EQ(posts.lines, (std::vector<std::string>{"FriendsAdded u-fb1", "FriendsAdded u-fb2",
                                                   "FBFriendAdded list 2"}));
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{"u-fb1", "u-fb2"}));
  EXPECT_EQ(user().Friends[0]->User, nullptr) << "no link back to the player";
  // Each is a friend of its own: removing one leaves the other.
  UBE::RemoveFriendsObject(user(), *user().Friends[0]);
  EXPECT_EQ(FriendIDs(user()), (std::vector<std::string>{"u-fb2"}));
  EXPECT_EQ(Record("friends/social").at(0).payload["socialIDs"], Json::array({"fb-1", "fb-2"}));

  // A reply that is no list adds nobody.
  posts.lines.clear();
  // An object in place of the list. The script applies to one request only, as the first one did,
  // so the earlier reply cannot answer again.
  server->Script("friends/social", {.payload = Json::object(), .once = true});
  store().AddFriendsWithGameCenterID({"gc-1"});
  ASSERT_TRUE(WaitForRequests("friends/social", 2));
  // The request reaching the double does not mean that the client has read the reply. The log line
  // does, and only after it do an empty list of announcements and an unchanged friend count prove
  // anything.
  ASSERT_TRUE(Until([&] { return Logged("social friend reply is no list"); }));
  EXPECT_TRUE(posts.lines.empty());
  EXPECT_EQ(user().Friends.size(), 1u);
}

// The store's ignore list changes with the replies to the requests, without a call to the store
// itself. One flag serves all the requests, so it is cleared before each of them.
TEST_F(FriendsTest, TheIgnoreListFollowsTheServerAndAFetchAddsOnlyNewIds) {
  const std::string pest = OtherPlayer("device-pest");
  bool done = false;
  VCWebFriendsRequests::IgnoreUserID(pest, [&](const Json&) { done = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_EQ(store().IgnoreList(), (std::vector<std::string>{pest}));

  // The fetch's answer is taken before that of a request queued after it.
  store().UpdateIgnoredList();
  // UpdateIgnoredList offers no callback here, so a second request with one marks the time at
  // which its answer has been taken.
  done = false;
  VCWebFriendsRequests::GetIgnoreListForUserID(userId, [&](const Json&) { done = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_EQ(store().IgnoreList(), (std::vector<std::string>{pest})) << "no second entry";

  done = false;
  VCWebFriendsRequests::UnIgnoreUserID(pest, [&](const Json&) { done = true; }, nullptr);
  ASSERT_TRUE(Until([&] { return done; }));
  EXPECT_FALSE(store().IsUserIdIgnored(pest));
  done = false;
  // Asks the double as well, so that the id is shown to be gone there and not just from the
  // client's list.
  VCWebFriendsRequests::GetIgnoreListForUserID(userId, [&](const Json& reply) {
    EXPECT_EQ(reply, Json::array());
    done = true;
  }, nullptr);
  ASSERT_TRUE(Until([&] { return done; }));
}

// With one reward left, a single accepted invite brings the count from 1 to 0, marks the reward as
// collected and so closes the way for another.
TEST_F(FriendsTest, AViralRewardCountsDownOnceTheServerTakesIt) {
  store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  store().ExtraLoginInfo->ViralRewardsRemaining = 1;
  EXPECT_TRUE(store().CanSendViralReward());

  // The unusable invite goes first. Had it sent a request, that request would be on record by the
  // time the good one has been answered, and the count of one below would fail.
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
      F::ViralInviteRewardNotification, Json{{"inviteType", "two"}});
  NSNotificationCenter::DefaultCenter().PostNotificationWithDictionary(
      F::ViralInviteRewardNotification, Json{{"inviteType", 2}});
  ASSERT_TRUE(WaitForRequests("friends/viral_reward"));
  // The double having the request is not enough: the count and the flag change when its answer has
  // reached the client, so the case waits for the flag.
  ASSERT_TRUE(Until([&] { return store().ExtraLoginInfo->ViralRewardCollected; }));
  EXPECT_EQ(store().ExtraLoginInfo->ViralRewardsRemaining, 0);
  EXPECT_FALSE(store().CanSendViralReward());
  EXPECT_EQ(Record("friends/viral_reward").size(), 1u) << "the text invite type sent nothing";
  EXPECT_EQ(Record("friends/viral_reward").at(0).payload["viralReward"], 2);
  EXPECT_TRUE(Logged("names no invite type"));

  // Without login info there is no count to look at, and the answer is no.
  store().ExtraLoginInfo.reset();
  EXPECT_FALSE(store().CanSendViralReward());
}

// The call gives only an id and a time. The remaining fields come from the profile fetched for
// that id, so the racer appears in the list only after the reply.
TEST_F(FriendsTest, ALiveOpponentIsListedAmongTheRecentRacersWithTheFetchedProfile) {
  server->Script("user/with_cars/u-opp",
                 {.payload = Json{{"__type", "User"},
                                  {"userID", "u-opp"},
                                  {"username", "Vale"},
                                  {"xp", 930},
                                  {"statusMessage", "vroom"},
                                  {"imgVersion", 4},
                                  {"streetCredits", 66},
                                  {"userNonAtomic",
                                   Json{{"__type", "UserNonAtomic"},
                                        {"teamID", "t-2"},
                                        {"teamName", "Twos"},
                                        {"teamImgVersion", 8}}}},
                  .once = true});
  store().AddUserRaceHistoryForOpponentUserIDLastRacedDate("u-opp", 1798761600);
  // Held by reference so that the wait below sees the live list grow; a copy would stay empty.
  const auto& racers = DefaultsManager::Instance().GetRecentRacers();
  ASSERT_TRUE(Until([&] { return !racers.empty(); }));
  const RecentRacer& racer = *racers.front();
  EXPECT_EQ(racer.UserID, "u-opp");
  EXPECT_EQ(racer.LastRacedDate, 1798761600);
  EXPECT_EQ(racer.Username, "Vale");
  EXPECT_EQ(racer.Xp, 930);
  EXPECT_EQ(racer.StatusMessage, "vroom");
  EXPECT_EQ(racer.ImgVersion, 4);
  EXPECT_EQ(racer.TeamID, "t-2");
  EXPECT_EQ(racer.TeamName, "Twos");
  EXPECT_EQ(racer.TeamImgVersion, 8);
  // The scripted profile gives 66, so a 0 here is a field left alone and not one that happened to
  // match.
  EXPECT_EQ(racer.StreetCredits, 0) << "street credits are not taken over";
}

std::shared_ptr<RecentRacer> Racer(const std::string& id) {
  auto racer = std::make_shared<RecentRacer>();
  racer->UserID = id;
  return racer;
}

// Newest first, as the list is kept. A racer without an id shows as "?" and so still takes its
// place in a comparison.
std::vector<std::string> RacerIDs() {
  std::vector<std::string> ids;
  for (const auto& racer : DefaultsManager::Instance().GetRecentRacers()) {
    ids.push_back(racer->UserID.value_or("?"));
  }
  return ids;
}

// The exact lists expected here need the shared manager to start without racers. A, B, A, A gives
// A, B, A: the last A meets itself at the head and adds no entry, while the one before it had B at
// the head and was added although A stood further down.
TEST(RecentRacersTest, TheNewestFiftyAreKeptAndOnlyTheHeadIsCheckedForTheSameRacer) {
  DefaultsManager& racers = DefaultsManager::Instance();
  racers.AddRecentRacer(Racer("A"));
  racers.AddRecentRacer(Racer("B"));
  racers.AddRecentRacer(Racer("A"));
  racers.AddRecentRacer(Racer("A"));
  EXPECT_EQ(RacerIDs(), (std::vector<std::string>{"A", "B", "A"}));

  // Three entries and 48 more make 51, one over the limit, so the oldest falls off the end. That
  // leaves r47 down to r0, then the newer A, then B.
  for (int i = 0; i < 48; ++i) racers.AddRecentRacer(Racer("r" + std::to_string(i)));
  ASSERT_EQ(racers.GetRecentRacers().size(), 50u);
  EXPECT_EQ(RacerIDs().front(), "r47");
  EXPECT_EQ(RacerIDs().back(), "B") << "the oldest A went";

  // A full list whose head is the racer still drops its last entry.
  racers.AddRecentRacer(Racer("r47"));
  EXPECT_EQ(racers.GetRecentRacers().size(), 49u);
  EXPECT_EQ(RacerIDs().back(), "A");
  // A null racer is ignored and leaves the length as it was.
  racers.AddRecentRacer(nullptr);
  EXPECT_EQ(racers.GetRecentRacers().size(), 49u);
}

}  // namespace
