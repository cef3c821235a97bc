#include "tools/velocare/startup_registration.h"

#include "app/startup_slots.h"
#include "staticdata/static_data_manager.h"

void RegisterStartupSlots() {
  StartupSlots& slots = Startup();
  slots.StaticDataManager = []() -> const void* { return &StaticDataManager::SharedInstance(); };
}
