/*
 * Gives the challenge states null-tolerant routes to the singletons they work with, and one place
 * where a race's stakes are bounded before they are stored. The lobby accessors share one chain,
 * from challenge manager to lobby view to lobby manager, and walk it afresh on each call, so a
 * changed lobby is noticed at once. Messages and claims go on to the socket and web request
 * classes, whose callbacks carry the outcome.
 */
#include "lobby/challenge/race_challenge_state_support.h"

#include <algorithm>
#include <limits>

#include "api/socket/vc_socket_requests.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "model/user.h"
#include "player/clamped_sum.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"

namespace challengestates {

RaceChallengeManager& Manager() {
  return RaceChallengeManager::SharedInstance();
}

std::shared_ptr<User> Player() {
  return UserDataManager::SharedInstance().SignedInUser();
}

std::optional<std::string> PlayerID() {
  const auto player = Player();
  return player ? std::optional<std::string>(player->UserID) : std::nullopt;
}

void SetPresence(SSUserPresence presence) {
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(presence);
}

void SetChallengePresence(SSUserPresence presence) {
  if (const auto& user = Manager().challengeCurrentUser) user->SetPresence(presence);
}

// Two links can be missing: the challenge manager may have no lobby view, and a view may have no
// manager. Both give null, so callers need one test.
RaceLobbyManager* LobbyManager() {
  RaceChallengeLobby* lobby = Manager().raceLobbyView();
  return lobby ? lobby->LobbyManager() : nullptr;
}

std::shared_ptr<RaceManager> LobbyRaceManager() {
  RaceLobbyManager* lobby = LobbyManager();
  return lobby ? lobby->raceManager : nullptr;
}

RaceChallengeBettingView* BettingSubview() {
  RaceLobbyManager* lobby = LobbyManager();
  // The cast yields null for a side panel of another type, which callers cannot tell from a
  // missing lobby.
  return lobby ? dynamic_cast<RaceChallengeBettingView*>(lobby->RaceLobbySubView()) : nullptr;
}

void SetLobbyState(std::shared_ptr<RaceLobbyAbstractState> state) {
  RaceLobbyManager* lobby = LobbyManager();
  if (!lobby) {
    JUVLog::Warning("RaceChallenge: no lobby for its state " +
                    std::string(state ? state->ClassName() : "(none)"));
    return;
  }
  lobby->SetState(std::move(state));
}

void ShowBoostChallengeState(bool hasBoostChoice) {
  if (NavigationBarUpgraded* bar = NavigationBarUpgraded::Current()) bar->ShowBoostChallengeState(hasBoostChoice);
}

int32_t PeerAmount(int32_t amount, const char* what) {
  if (amount >= 0) return amount;
  JUVLog::Warning(std::string("RaceChallenge: a negative ") + what + " (" +
                  std::to_string(amount) + ") counts as 0");
  return 0;
}

// The bounded value is kept beside the original so that the warning can show both: 5 becomes 2, -1
// becomes 0, and 1 passes without a log line.
int32_t PeerPinkSlipCount(int32_t count) {
  const int32_t bounded = std::clamp(count, 0, 2);
  if (bounded != count) {
    JUVLog::Warning("RaceChallenge: a pink-slip count of " + std::to_string(count) +
                    " is taken as " + std::to_string(bounded));
  }
  return bounded;
}

int32_t SaturatingSum(int32_t a, int32_t b) {
  return player::ClampedSum(a, b);
}

// Each field is bounded on its own, so one bad value does not spoil the rest: pot 500, call -20,
// raise 50 and 3 pink slips arrive as 500, 0, 50 and 2.
void MirrorStakes(SSRace& to, const SSRace& from) {
  to.BettingPoolAmount = PeerAmount(from.BettingPoolAmount, "pot");
  to.CallAmount = PeerAmount(from.CallAmount, "call");
  to.RaiseAmount = PeerAmount(from.RaiseAmount, "raise");
  to.PinkSlipCount = PeerPinkSlipCount(from.PinkSlipCount);
}

void PayFromCoins(int32_t amount) {
  const auto player = Player();
  if (!player) {
    JUVLog::Warning("RaceChallenge: no signed-in player to pay a stake of " +
                    std::to_string(amount));
    return;
  }
  // Widening before the negation matters for the lowest int32, whose positive counterpart does not
  // fit 32 bits. In the ordinary case 1000 coins less a stake of 300 leave 700.
  player->SetCoins(player::ClampedSum(player->Coins(), -static_cast<int64_t>(amount)));
}

std::optional<int32_t> Int32Entry(const nlohmann::ordered_json& data, std::string_view key) {
  if (!data.is_object()) return std::nullopt;
  const auto entry = data.find(key);
  // A number written as 3.0 is held as floating point by the JSON library, so it counts as another
  // type.
  if (entry == data.end() || !entry->is_number_integer()) return std::nullopt;
  // Read at 64 bits first, so that 2147483648 is seen as too large instead of wrapping to a
  // negative number.
  const int64_t value = entry->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    JUVLog::Warning("RaceChallenge: the message's " + std::string(key) + " is out of range");
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

std::optional<std::string> ServerRaceID(const std::shared_ptr<SSRace>& race) {
  if (!race || !race->RaceID || race->RaceID->empty()) return std::nullopt;
  return race->RaceID;
}

void SendRPC(SSRaceMessageCode code, const std::shared_ptr<SSRace>& race,
             JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure) {
  if (!race) {
    JUVLog::Error("RaceChallenge: a challenge message without a race");
    // The failure runs before SendRPC returns, so a caller's own state must be ready before the
    // call.
    if (failure) failure(Error("RaceChallenge", 0));
    return;
  }
  VCSocketRequests::SendRaceChallengeRPCMessage(code, *race, std::move(success),
                                                std::move(failure));
}

void SendMessage(SSRaceMessageCode code, const std::shared_ptr<SSRace>& race,
                 JUVSocketRPCRequestFailedBlock failure) {
  if (!race) {
    JUVLog::Error("RaceChallenge: a challenge message without a race");
    if (failure) failure(Error("RaceChallenge", 0));
    return;
  }
  VCSocketRequests::SendRaceChallengeMessage(code, *race, std::move(failure));
}

void Claim(const std::string& raceID, bool retryOrRestart,
           VCWebRaceRequests::RaceResultAction success, VCWebRaceRequests::FailureAction failure) {
  VCWebRaceRequests::RaceClaim(raceID, retryOrRestart, std::move(success), std::move(failure));
}

bool HandleClaimError(const std::optional<Error>& error) {
  // Without an error the manager is not asked and the answer is false.
  return error && Manager().handleClaimError(*error);
}

}  // namespace challengestates
