/*
 * Pings the opponent, then reports through a single callback whichever comes first: the opponent's
 * staged message (false) or the bail-out timer (true). Both paths meet in Report, which leaves the
 * callback in place, so the owner has to call CleanUp to keep the other path from reporting as
 * well.
 */
#include "race/race_staging_helper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/juv_log.h"
#include "race/player_race_car_model.h"
#include "staticdata/static_data_manager.h"

RaceStagingHelper::RaceStagingHelper(std::shared_ptr<LiveRacingCommunicationsHelper> link,
                                     PlayerRaceCarModel* playerRaceCar,
                                     StagedCallback callback)
    : liveRacingCommunicationsHelper(std::move(link)),
      PlayerRaceCar(playerRaceCar),
      stagedCallback(std::move(callback)) {}

RaceStagingHelper::~RaceStagingHelper() { CleanUp(); }

int RaceStagingHelper::BailoutDelayMs() {
  // Worked out in 64 bits, so a large setting reaches the clamp without overflowing. A setting of
  // 9 gives 10,000 ms.
  const int64_t seconds =
      static_cast<int64_t>(StaticDataManager::SharedInstance().GameSettings().MinRaceFinishTime) +
      1;
  // A setting beyond what a timer can wait is clamped (a negative one waits not at all).
  const int64_t ms = std::clamp<int64_t>(seconds * 1000, 0, std::numeric_limits<int32_t>::max());
  return static_cast<int>(ms);
}

void RaceStagingHelper::sendStagedMessage() {
  bailoutTimer.Delete();
  // Started before the link and car are checked, so a ping that cannot be sent still ends in a
  // bail-out report.
  bailoutTimer = UnityTimer::StartTimer([this] { OnBailoutTimer(); }, BailoutDelayMs());
  if (!liveRacingCommunicationsHelper || !PlayerRaceCar) {
    JUVLog::Warning("RaceStagingHelper: no message link or no car; the staging ping is not sent");
    return;
  }
  liveRacingCommunicationsHelper->SendStagingPing(*PlayerRaceCar);
}

void RaceStagingHelper::ReceivedStagedMessage() { Report(false); }

void RaceStagingHelper::OnBailoutTimer() {
  bailoutTimer.Delete();
  Report(true);
}

void RaceStagingHelper::Report(bool bailedOut) {
  // CleanUp inside the callback empties the member; the copy keeps the running function alive. No
  // member is touched afterwards.
  if (StagedCallback callback = stagedCallback) callback(bailedOut);
}

void RaceStagingHelper::CleanUp() {
  stagedCallback = nullptr;
  bailoutTimer.Delete();
}
