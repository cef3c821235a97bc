// Puts the shared MissionCommander behind the player store's mission slots (the progress reports
// of the store and the event queue of its car operations), so their reports reach the engine.
// Called once at start-up; main thread only.
#pragma once

void InstallMissionServices();
