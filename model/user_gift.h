// The boost gifts between players: UserGiftReceived (a gift the player got) and UserGiftSent (a
// gift the player sent), each read from its dictionary in the log-in extras and the gifting
// replies. Dates are server seconds since 1970 turned into UTC times. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/base_data.h"
#include "foundation/game_timer.h"

class UserGiftReceived : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserGiftReceived)
  static constexpr const char* kUserGiftIDKey = "userGiftID";
  static constexpr const char* kSenderIDKey = "senderID";
  static constexpr const char* kDateReceivedKey = "dateReceived";
  static constexpr const char* kGiftIDKey = "giftID";

  std::optional<std::string> UserGiftID;
  std::optional<std::string> SenderID;
  // None until a date is read.
  std::optional<GameTimer::DateTime> DateReceived;
  int32_t GiftID = 0;

  // Absent keys keep their defaults; a present value of another kind ends the read with none.
  static std::shared_ptr<UserGiftReceived> DictionaryToObject(
      const nlohmann::ordered_json& dictionary);
};

class UserGiftSent : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(UserGiftSent)
  static constexpr const char* kRecipientIDKey = "recipientID";
  static constexpr const char* kDateSentKey = "dateSent";

  std::optional<std::string> RecipientID;
  std::optional<GameTimer::DateTime> DateSent;

  static std::shared_ptr<UserGiftSent> DictionaryToObject(const nlohmann::ordered_json& dictionary);
};
