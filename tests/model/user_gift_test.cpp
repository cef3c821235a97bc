/*
 * Exercises how gift rows for the receiving and the sending side are built from JSON. Each test
 * hands a dictionary to the static DictionaryToObject and checks the pointer it returns: an absent
 * key leaves a default or an empty optional, while a value of the wrong kind makes the whole
 * result null.
 */
#include "model/user_gift.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono;

TEST(UserGift, ReceivedGiftsReadWhatIsPresent) {
  const auto onlySender = UserGiftReceived::DictionaryToObject(Json{{"senderID", "u-9"}});
  ASSERT_NE(onlySender, nullptr);
  EXPECT_EQ(onlySender->SenderID, "u-9");
  EXPECT_FALSE(onlySender->UserGiftID.has_value());
  EXPECT_EQ(onlySender->GiftID, 0);
  EXPECT_FALSE(onlySender->DateReceived.has_value());
  EXPECT_TRUE(onlySender->IsInitialised());

  const auto full = UserGiftReceived::DictionaryToObject(
      Json{{"userGiftID", "g-1"}, {"senderID", "u-9"}, {"dateReceived", 86400}, {"giftID", 4}});
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->UserGiftID, "g-1");
  EXPECT_EQ(full->GiftID, 4);
  // 86400 seconds is exactly one day after the Unix epoch.
  EXPECT_EQ(full->DateReceived, sys_days{year{1970} / January / 2});
}

TEST(UserGift, SentGiftsTurnServerSecondsIntoUtcTimes) {
  const auto sent =
      UserGiftSent::DictionaryToObject(Json{{"recipientID", "u-3"}, {"dateSent", 1767225600}});
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->RecipientID, "u-3");
  // 1767225600 / 86400 = 20454 whole days: 56 years of 365 days plus 14 leap days.
  EXPECT_EQ(sent->DateSent, sys_days{year{2026} / January / 1});
  const auto empty = UserGiftSent::DictionaryToObject(Json::object());
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->RecipientID.has_value());
  EXPECT_FALSE(empty->DateSent.has_value());
}

TEST(UserGift, AValueOfTheWrongKindEndsTheRead) {
  // Numbers sent as text are refused, not parsed, and so is an array in place of an object.
  const Json received[] = {Json{{"giftID", "4"}}, Json{{"senderID", 12}},
                           Json{{"dateReceived", "86400"}}, Json::array()};
  for (const Json& dictionary : received) {
    SCOPED_TRACE(dictionary.dump());
    EXPECT_EQ(UserGiftReceived::DictionaryToObject(dictionary), nullptr);
  }
  EXPECT_EQ(UserGiftSent::DictionaryToObject(Json{{"recipientID", true}}), nullptr);
  EXPECT_EQ(UserGiftSent::DictionaryToObject(Json{{"dateSent", 1.5}}), nullptr);
}

}  // namespace
