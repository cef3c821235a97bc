#include "model/player_model_classes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "model/friend.h"
#include "model/user.h"
#include "model/user_records.h"
#include "foundation/json_helper.h"
#include "foundation/network_utility.h"
#include "tests/model/player_doubles.h"

namespace {

using Json = nlohmann::ordered_json;
using playerdoubles::NotificationRecorder;
using playerdoubles::RecordingStore;
using playerdoubles::Report;

Json LoginUser() {
  std::ifstream in(std::string(VELOCARE_SOURCE_DIR) + "/tests/model/data/login_user.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Json::parse(text);
}

class PlayerModelClasses : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPlayerModelClasses(); }
};

TEST_F(PlayerModelClasses, TheLogInReplyMapsOntoTheUserWithItsListsAndCompanions) {
  std::string failure;
  const auto user = NetworkUtility::DictionaryToManagedObject<User>(LoginUser(), nullptr, &failure);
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
  EXPECT_EQ(user->Friends[0]->Username, "Ödön");
  EXPECT_EQ(user->Friends[1]->FacebookID, "fb-88");
  EXPECT_EQ(user->Friends[2]->Level, 11);
  EXPECT_TRUE(user->Friends[2]->IsInitialised());

  ASSERT_EQ(user->RaceHistories.size(), 2u);
  EXPECT_EQ(user->RaceHistories[0]->StreetCredits, 5000000000);
  EXPECT_FALSE(user->RaceHistories[0]->TeamID.has_value());
  EXPECT_EQ(user->RaceHistories[1]->TeamID, "t-12");
  ASSERT_EQ(user->UserCampaigns.size(), 1u);
  EXPECT_EQ(user->UserCampaigns[0]->RoundID, 14);
}

TEST_F(PlayerModelClasses, MappedCurrenciesAndBoostsAreAnnouncedAsAnySet) {
  RecordingStore store;
  NotificationRecorder recorder(
      {User::BoostLeftChangedNotification, User::BoostToggleChangedNotification});
  ASSERT_NE(NetworkUtility::DictionaryToManagedObject<User>(LoginUser()), nullptr);
  EXPECT_EQ(store.reports, (std::vector<Report>{{User::UsernamePropertyKey, "", "Lina Brandt"},
                                                {User::CoinsPropertyKey, 0, 48250},
                                                {User::PointsPropertyKey, 0, 135},
                                                {User::XpPropertyKey, 0, 13980}}));
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{User::BoostToggleChangedNotification,
                                                      User::BoostLeftChangedNotification}));
}

TEST_F(PlayerModelClasses, AMistypedValueEndsTheReadWithoutAUser) {
  struct Case {
    const char* pointer;
    Json value;
  };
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
  EXPECT_EQ(written.value("banned", -1), 0);  // booleans travel as 1 and 0
  // Read again, the written user is the same.
  const auto again = NetworkUtility::DictionaryToManagedObject<User>(written);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(NetworkUtility::ManagedObjectToDictionary(again.get()), written);
}

}  // namespace
