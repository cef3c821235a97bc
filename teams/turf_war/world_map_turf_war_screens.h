// The world map's turf-war screens: the prizes of the event's city, the ranking of the teams in a
// city, the how-to-play screen of an event and the popup offered to a player without a team, and
// their registration. Main thread only.
#pragma once

#include "teams/turf_war/vc_turf_war_no_team_splash_view.h"
#include "teams/turf_war/world_map_turf_war_prizes_view.h"
#include "teams/turf_war/world_map_turf_war_ranks_view.h"
#include "teams/turf_war/world_map_turf_war_screen.h"
#include "teams/turf_war/world_map_turf_war_splash_screen_view.h"

// The screens' and the popup's registry rows with their prefab builders, and the how-to-play
// pictures (once).
void RegisterWorldMapTurfWarScreens();
