// A scripted player for race tests and benchmarks: it drives a playable race through its HUD's
// touch handlers (or, without a HUD, the race's own input operations), one decision per engine
// frame, as a person would: it works the gas on the
// brake towards a launch rpm, presses the launch button a set time after the green light,
// shifts up at a set rpm and presses nitrous a set time after the launch. Deterministic.
#pragma once

#include <optional>

#include "race/abstract_playable_race.h"
#include "race/race_controls_view.h"

namespace race_test {

struct PlayerScript {
  // Gas is pressed below this rpm on the brake and let go above it; 0 holds it all the way.
  double launchRpm = 0.0;
  // Seconds after the green light at which the launch button is pressed (the first frame at or
  // after it); negative: never.
  double launchDelay = 0.25;
  // Upshift once the rpm reaches this (0: the car's red line), when not shifting.
  double shiftRpm = 0.0;
  // Seconds after the launch for the nitrous button; negative: never.
  double nitrousAt = -1.0;
};

class ScriptedPlayer {
 public:
  ScriptedPlayer(AbstractPlayableRace& race, RaceControlsView* hud, PlayerScript script)
      : race_(race), hud_(hud), script_(script) {}

  // One decision; call after every engine frame.
  void OnFrame() {
    PlayerRaceCarModel* car = race_.PlayerCarModel();
    if (!car) return;
    const double now = AbstractRace::UtcNow();
    if (!launchedAt_) {
      const bool wantGas = script_.launchRpm <= 0.0 || car->State.Rpm < script_.launchRpm;
      if (wantGas != race_.gasPedalDown) {
        if (wantGas) {
          hud_ ? hud_->BtnGasPedalDown() : race_.GasPedalDown();
        } else {
          hud_ ? hud_->BtnGasPedalUp() : race_.GasPedalUp();
        }
      }
      if (race_.greenLightTime && script_.launchDelay >= 0.0 &&
          now - *race_.greenLightTime >= script_.launchDelay - 1e-9) {
        hud_ ? hud_->BtnLaunchDown() : race_.BrakeUp();
        launchedAt_ = now;
      }
      return;
    }
    if (car->LineState != RaceCarLineState::Racing) return;
    const double shiftRpm = script_.shiftRpm > 0.0 ? script_.shiftRpm : car->RedLine;
    if (!car->State.Shifting && car->CanShiftUp() && car->State.Rpm >= shiftRpm) {
      hud_ ? hud_->BtnShiftUp() : race_.GearUpDown();
    }
    if (script_.nitrousAt >= 0.0 && !nitrousPressed_ && now - *launchedAt_ >= script_.nitrousAt) {
      hud_ ? hud_->BtnNosDown() : race_.NosDown();
      nitrousPressed_ = true;
    }
  }

  std::optional<double> launchedAt() const { return launchedAt_; }

 private:
  AbstractPlayableRace& race_;
  RaceControlsView* hud_;
  PlayerScript script_;
  std::optional<double> launchedAt_;
  bool nitrousPressed_ = false;
};

}  // namespace race_test
