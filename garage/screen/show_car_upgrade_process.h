// ShowCarUpgradeProcess: the step of the upgrade links' scene chain that builds the current car's
// upgrade or customise tree, opens the upgrade screen on the node the link's path names (or on
// the first root category) and shows it over the garage scene. The step completes at once.
// Main thread only.
#pragma once

#include <string>

#include "app/abstract_process.h"

class ShowCarUpgradeProcess : public AbstractProcess {
 public:
  // `mode` equal to the upgrades host builds the upgrade tree; any other, the customise tree.
  ShowCarUpgradeProcess(std::string nodePath, std::string mode)
      : nodePath(std::move(nodePath)), mode(std::move(mode)) {}

  const std::string nodePath;
  const std::string mode;

 protected:
  void Process() override;
};

// Registers the step under its class name with the engine bridge (arguments "path" and "host",
// texts; anything else reads as empty). Once per process.
void RegisterShowCarUpgradeProcess();
