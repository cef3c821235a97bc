/*
 * Makes the slots on first use; later calls return the same object.
 */
#include "app/startup_slots.h"

StartupSlots& Startup() {
  static StartupSlots slots;
  return slots;
}
