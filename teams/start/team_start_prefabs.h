// The team screens of a player without a team and around join applications (team_start_controller.h,
// team_find_controller.h, team_request_controller.h, team_join_message_entry_controller.h) are built
// here from code and created by class name.
#pragma once

// The registry rows of the five screens' classes with their prefab builders, and the row prefab.
void RegisterTeamStartScreens();
