/*
 * Checks the player object: its reported currency and name setters, boost switching, mystery box
 * tokens, and its links to a companion, a group and an opponent. Setters pass old and new values
 * to an installed store or post notifications, and the tests record both. Linked objects that come
 * back uninitialised are wired up by the getter that first reads them, and the links must not keep
 * objects alive in a cycle.
 */
#include "model/user.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "model/npc_users.h"
#include "tests/model/player_doubles.h"
#include "tests/support/log_capture.h"

namespace {

using playerdoubles::NotificationRecorder;
using playerdoubles::RecordingStore;
using playerdoubles::Report;

// Answers the expiry question from a fixed set: IDs in the set are live and all others are
// expired. The object installs itself in the service slot for its own lifetime, so a test declares
// it before reading token totals and keeps one at a time.
class ExpiredBoxes final : public MysteryBoxService {
 public:
  explicit ExpiredBoxes(std::set<int32_t> live) : live_(std::move(live)) {
    ServiceSlot<MysteryBoxService>::Install(this);
  }
  // Empties the slot, which would otherwise keep a pointer to a destroyed object for the next
  // test.
  ~ExpiredBoxes() override { ServiceSlot<MysteryBoxService>::Install(nullptr); }
  bool IsMysteryBoxExpired(int32_t id) override { return !live_.contains(id); }

 private:
  std::set<int32_t> live_;
};

TEST(User, ANewUserIsEmptyButNeverNull) {
  User user;
  EXPECT_TRUE(user.IsInitialised());
  EXPECT_EQ(user.Coins(), 0);
  EXPECT_EQ(user.Points(), 0);
  EXPECT_EQ(user.BoostLeft(), 0);
  EXPECT_FALSE(user.BoostToggleOn());
  EXPECT_TRUE(user.Cars.empty());
  ASSERT_NE(user.UserNonAtomic(), nullptr);
  // Two reads must give the same object; a fresh companion on each call would lose whatever had
  // been stored in the first.
  EXPECT_EQ(user.UserNonAtomic(), user.UserNonAtomic());
  EXPECT_FALSE(user.UserNonAtomic()->TeamID.has_value());
  EXPECT_FALSE(user.TeamID().has_value());
  EXPECT_EQ(user.NpcUsers(), nullptr);
  EXPECT_EQ(user.Zorvex(), nullptr);
}

TEST(User, EveryCurrencyXpAndNameSetIsReportedEvenWhenUnchanged) {
  // Created before the first setter runs so that no report is missed.
  RecordingStore store;
  User user;
  user.SetCoins(100);
  user.SetCoins(100);
  user.SetPoints(7);
  user.SetXp(-3);
  user.SetUsername("Ana");
  user.SetUsername("Bea");
  // These two are plain fields without a setter, so they add nothing to the expected reports.
  user.StreetCredits = 5;
  user.CurrentUserCarID = 9;
  // Each entry is the property key, the old value and the new one. Setting 100 twice gives 0 to
  // 100 and then 100 to 100, so the setter does not compare before reporting.
  EXPECT_EQ(store.reports, (std::vector<Report>{
                               {User::CoinsPropertyKey, 0, 100},
                               {User::CoinsPropertyKey, 100, 100},
                               {User::PointsPropertyKey, 0, 7},
                               {User::XpPropertyKey, 0, -3},
                               {User::UsernamePropertyKey, "", "Ana"},
                               {User::UsernamePropertyKey, "Ana", "Bea"},
                           }));
  EXPECT_EQ(user.Coins(), 100);
  EXPECT_EQ(user.Username(), "Bea");
}

TEST(User, BoostCountsOfZeroOrLessAlsoSwitchTheBoostOff) {
  struct Case {
    int32_t count;
    bool switchedOnBefore;
    std::vector<std::string> posted;
  };
  const std::string left = User::BoostLeftChangedNotification;
  const std::string toggle = User::BoostToggleChangedNotification;
  // A count of zero or less posts the toggle change even when the boost was already off, as the -1
  // case shows. A positive count leaves the switch alone: 1 with the boost off posts just the
  // count and does not turn it on.
  const Case cases[] = {{5, true, {left}},
                        {0, true, {left, toggle}},
                        {-1, false, {left, toggle}},
                        {1, false, {left}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    User user;
    user.SetBoostToggleOn(c.switchedOnBefore);
    // The recorder starts after the toggle is prepared, so the notification from that setup is not
    // among those heard.
    NotificationRecorder recorder(
        {User::BoostLeftChangedNotification, User::BoostToggleChangedNotification});
    user.SetBoostLeft(c.count);
    EXPECT_EQ(recorder.heard, c.posted);
    EXPECT_EQ(user.BoostLeft(), c.count);
    EXPECT_EQ(user.BoostToggleOn(), c.count > 0 && c.switchedOnBefore);
  }
}

TEST(User, TokensOfExpiredBoxesDoNotCount) {
  ExpiredBoxes boxes({1});
  User user;
  user.MysteryBoxTokens = {{1, 3}, {2, 4}};
  // Box 2 is not in the live set, so its 4 tokens are left out and the total is 3, not 7. The
  // per-box getter below ignores expiry and still returns 4.
  EXPECT_EQ(user.TotalMysteryBoxTokens(), 3);
  EXPECT_EQ(user.GetMysteryBoxTokensCount(2), 4);
  // An unknown box reads as zero for both tokens and opened counts.
  EXPECT_EQ(user.GetMysteryBoxTokensCount(8), 0);
  EXPECT_EQ(user.GetMysteryBoxOpenedCount(8), 0);
}

TEST(User, ReplacingTokenCountsReportsTheOldAndNewTotals) {
  // All three boxes are live, so expiry does not affect the totals compared below.
  ExpiredBoxes boxes({1, 2, 3});
  RecordingStore store;
  User user;
  user.MysteryBoxTokens = {{1, 3}, {2, 4}};
  user.MysteryBoxesOpened = {{1, 2}};
  // The list replaces the map instead of merging into it: box 2 disappears. The reported totals
  // are 3 + 4 = 7 before and 5 + 1 = 6 after.
  user.SetMysteryBoxTokensCountWithList({{3, 5}, {1, 1}});
  EXPECT_EQ(user.MysteryBoxTokens, (std::map<int32_t, int32_t>{{1, 1}, {3, 5}}));
  // An empty list is a valid replacement that clears the tokens and is reported as 6 to 0.
  user.SetMysteryBoxTokensCountWithList({});
  EXPECT_TRUE(user.MysteryBoxTokens.empty());
  EXPECT_EQ(store.reports, (std::vector<Report>{{User::MysteryBoxTokensPropertyKey, 7, 6},
                                                {User::MysteryBoxTokensPropertyKey, 6, 0}}));
  EXPECT_EQ(user.GetMysteryBoxOpenedCount(1), 2);
}

TEST(User, ABoxListedTwiceEndsTheReplacementWithoutAReport) {
  ExpiredBoxes boxes({1, 2});
  RecordingStore store;
  testsupport::LogCapture log;
  User user;
  user.MysteryBoxTokens = {{1, 9}};
  // The old map is dropped first and box 2 goes in with 1. The second entry for box 2 then logs an
  // error and ends the loop, so the first count stays, box 1 is not read, and no total is
  // reported.
  user.SetMysteryBoxTokensCountWithList({{2, 1}, {2, 5}, {1, 4}});
  EXPECT_EQ(user.MysteryBoxTokens, (std::map<int32_t, int32_t>{{2, 1}}));
  EXPECT_TRUE(store.reports.empty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(User, TheTeamIdLivesInTheCompanion) {
  User user;
  user.SetTeamID("T-7");
  EXPECT_EQ(user.UserNonAtomic()->TeamID, "T-7");
  // The team ID goes away with the companion that held it, and reading it afterwards gives an
  // empty optional, not a failure.
  user.SetUserNonAtomic(nullptr);
  EXPECT_FALSE(user.TeamID().has_value());
}

TEST(User, ACompanionRestoredUninitialisedIsWiredOnFirstRead) {
  auto user = std::make_shared<User>();
  user->UserID = "u-1";
  auto companion = std::make_shared<UserNonAtomic>();
  companion->MarkUninitialised();
  user->SetUserNonAtomic(companion);
  // The first read does the wiring: it initialises the companion, copies the owner's UserID into
  // it and sets its link back to the user.
  EXPECT_EQ(user->UserNonAtomic(), companion);
  EXPECT_TRUE(companion->IsInitialised());
  EXPECT_EQ(companion->UserID, "u-1");
  EXPECT_EQ(companion->User(), user);
  // An initialised companion is left as it is.
  user->UserID = "u-2";
  user->UserNonAtomic();
  EXPECT_EQ(companion->UserID, "u-1");
}

TEST(User, TheOwnerOfACompanionIsInitialisedWhenReadThroughIt) {
  auto user = std::make_shared<User>();
  auto companion = std::make_shared<UserNonAtomic>();
  companion->SetUser(user);
  user->MarkUninitialised();
  EXPECT_EQ(companion->User(), user);
  EXPECT_TRUE(user->IsInitialised());
}

TEST(User, AGroupRestoredUninitialisedTakesItsOwnerInWithoutAnOwnershipCycle) {
  // The weak pointers sit outside the block so they can be checked after the strong ones are gone.
  // If user and group owned each other, neither would expire.
  std::weak_ptr<User> watch;
  std::weak_ptr<NpcUsers> watchGroup;
  {
    auto user = std::make_shared<User>();
    auto group = std::make_shared<NpcUsers>();
    group->MarkUninitialised();
    user->SetNpcUsers(group);
    EXPECT_EQ(user->NpcUsers(), group);
    EXPECT_TRUE(group->IsInitialised());
    ASSERT_EQ(group->Users().size(), 1u);
    EXPECT_EQ(group->Users()[0], user);
    // Read again: wired once.
    user->NpcUsers();
    EXPECT_EQ(group->Users().size(), 1u);
    watch = user;
    watchGroup = group;
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(watchGroup.expired());
}

TEST(User, AddingToAGroupSetsTheUsersGroupAndAllowsRepeats) {
  auto group = std::make_shared<NpcUsers>();
  auto user = std::make_shared<User>();
  group->AddUsersObject(user);
  group->AddUsersObject(user);
  EXPECT_EQ(group->Users(), (std::vector<std::shared_ptr<User>>{user, user}));
  EXPECT_EQ(user->NpcUsers(), group);
  std::weak_ptr<NpcUsers> watch = group;
  // This drops the last strong pointer to the group while the user is still alive.
  group.reset();
  // The user only points back to the group.
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(user->NpcUsers(), nullptr);
}

TEST(User, AnOpponentRestoredUninitialisedIsLinkedBack) {
  std::weak_ptr<User> watchA;
  std::weak_ptr<User> watchB;
  {
    auto a = std::make_shared<User>();
    auto b = std::make_shared<User>();
    b->MarkUninitialised();
    a->SetZorvex(b);
    // Reading the link from a initialises b and sets b's own link to a, which is why b can answer
    // below without having been set.
    EXPECT_EQ(a->Zorvex(), b);
    EXPECT_TRUE(b->IsInitialised());
    EXPECT_EQ(b->Zorvex(), a);
    watchA = a;
    watchB = b;
  }
  // Both locals have ended, so the mutual link must not own in both directions or the pair would
  // leak.
  EXPECT_TRUE(watchA.expired());
  EXPECT_TRUE(watchB.expired());
}

}  // namespace
