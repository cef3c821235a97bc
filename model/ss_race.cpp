/*
 * Reads a race from its JSON dictionary, writes it back, and answers questions about its sides and
 * outcome. Reading builds a fresh race entry by entry and gives it up at the first entry that
 * fails; users are taken from the current race room where possible, so a race may share them with
 * the room. Writing covers fewer entries than reading: the loser, the state, the last action time
 * and both sides' times and fouls are read but not written. The outcome questions rest on
 * WinnerUserID, which decides whether a side's real or simulated times count.
 */
#include "model/ss_race.h"

#include "foundation/json_kinds.h"
#include "model/live_race_entries.h"
#include "model/player_services.h"

namespace {

using Json = nlohmann::ordered_json;
using live_race_entries::IsEmpty;
using live_race_entries::Read;

constexpr std::string_view kSSRaceRecord = "SSRace";

// The entry names of one side's user, so that ReadSideUser can serve both the challenger and the
// challenged user.
struct SideKeys {
  const char* id;
  const char* name;
  const char* imgVersion;
};

// A side's user: the room's user of the id, else a new user from the name, else none.
bool ReadSideUser(const Json& dictionary, const SideKeys& keys, std::shared_ptr<SSUser>& user,
                  std::optional<Error>& error) {
  std::optional<std::string> id, name;
  int32_t imgVersion = 0;
  // All three entries are read before any look-up, so a malformed name or image version fails the
  // race even when the room already knows the user.
  if (!Read(dictionary, keys.id, id, kSSRaceRecord, error) ||
      !Read(dictionary, keys.name, name, kSSRaceRecord, error) ||
      !Read(dictionary, keys.imgVersion, imgVersion, kSSRaceRecord, error)) {
    return false;
  }
  // A user found in the room is shared as it is; the name and image version of the dictionary are
  // then ignored.
  if (id) user = ServiceSlot<SessionService>::Get().RaceChatUserForUserID(*id);
  // Reached with no user when the id is absent or the room does not know it. Without a name as
  // well, the side stays null and the read still succeeds.
  if (!user && !IsEmpty(name)) {
    user = std::make_shared<SSUser>();
    user->UserID = id;
    user->NickName = name;
    user->ImgVersion = imgVersion;
    user->Avatar = SSUser::GetAvatarURL(id, imgVersion);
  }
  return true;
}

// A missing entry is fine and leaves the car null. An entry that is present must give a car, or
// the whole race fails with the error SSUserCar reported.
bool ReadCar(const Json& dictionary, const char* key, std::shared_ptr<SSUserCar>& car,
             std::optional<Error>& error) {
  const auto entry = dictionary.find(key);
  if (entry == dictionary.end()) return true;
  car = SSUserCar::DictionaryToObject(*entry, error);
  return car != nullptr;
}

// A text the writer puts as the integer 0 when it is empty; that 0 reads back as null.
bool ReadTextOrZero(const Json& dictionary, const char* key, std::optional<std::string>& text,
                    std::optional<Error>& error) {
  const auto entry = dictionary.find(key);
  if (entry != dictionary.end() && JsonKind<int32_t>::Is(*entry) && entry->get<int32_t>() == 0) {
    text.reset();
    return true;
  }
  return Read(dictionary, key, text, kSSRaceRecord, error);
}

// The test of id matters: two empty optionals compare equal, so without it a race with no winner
// would match a user that has no id.
bool SameId(const std::optional<std::string>& id, const std::shared_ptr<SSUser>& user) {
  return id && user && user->UserID == id;
}

}  // namespace

std::optional<std::string> SSRace::ChallengeUserID() const {
  return ChallengeUser ? ChallengeUser->UserID : std::nullopt;
}

std::optional<std::string> SSRace::BeingChallengedUserID() const {
  return BeingChallengedUser ? BeingChallengedUser->UserID : std::nullopt;
}

// Example: the challenger has a real ET of 12.4 and a simulated one of 12.9. If the challenged
// user won, this returns 12.9; if the challenger won or there is no winner yet, it returns 12.4.
double SSRace::ChallengeETUsedToDetermineRace() const {
  return UseSimulatedResultForRole(RaceRole::Challenger) ? ChallengeSimulatedET : ChallengeET;
}

double SSRace::ChallengeRTUsedToDetermineRace() const {
  return UseSimulatedResultForRole(RaceRole::Challenger) ? ChallengeSimulatedRT : ChallengeRT;
}

double SSRace::BeingChallengedETUsedToDetermineRace() const {
  return UseSimulatedResultForRole(RaceRole::Challenged) ? BeingChallengedSimulatedET
                                                         : BeingChallengedET;
}

double SSRace::BeingChallengedRTUsedToDetermineRace() const {
  return UseSimulatedResultForRole(RaceRole::Challenged) ? BeingChallengedSimulatedRT
                                                         : BeingChallengedRT;
}

bool SSRace::AiRace() const {
  return BeingChallengedUser && BeingChallengedUser->Ai;
}

// Looks at Winner alone and does not infer it from Loser as WinnerUserID does, so it can be null
// while WinnerUserID still gives an id.
std::shared_ptr<SSUser> SSRace::WinnerSSUser() const {
  if (SameId(Winner, ChallengeUser)) return ChallengeUser;
  if (SameId(Winner, BeingChallengedUser)) return BeingChallengedUser;
  return nullptr;
}

std::shared_ptr<SSUser> SSRace::LoserSSUser() const {
  if (SameId(Loser, ChallengeUser)) return ChallengeUser;
  if (SameId(Loser, BeingChallengedUser)) return BeingChallengedUser;
  return nullptr;
}

std::optional<std::string> SSRace::WinnerUserID() const {
  if (!IsEmpty(Winner)) return Winner;
  // With challenger "a", challenged "b", no Winner and Loser "a", the result is "b". Any Loser
  // other than the challenger's id gives the challenger's id, which is null when there is no
  // challenger.
  if (!IsEmpty(Loser))
    return Loser == ChallengeUserID() ? BeingChallengedUserID() : ChallengeUserID();
  return std::nullopt;
}

bool SSRace::UseSimulatedResultForRole(RaceRole role) const {
  const std::optional<std::string> winner = WinnerUserID();
  // An undecided race must stop here: an empty winner would equal the empty id of a missing side
  // and wrongly select simulated times.
  if (!winner) return false;
  return role == RaceRole::Challenger ? winner == BeingChallengedUserID()
                                      : winner == ChallengeUserID();
}

// The flag switches only the two times; the foul and the disqualification are the same for real
// and simulated results.
ShortRaceResults SSRace::GetShortRaceResultsForRaceRole(RaceRole role, bool useSimulated) const {
  if (role == RaceRole::Challenger) {
    return {.ElapsedTime = useSimulated ? ChallengeSimulatedET : ChallengeET,
            .ReactionTime = useSimulated ? ChallengeSimulatedRT : ChallengeRT,
            .Fouled = ChallengeFouled,
            .Disqualified = ChallengeDisqualified};
  }
  return {.ElapsedTime = useSimulated ? BeingChallengedSimulatedET : BeingChallengedET,
          .ReactionTime = useSimulated ? BeingChallengedSimulatedRT : BeingChallengedRT,
          .Fouled = BeingChallengedFouled,
          .Disqualified = BeingChallengedDisqualified};
}

ShortRaceResults SSRace::GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon(
    const std::optional<std::string>& userId, bool /*playerWon*/) const {
  // An id that is not the challenger's selects the challenged side, in line with the user and car
  // look-ups below.
  const RaceRole role = userId == ChallengeUserID() ? RaceRole::Challenger : RaceRole::Challenged;
  return GetShortRaceResultsForRaceRole(role, false);
}

// A null id matches a challenger side that has no user or no user id, since two empty optionals
// compare equal; otherwise it falls to the challenged side.
std::shared_ptr<SSUser> SSRace::GetSSUserByUserID(const std::optional<std::string>& id) const {
  return ChallengeUserID() == id ? ChallengeUser : BeingChallengedUser;
}

std::shared_ptr<SSUser> SSRace::GetSSUserForOpponentOfUserID(
    const std::optional<std::string>& id) const {
  return ChallengeUserID() == id ? BeingChallengedUser : ChallengeUser;
}

std::shared_ptr<SSUserCar> SSRace::GetSSUserCarByUserID(
    const std::optional<std::string>& id) const {
  return ChallengeUserID() == id ? ChallengeSSUserCar : BeingChallengedSSUserCar;
}

std::shared_ptr<SSRace> SSRace::DictionaryToObject(const Json& dictionary,
                                                   std::optional<Error>& error) {
  error.reset();
  if (!dictionary.is_object()) {
    error = live_race_entries::InvalidType(kSSRaceRecord, "(the record)");
    return nullptr;
  }
  auto race = std::make_shared<SSRace>();
  // The field's own default is the current version, so it has to be zeroed before reading, or a
  // dictionary without a version would pass as supported. Version 0 does not fail the read;
  // callers find out through IsSupportedMessageVersion.
  SSRace& r = *race;
  // A race without a version entry is of version 0, which is not supported.
  r.MessageVersion = 0;
  // Generic over the field, so the type of the member decides which kind of entry is expected.
  const auto read = [&](const char* key, auto& field) {
    return Read(dictionary, key, field, kSSRaceRecord, error);
  };
  // The && chain stops at the first failing entry, so error describes that one and nothing later
  // overwrites it. A new entry must join this chain to have its failure noticed.
  const bool ok =
      read(kMessageVersionKey, r.MessageVersion) && read(kRaceIDKey, r.RaceID) &&
      ReadSideUser(dictionary,
                   {kChallengeUserIDKey, kChallengeUserNickNameKey, kChallengeImgVersionKey},
                   r.ChallengeUser, error) &&
      ReadSideUser(dictionary,
                   {kBeingChallengedUserIDKey, kBeingChallengedUserNickNameKey,
                    kBeingChallengedImgVersionKey},
                   r.BeingChallengedUser, error) &&
      read(kFriendKey, r.Friend) &&
      ReadCar(dictionary, kChallengeSSUserCarKey, r.ChallengeSSUserCar, error) &&
      ReadCar(dictionary, kBeingChallengedSSUserCarKey, r.BeingChallengedSSUserCar, error) &&
      read(kBettingPoolAmountKey, r.BettingPoolAmount) && read(kRaiseAmountKey, r.RaiseAmount) &&
      read(kCallAmountKey, r.CallAmount) && read(kPinkSlipCountKey, r.PinkSlipCount) &&
      ReadTextOrZero(dictionary, kCurrentBettorKey, r.CurrentBettor, error) &&
      ReadTextOrZero(dictionary, kClientRaceIDKey, r.ClientRaceID, error) &&
      read(kWinnerKey, r.Winner) && read(kLoserKey, r.Loser) &&
      read(kChallengeUserSCKey, r.ChallengeUserSC) &&
      read(kBeingChallengedUserSCKey, r.BeingChallengedUserSC) &&
      read(kChallengeUserCarCountKey, r.ChallengeUserCarCount) &&
      read(kBeingChallengedUserCarCountKey, r.BeingChallengedUserCarCount) &&
      read(kRoomTypeKey, r.RoomType) && read(kLastActionTimeKey, r.LastActionTime) &&
      read(kStateKey, r.State) && read(kChallengeETKey, r.ChallengeET) &&
      read(kChallengeRTKey, r.ChallengeRT) &&
      read(kBeingChallengedSimulatedETKey, r.BeingChallengedSimulatedET) &&
      read(kBeingChallengedSimulatedRTKey, r.BeingChallengedSimulatedRT) &&
      read(kChallengeFouledKey, r.ChallengeFouled) &&
      read(kChallengeDisqualifiedKey, r.ChallengeDisqualified) &&
      read(kBeingChallengedETKey, r.BeingChallengedET) &&
      read(kBeingChallengedRTKey, r.BeingChallengedRT) &&
      read(kChallengeSimulatedETKey, r.ChallengeSimulatedET) &&
      read(kChallengeSimulatedRTKey, r.ChallengeSimulatedRT) &&
      read(kBeingChallengedFouledKey, r.BeingChallengedFouled) &&
      read(kBeingChallengedDisqualifiedKey, r.BeingChallengedDisqualified) &&
      read(kChallengeTSKey, r.ChallengeTS) && read(kChallengeSFKey, r.ChallengeSF) &&
      read(kBeingChallengedTSKey, r.BeingChallengedTS) &&
      read(kBeingChallengedSFKey, r.BeingChallengedSF) &&
      read(kChallengerHadTractionLossKey, r.ChallengerHadTractionLoss) &&
      read(kChallengedHadTractionLossKey, r.ChallengedHadTractionLoss) &&
      read(kChallengerUsedNOSKey, r.ChallengerUsedNOS) &&
      read(kChallengedUsedNOSKey, r.ChallengedUsedNOS) && read(kChallengerEPKey, r.ChallengerEP) &&
      read(kChallengeeEPKey, r.ChallengeeEP) &&
      read(kChallengerPinkslipBonusKey, r.ChallengerPinkslipBonus) &&
      read(kChallengeePinkslipBonusKey, r.ChallengeePinkslipBonus) && read(kRoomIDKey, r.RoomID) &&
      read(kTieKey, r.Tie) && read(kBothLoseKey, r.BothLose);
  // The partly filled race is dropped here, so callers never see one.
  if (!ok) return nullptr;
  return race;
}

SSRace::Json SSRace::ObjectToDictionary() const {
  Json d = Json::object();
  if (!IsEmpty(RaceID)) d[kRaceIDKey] = *RaceID;
  // Only the user's id is written, not the nickname or image version. Reading this form back
  // therefore yields a user only if the room knows the id.
  if (ChallengeUser) d[kChallengeUserIDKey] = live_race_entries::Text(ChallengeUser->UserID);
  if (ChallengeSSUserCar) d[kChallengeSSUserCarKey] = ChallengeSSUserCar->ObjectToDictionary();
  if (BeingChallengedUser) {
    d[kBeingChallengedUserIDKey] = live_race_entries::Text(BeingChallengedUser->UserID);
  }
  if (BeingChallengedSSUserCar) {
    d[kBeingChallengedSSUserCarKey] = BeingChallengedSSUserCar->ObjectToDictionary();
  }
  if (!IsEmpty(RoomID)) d[kRoomIDKey] = *RoomID;
  d[kBettingPoolAmountKey] = BettingPoolAmount;
  d[kRaiseAmountKey] = RaiseAmount;
  d[kCallAmountKey] = CallAmount;
  d[kPinkSlipCountKey] = PinkSlipCount;
  // Empty texts are written as the integer 0 rather than left out; ReadTextOrZero turns that back
  // into null.
  d[kCurrentBettorKey] = IsEmpty(CurrentBettor) ? Json(0) : Json(*CurrentBettor);
  d[kClientRaceIDKey] = IsEmpty(ClientRaceID) ? Json(0) : Json(*ClientRaceID);
  if (!IsEmpty(Winner)) d[kWinnerKey] = *Winner;
  d[kChallengeUserSCKey] = ChallengeUserSC;
  d[kBeingChallengedUserSCKey] = BeingChallengedUserSC;
  d[kChallengeUserCarCountKey] = ChallengeUserCarCount;
  d[kBeingChallengedUserCarCountKey] = BeingChallengedUserCarCount;
  d[kRoomTypeKey] = RoomType;
  // Written only when true; a missing entry leaves the false a new race starts with.
  if (Tie) d[kTieKey] = true;
  if (BothLose) d[kBothLoseKey] = true;
  // A race read without a version holds 0 and is written with RaceRecordMessageVersion, so the
  // written form counts as supported when read again.
  d[kMessageVersionKey] =
      MessageVersion != 0 ? MessageVersion : SSConstants::RaceRecordMessageVersion;
  d[kFriendKey] = Friend;
  return d;
}
