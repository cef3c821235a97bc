// The debug folder's part of start-up: the option row and the console-label screen by class name
// (neither is a link target; nothing in the game opens them), the logger's tweak registration
// reaching the debug menu, and the engine bridge's race-scene steps. Installed once by the
// composition root, before the tutorial wraps the race-scene steps. Main thread only.
#pragma once

void RegisterDebugScreens();
void InstallDebugTools();
