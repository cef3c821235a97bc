// The registry rows of the friends screen, the Facebook friend picker and its row, each with the
// builder of its prefab, and the add-friends screen's invite-limit alert installed for the
// invitations. None is a link target. Added once by the composition root. Main thread only.
#pragma once

void RegisterFriendsScreens();
