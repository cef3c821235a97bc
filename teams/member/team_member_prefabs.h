// The member page (team_member_details_controller.h) and the event points screen with its row
// (team_event_points_controller.h, team_event_points_cell.h) are built here from code and created
// by class name.
#pragma once

// The registry rows of the member page and the event points screen with their prefab builders,
// and the event points row's prefab (once).
void RegisterTeamMemberScreens();
