// The team creation screen (team_create_controller.h), its pickers (team_pickers.h) and the member
// invitation screen (team_invite_members_controller.h) are built here from code and created by
// class name.
#pragma once

// The registry rows of the creation screen, its two pickers and the invitation screen.
void RegisterTeamCreateScreens();
