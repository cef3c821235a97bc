// The registry rows of the campaign intro, the campaign progress, the drivers' challenge results
// and the tutorial results, each with the builder of its prefab. Added once by the composition
// root; none is a link target. Main thread only.
#pragma once

void RegisterCampaignResultsScreens();
