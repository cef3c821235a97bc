// What the racer progress and the campaign progress screens both do after a won campaign round:
// collect the round (marked awarded and collected when it was not yet, then the round-won event
// queued with the car class and the round's mission id, and the mission queue started), and open
// the prize car's claim in the showroom (the claim tree of the cars, the tournament's mission id
// and the claim entry mode, over scene 7 with the top bar and the loading overlay). Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Mission;

namespace CampaignRoundResults {
inline constexpr int32_t kShowroomScene = 7;

void CollectWonRound(const std::shared_ptr<Mission>& round);
// False (with an error naming the screen) when the dealership could not be made.
bool OpenPrizeClaim(const std::vector<int32_t>& carIds, std::optional<int32_t> tournamentMissionID,
                    const char* screen);
}  // namespace CampaignRoundResults
