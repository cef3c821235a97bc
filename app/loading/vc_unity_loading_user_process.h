// Start-up step 4: the player's log-in. A first start (no device information) lets the player
// choose a log-in service; a reload logs in with the stored reload identity or the current
// player; a normal start lets the server identify the device. A good reply sets up the
// player's data and asks for the socket server addresses; a failure, or a reply without a
// user id, ends in an alert that reloads. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/loading/loading_step.h"

class VCUnityLoadingUserProcess : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;
  void OnLoginChosen(int32_t type, const std::string& id1, const std::string& id2);
  void UserDataReceivedSuccess();
  void UserDataReceivedFailure();

 protected:
  void Process() override;
};
