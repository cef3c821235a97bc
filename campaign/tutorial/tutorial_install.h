// The tutorial's registry rows (the race overlay and the alert, each with its prefab builder; made
// by class name only, neither a link target) and the answers it gives the folders below: boot's
// manager, the final loading step's tutorial entry, the screen stack's tutorial query and step
// tracking, the engine bridge's race-scene steps while the tutorial is active, and the race HUD's
// tutorial alert. Installed once by the composition root. Main thread only.
#pragma once

void RegisterTutorialScreens();
void InstallTutorial();
