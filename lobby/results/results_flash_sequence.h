// The short flashing of two highlight widgets that ends a bet screen (the winnings overlay, the
// chicken-out results): a chain of linear alpha tweens, each started from the completion of the
// one before. A step may stop the chain unless its tween reports finished; one action may run
// just before a given step. The chain ends silently when the screen that plays it is gone.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/ui_widget.h"
#include "lobby/results/race_results_data.h"

class ResultsFlashSequence {
 public:
  struct Step {
    // The alpha each highlight goes to; none: that highlight is not animated in this step.
    std::optional<float> alphaA;
    std::optional<float> alphaB;
    float duration = 0.0f;
    float delay = 0.0f;
    // The chain goes on after this step only when its tween reports finished.
    bool onlyWhenFinished = false;
  };

  // Runs the steps on highlights a and b; before runs just before step beforeIndex, done after
  // the last step.
  void Play(std::vector<Step> steps, UIWidget* a, UIWidget* b, size_t beforeIndex, std::function<void()> before,
            std::function<void()> done);
  // The step running (0-based), or the count of steps once the chain is done.
  size_t CurrentStep() const { return current_; }

 private:
  void RunStep(size_t index);

  std::vector<Step> steps_;
  Handle<UIWidget> a_;
  Handle<UIWidget> b_;
  size_t beforeIndex_ = 0;
  std::function<void()> before_;
  std::function<void()> done_;
  size_t current_ = 0;
  ResultsLife life_;
};
