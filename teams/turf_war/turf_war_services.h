// The lower folders' turf-war interfaces answered by the event store and its managers: the
// manager's live leg for the car check, the manager as the race log-in and the turf-war lobby
// read it, the store for the race room's event points, the player's car and team rules and the
// offline reminders. Installed once at the composition root. Main thread only.
#pragma once

#include "api/socket/vc_socket_services.h"
#include "api/vc_web_services.h"
#include "model/turf_war.h"

namespace TurfWarServices {

// Fills the player's turf-war store and reminder slots and the race room's turf-war slot.
void Install();

// The manager of the type (created on first use) through the interfaces the lower folders hold.
VCTurfWarLoginSource& LoginSourceOf(TurfWarEventType type);
VCTurfWarLegSource& LegSourceOf(TurfWarEventType type);

}  // namespace TurfWarServices
