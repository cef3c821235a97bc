// RaceControlsDelegate: what the race HUD forwards the player's touches to (the playable race).
// The HUD keeps only a weak hold on its delegate: once a delegate is destroyed the HUD treats it
// as absent, so a touch after the race has gone calls nothing. Main thread only.
#pragma once

#include <memory>

class RaceControlsDelegate {
 public:
  RaceControlsDelegate() = default;
  // A copy is a new delegate with a liveness of its own.
  RaceControlsDelegate(const RaceControlsDelegate&) {}
  RaceControlsDelegate& operator=(const RaceControlsDelegate&) { return *this; }
  virtual ~RaceControlsDelegate() = default;

  virtual void GasPedalUp() = 0;
  virtual void GasPedalDown() = 0;
  virtual void GearUpDown() = 0;
  virtual void GearDownDown() = 0;
  virtual void BrakeUp() = 0;
  virtual void BrakeDown() = 0;
  virtual void NosDown() = 0;

  // Expires when the delegate is destroyed.
  std::weak_ptr<const void> Liveness() const { return alive_; }

 private:
  std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};
