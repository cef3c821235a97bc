// What the challenge states share beyond their base class: the manager's neighbours (the signed-in
// player, presence, the lobby manager and its side panel, the top bar), the stake bookkeeping of a
// race record, the challenge messages and the race claim. The peer's amounts are taken with their
// hostile values bounded: a negative amount counts as 0, a pink-slip count stays within 0 to 2, and
// sums stop at the int32 limits; each bound applied is logged as a warning. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "api/vc_web_race_requests.h"
#include "model/ss_race.h"
#include "net/juv_socket_rpc_request.h"
#include "model/ss_race_message_code.h"
#include "model/ss_user.h"

class RaceChallengeBettingView;
class RaceChallengeManager;
class RaceLobbyAbstractState;
class RaceLobbyManager;
class RaceManager;
class User;

namespace challengestates {

RaceChallengeManager& Manager();
std::shared_ptr<User> Player();
std::optional<std::string> PlayerID();

// The race presence through the presence manager (the server hears it), and the player's
// challenge presence (the manager's record only).
void SetPresence(SSUserPresence presence);
void SetChallengePresence(SSUserPresence presence);

// The lobby manager of the manager's lobby view, its race manager, its side panel when that is a
// betting view; null when there is none.
RaceLobbyManager* LobbyManager();
std::shared_ptr<RaceManager> LobbyRaceManager();
RaceChallengeBettingView* BettingSubview();
// Sets the lobby's state; logged and dropped without a lobby.
void SetLobbyState(std::shared_ptr<RaceLobbyAbstractState> state);
void ShowBoostChallengeState(bool hasBoostChoice);

// The peer's values, bounded.
int32_t PeerAmount(int32_t amount, const char* what);
int32_t PeerPinkSlipCount(int32_t count);
// A sum that stops at the int32 limits.
int32_t SaturatingSum(int32_t a, int32_t b);
// Copies pot, call, raise and pink slips of `from` into `to`, bounded.
void MirrorStakes(SSRace& to, const SSRace& from);
// Takes the amount out of the player's coins (kept within the int range); nothing without a player.
void PayFromCoins(int32_t amount);

// An integer entry of a message that fits an int32; none when absent, of another type or out of
// range (logged).
std::optional<int32_t> Int32Entry(const nlohmann::ordered_json& data, std::string_view key);

// A race's server id when it is not empty.
std::optional<std::string> ServerRaceID(const std::shared_ptr<SSRace>& race);

// The challenge messages, with the race as it is now.
void SendRPC(SSRaceMessageCode code, const std::shared_ptr<SSRace>& race,
             JUVSocketRPCRequestSuccessBlock success, JUVSocketRPCRequestFailedBlock failure);
void SendMessage(SSRaceMessageCode code, const std::shared_ptr<SSRace>& race,
                 JUVSocketRPCRequestFailedBlock failure);
// The race claim of a server race id.
void Claim(const std::string& raceID, bool retryOrRestart,
           VCWebRaceRequests::RaceResultAction success, VCWebRaceRequests::FailureAction failure);
// The manager's handleClaimError for a claim failure (none: a reply without the race, which
// carries no update).
bool HandleClaimError(const std::optional<Error>& error);

}  // namespace challengestates
