/*
 * Checks that JSON replies turn into player objects and that those objects can be written back as
 * JSON. The fixture registers the model classes before each test; NetworkUtility then maps a reply
 * to a User or an ItemPayload, or gives null and a failure text. Replies come from sample files or
 * are built in the test, and some tests spoil one value to see the read refused. Round trips write
 * an object, read the result and write it again. The recording doubles hear changes only while
 * they exist, so they have to be created before the mapping starts.
 */
#include "model/player_model_classes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/friend.h"
#include "model/inventory_item_kinds.h"
#include "model/item.h"
#include "model/leaderboard.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_mission.h"
#include "model/user_records.h"
#include "foundation/json_helper.h"
#include "foundation/network_utility.h"
#include "tests/model/player_doubles.h"

namespace {

using Json = nlohmann::ordered_json;
using playerdoubles::NotificationRecorder;
using playerdoubles::RecordingStore;
using playerdoubles::Report;

// The path is appended directly to the source directory, so it must begin with a slash. A file
// that cannot be opened yields empty text, on which the parse throws, so the test fails here and
// not at some later comparison.
Json ReadJson(const std::string& path) {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + path);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Json::parse(text);
}

// The file is read again on every call, so a test may alter its copy without affecting another.
Json LoginUser() {
  return ReadJson("/tests/model/data/login_user.json");
}

class PlayerModelClasses : public ::testing::Test {
 protected:
  // This runs once per test, so one run of the program registers the classes repeatedly, and the
  // registration has to bear that.
  void SetUp() override { RegisterPlayerModelClasses(); }
};

TEST_F(PlayerModelClasses, TheLogInReplyMapsOntoTheUserWithItsListsAndCompanions) {
  std::string failure;
  const auto user = NetworkUtility::DictionaryToManagedObject<User>(LoginUser(), nullptr, &failure);
  // A fatal assertion, because the lines below dereference the user. The failure text tells why
  // the mapping stopped.
  ASSERT_NE(user, nullptr) << "failure: " << failure;
  EXPECT_TRUE(user->IsInitialised());
  EXPECT_EQ(user->UserID, "u-1001");
  EXPECT_EQ(user->Username(), "Lina Brandt");
  EXPECT_EQ(user->Coins(), 48250);
  EXPECT_EQ(user->Points(), 135);
  EXPECT_EQ(user->Xp(), 13980);
  EXPECT_EQ(user->BoostLeft(), 3);
  EXPECT_TRUE(user->BoostToggleOn());
  EXPECT_DOUBLE_EQ(user->BestET, 11.482);
  EXPECT_EQ(user->CurrentUserCarID, 7002);
  EXPECT_EQ(user->DateLastEditedUsername, 1766000000);
  EXPECT_EQ(user->PendingRaceID, "");

  EXPECT_EQ(user->TeamID(), "t-77");
  EXPECT_EQ(user->UserNonAtomic()->TeamName, "Night Owls");
  EXPECT_EQ(user->UserNonAtomic()->DateOfGiftReceived, 1766500000);

  ASSERT_EQ(user->Friends.size(), 3u);
  // The accented letters show that text beyond ASCII comes through the mapping unchanged.
  EXPECT_EQ(user->Friends[0]->Username, "Ödön");
  EXPECT_EQ(user->Friends[1]->FacebookID, "fb-88");
  EXPECT_EQ(user->Friends[2]->Level, 11);
  EXPECT_TRUE(user->Friends[2]->IsInitialised());

  ASSERT_EQ(user->RaceHistories.size(), 2u);
  // Five thousand million is above 2147483647, the largest 32-bit signed value, so this field must
  // stay 64 bits wide.
  EXPECT_EQ(user->RaceHistories[0]->StreetCredits, 5000000000);
  // A history without a team has no value at all, which is different from holding an empty string.
  EXPECT_FALSE(user->RaceHistories[0]->TeamID.has_value());
  EXPECT_EQ(user->RaceHistories[1]->TeamID, "t-12");
  ASSERT_EQ(user->UserCampaigns.size(), 1u);
  EXPECT_EQ(user->UserCampaigns[0]->RoundID, 14);
}

TEST_F(PlayerModelClasses, AFullLogInReplyMapsCarsMissionsScoresCountersAndInventory) {
  std::string failure;
  const auto user = NetworkUtility::DictionaryToManagedObject<User>(
      ReadJson("/data/sample/player/login.json"), nullptr, &failure);
  ASSERT_NE(user, nullptr) << "failure: " << failure;

  ASSERT_EQ(user->Cars.size(), 2u);
  EXPECT_EQ(user->Cars[1]->UserCarID, 9102);
  EXPECT_EQ(user->Cars[1]->CarID, 7);
  EXPECT_DOUBLE_EQ(user->Cars[0]->SpeedRating, 12.9);

  ASSERT_EQ(user->Missions.size(), 1u);
  EXPECT_EQ(user->Missions[0]->MissionID, 41);
  EXPECT_TRUE(user->Missions[0]->WasViewed);
  ASSERT_EQ(user->MissionTasks.size(), 2u);
  EXPECT_EQ(user->MissionTasks[1]->MissionTaskID, 411);
  EXPECT_TRUE(user->MissionTasks[1]->WasAwarded);
  ASSERT_EQ(user->MissionTaskEvents.size(), 1u);
  EXPECT_EQ(user->MissionTaskEvents[0]->TotalCount, 5);
  ASSERT_EQ(user->MissionRequisites.size(), 1u);
  EXPECT_EQ(user->MissionRequisites[0]->MissionRequisiteID, 77);

  ASSERT_EQ(user->LeaderboardScores.size(), 2u);
  EXPECT_EQ(user->LeaderboardScores[0]->LeaderboardID, 5);
  EXPECT_DOUBLE_EQ(user->LeaderboardScores[1]->DateEnd, 1766900000);

  // The map is keyed by box id: box 3 was opened twice and box 8 once. The token counts below are
  // separate numbers, so box 3 has 2 openings but 5 tokens.
  EXPECT_EQ(user->MysteryBoxesOpened, (std::map<int32_t, int32_t>{{3, 2}, {8, 1}}));
  EXPECT_EQ(user->GetMysteryBoxTokensCount(3), 5);
  EXPECT_EQ(user->GetMysteryBoxTokensCount(12), 1);

  const auto inventory = user->Inventory();
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->Limit, 30);
  const auto& rows = inventory->Items();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Id, "inv-1");
  using Kind = Item::AwardableEnum;
  // Each row holds its kind's item, dated with the row; the engine kit became an engine part.
  const struct {
    Kind kind;
    int32_t referenceId;
    int64_t date;
  } expected[] = {{Kind::CarPart, 1005, 1766600000},
                  {Kind::EnginePart, 2002, 1766700000},
                  {Kind::CarPiece, 7, 1766800000}};
  // The size was asserted to be 3 above, which keeps the index inside the expected table as well.
  // The index is streamed so that a failure names its row.
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& item = rows[i]->InventoryItem();
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(rows[i]->ItemType(), expected[i].kind) << i;
    EXPECT_EQ(item->ReferenceID(), expected[i].referenceId) << i;
    EXPECT_EQ(item->DateAdded, GameTimer::GetDateTimeFromEpoch(expected[i].date)) << i;
  }
  // The kind alone would not prove the class, so the cast checks that a car piece was built as its
  // own item type.
  EXPECT_NE(std::dynamic_pointer_cast<InventoryItemCarPiece>(rows[2]->InventoryItem()), nullptr);
}

TEST_F(PlayerModelClasses, AUserWithoutInventoryCreatesAnEmptyOneOnFirstReadAndAddsRowsWithItsOwner) {
  const auto user = std::make_shared<User>();
  const auto inventory = user->Inventory();
  ASSERT_NE(inventory, nullptr);
  // The second read returns the same object, so the inventory is created once and kept, not made
  // anew on each read.
  EXPECT_EQ(user->Inventory(), inventory);
  EXPECT_TRUE(inventory->Items().empty());

  const auto mission = std::make_shared<UserMission>();
  const auto task = std::make_shared<UserMissionTask>();
  const auto event = std::make_shared<UserMissionTaskEvent>();
  const auto requisite = std::make_shared<UserMissionRequisite>();
  user->AddMissionsObject(mission);
  user->AddMissionsObject(mission);  // no duplicate check
  user->AddMissionTasksObject(task);
  user->AddMissionTaskEventsObject(event);
  user->AddMissionRequisitesObject(requisite);
  // One mission is now listed twice, so a caller that must not have repeats has to check before
  // adding.
  EXPECT_EQ(user->Missions.size(), 2u);
  // Nothing else handed the user to these rows, so the link back to the owner is made by the Add
  // call itself.
  EXPECT_EQ(mission->User(), user);
  EXPECT_EQ(task->User(), user);
  EXPECT_EQ(event->User(), user);
  EXPECT_EQ(requisite->User(), user);
  EXPECT_EQ(user->MissionTasks.size(), 1u);
  EXPECT_EQ(user->MissionTaskEvents.size(), 1u);
  EXPECT_EQ(user->MissionRequisites.size(), 1u);
}

TEST_F(PlayerModelClasses, MappedCurrenciesAndBoostsAreAnnouncedAsAnySet) {
  // The store installs itself on construction and uninstalls on destruction, so it must be alive
  // before the reply is mapped or the reports are missed.
  RecordingStore store;
  NotificationRecorder recorder(
      {User::BoostLeftChangedNotification, User::BoostToggleChangedNotification});
  ASSERT_NE(NetworkUtility::DictionaryToManagedObject<User>(LoginUser()), nullptr);
  // The old values are those of a new user, empty or 0. The whole list is compared, so an extra,
  // missing or reordered report fails too.
  EXPECT_EQ(store.reports, (std::vector<Report>{{User::UsernamePropertyKey, "", "Lina Brandt"},
                                                {User::CoinsPropertyKey, 0, 48250},
                                                {User::PointsPropertyKey, 0, 135},
                                                {User::XpPropertyKey, 0, 13980}}));
  // Boost changes arrive as notifications and not as store reports. The toggle is heard first
  // although it was subscribed second, so the order is that of posting.
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{User::BoostToggleChangedNotification,
                                                      User::BoostLeftChangedNotification}));
}

TEST_F(PlayerModelClasses, AMistypedValueEndsTheReadWithoutAUser) {
  struct Case {
    const char* pointer;
    Json value;
  };
  // The bad values sit at three depths: a field of the user, a field of the second friend in a
  // list, and a field of a nested object.
  const Case cases[] = {
      {"/coins", "many"},
      {"/friends/1/level", Json::object()},
      {"/userNonAtomic/numberOfGiftReceived", Json::array({1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    Json reply = LoginUser();
    reply[Json::json_pointer(c.pointer)] = c.value;
    std::string failure;
    // One bad value anywhere discards the whole user; a caller gets null, not a partly filled
    // object.
    EXPECT_EQ(NetworkUtility::DictionaryToManagedObject<User>(reply, nullptr, &failure), nullptr);
    EXPECT_FALSE(failure.empty());
  }
}

TEST_F(PlayerModelClasses, TheUserWritesBackUnderLowerFirstNames) {
  const auto user = NetworkUtility::DictionaryToManagedObject<User>(LoginUser());
  ASSERT_NE(user, nullptr);
  const Json written = NetworkUtility::ManagedObjectToDictionary(user.get());
  EXPECT_EQ(written.value("coins", 0), 48250);
  EXPECT_EQ(written.value("username", ""), "Lina Brandt");
  ASSERT_TRUE(written.contains("friends"));
  EXPECT_EQ(written["friends"].size(), 3u);
  EXPECT_EQ(written["friends"][0].value("friendID", ""), "u-2001");
  // The default is -1 so that a missing key cannot pass for false: the 0 must really have been
  // written.
  EXPECT_EQ(written.value("banned", -1), 0);  // booleans travel as 1 and 0
  // Read again, the written user is the same.
  const auto again = NetworkUtility::DictionaryToManagedObject<User>(written);
  ASSERT_NE(again, nullptr);
  // Comparing the two written forms covers the properties that are written. Ordered JSON compares
  // keys in sequence, so a changed order would fail as well.
  EXPECT_EQ(NetworkUtility::ManagedObjectToDictionary(again.get()), written);
}

// An award's payload as a mystery-box or prize reply carries it: amounts, the created inventory
// row, absolute balances with the token counts per box, and the awarded item.
TEST_F(PlayerModelClasses, AnAwardPayloadMapsItsItemRowAndTokenBalances) {
  // The reply gives the kind once as the number 4 and once as the name EnginePart, and both must
  // map to the same value. Amounts differ from balances, 500 coins against 9000, so mixing up the
  // two fields would show.
  const Json reply = Json::parse(R"({"__type": "ItemPayload", "boosts": 1, "coins": 500,
      "points": 0, "balanceCoins": 9000, "balancePoints": 40, "balanceBoosts": 4,
      "userInventoryItem": {"__type": "UserInventoryItem", "id": "inv-4", "dateAdded": 1766000000,
          "inventoryItem": {"__type": "InventoryItem", "itemType": 4, "referenceID": 812}},
      "balanceMysteryBoxTokens": [{"__type": "MysteryBoxTokens", "mysteryBoxID": 3, "quantity": 9},
                                  {"__type": "MysteryBoxTokens", "mysteryBoxID": 5, "quantity": 1}],
      "item": {"__type": "Item", "itemType": "EnginePart", "referenceID": 812, "quantity": 2}})");
  std::string failure;
  const auto payload = NetworkUtility::DictionaryToManagedObject<ItemPayload>(reply, nullptr, &failure);
  ASSERT_NE(payload, nullptr) << failure;
  EXPECT_EQ(payload->Boosts, 1);
  EXPECT_EQ(payload->Coins, 500);
  EXPECT_EQ(payload->BalanceCoins, 9000);
  EXPECT_EQ(payload->BalancePoints, 40);
  EXPECT_EQ(payload->BalanceBoosts, 4);
  ASSERT_NE(payload->UserInventoryItem, nullptr);
  EXPECT_EQ(payload->UserInventoryItem->ItemType(), Item::AwardableEnum::EnginePart);
  ASSERT_EQ(payload->BalanceMysteryBoxTokens.size(), 2u);
  EXPECT_EQ(payload->BalanceMysteryBoxTokens[0]->MysteryBoxID, 3);
  EXPECT_EQ(payload->BalanceMysteryBoxTokens[0]->Quantity, 9);
  EXPECT_EQ(payload->BalanceMysteryBoxTokens[1]->MysteryBoxID, 5);
  ASSERT_NE(payload->Item, nullptr);
  EXPECT_EQ(payload->Item->ItemType(), Item::AwardableEnum::EnginePart);
  EXPECT_EQ(payload->Item->ReferenceID(), 812);
  EXPECT_EQ(payload->Item->Quantity, 2);

  // Written back in the payload's property order (a null car left out), and read again to the
  // same payload.
  const Json written = NetworkUtility::ManagedObjectToDictionary(payload.get());
  // The reply puts the balances before the inventory row, while the expected list has them after
  // it, so the order comes from the class and is not an echo of the input. Points is listed
  // although its value is 0.
  std::vector<std::string> keys;
  for (const auto& [key, value] : written.items()) {
    // The type marker is not a property of the payload, so it is kept out of the comparison.
    if (key != NetworkUtility::kTypeKey) keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"boosts", "coins", "points", "userInventoryItem",
                                            "balanceCoins", "balancePoints", "balanceBoosts",
                                            "balanceMysteryBoxTokens", "item"}));
  const auto again = NetworkUtility::DictionaryToManagedObject<ItemPayload>(written);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(NetworkUtility::ManagedObjectToDictionary(again.get()), written);
}

// The awarded item may be any kind of item: an inventory item keeps its own fixed kind; a kind
// given as a number maps as its name does; a box's token record is no item and fails the reply.
TEST_F(PlayerModelClasses, AnAwardedItemTakesItsKindByNameOrNumberAndRefusesOtherClasses) {
  // The kind is read just for rows that map; in the refused rows Car merely fills the field. The
  // last row is refused for its reference, which is text where a number belongs.
  const struct {
    const char* item;
    bool maps;
    Item::AwardableEnum kind;
  } cases[] = {
      {R"({"__type": "Item", "itemType": 14, "referenceID": 3, "quantity": 5})", true,
       Item::AwardableEnum::MysteryBoxTokens},
      {R"({"__type": "Item", "itemType": "TurfWarCar", "referenceID": 41})", true,
       Item::AwardableEnum::TurfWarCar},
      {R"({"__type": "InventoryItem", "itemType": 3, "referenceID": 1005})", true,
       Item::AwardableEnum::CarPart},
      {R"({"__type": "MysteryBoxTokens", "mysteryBoxID": 3, "quantity": 9})", false,
       Item::AwardableEnum::Car},
      {R"({"__type": "Item", "itemType": "Cash", "referenceID": "seven"})", false,
       Item::AwardableEnum::Car},
  };
  for (const auto& c : cases) {
    // The coins are valid in each case, so a null payload shows that a refused item fails the
    // whole reply and is not simply dropped.
    Json reply = {{"__type", "ItemPayload"}, {"coins", 10}};
    reply["item"] = Json::parse(c.item);
    std::string failure;
    const auto payload = NetworkUtility::DictionaryToManagedObject<ItemPayload>(reply, nullptr, &failure);
    if (!c.maps) {
      EXPECT_EQ(payload, nullptr) << c.item;
      EXPECT_FALSE(failure.empty()) << c.item;
      // The payload is null here, so the checks below, which dereference it, must be skipped.
      continue;
    }
    ASSERT_NE(payload, nullptr) << c.item << ": " << failure;
    ASSERT_NE(payload->Item, nullptr) << c.item;
    // The number 14 must give MysteryBoxTokens and 3 CarPart, while TurfWarCar is matched by its
    // name.
    EXPECT_EQ(payload->Item->ItemType(), c.kind) << c.item;
  }
}

}  // namespace
