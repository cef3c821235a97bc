// RaceStagingHelper: the staging handshake of a live race. It sends the staging ping through the
// race message link and waits for the opponent's staged message, giving up after
// GameSettings.MinRaceFinishTime + 1 seconds. The challenge state that owns it registers it as
// the link's staging message handler and cleans it up in its callback. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "foundation/unity_timer.h"
#include "race/live_racing_communications_helper.h"

class PlayerRaceCarModel;

class RaceStagingHelper : public LiveRacingStagingMessageHandlerProtocol {
 public:
  // Called once: false when the opponent staged, true when the handshake was abandoned.
  using StagedCallback = std::function<void(bool bailedOut)>;

  // The car model belongs to the race, which outlives its staging.
  RaceStagingHelper(std::shared_ptr<LiveRacingCommunicationsHelper> link,
                    PlayerRaceCarModel* playerRaceCar, StagedCallback stagedCallback);
  ~RaceStagingHelper() override;
  RaceStagingHelper(const RaceStagingHelper&) = delete;
  RaceStagingHelper& operator=(const RaceStagingHelper&) = delete;

  // Starts the bail-out timer, then sends the staging ping.
  void sendStagedMessage();
  void ReceivedStagedMessage() override;
  // Drops the callback and deletes the timer.
  void CleanUp();

  // (MinRaceFinishTime + 1) × 1000 ms.
  static int BailoutDelayMs();
  const UnityTimerToken& BailoutTimer() const { return bailoutTimer; }

  std::shared_ptr<LiveRacingCommunicationsHelper> liveRacingCommunicationsHelper;
  PlayerRaceCarModel* PlayerRaceCar = nullptr;
  StagedCallback stagedCallback;

 private:
  void OnBailoutTimer();
  // Calls a copy: the owner usually lets go of the helper inside the callback.
  void Report(bool bailedOut);

  UnityTimerToken bailoutTimer;
};
