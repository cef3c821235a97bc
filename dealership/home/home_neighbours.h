// What the home screen asks of the store subsystem: the mystery-box shipyard and the offer wall.
// A ServiceSlot whose default opens nothing (logged), so the screen works before the store
// exists; the store installs its own at start-up, tests install recording ones. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/juv_log.h"
#include "model/model_services.h"

class HomeStoreService {
 public:
  virtual ~HomeStoreService() = default;
  virtual void LoadMysteryBoxController(int32_t /*boxId*/) {
    JUVLog::Warning("HomeView: no shipyard to open");
  }
  virtual void LaunchOfferWall(const std::string& /*placement*/) { JUVLog::Warning("HomeView: no offer wall to open"); }
};

using HomeStore = ServiceSlot<HomeStoreService>;
