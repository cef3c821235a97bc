// What the results screens hand one another: the results record, the scene to return to and the
// block that ends the results flow, under fixed keys of the screen data (the record and the block
// in the objects side-table, the scene among the values). A missing entry, or one of another type,
// is logged as an error and read as absent. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "foundation/unity_timer.h"
#include "race/race_results.h"
#include "ui/screens/screen_types.h"

// Runs when the results flow returns to where it came from.
using NextBlock = std::function<void()>;

namespace RaceResultsData {
inline constexpr const char* RaceResultsKey = "RaceResults";
inline constexpr const char* UnitySceneKey = "UnityScene";
inline constexpr const char* NextBlockKey = "NextBlock";

// The three entries as one screen data.
NavigationData Make(const std::shared_ptr<RaceResults>& results, std::optional<UnityScene> scene,
                    const std::shared_ptr<NextBlock>& next);

// Each read logs an error naming the screen when the entry is missing or of another type.
std::shared_ptr<RaceResults> ReadResults(const NavigationData& data, const char* screen);
std::shared_ptr<NextBlock> ReadNextBlock(const NavigationData& data, const char* screen);
std::optional<UnityScene> ReadScene(const NavigationData& data, const char* screen);
}  // namespace RaceResultsData

// A screen's running timer; a copy of the screen (its prefab made into a screen) starts without.
struct ResultsTimer {
  ResultsTimer() = default;
  ResultsTimer(const ResultsTimer&) {}
  ResultsTimer& operator=(const ResultsTimer&) { return *this; }
  UnityTimerToken Token;
};

// Whether the screen that made a callback is still there to take it; a copy of the screen gets
// a flag of its own. Drop() makes every callback handed out so far see the screen as gone.
class ResultsLife {
 public:
  ResultsLife() = default;
  ResultsLife(const ResultsLife&) {}
  ResultsLife& operator=(const ResultsLife&) { return *this; }
  std::weak_ptr<bool> Watch() const { return flag_; }
  void Drop() { flag_ = std::make_shared<bool>(true); }
  static bool Alive(const std::weak_ptr<bool>& watch) { return !watch.expired(); }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(true);
};
