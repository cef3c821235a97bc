// The rules over upgrade packages and the reward records: the car a package is for, and the
// reward hooks of turf-war reward cars and leaderboard tier rewards, which do nothing. Stateless.
#pragma once

#include <cstdint>

class UpgradePackage;
class TurfWarEventRewardCar;
class LeaderboardTierReward;

namespace BusinessExtension {

namespace UpgradePackageBusinessExtension {
// The car of the first car part; else of the first car using the first engine part's engine;
// else of the first kit; 0 when none applies or the catalogue lacks what is named.
int32_t GetCarID(const UpgradePackage& package);
}  // namespace UpgradePackageBusinessExtension

namespace TurfWarEventRewardCarBusinessExtension {
inline void ApplyReward(const TurfWarEventRewardCar& /*reward*/) {}
}  // namespace TurfWarEventRewardCarBusinessExtension

namespace LeaderboardTierRewardBusinessExtension {
inline void ApplyReward(const LeaderboardTierReward& /*reward*/) {}
}  // namespace LeaderboardTierRewardBusinessExtension

}  // namespace BusinessExtension
