// The ways into the showroom and what the rest of the client asks of it: the dealership link's
// scene step (ShowShowroomProcess: an optional sale car and deep-link path), a mission's prize
// claim (DealershipLoadingHelper), and the neighbours' slots the showroom answers (the loading
// chain's awarded-car check, the screen stack's claim query, the lobby's claim tree). Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/abstract_process.h"

class Mission;

class ShowShowroomProcess : public AbstractProcess {
 public:
  ShowShowroomProcess(std::string deepLinkPath, int32_t saleCarId)
      : deepLinkPath(std::move(deepLinkPath)), saleCarID(saleCarId) {}

  const std::string deepLinkPath;
  const int32_t saleCarID;

 protected:
  // Builds the tree, resolves the path and pushes the screen over the showroom scene; completes
  // at once.
  void Process() override;
};

namespace DealershipLoadingHelper {
// Opens the showroom in claim mode on the cars of the mission's (last) car award.
void LoadDealershipFromMission(const Mission& mission);
// The first awarded, uncollected mission with a car award opens its claim; whether one did.
bool LoadDealershipForAwardedCar();
}  // namespace DealershipLoadingHelper

// Registers the scene step (arguments "path" and "id") and installs the neighbours' slots. Once
// per process.
void RegisterShowroomOpeners();
