/*
 * Plays a list of alpha steps through callbacks: RunStep starts one tween, whose completion calls
 * RunStep for the following index until the list runs out.
 */
#include "lobby/results/results_flash_sequence.h"

#include <memory>
#include <utility>

#include "ui/view/ui_animation.h"

void ResultsFlashSequence::Play(std::vector<Step> steps, UIWidget* a, UIWidget* b, size_t beforeIndex,
                                std::function<void()> before, std::function<void()> done) {
  // Has to come before the new steps are stored: a completion left from an earlier Play tests its
  // watch and must not advance this run.
  life_.Drop();
  steps_ = std::move(steps);
  a_ = ObjectMap::HandleOf(a);
  b_ = ObjectMap::HandleOf(b);
  beforeIndex_ = beforeIndex;
  before_ = std::move(before);
  done_ = std::move(done);
  RunStep(0);
}

void ResultsFlashSequence::RunStep(size_t index) {
  current_ = index;
  if (index >= steps_.size()) {
    if (done_) done_();
    return;
  }
  if (index == beforeIndex_ && before_) before_();
  const Step& step = steps_[index];
  std::vector<AnimateAlphaArg> alphas;
  if (step.alphaA && a_) alphas.emplace_back(a_->transform(), *step.alphaA);
  if (step.alphaB && b_) alphas.emplace_back(b_->transform(), *step.alphaB);
  const std::weak_ptr<bool> alive = life_.Watch();
  const bool gate = step.onlyWhenFinished;
  // Started even when no alpha is set, since the following step is reached only from this
  // completion.
  UIView::AnimateWithDurationAlphas(step.duration, step.delay, UITweenMethod::Linear, alphas,
                                    [this, alive, index, gate](bool finished) {
                                      if (!ResultsLife::Alive(alive) || (gate && !finished)) return;
                                      RunStep(index + 1);
                                    });
}
