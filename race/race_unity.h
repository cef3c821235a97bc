// RaceUnity: the per-race engine component that drives a race: its Step on every engine fixed
// step and its frame count on every frame. It holds the race weakly, so a race that has gone is
// never called. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "race/i_race.h"

class RaceUnity : public Component {
 public:
  std::weak_ptr<IRace> race;

  void FixedUpdate() override {
    if (auto running = race.lock()) running->Step();
  }
  void Update() override {
    if (auto running = race.lock()) running->OnUpdate();
  }
  std::string ClassName() const override { return "RaceUnity"; }
};
