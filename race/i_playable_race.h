// IPlayableRace: what the resolvers and the results builder read of a race the player drives:
// the run's outcome flags and the live message link (null except in a live race).
#pragma once

#include <memory>

class LiveRacingCommunicationsHelper;

class IPlayableRace {
 public:
  virtual ~IPlayableRace() = default;
  virtual bool PlayerCarSlipped() const = 0;
  virtual void SetPlayerCarSlipped(bool value) = 0;
  virtual bool PlayerCarBogged() const = 0;
  virtual void SetPlayerCarBogged(bool value) = 0;
  virtual bool PlayerCarLateLaunch() const = 0;
  virtual void SetPlayerCarLateLaunch(bool value) = 0;
  virtual std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper()
      const = 0;
  virtual void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> helper) = 0;
};
