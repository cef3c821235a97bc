// The room races' prizes as the client counts them: each decided room race counts for its racer
// against the prize day's win or lose limit of the game settings, and pays the car class's prize,
// raised by the team's turf-war perk, only while the count stays within that limit. A prize day
// starts at the settings' reset hour (UTC) and lasts a day.
#include <algorithm>
#include <cmath>

#include "devserver/server_core.h"

namespace devserver {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The perk types that raise a room race's win prize and its lose prize.
constexpr int64_t kWinPrizePerk = 8;
constexpr int64_t kLosePrizePerk = 1;

// The prize raised by a perk of that many percent as the client raises it: rounded up, the
// percent taken in single precision, the result kept within 32 bits.
int64_t RaisedByPerk(int64_t prize, int64_t percent) {
  const double factor = 100.0 + static_cast<double>(static_cast<float>(percent));
  const double raised = std::ceil(static_cast<double>(prize) * factor / 100.0);
  if (std::isnan(raised)) return 0;
  return static_cast<int64_t>(std::clamp(raised, -2147483648.0, 2147483647.0));
}

// The start of the prize day that holds the time: the latest reset hour (UTC) not after it.
int64_t RoomPrizeDayStart(const Catalogue& catalogue, double now) {
  const int64_t hour = ((catalogue.RoomPrizes().resetHourUtc % 24) + 24) % 24;
  const int64_t offset = hour * 3600;
  const double day = std::floor((now - static_cast<double>(offset)) / kSecondsPerDay);
  return static_cast<int64_t>(day) * kSecondsPerDay + offset;
}

}  // namespace

RoomRaceCountRow RoomRaceCountsToday(ServerCore& core, const std::string& userId) {
  const int64_t today = RoomPrizeDayStart(core.catalogue, core.Now());
  const RoomRaceCountRow stored = core.state.RoomRaceCounts(userId);
  if (stored.dayStart == today) return stored;
  return RoomRaceCountRow{today, 0, 0};
}

int64_t CountRoomRace(ServerCore& core, const std::string& userId, bool won) {
  RoomRaceCountRow counts = RoomRaceCountsToday(core, userId);
  int64_t& count = won ? counts.wins : counts.losses;
  ++count;
  core.state.SetRoomRaceCounts(userId, counts);
  const RoomPrizeRules& rules = core.catalogue.RoomPrizes();
  if (count > (won ? rules.dailyWinLimit : rules.dailyLoseLimit)) return 0;
  const auto player = core.state.Player(userId);
  const auto car = player ? core.state.Car(player->currentCar) : std::nullopt;
  const CarEntry* entry = car ? core.catalogue.Car(car->carId) : nullptr;
  if (!entry) return 0;
  const int64_t prize = core.catalogue.RacePrize(entry->carClassId, won);
  const auto percent = core.turfWar.TeamPerkPercent(player->teamId, won ? kWinPrizePerk : kLosePrizePerk);
  return percent ? RaisedByPerk(prize, *percent) : prize;
}

}  // namespace devserver
