// Installs the ads behind what the lower folders declared for them: the host's registry row and
// prefab, the lobby's interstitial check, the post-race race count, the home screen's offer wall
// and the last loading step's start of the ad network. Once per process, at start-up. Main thread
// only.
#pragma once

void InstallAdsServices();
