// Installing log-in, restore and car-page replies into the player store: the documented edge
// cases, and replies of the wrong shape, each of which gives a clear error or the documented
// quiet result, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/friend.h"
#include "model/leaderboard.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_gift.h"
#include "model/user_mission.h"
#include "model/user_records.h"
#include "net/juv_network_process_manager.h"
#include "player/user_data_manager.h"
#include "tests/player/player_test_support.h"

namespace {

using playertest::Json;

// The smallest player record the cases build on. The __type entry names the class to be made, and
// a record without it is refused, as the malformed cases show. The 500 coins matter in the restore
// case, which checks that a later reply does not overwrite them.
Json UserRecord(const std::string& id = "u-1") {
  return Json{{"__type", "User"}, {"userID", id}, {"username", "Ana"}, {"coins", 500}};
}

// Copies the given entries on top of the class marker, so an entry called __type would replace it.
// With no argument the result holds the marker alone; that still counts as extras and behaves
// differently from a reply that carries none.
Json Extra(Json entries = Json::object()) {
  Json extra{{"__type", "ExtraLoginInfo"}};
  for (const auto& [key, value] : entries.items()) extra[key] = value;
  return extra;
}

// A null extra leaves the extraLoginInfo key out instead of sending a null under it. An empty list
// is not null and is therefore put in, which the case of extras that are no dictionary relies on.
Json LogIn(Json user, Json extra = nullptr) {
  Json reply{{"users", Json::array({std::move(user)})}};
  if (!extra.is_null()) reply["extraLoginInfo"] = std::move(extra);
  return reply;
}

// Each case gets a new store and new recording neighbours. The neighbours are declared first, so
// they exist before the store is built and are destroyed after it.
class LoginReplyTest : public ::testing::Test {
 protected:
  // Runs once both members exist and before the test body, so the class names in the replies can
  // be resolved by the time the first one is parsed.
  LoginReplyTest() { playertest::RegisterReplyClasses(); }
  playertest::RecordingNeighbours neighbours;
  UserDataManager store;
};

// The reply carries two different players, one in the list and one under the user key, so the
// installed id tells which of them was read.
TEST_F(LoginReplyTest, TheListsFirstRecordWinsOverTheUserKeyAndMission107IsDropped) {
  Json record = UserRecord("from-list");
  record["playerID"] = "p-9";
  record["missions"] = Json::array();
  // 107 comes twice and between other ids, so the check covers both occurrences and the order of
  // the rest: 41, 107, 42, 107, 43 must become 41, 42, 43.
  for (int id : {41, 107, 42, 107, 43}) {
    record["missions"].push_back(Json{{"__type", "UserMission"}, {"missionID", id}});
  }
  Json reply = LogIn(record);
  reply["user"] = UserRecord("from-key");
  // The parse methods return an optional error, so a false result means that the reply was
  // accepted.
  ASSERT_FALSE(store.ParseServerResponseObject(reply));
  ASSERT_TRUE(store.SignedInUser());
  EXPECT_EQ(store.User()->UserID, "from-list");
  EXPECT_EQ(store.PlayerIDCopy(), "p-9");
  std::vector<int32_t> missions;
  for (const auto& mission : store.User()->Missions) missions.push_back(mission->MissionID);
  EXPECT_EQ(missions, (std::vector<int32_t>{41, 42, 43}));
  // Without a list the record under the user key is read.
  UserDataManager other;
  // The users key is present here but null, and that is what lets the user key be read. A reply
  // that has the user key and no users key at all is an error, see the first malformed case.
  ASSERT_FALSE(other.ParseServerResponseObject(Json{{"users", nullptr}, {"user", UserRecord("k")}}));
  EXPECT_EQ(other.User()->UserID, "k");
}

TEST_F(LoginReplyTest, ExtrasWithoutPagingValuesGiveOneHundredAndZeroAndTheSessionKeyIsTaken) {
  ASSERT_FALSE(store.ParseServerResponseObject(
      LogIn(UserRecord(), Extra({{"sessionKey", "0123abcd"}, {"dpWins", 4}}))));
  ASSERT_TRUE(store.ExtraLoginInfo);
  // Neither value is in the extras sent, so 100 and 0 are the defaults. The case with counters
  // sends 20 and 45 and gets those back.
  EXPECT_EQ(store.ExtraLoginInfo->LoginUserCarPageSize, 100);
  EXPECT_EQ(store.ExtraLoginInfo->TotalCarsAtLogin, 0);
  // The session key is handed on to the shared network manager, so it is looked up there and not
  // in the store.
  EXPECT_EQ(JUVNetworkProcessManager::Instance().SessionKey, "0123abcd");
  EXPECT_TRUE(store.ExtraLoginInfo->NewsSplashScreens.empty());
  // The sales are cleared on every log-in.
  EXPECT_EQ(std::count(neighbours.calls.begin(), neighbours.calls.end(), "ProcessSales 0"), 0);
}

TEST_F(LoginReplyTest, SplashScreensSplitIntoNewsAndMysteryBoxLoadingScreensInOrder) {
  // The first entry names no type and still ends up in the news, so a missing type counts as News.
  // The mystery box entry stands between the two news entries to show that taking it out leaves
  // their order alone.
  const Json splashes = Json::array(
      {Json{{"image", "splash_a"}, {"imgVersion", 2}, {"hasBeenViewed", true}},
       Json{{"type", "MysteryBoxLoading"}, {"image", "box_b"}, {"endDate", 1766000000}},
       Json{{"type", "News"}, {"image", "splash_c"}, {"link", "https://x"}, {"viewedID", "v"}}});
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(UserRecord(), Extra({{"splashScreens", splashes}}))));
  // This refers into the extras the store holds at this moment. After the next log-in the list is
  // fetched through the store again, because that reply brings extras of its own.
  const auto& news = store.ExtraLoginInfo->NewsSplashScreens;
  ASSERT_EQ(news.size(), 2u);
  EXPECT_EQ(news[0]->image, "splash_a");
  EXPECT_EQ(news[0]->imgVersion, 2);
  EXPECT_TRUE(news[0]->Viewed);
  EXPECT_EQ(news[1]->image, "splash_c");
  EXPECT_EQ(news[1]->link, "https://x");
  EXPECT_EQ(news[1]->ViewedIDText, "v");
  // Loading screens do not stay in the extras: they are passed to a neighbour, which is why the
  // news list has two entries and this one has the third.
  ASSERT_EQ(neighbours.loadingScreens.size(), 1u);
  EXPECT_EQ(neighbours.loadingScreens[0]->image, "box_b");
  EXPECT_EQ(neighbours.loadingScreens[0]->EndDate, 1766000000);

  // Extras without splash screens: an empty news list, the loading screens kept.
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(UserRecord(), Extra())));
  EXPECT_TRUE(store.ExtraLoginInfo->NewsSplashScreens.empty());
  EXPECT_EQ(neighbours.loadingScreens.size(), 1u);
}

TEST_F(LoginReplyTest, CountersBoxesGiftsEventsAndTiersAreReadByHand) {
  // One reply with an entry for each hand-read part, nested down to the legs of a turf war, so
  // that a single log-in covers them all. The values differ from the defaults, which makes a part
  // that was skipped show up in the checks.
  const Json extra = Extra(
      {{"mysteryBoxesOpened", Json::array({Json{{"mysteryBoxID", 3}, {"numberOpened", 2}},
                                           Json{{"mysteryBoxID", 8}, {"numberOpened", 1}}})},
       {"mysteryBoxTokens", Json::array({Json{{"mysteryBoxID", 3}, {"quantity", 5}}})},
       {"mysteryBoxes", Json::array({Json::object(), Json::object()})},
       {"sales", Json::array({Json{{"saleID", 1}}})},
       {"totalCarsAtLogin", 45},
       {"loginUserCarPageSize", 20},
       {"purchaseScoreTiers", Json::array({50, 10, 30})},
       {"dailyCounter", Json{{"races", 3}}},
       {"userGiftsSent", Json::array({Json{{"recipientID", "r-1"}}})},
       {"currentTurfWarEvents",
        Json::array({Json{{"turfWarEventID", 12},
                          {"type", 1},
                          {"turfWarCities", Json::array({Json{{"turfWarCityID", 5}, {"value", 10}}})},
                          {"turfWarEventLegs",
                           Json::array({Json{{"turfWarEventLegID", 2},
                                             {"carIDs", Json::array({4, 7})},
                                             {"carModels", Json::array({"GT"})}}})}}})},
       {"turfWarStatuses",
        Json::array({Json{{"turfWarEventID", 12},
                          {"state", 1},
                          {"rewards", Json::array({Json{{"tierID", 3}, {"featured", true}}})}}})}});
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(UserRecord(), extra)));
  const ::ExtraLoginInfo& info = *store.ExtraLoginInfo;
  // The list of id and count pairs becomes a map from box id to count, kept on the player and not
  // on the extras. Since an id can stand in the map only once, a reply naming the same box twice
  // is refused in the malformed cases.
  EXPECT_EQ(store.User()->MysteryBoxesOpened, (std::map<int32_t, int32_t>{{3, 2}, {8, 1}}));
  EXPECT_EQ(store.User()->GetMysteryBoxTokensCount(3), 5);
  // The tiers arrive as 50, 10, 30 and are kept in ascending order.
  EXPECT_EQ(info.PurchaseScoreTiers, (std::vector<int32_t>{10, 30, 50}));
  EXPECT_EQ(info.TotalCarsAtLogin, 45);
  EXPECT_EQ(info.LoginUserCarPageSize, 20);
  EXPECT_EQ(info.DailyCounter["races"], 3);
  EXPECT_TRUE(store.DailyCounterResetDate());
  ASSERT_EQ(info.UserGiftsSent.size(), 1u);
  EXPECT_EQ(info.UserGiftsSent[0]->RecipientID, "r-1");
  ASSERT_EQ(info.CurrentTurfWarEvents.size(), 1u);
  const TurfWarEvent& event = *info.CurrentTurfWarEvents[0];
  EXPECT_EQ(event.TurfWarEventID, 12);
  EXPECT_EQ(event.Type, TurfWarEventType::RacerShowdown);
  // Cities and legs may be absent from an event, so both are tested before the checks below look
  // inside them.
  ASSERT_TRUE(event.TurfWarCities && event.TurfWarEventLegs);
  EXPECT_EQ((*event.TurfWarCities)[0]->Value, 10);
  EXPECT_EQ((*event.TurfWarEventLegs)[0]->carIDs, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ((*event.TurfWarEventLegs)[0]->carModels, (std::vector<std::string>{"GT"}));
  // The leg sent no carYears, and the field stays unset instead of becoming an empty list.
  EXPECT_FALSE((*event.TurfWarEventLegs)[0]->carYears);
  ASSERT_EQ(info.TurfWarStatuses.size(), 1u);
  EXPECT_EQ(info.TurfWarStatuses[0]->State, 1);
  ASSERT_EQ(info.TurfWarStatuses[0]->Rewards.size(), 1u);
  EXPECT_TRUE(info.TurfWarStatuses[0]->Rewards[0]->Featured);
  // Compares the whole record of calls, so it also fixes their order and that nothing else was
  // called. The numbers are the sizes of the lists sent: two boxes and one sale.
  EXPECT_EQ(neighbours.calls,
            (std::vector<std::string>{"SetMysteryBoxData 2", "ProcessSales 1"}));
}

TEST_F(LoginReplyTest, ARestoreRefreshesTeamFriendsAndPendingRaceAndTheHandReadExtrasOnly) {
  // The log-in sets up everything the restore might touch: 500 coins, one car, one mission, one ad
  // reward, one turf war status and 60 seconds.
  Json record = UserRecord();
  record["cars"] = Json::array({Json{{"__type", "UserCar"}, {"userCarID", 1}, {"carID", 4}}});
  record["missions"] = Json::array({Json{{"__type", "UserMission"}, {"missionID", 41}}});
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(
      record, Extra({{"videoAdRewards", Json::array({Json{{"coins", 5}}})},
                     {"turfWarStatuses", Json::array({Json{{"turfWarEventID", 1}}})},
                     {"dcSecRemaining", 60}}))));
  // The two pointers are kept so that the checks after the restore can tell an update in place
  // from a replacement by new objects.
  const auto user = store.SignedInUser();
  const auto info = store.ExtraLoginInfo;
  ASSERT_EQ(info->VideoAdRewards.size(), 1u);

  // Coins are 1 against the 500 installed, and cars and missions are left out. A restore that took
  // over the whole record would therefore change the coins or empty the lists.
  Json moved{{"__type", "User"},           {"userID", "u-1"},        {"coins", 1},
             {"teamID", "team-2"},        {"teamImgVersion", 4},    {"pendingRaceID", "race-9"},
             {"friends", Json::array({Json{{"__type", "Friend"}, {"friendID", "f-1"}}})}};
  // The extras mix entries that a restore applies with entries it must leave alone, and two of the
  // lists are empty on purpose: one has to clear what is stored, the other has to have no effect.
  const Json restore{{"users", Json::array({moved})},
                     {"extraLoginInfo",
                      Extra({{"videoAdRewards", Json::array()},
                             {"turfWarStatuses", Json::array()},
                             {"dcSecRemaining", 5},
                             {"userOfferPayments", Json::array({Json{{"id", "o-1"}}})},
                             {"splashScreens", Json::array({Json{{"image", "splash_n"}}})}})},
                     {"serverTime", 1766000000.5}};
  ASSERT_FALSE(store.ParseRestoreResponseObject(restore));
  // Compares pointers: the player object is the one from the log-in, so other holders of it see
  // the new team.
  EXPECT_EQ(store.SignedInUser(), user);
  EXPECT_EQ(user->TeamID(), "team-2");
  EXPECT_EQ(user->TeamImgVersion, 4);
  EXPECT_EQ(user->PendingRaceID, "race-9");
  ASSERT_EQ(user->Friends.size(), 1u);
  EXPECT_EQ(user->Friends[0]->FriendID, "f-1");
  EXPECT_EQ(user->Coins(), 500);
  EXPECT_EQ(user->Cars.size(), 1u);
  EXPECT_EQ(user->Missions.size(), 1u);
  // The store keeps its extras: the hand-read entries change it, the copied values do not.
  EXPECT_EQ(store.ExtraLoginInfo, info);
  // An empty reward list clears the one stored reward, while the equally empty status list leaves
  // the stored status in place. The seconds stay at 60 although the restore sent 5.
  EXPECT_TRUE(info->VideoAdRewards.empty());
  EXPECT_EQ(info->TurfWarStatuses.size(), 1u);
  EXPECT_EQ(info->DcSecRemaining, 60);
  EXPECT_EQ(info->UserOfferPayments.size(), 1u);
  // The log-in and the restore record other calls before these, so only the last three are
  // compared, in order. Stepping back three needs at least three recorded calls.
  const std::vector<std::string> followUps(neighbours.calls.end() - 3, neighbours.calls.end());
  EXPECT_EQ(followUps, (std::vector<std::string>{"LoadSplashScreens", "ClaimPendingRace",
                                                 "ClaimOfferwallPayments"}));
}

TEST_F(LoginReplyTest, CarPagesAddEachCarAndAnythingElseChangesNothing) {
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(UserRecord())));
  const Json car{{"__type", "UserCar"}, {"userCarID", 2}, {"carID", 7}};
  // A page may be a bare list or a dictionary with the list under cars. The same car comes on both
  // pages and is added each time, hence two cars below: pages are not merged by userCarID. The
  // Friend entry on the second page is passed over without dropping the car beside it.
  store.ParseLoadUserCarAdditionalPage(Json::array({car}));
  store.ParseLoadUserCarAdditionalPage(Json{{"cars", Json::array({car, Json{{"__type", "Friend"}}})}});
  store.ParseLoadUserCarAdditionalPage(Json("cars"));
  store.ParseLoadUserCarAdditionalPage(Json{{"cars", 3}});
  ASSERT_EQ(store.User()->Cars.size(), 2u);
  // Added cars point back to their player through a weak pointer, which must be set for cars from
  // a page just as for a player's other cars.
  EXPECT_EQ(store.User()->Cars[0]->User.lock(), store.User());
}

// Replies of the wrong shape: each is refused with an error and no crash.
TEST_F(LoginReplyTest, MalformedLogInRepliesGiveAnError) {
  const Json box3 = Json{{"mysteryBoxID", 3}, {"numberOpened", 1}};
  struct Case {
    const char* name;
    Json reply;
  };
  // Near misses are refused like plain nonsense: the text "5" is not turned into a number, a
  // viewed flag of 1 is not taken as true, and a box listed twice is an error, not a sum or an
  // overwrite.
  const std::vector<Case> cases = {
      {"no user list", Json{{"user", UserRecord()}}},
      {"an empty user list", Json{{"users", Json::array()}}},
      {"a record that is no dictionary", Json{{"users", Json::array({42})}}},
      {"a wrong-typed value", LogIn(Json{{"__type", "User"}, {"coins", "many"}})},
      {"an unregistered class", LogIn(Json{{"__type", "Hacker"}, {"userID", "x"}})},
      {"a record naming no class", LogIn(Json{{"userID", "x"}})},
      {"extras that are no dictionary", LogIn(UserRecord(), Json::array())},
      {"extras of another class", LogIn(UserRecord(), Json{{"__type", "User"}})},
      {"a splash that is no dictionary", LogIn(UserRecord(), Extra({{"splashScreens", Json::array({1})}}))},
      {"an unknown splash kind",
       LogIn(UserRecord(), Extra({{"splashScreens", Json::array({Json{{"type", "Ad"}}})}}))},
      {"a viewed flag that is a number",
       LogIn(UserRecord(), Extra({{"splashScreens", Json::array({Json{{"hasBeenViewed", 1}}})}}))},
      {"a leg that is no dictionary",
       LogIn(UserRecord(), Extra({{"currentTurfWarEvents",
                                   Json::array({Json{{"turfWarEventLegs", Json::array({"x"})}}})}}))},
      {"leg car ids that are no list",
       LogIn(UserRecord(),
             Extra({{"currentTurfWarEvents",
                     Json::array({Json{{"turfWarEventLegs", Json::array({Json{{"carIDs", 4}}})}}})}}))},
      {"a status that is no dictionary",
       LogIn(UserRecord(), Extra({{"turfWarStatuses", Json::array({Json::array()})}}))},
      {"a total that is text", LogIn(UserRecord(), Extra({{"totalCarsAtLogin", "5"}}))},
      {"daily counters that are a list", LogIn(UserRecord(), Extra({{"dailyCounter", Json::array()}}))},
      {"a box opened twice",
       LogIn(UserRecord(), Extra({{"mysteryBoxesOpened", Json::array({box3, box3})}}))},
      {"a gift that cannot be read",
       LogIn(UserRecord(), Extra({{"userGiftsReceived", Json::array({Json{{"giftID", "g"}}})}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each row, so nothing installed by an earlier reply can hide or cause an
    // error.
    UserDataManager fresh;
    const std::optional<Error> error = fresh.ParseServerResponseObject(c.reply);
    // Must hold before the error is dereferenced below. A failure here ends the whole test, so the
    // rows after it are not tried.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->IntValue(), ClientErrorCode::UnusablePlayerData);
    EXPECT_FALSE(error->LocalizedDescription().empty());
  }
}

// No error does not mean that a player was installed, so each step here also looks at what the
// store holds afterwards.
TEST_F(LoginReplyTest, QuietCasesInstallWhatTheyCanWithoutError) {
  // Not a dictionary: nothing happens.
  EXPECT_FALSE(store.ParseServerResponseObject(Json::array({UserRecord()})));
  EXPECT_FALSE(store.SignedInUser());
  // A record of another class is skipped; the extras are still read.
  ASSERT_FALSE(store.ParseServerResponseObject(
      LogIn(Json{{"__type", "Friend"}, {"friendID", "f"}}, Extra({{"totalCarsAtLogin", 3}}))));
  EXPECT_FALSE(store.SignedInUser());
  ASSERT_TRUE(store.ExtraLoginInfo);
  EXPECT_EQ(store.ExtraLoginInfo->TotalCarsAtLogin, 3);
  // No extras: the previous ones stay.
  const auto previous = store.ExtraLoginInfo;
  ASSERT_FALSE(store.ParseServerResponseObject(LogIn(UserRecord())));
  // Pointer equality: the extras are the same object, not an equal copy or a reset one.
  EXPECT_EQ(store.ExtraLoginInfo, previous);
  // A restore whose record is no dictionary is refused; one that is no dictionary is ignored.
  EXPECT_TRUE(store.ParseRestoreResponseObject(Json{{"users", Json::array({"u-1"})}}));
  EXPECT_FALSE(store.ParseRestoreResponseObject(Json(7)));
}

TEST_F(LoginReplyTest, TurfWarEventListsOfTheWrongShapeAreErrorsAndEmptyListsNone) {
  std::optional<Error> error;
  // The method gives nothing both for an empty list and for a bad one; only the error argument
  // tells the two apart, which is why it is checked after each group of calls.
  EXPECT_FALSE(store.ParseTurfWarEvents(Json::array(), error));
  EXPECT_FALSE(store.ParseTurfWarEvents(nullptr, error));
  EXPECT_FALSE(error);
  EXPECT_FALSE(store.ParseTurfWarEvents(Json::array({Json{{"turfWarCities", Json::object()}}}), error));
  EXPECT_TRUE(error);
  // The same variable serves the next call. Without the reset the last check would pass on the
  // error left by the call before.
  error.reset();
  // A single event that is not wrapped in a list is refused, even though the event itself is well
  // formed.
  EXPECT_FALSE(store.ParseTurfWarEvents(Json{{"turfWarEventID", 1}}, error));
  EXPECT_TRUE(error);
}

}  // namespace
