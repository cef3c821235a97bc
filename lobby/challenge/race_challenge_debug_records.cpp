/*
 * Builds the challenge machine's debug records as JSON objects and hands them to the debug log.
 * The builders read the manager and the proposed state without changing them, and the send
 * functions are thin wrappers around the builders. Missing races, users and ids become a
 * placeholder text, so a record has the same keys in the same order whatever is known at the time.
 */
#include "lobby/challenge/race_challenge_debug_records.h"

#include <optional>

#include "foundation/game_timer.h"
#include "lobby/challenge/juv_race_challenge_abstract_state.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/ss_race.h"
#include "net/web_debug_calls_manager.h"

namespace RaceChallengeDebugRecords {
namespace {

using Json = nlohmann::ordered_json;

// Only a missing text becomes the placeholder; an empty one is kept as it is, so the two can be
// told apart in the record.
Json TextOr(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(kPlaceholder);
}

Json UserIDJson(const std::shared_ptr<SSUser>& user) {
  return user ? TextOr(user->UserID) : Json(kPlaceholder);
}

// The presence goes out as its number, but as the placeholder text without a user, so a reader
// must accept both types.
Json PresenceOf(const std::shared_ptr<SSUser>& user) {
  return user ? Json(static_cast<int32_t>(user->Presence())) : Json(kPlaceholder);
}

}  // namespace

Json StateChange(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
                 bool accepted) {
  const auto race = manager.challengeCurrentRace();
  // This is the state installed at the moment of the call. To show the state being left, the
  // record must be built before its successor is installed.
  const JUVRaceChallengeAbstractState* current = manager.raceChallengeState();
  Json record = Json::object();
  record["reportType"] = kStateChangeTag;
  record["raceID"] = race ? TextOr(race->RaceID) : Json(kPlaceholder);
  record["clientRaceID"] = race ? TextOr(race->ClientRaceID) : Json(kPlaceholder);
  record["challengerID"] = race ? UserIDJson(race->ChallengeUser) : Json(kPlaceholder);
  record["challengedID"] = race ? UserIDJson(race->BeingChallengedUser) : Json(kPlaceholder);
  record["proposedState"] = proposed.ClassName();
  record["proposedClientRaceID"] =
      proposed.Race ? TextOr(proposed.Race->ClientRaceID) : Json(kPlaceholder);
  record["userID"] = UserIDJson(manager.challengeCurrentUser);
  record["presence"] = PresenceOf(manager.challengeCurrentUser);
  record["currentState"] = current ? Json(current->ClassName()) : Json(kPlaceholder);
  record["accepted"] = accepted ? kAccepted : kRefused;
  record["errorInfo"] = proposed.ErrorInfo.value_or("");
  record["serverTime"] = GameTimer::SharedInstance().GetTime();
  return record;
}

Json Refusal(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
             const std::string& reason) {
  Json record = Json::object();
  record["reportType"] = kRefusalTag;
  record["userID"] = UserIDJson(manager.challengeCurrentUser);
  record["presence"] = PresenceOf(manager.challengeCurrentUser);
  record["proposedState"] = proposed.ClassName();
  record["reason"] = reason;
  record["serverTime"] = GameTimer::SharedInstance().GetTime();
  return record;
}

void SendStateChange(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
                     bool accepted) {
  WebDebugCallsManager::SharedInstance().SendDebugLog(StateChange(manager, proposed, accepted));
}

void SendRefusal(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
                 const std::string& reason) {
  WebDebugCallsManager::SharedInstance().SendDebugLog(Refusal(manager, proposed, reason));
}

Json IssueChallengeTiming(std::string_view tag, double elapsedSeconds) {
  Json record = Json::object();
  record["reportType"] = tag;
  // Both numbers are sent as text here, unlike the numeric server time of the other two records:
  // 12.5 seconds becomes "12.500000".
  record["elapsed"] = std::to_string(elapsedSeconds);
  record["serverTime"] = std::to_string(GameTimer::SharedInstance().GetTime());
  return record;
}

void SendIssueChallengeTiming(std::string_view tag, double elapsedSeconds) {
  WebDebugCallsManager::SharedInstance().SendDebugLog(IssueChallengeTiming(tag, elapsedSeconds));
}

}  // namespace RaceChallengeDebugRecords
