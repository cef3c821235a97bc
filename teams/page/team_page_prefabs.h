// The team page (team_view_controller.h), its member row (team_member_rows.h), the city icon and
// the perk view (team_city_view.h) are built here from code and created by class name.
#pragma once

// The page's registry row with its prefab builder, the member row, the city icon and the perk
// view (once).
void RegisterTeamPageScreens();
