/*
 * Turns a race-room user into and out of the server's JSON dictionary and announces presence
 * changes. FromDictionary hands a fresh user to ReadDictionary, which stops at the first entry
 * that fails, so a half-filled user is dropped and only the error comes out. Reading and writing
 * are not mirror images: team, ai flag and presence are read but ToDictionary leaves them out. The
 * avatar address is not an entry either; it is derived from the user id and the image version
 * picked from up to three places.
 */
#include "model/ss_user.h"

#include <charconv>
#include <string>

#include "foundation/json_kinds.h"
#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "model/live_race_entries.h"
#include "model/player_services.h"

namespace {

using Json = nlohmann::ordered_json;
using live_race_entries::Read;

constexpr std::string_view kSSUserRecord = "SSUser";


// The image version of the user's nested maps and its own entry, in their order of precedence.
bool ReadImgVersion(const Json& dictionary, int32_t& imgVersion, std::optional<Error>& error) {
  imgVersion = 0;
  const auto profile = dictionary.find(SSUser::kProfileKey);
  // The race's Friend flag uses this key too, so a value that is not a dictionary is no error
  // here; like an empty profile, it hands over to the user's own entry.
  if (profile != dictionary.end() && profile->is_object() && !profile->empty()) {
    // A zero or absent nested version stands, without the user's own.
    if (!Read(*profile, SSUser::kImgVersionKey, imgVersion, kSSUserRecord, error)) return false;
  } else if (!Read(dictionary, SSUser::kImgVersionKey, imgVersion, kSSUserRecord, error)) {
    return false;
  }
  // Read last so that its version overwrites the earlier one: own 7, profile 3 and account 5 give
  // 5; without an account the result is 3.
  const auto account = dictionary.find(SSUser::kAccountKey);
  if (account == dictionary.end()) return true;
  // Stricter than the profile: an account of another kind, null included, fails the whole user.
  if (!account->is_object()) {
    error = live_race_entries::InvalidType(kSSUserRecord, SSUser::kAccountKey);
    return false;
  }
  return Read(*account, SSUser::kImgVersionKey, imgVersion, kSSUserRecord, error);
}

}  // namespace

std::shared_ptr<SSUser> SSUser::FromDictionary(const Json& dictionary,
                                               std::optional<Error>& error) {
  error.reset();
  auto user = std::make_shared<SSUser>();
  if (!user->ReadDictionary(dictionary, error)) return nullptr;
  return user;
}

bool SSUser::ReadDictionary(const Json& dictionary, std::optional<Error>& error) {
  // Success without a user id: UserID stays null, so ID() is 0 and no avatar is set.
  if (dictionary.is_null()) return true;
  if (!dictionary.is_object()) {
    error = live_race_entries::InvalidType(kSSUserRecord, "(the record)");
    return false;
  }
  if (!dictionary.contains(kUserIDKey)) {
    JUVLog::Error("SSUser: a user record without a user id");
    error = LiveRaceRecordError::Make(LiveRaceRecordError::MissingKey,
                                      std::string(kSSUserRecord) + ": no entry '" + kUserIDKey + "'");
    return false;
  }
  // Set to empty, not null, before the reads. ToDictionary skips only null texts, so one still
  // empty afterwards is written as "".
  GameCenterID = NickName = Message = TimeStamp = TeamID = TeamName = std::string();
  int32_t ai = 0;
  if (!Read(dictionary, kUserIDKey, UserID, kSSUserRecord, error) ||
      !Read(dictionary, kGameCenterIDKey, GameCenterID, kSSUserRecord, error) ||
      !Read(dictionary, kNickNameKey, NickName, kSSUserRecord, error) ||
      !Read(dictionary, kMessageKey, Message, kSSUserRecord, error) ||
      !Read(dictionary, kTimeStampKey, TimeStamp, kSSUserRecord, error) ||
      !Read(dictionary, kTeamIDKey, TeamID, kSSUserRecord, error) ||
      !Read(dictionary, kTeamNameKey, TeamName, kSSUserRecord, error) ||
      !Read(dictionary, kTeamImgVersionKey, TeamImgVersion, kSSUserRecord, error) ||
      !ReadImgVersion(dictionary, ImgVersion, error) ||
      !Read(dictionary, kStreetCredKey, StreetCred, kSSUserRecord, error) ||
      !Read(dictionary, kAiKey, ai, kSSUserRecord, error)) {
    return false;
  }
  Ai = ai != 0;
  // The key's presence alone demands a valid car: a null entry is rejected by DictionaryToObject
  // and fails the user.
  if (const auto car = dictionary.find(kSsUserCarKey); car != dictionary.end()) {
    SsUserCar = SSUserCar::DictionaryToObject(*car, error);
    if (!SsUserCar) return false;
  }
  // Must follow ReadImgVersion. With a version of 0 or less Avatar stays null and the listing
  // shows an empty file name.
  if (UserID && ImgVersion > 0) Avatar = GetAvatarURL(UserID, ImgVersion);
  if (const auto presence = dictionary.find(kPresenceKey); presence != dictionary.end()) {
    JUVLog::Warning("SSUser: a user record carries its presence, a value of kind " +
                    std::string(live_race_entries::KindName(*presence)));
    // A value that is no 32-bit integer counts as 0. The range is checked before the cast, so -1
    // or a number above InChallenge becomes Offline.
    const int32_t value = JsonKind<int32_t>::Is(*presence) ? presence->get<int32_t>() : 0;
    SetPresence(value >= 0 && value <= static_cast<int32_t>(SSUserPresence::InChallenge)
                    ? static_cast<SSUserPresence>(value)
                    : SSUserPresence::Offline);
  }
  return true;
}

SSUser::Json SSUser::ToDictionary() const {
  Json dictionary = Json::object();
  const auto text = [&](const char* key, const std::optional<std::string>& value) {
    if (value) dictionary[key] = *value;
  };
  text(kUserIDKey, UserID);
  text(kGameCenterIDKey, GameCenterID);
  text(kNickNameKey, NickName);
  text(kMessageKey, Message);
  text(kTimeStampKey, TimeStamp);
  if (ImgVersion != 0) dictionary[kImgVersionKey] = ImgVersion;
  if (SsUserCar) dictionary[kSsUserCarKey] = SsUserCar->ObjectToDictionary();
  if (StreetCred != 0) dictionary[kStreetCredKey] = StreetCred;
  return dictionary;
}

// User id 42 with version 3 gives the base address followed by "avatars/42?v=3". No slash is
// inserted after the base, so the base has to end with its own.
std::string SSUser::GetAvatarURL(const std::optional<std::string>& userId, int32_t imgVersion) {
  return ServiceSlot<SessionService>::Get().userAssetBaseURLString() +
         std::string(AvatarPathSegment) + StringX::EncodePathSegment(userId.value_or("")) +
         std::string(AvatarVersionSeparator) + std::to_string(imgVersion);
}

// The delegate is locked anew for each call, so one destroyed during the first is not told again.
// Presence() still returns the old value in WillUpdatePresence and the new one in
// DidUpdatePresence. Setting an unchanged value also notifies.
void SSUser::SetPresence(SSUserPresence presence) {
  const SSUserPresence old = presence_;
  if (const auto delegate = PresenceDelegate.lock()) delegate->WillUpdatePresence(*this, old);
  presence_ = presence;
  if (const auto delegate = PresenceDelegate.lock()) delegate->DidUpdatePresence(*this, presence);
}

std::string SSUser::ObjectID() const {
  return std::string(ObjectIDPrefix) + UserID.value_or("");
}

int32_t SSUser::ID() const {
  if (!UserID) return 0;
  const std::string& text = *UserID;
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole text must be consumed: "42" gives 42, while "42a", " 42", an empty text and the
  // overflowing "3000000000" give 0.
  return ec == std::errc() && end == text.data() + text.size() ? id : 0;
}
