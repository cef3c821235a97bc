/*
 * Covers the rules layered over the player models: A/B multipliers, win and loss counters,
 * friends, currencies, levels and boosts. The rules reach the outside through service slots, the
 * standard defaults store and the notification centre, so the tests install doubles and recorders
 * there and check what these receive. A slot holds a plain pointer to a double that lives on the
 * test's stack, which is why such tests end by installing nullptr. That state is shared by the
 * process, and a leftover double would reach later tests.
 */
#include "model/user_business_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "engine/player_prefs.h"
#include "foundation/ns_user_defaults.h"
#include "model/friend.h"
#include "model/user.h"
#include "model/user_records.h"
#include "tests/model/player_doubles.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace BusinessExtension;
using playerdoubles::NotificationRecorder;
using playerdoubles::RecordingStore;
using playerdoubles::Report;

// Without a userId the User pointer stays null, which the friend comparison treats differently
// from a User that is present.
std::shared_ptr<Friend> MakeFriend(std::string friendId, std::string userId = "") {
  auto entry = std::make_shared<Friend>();
  entry->FriendID = std::move(friendId);
  if (!userId.empty()) {
    entry->User = std::make_shared<User>();
    entry->User->UserID = std::move(userId);
  }
  return entry;
}

// The helpers are templates that need only these field names, so a small struct can take the place
// of the login reply.
struct LoginExtras {
  double AbMissionAwardMultiplier = 0;
  double AbCurrencyMultiplier = 0;
};

TEST(ABTesting, MultipliersScaleAtSinglePrecisionAndRoundUp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double multiplier;
    int32_t value;
    int32_t expected;
  };
  // 1.5 * 7 = 10.5 rounds up to 11. The pair 1.1 and 100 needs single precision: in double the
  // product lies just above 110 and would round up to 111. Multipliers that are 0, negative or NaN
  // leave the value as it is, and 1e10 * 5 is clamped to INT32_MAX.
  const Case cases[] = {
      {1.5, 7, 11}, {1.5, 10, 15}, {1.1, 3, 4}, {1.1, 100, 110}, {0, 7, 7},
      {-2, 7, 7},   {nan, 7, 7},   {2, -3, -6}, {0.5, 1, 1},     {1e10, 5, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.multiplier << " x " << c.value);
    EXPECT_EQ(ExtraLoginInfoABTestingHelpers::ABModifiedValue(c.multiplier, c.value), c.expected);
  }
  const LoginExtras extras{1.1, 1.5};
  EXPECT_EQ(ExtraLoginInfoABTestingHelpers::GetABModifiedMissionAwardValueNumberFromOriginalValue(
                extras, 100),
            110);
  EXPECT_EQ(
      ExtraLoginInfoABTestingHelpers::GetABModifiedCurrencyPackageValueFromOriginalValue(extras, 7),
      11);
}

TEST(ABTesting, RushCostsAndCarPricesAreThePricingManagers) {
  class Doubling final : public PricingService {
   public:
    int32_t GetABModifiedRushCostNumberFromOriginalRushCost(int32_t cost) override {
      return 2 * cost;
    }
    int32_t GetABModifiedCarPriceFromOriginalPrice(int32_t price) override { return 3 * price; }
  } pricing;
  const LoginExtras extras{5, 5};
  // With no pricing service installed the cost comes back unchanged. The multipliers of 5 in
  // extras play no part, before or after the installation.
  EXPECT_EQ(ExtraLoginInfoABTestingHelpers::GetABModifiedRushCostFromOriginalCost(extras, 10), 10);
  ServiceSlot<PricingService>::Install(&pricing);
  EXPECT_EQ(ExtraLoginInfoABTestingHelpers::GetABModifiedRushCostFromOriginalCost(extras, 10), 20);
  EXPECT_EQ(ExtraLoginInfoABTestingHelpers::GetABModifiedCarPriceFromOriginalPrice(extras, 10), 30);
  // The slot must let go of pricing before it goes out of scope.
  ServiceSlot<PricingService>::Install(nullptr);
}

TEST(DpCounters, KeptAsDecimalTextInTheStandardStoreAcrossLaunches) {
  // A fresh data folder keeps entries of other tests or runs out of the counters, so the first
  // read gives 0.
  testsupport::UseTempDataFolder();
  EXPECT_EQ(ExtraLoginInfoBusinessExtension::DpWins(), 0);
  ExtraLoginInfoBusinessExtension::SetDpWins(12);
  ExtraLoginInfoBusinessExtension::SetDpLosses(-3);
  // Stored as text, not as a JSON number; the next test shows that a stored number isn't read
  // back.
  EXPECT_EQ(NSUserDefaults::StandardUserDefaults().StringForKey("DpWins", ""), "12");
  EXPECT_EQ(ExtraLoginInfoBusinessExtension::DpWins(), 12);
  EXPECT_EQ(ExtraLoginInfoBusinessExtension::DpLosses(), -3);
  const LoginExtras extras;
  // LoginExtras has no counter fields, so these overloads can only work on the same stored
  // entries.
  ExtraLoginInfoBusinessExtension::SetDpWins(extras, 13);
  EXPECT_EQ(ExtraLoginInfoBusinessExtension::DpWins(extras), 13);
  // A later launch reads the stored entry.
  NSUserDefaults reopened(NSUserDefaults::kGameSettingsName);
  // A second store object sees the value, so the setter must have written it out without a
  // separate save.
  EXPECT_EQ(reopened.StringForKey(ExtraLoginInfoBusinessExtension::kDpLossesKey, ""), "-3");
}

TEST(DpCounters, StoredValuesThatAreNotDecimalNumbersReadAsZero) {
  testsupport::UseTempDataFolder();
  NSUserDefaults& store = NSUserDefaults::StandardUserDefaults();
  // The whole text must be a number that fits 32 bits: "12x" isn't cut to 12, a leading space is
  // refused and 99999999999 is too large. The JSON number 12 fails because it isn't text.
  for (const nlohmann::ordered_json& stored :
       {nlohmann::ordered_json("12x"), nlohmann::ordered_json(""), nlohmann::ordered_json(12),
        nlohmann::ordered_json("99999999999"), nlohmann::ordered_json(" 4")}) {
    SCOPED_TRACE(stored.dump());
    // Written straight to the store, since SetDpWins would produce only well-formed text.
    store.SetObjectForKey(ExtraLoginInfoBusinessExtension::kDpWinsKey, stored);
    EXPECT_EQ(ExtraLoginInfoBusinessExtension::DpWins(), 0);
  }
}

TEST(Friends, LookUpsFindTheLastAndRemovalTakesTheFirst) {
  User user;
  auto first = MakeFriend("f-1");
  auto second = MakeFriend("f-1");
  // Two entries share an id, so that the lookup, which returns the last match, can be told apart
  // from the removal, which takes the first.
  user.Friends = {MakeFriend("f-0"), first, second};
  EXPECT_EQ(UserBusinessExtension::FriendIDs(user),
            (std::vector<std::string>{"f-0", "f-1", "f-1"}));
  EXPECT_EQ(UserBusinessExtension::GetFriendModelByFriendUserID(user, "f-1"), second);
  // Ids are compared with case.
  EXPECT_EQ(UserBusinessExtension::GetFriendModelByFriendUserID(user, "F-1"), nullptr);

  NotificationRecorder recorder({UserBusinessExtension::FriendRemovedNotification});
  // The argument is a new object with the same id; entries are matched by identity of the friend,
  // not by pointer.
  EXPECT_TRUE(UserBusinessExtension::RemoveFriendsObject(user, *MakeFriend("f-1")));
  ASSERT_EQ(user.Friends.size(), 2u);
  EXPECT_EQ(user.Friends[1], second);
  EXPECT_EQ(recorder.heard.size(), 1u);
  // Nothing matches, so the result is false and no notification is posted.
  EXPECT_FALSE(UserBusinessExtension::RemoveFriendsObject(user, *MakeFriend("f-9")));
  EXPECT_EQ(recorder.heard.size(), 1u);
  EXPECT_TRUE(UserBusinessExtension::FriendIDs(User{}).empty());
}

TEST(Friends, EntriesWithTheSameUserAreTheSameFriend) {
  User user;
  user.Friends = {MakeFriend("", "u-1"), MakeFriend("a", "u-2")};
  // The FriendIDs "a" and "b" differ, but both sides have a User with id u-2, and that is enough.
  EXPECT_TRUE(UserBusinessExtension::RemoveFriendsObject(user, *MakeFriend("b", "u-2")));
  ASSERT_EQ(user.Friends.size(), 1u);
  // Without a User on both sides only the FriendID counts.
  EXPECT_FALSE(UserBusinessExtension::RemoveFriendsObject(user, *MakeFriend("u-1")));
}

TEST(Friends, UnFriendAnnouncesTheRemovalOnceAlsoWhenTheReplyRemovesAgain) {
  RecordingStore store;
  User user;
  auto gone = MakeFriend("f-1");
  user.Friends = {gone, MakeFriend("f-2")};
  // The store's reply handler removes the friend again and announces only what it removed.
  store.onRemoveFriend = [&](const std::shared_ptr<Friend>& entry) {
    if (UserBusinessExtension::RemoveFriendsObject(user, *entry)) {
      NSNotificationCenter::DefaultCenter().PostNotification(
          UserBusinessExtension::FriendRemovedNotification);
    }
  };
  NotificationRecorder recorder({UserBusinessExtension::FriendRemovedNotification});
  UserBusinessExtension::UnFriend(user, gone);
  EXPECT_EQ(store.removedThroughServer, (std::vector<std::shared_ptr<Friend>>{gone}));
  // RemoveFriendsObject posts once itself and the handler would post again if it removed
  // something. One notification therefore means that the friend was already gone from the list
  // when the handler ran.
  EXPECT_EQ(recorder.heard.size(), 1u);
  ASSERT_EQ(user.Friends.size(), 1u);
  EXPECT_EQ(user.Friends[0]->FriendID, "f-2");
}

TEST(Friends, PresenceIsTheSessions) {
  class Online final : public SessionService {
   public:
    bool IsFriendOrTeamMemberOnline(const std::string& id) override { return id == "u-1"; }
  } session;
  ServiceSlot<SessionService>::Install(&session);
  User user;
  user.UserID = "u-1";
  EXPECT_TRUE(UserBusinessExtension::IsCurrentOnline(user));
  // The session is asked with the FriendID here, and with the UserID for a User; these friends
  // have no User.
  EXPECT_TRUE(FriendBusinessExtension::IsCurrentlyOnline(*MakeFriend("u-1")));
  EXPECT_FALSE(FriendBusinessExtension::IsCurrentlyOnline(*MakeFriend("u-2")));
  EXPECT_EQ(FriendBusinessExtension::PrimaryKey(*MakeFriend("u-2")), "friendID");
  ServiceSlot<SessionService>::Install(nullptr);
}

TEST(PlayerRules, CoinsThenPointsAndXpAreReported) {
  RecordingStore store;
  User user;
  user.SetCoins(50);
  // Drops whatever SetCoins reported, leaving only the reports of the calls under test.
  store.reports.clear();
  // Coins are reported even though 50 replaces 50, and they come before the points.
  UserBusinessExtension::UpdateUserCoinsAndPoints(user, 50, 3);
  UserBusinessExtension::AddXp(user, 40);
  // 40 + INT32_MAX would overflow, so the total stays at INT32_MAX.
  UserBusinessExtension::AddXp(user, INT32_MAX);
  EXPECT_EQ(store.reports, (std::vector<Report>{{User::CoinsPropertyKey, 50, 50},
                                                {User::PointsPropertyKey, 0, 3},
                                                {User::XpPropertyKey, 0, 40},
                                                {User::XpPropertyKey, 40, INT32_MAX}}));
}

TEST(PlayerRules, TeamIdDobAndHistories) {
  User user;
  EXPECT_EQ(UserBusinessExtension::TeamID(user), "");
  UserBusinessExtension::SetTeamID(user, "T-1");
  EXPECT_EQ(UserBusinessExtension::TeamID(user), "T-1");
  user.Dob = -19900101;
  EXPECT_EQ(UserBusinessExtension::DobString(user), "-19900101");
  EXPECT_FALSE(UserBusinessExtension::IsNPC(user));
  // The two entries dated 10 test the order of ties. Each UserID is the entry's original position,
  // so the expected "1", "3", "2", "0" means ascending dates with equal ones kept in their old
  // order.
  for (int32_t date : {30, 10, 20, 10}) {
    auto history = std::make_shared<UserRaceHistory>();
    history->LastRacedDate = date;
    history->UserID = std::to_string(user.RaceHistories.size());
    user.RaceHistories.push_back(history);
  }
  const auto sorted = UserBusinessExtension::RaceHistoriesSorted(user);
  std::vector<std::string> order;
  for (const auto& history : sorted) order.push_back(history->UserID);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "2", "0"}));
  // The sorted list is a copy; the user's own list keeps its order.
  EXPECT_EQ(user.RaceHistories[0]->LastRacedDate, 30);
}

TEST(PlayerRules, LevelsComeFromTheCatalogue) {
  class Table final : public PlayerCatalogueLookup {
   public:
    int32_t LevelForXP(int64_t xp) override { return xp < 100 ? 1 : 2; }
    double CarBoostPercent() override { return 7.5; }
  } table;
  ServiceSlot<PlayerCatalogueLookup>::Install(&table);
  User user;
  // 150 is past the table's threshold of 100, hence level 2.
  user.SetXp(150);
  EXPECT_EQ(UserBusinessExtension::Level(user), 2);
  EXPECT_EQ(UserBusinessExtension::CurrentLevelNumber(user), 2);
  // Table supplies a level number but no level object, so this lookup has nothing to return.
  EXPECT_EQ(UserBusinessExtension::CurrentLevel(user), nullptr);
  ServiceSlot<PlayerCatalogueLookup>::Install(nullptr);
}

TEST(PlayerRules, MechanicBoostNeedsBoostsLeftAndTheSwitchOn) {
  class Settings final : public PlayerCatalogueLookup {
   public:
    double CarBoostPercent() override { return 7.5; }
  } settings;
  ServiceSlot<PlayerCatalogueLookup>::Install(&settings);
  struct Case {
    int32_t left;
    bool on;
    double expected;
  };
  // The percentage is granted only with a positive count and the switch on; a count of -2 is
  // treated like 0.
  for (const Case& c :
       {Case{3, true, 7.5}, Case{3, false, 0}, Case{0, true, 0}, Case{-2, true, 0}}) {
    SCOPED_TRACE(c.left);
    User user;
    user.SetBoostLeft(c.left);
    user.SetBoostToggleOn(c.on);
    EXPECT_EQ(UserBusinessExtension::MechanicBoostHPPercentIncrease(&user), c.expected);
  }
  testsupport::LogCapture log;
  // A null user is tolerated: the result is 0 and one warning is logged.
  EXPECT_EQ(UserBusinessExtension::MechanicBoostHPPercentIncrease(nullptr), 0);
  EXPECT_EQ(log.Warnings().size(), 1u);
  ServiceSlot<PlayerCatalogueLookup>::Install(nullptr);
}

TEST(PlayerRules, LeaderboardsReportTheMissingFeature) {
  testsupport::LogCapture log;
  // Both calls answer 0, and the log is what tells this from a real score of 0.
  EXPECT_EQ(UserBusinessExtension::GetActiveLeaderboardID(), 0);
  EXPECT_EQ(UserBusinessExtension::GetLeaderboardScoreByLeaderboardId(4), 0);
  EXPECT_FALSE(log.Errors().empty());
}

TEST(IDictionaryExtension, ValueOrDefaultAndTheFactoryOnlyWhenMissing) {
  const std::map<std::string, int> map{{"a", 1}};
  int calls = 0;
  // Counts its calls, to show that the factory isn't run when the key exists.
  const auto factory = [&] {
    ++calls;
    return 9;
  };
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(map, "a", 5), 1);
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(map, "b", 5), 5);
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(map, "a", factory), 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(IDictionaryExtension::GetValueOrDefault(map, "b", factory), 9);
  EXPECT_EQ(calls, 1);
}

}  // namespace
