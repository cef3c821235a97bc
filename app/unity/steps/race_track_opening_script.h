// RaceTrackOpeningScript: put on a track's opening object once it is placed; it lets the
// opening play for a fixed 4.0 s of game time from its Start, then calls back with a fixed text.
// Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/coroutine.h"
#include "engine/game_object.h"

class RaceTrackOpeningScript : public Component {
 public:
  COMPONENT_CLONE(RaceTrackOpeningScript)
  std::string ClassName() const override { return "RaceTrackOpeningScript"; }

  const std::function<void(const std::string&)>& callback() const { return callback_; }
  void SetCallback(std::function<void(const std::string&)> callback) {
    callback_ = std::move(callback);
  }

  void Start() override;
  Coroutine WaitForAnimation();

 private:
  std::function<void(const std::string&)> callback_;
};
