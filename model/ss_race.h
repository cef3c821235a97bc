// SSRace: one challenge between two users of a race room and its race, as the race server
// carries it, from the first bet to the claimed outcome: both sides' users and cars, the bets,
// the turn, the outcome, both sides' real and simulated times, and the room. A race is mutable and
// owned by whoever holds it; its users and cars are shared. Its dictionary form is written and
// read here. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/ss_constants.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"

enum class RaceRole : int32_t { Challenger = 0, Challenged = 1 };

// The results of one side.
struct ShortRaceResults {
  double ElapsedTime = 0;   // s
  double ReactionTime = 0;  // s
  bool Fouled = false;
  bool Disqualified = false;
};

class SSRace {
 public:
  using Json = nlohmann::ordered_json;

  // Entry keys of the dictionary form.
  static constexpr const char* kRaceIDKey = "raceID";
  static constexpr const char* kChallengeUserIDKey = "challengeUserID";
  static constexpr const char* kChallengeUserNickNameKey = "challengeUserNickName";
  static constexpr const char* kChallengeImgVersionKey = SSUser::kImgVersionKey;
  static constexpr const char* kChallengeSSUserCarKey = SSUser::kSsUserCarKey;
  static constexpr const char* kBeingChallengedUserIDKey = "beingChallengedUserID";
  static constexpr const char* kBeingChallengedUserNickNameKey = "beingChallengedUserNickName";
  static constexpr const char* kBeingChallengedImgVersionKey = "beingChallengedImgVersion";
  static constexpr const char* kBeingChallengedSSUserCarKey = "beingChallengedSSUserCar";
  static constexpr const char* kRoomIDKey = "roomID";
  static constexpr const char* kBettingPoolAmountKey = "bettingPoolAmount";
  static constexpr const char* kRaiseAmountKey = "raiseAmount";
  static constexpr const char* kCallAmountKey = "callAmount";
  static constexpr const char* kPinkSlipCountKey = "pinkSlipCount";
  static constexpr const char* kCurrentBettorKey = "currentBettor";
  static constexpr const char* kClientRaceIDKey = "clientRaceID";
  static constexpr const char* kWinnerKey = "winner";
  static constexpr const char* kLoserKey = "loser";
  static constexpr const char* kChallengeUserSCKey = "challengeUserSC";
  static constexpr const char* kBeingChallengedUserSCKey = "beingChallengedUserSC";
  static constexpr const char* kChallengeUserCarCountKey = "challengeUserCarCount";
  static constexpr const char* kBeingChallengedUserCarCountKey = "beingChallengedUserCarCount";
  static constexpr const char* kRoomTypeKey = "roomType";
  static constexpr const char* kTieKey = "tie";
  static constexpr const char* kBothLoseKey = "bothLose";
  static constexpr const char* kMessageVersionKey = SSUserCar::kMessageVersionKey;
  static constexpr const char* kFriendKey = SSUser::kProfileKey;
  static constexpr const char* kLastActionTimeKey = "lastActionTime";
  static constexpr const char* kStateKey = "state";
  static constexpr const char* kChallengeETKey = "challengeET";
  static constexpr const char* kChallengeRTKey = "challengeRT";
  static constexpr const char* kBeingChallengedSimulatedETKey = "beingChallengedSimulatedET";
  static constexpr const char* kBeingChallengedSimulatedRTKey = "beingChallengedSimulatedRT";
  static constexpr const char* kChallengeFouledKey = "challengeFouled";
  static constexpr const char* kChallengeDisqualifiedKey = "challengeDisqualified";
  static constexpr const char* kBeingChallengedETKey = "beingChallengedET";
  static constexpr const char* kBeingChallengedRTKey = "beingChallengedRT";
  static constexpr const char* kChallengeSimulatedETKey = "challengeSimulatedET";
  static constexpr const char* kChallengeSimulatedRTKey = "challengeSimulatedRT";
  static constexpr const char* kBeingChallengedFouledKey = "beingChallengedFouled";
  static constexpr const char* kBeingChallengedDisqualifiedKey = "beingChallengedDisqualified";
  static constexpr const char* kChallengeTSKey = "challengeTS";
  static constexpr const char* kChallengeSFKey = "challengeSF";
  static constexpr const char* kBeingChallengedTSKey = "beingChallengedTS";
  static constexpr const char* kBeingChallengedSFKey = "beingChallengedSF";
  static constexpr const char* kChallengerHadTractionLossKey = "challengerHadTractionLoss";
  static constexpr const char* kChallengedHadTractionLossKey = "challengedHadTractionLoss";
  static constexpr const char* kChallengerUsedNOSKey = "challengerUsedNOS";
  static constexpr const char* kChallengedUsedNOSKey = "challengedUsedNOS";
  static constexpr const char* kChallengerEPKey = "challengerEP";
  static constexpr const char* kChallengeeEPKey = "challengeeEP";
  static constexpr const char* kChallengerPinkslipBonusKey = "challengerPinkslipBonus";
  static constexpr const char* kChallengeePinkslipBonusKey = "challengeePinkslipBonus";

  // State bits the client reads.
  static constexpr int32_t StateRacing = 0x001;
  static constexpr int32_t StateBetCalled = 0x200;

  std::shared_ptr<SSUser> ChallengeUser;
  std::shared_ptr<SSUserCar> ChallengeSSUserCar;
  int32_t ChallengeUserSC = 0;  // street-credit change of the challenger
  int32_t ChallengeUserCarCount = 0;
  std::shared_ptr<SSUser> BeingChallengedUser;
  std::shared_ptr<SSUserCar> BeingChallengedSSUserCar;
  int32_t BeingChallengedUserSC = 0;
  int32_t BeingChallengedUserCarCount = 0;
  std::optional<std::string> RaceID;
  int32_t BettingPoolAmount = 0;
  int32_t RaiseAmount = 0;
  int32_t CallAmount = 0;
  // 2 marks a pink-slip race.
  int32_t PinkSlipCount = 0;
  // The user id of the side whose turn it is to bet.
  std::optional<std::string> CurrentBettor;
  // The challenging client's id of the challenge, carried by all its messages.
  std::optional<std::string> ClientRaceID;
  bool Tie = false;
  bool BothLose = false;
  std::optional<std::string> Winner;  // user id
  std::optional<std::string> Loser;   // user id
  std::optional<std::string> RoomID;
  int32_t RoomType = 0;
  bool Friend = false;
  int32_t MessageVersion = SSConstants::RaceRecordMessageVersion;
  int32_t LastActionTime = 0;  // server seconds since 1970
  int32_t State = 0;           // StateRacing, StateBetCalled
  double ChallengeET = 0, ChallengeRT = 0;
  double ChallengeSimulatedET = 0, ChallengeSimulatedRT = 0;
  bool ChallengeFouled = false, ChallengeDisqualified = false;
  double BeingChallengedET = 0, BeingChallengedRT = 0;
  double BeingChallengedSimulatedET = 0, BeingChallengedSimulatedRT = 0;
  bool BeingChallengedFouled = false, BeingChallengedDisqualified = false;
  // Never in the dictionary form.
  bool WasRaceFinishSent = false;
  bool ChallengedUsedNOS = false, ChallengerUsedNOS = false;
  bool ChallengedHadTractionLoss = false, ChallengerHadTractionLoss = false;
  double ChallengeTS = 0, ChallengeSF = 0;  // trap speed (mph), sixty-foot time (s)
  double BeingChallengedTS = 0, BeingChallengedSF = 0;
  int32_t ChallengerEP = 0, ChallengeeEP = 0;  // event points won
  int32_t ChallengerPinkslipBonus = 0, ChallengeePinkslipBonus = 0;

  // The sides' user ids; null without the user.
  std::optional<std::string> ChallengeUserID() const;
  std::optional<std::string> BeingChallengedUserID() const;
  // A side's simulated times when they decided the race (the other side won), else its real ones.
  double ChallengeETUsedToDetermineRace() const;
  double ChallengeRTUsedToDetermineRace() const;
  double BeingChallengedETUsedToDetermineRace() const;
  double BeingChallengedRTUsedToDetermineRace() const;
  // The challenged user is a computer opponent.
  bool AiRace() const;
  // The user (challenger first) whose id is Winner (Loser); null without one.
  std::shared_ptr<SSUser> WinnerSSUser() const;
  std::shared_ptr<SSUser> LoserSSUser() const;
  // Winner when set; else, when Loser is set, the other side's id; else null.
  std::optional<std::string> WinnerUserID() const;

  // The race of a dictionary, its users found in the current race room (SessionService) or made
  // from their names. Another kind than a dictionary or an entry of another kind: null, with the
  // error.
  static std::shared_ptr<SSRace> DictionaryToObject(const Json& dictionary,
                                                    std::optional<Error>& error);
  Json ObjectToDictionary() const;
  bool IsSupportedMessageVersion() const { return MessageVersion != 0; }

  // Each compares with the challenger only: an id of neither side counts as the challenged
  // user's.
  std::shared_ptr<SSUser> GetSSUserByUserID(const std::optional<std::string>& id) const;
  std::shared_ptr<SSUser> GetSSUserForOpponentOfUserID(const std::optional<std::string>& id) const;
  std::shared_ptr<SSUserCar> GetSSUserCarByUserID(const std::optional<std::string>& id) const;

  // The other side won.
  bool UseSimulatedResultForRole(RaceRole role) const;
  ShortRaceResults GetShortRaceResultsForRaceRole(RaceRole role, bool useSimulated) const;
  // The real times of that user's side; playerWon does not change them.
  ShortRaceResults GetShortRaceResultUsedToDetermineRaceForUserIDPlayerWon(
      const std::optional<std::string>& userId, bool playerWon) const;
};
