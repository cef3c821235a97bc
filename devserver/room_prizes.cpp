// The room races' prizes as the client counts them: each decided room race counts for its racer
// against the prize day's win or lose limit of the game settings, and pays the car class's prize,
// raised by the team's turf-war perk, only while the count stays within that limit. A campaign
// race lost without a foul counts as a loss of the same day too and pays the class's lose prize,
// without a perk, as the client pays it. A prize day starts at the settings' reset hour (UTC) and
// lasts a day.
#include "devserver/server_core.h"
#include "model/model_math.h"

namespace devserver {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The perk types that raise a room race's win prize and its lose prize.
constexpr int64_t kWinPrizePerk = 8;
constexpr int64_t kLosePrizePerk = 1;

// The prize raised by a perk of that many percent as the client raises it: rounded up, the
// percent taken in single precision, the result kept within 32 bits.
int64_t RaisedByPerk(int64_t prize, int64_t percent) {
  return ModelMath::CeilingToInt32(static_cast<double>(prize) *
                                   (100.0 + static_cast<double>(static_cast<float>(percent))) /
                                   100.0);
}

// The start of the prize day that holds the time (whole seconds): the latest reset hour (UTC) not
// after it.
int64_t RoomPrizeDayStart(const Catalogue& catalogue, int64_t now) {
  const int64_t hour = ((catalogue.RoomPrizes().resetHourUtc % 24) + 24) % 24;
  const int64_t intoDay = ((now - hour * 3600) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  return now - intoDay;
}

}  // namespace

RoomRaceCountRow RoomRaceCountsToday(ServerCore& core, const std::string& userId) {
  const int64_t today = RoomPrizeDayStart(core.catalogue, core.NowSeconds());
  const RoomRaceCountRow stored = core.state.RoomRaceCounts(userId);
  if (stored.dayStart == today) return stored;
  return RoomRaceCountRow{today, 0, 0};
}

namespace {

// Counts the race (a win, else a loss) for the prize day; whether the day's count stays within
// the settings' limit.
bool CountedWithinLimit(ServerCore& core, const std::string& userId, bool won) {
  RoomRaceCountRow counts = RoomRaceCountsToday(core, userId);
  int64_t& count = won ? counts.wins : counts.losses;
  ++count;
  core.state.SetRoomRaceCounts(userId, counts);
  const RoomPrizeRules& rules = core.catalogue.RoomPrizes();
  return count <= (won ? rules.dailyWinLimit : rules.dailyLoseLimit);
}

// The prize of the car's class; 0 for a car the double or the catalogue does not know.
int64_t ClassPrize(ServerCore& core, int64_t userCarId, bool won) {
  const auto car = core.state.Car(userCarId);
  const CarEntry* entry = car ? core.catalogue.Car(car->carId) : nullptr;
  return entry ? core.catalogue.RacePrize(entry->carClassId, won) : 0;
}

}  // namespace

int64_t CountRoomRace(ServerCore& core, const std::string& userId, bool won) {
  const auto player = core.state.Player(userId);
  if (!player) return 0;
  if (!CountedWithinLimit(core, userId, won)) return 0;
  const int64_t prize = ClassPrize(core, player->currentCar, won);
  const auto percent = core.turfWar.TeamPerkPercent(player->teamId, won ? kWinPrizePerk : kLosePrizePerk);
  return percent ? RaisedByPerk(prize, *percent) : prize;
}

void PayCampaignLoss(ServerCore& core, const std::string& userId, int64_t userCarId) {
  const auto player = core.state.Player(userId);
  if (!player || !CountedWithinLimit(core, userId, false)) return;
  const int64_t prize = ClassPrize(core, userCarId, false);
  if (prize > 0) core.state.Charge(userId, prize, 0);
}

void PayRoomRace(ServerCore& core, const std::string& userId, bool won, bool fouled) {
  if (!won && fouled) return;
  const int64_t prize = CountRoomRace(core, userId, won);
  if (prize > 0) core.state.Charge(userId, prize, 0);
}

}  // namespace devserver
