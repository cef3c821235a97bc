// The challenge machine's two developer records: one per state change that runs (accepted or
// refused), and one per refusal of the idle state's admission with its reason. Both go to the
// debug log, which sends only while the game settings' DebugRaceLog is on. Keys and texts are
// listed in docs/protocol.md. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class JUVRaceChallengeAbstractState;
class RaceChallengeManager;

namespace RaceChallengeDebugRecords {

inline constexpr std::string_view kStateChangeTag = "RaceChallengeStateChange";
inline constexpr std::string_view kRefusalTag = "RaceChallengeAdmissionRefused";
inline constexpr std::string_view kPlaceholder = "none";
inline constexpr std::string_view kAccepted = "accepted";
inline constexpr std::string_view kRefused = "refused";

// The records themselves (the send functions post them).
nlohmann::ordered_json StateChange(RaceChallengeManager& manager,
                                   const JUVRaceChallengeAbstractState& proposed, bool accepted);
nlohmann::ordered_json Refusal(RaceChallengeManager& manager,
                               const JUVRaceChallengeAbstractState& proposed,
                               const std::string& reason);

// The issued challenge's 3-entry record: its tag, the seconds the challenge waited, the server time.
nlohmann::ordered_json IssueChallengeTiming(std::string_view tag, double elapsedSeconds);
void SendIssueChallengeTiming(std::string_view tag, double elapsedSeconds);

void SendStateChange(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
                     bool accepted);
void SendRefusal(RaceChallengeManager& manager, const JUVRaceChallengeAbstractState& proposed,
                 const std::string& reason);

}  // namespace RaceChallengeDebugRecords
