/*
 * Turns one JSON dictionary into a received or sent gift, all or nothing. Each reader fills a
 * fresh object field by field; the first unreadable entry logs a warning and yields null instead
 * of a half-filled gift, so callers must test the result.
 */
#include "model/user_gift.h"

#include "foundation/juv_log.h"
#include "model/typed_entry.h"

namespace {

// Whole seconds since 1970 as a UTC time, without the server clock's offset.
bool ReadDate(const nlohmann::ordered_json& dictionary, const char* key,
              std::optional<GameTimer::DateTime>& out) {
  // Returning early keeps an absent date empty; going on would turn the initial 0 into 1 January
  // 1970.
  if (!dictionary.contains(key)) return true;
  int64_t seconds = 0;
  if (!typed_entry::Read(dictionary, key, seconds)) return false;
  out = GameTimer::GetDateTimeFromEpoch(static_cast<double>(seconds));
  return true;
}

template <class T>
std::shared_ptr<T> Failed(const char* model) {
  JUVLog::Warning(std::string(model) + ": a gift entry of the wrong kind ends the read");
  return nullptr;
}

}  // namespace

std::shared_ptr<UserGiftReceived> UserGiftReceived::DictionaryToObject(
    const nlohmann::ordered_json& dictionary) {
  auto gift = std::make_shared<UserGiftReceived>();
  // An empty object passes: the gift comes back with GiftID 0 and its other fields unset.
  if (!dictionary.is_object() || !typed_entry::Read(dictionary, kUserGiftIDKey, gift->UserGiftID) ||
      !typed_entry::Read(dictionary, kSenderIDKey, gift->SenderID) ||
      !ReadDate(dictionary, kDateReceivedKey, gift->DateReceived) ||
      !typed_entry::Read(dictionary, kGiftIDKey, gift->GiftID)) {
    return Failed<UserGiftReceived>("UserGiftReceived");
  }
  return gift;
}

std::shared_ptr<UserGiftSent> UserGiftSent::DictionaryToObject(
    const nlohmann::ordered_json& dictionary) {
  auto gift = std::make_shared<UserGiftSent>();
  // The || chain stops at the first failure, so a JSON array or null is refused before any key is
  // looked up.
  if (!dictionary.is_object() ||
      !typed_entry::Read(dictionary, kRecipientIDKey, gift->RecipientID) ||
      !ReadDate(dictionary, kDateSentKey, gift->DateSent)) {
    return Failed<UserGiftSent>("UserGiftSent");
  }
  return gift;
}
