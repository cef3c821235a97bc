// What the start-up chain needs of the loading screen: its step label and the switch that makes
// its progress bar follow download progress instead of its own animation. The screen registers
// itself with the loading manager when it is up. Main thread only.
#pragma once

#include <string>

class LoadingController {
 public:
  virtual ~LoadingController() = default;
  virtual void SetStepLabel(const std::string& text) { stepLabel_ = text; }
  const std::string& StepLabel() const { return stepLabel_; }
  virtual void ProgressBarShouldRespondToLoadingEvents(bool respond) { followsDownloads_ = respond; }
  bool ProgressFollowsDownloads() const { return followsDownloads_; }
  // Removes the screen (the last step does, when it exists).
  virtual void DestroyScreen() {}

 private:
  std::string stepLabel_;
  bool followsDownloads_ = false;
};
