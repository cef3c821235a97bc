#include "tools/velocare/startup_registration.h"

#include "app/startup_slots.h"
#include "player/session_data_manager.h"
#include "staticdata/static_data_manager.h"

void RegisterStartupSlots() {
  StartupSlots& slots = Startup();
  // The session store answers the session, asset-address and team-member slots from here on.
  slots.SessionDataManager = []() -> const void* { return &SessionDataManager::SharedInstance(); };
  slots.StaticDataManager = []() -> const void* { return &StaticDataManager::SharedInstance(); };
}
