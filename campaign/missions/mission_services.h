// Puts the shared MissionCommander behind the mission slots of the layers below it: the player
// store's progress reports and the event queue of its car operations, and the race engine's
// post-race reports with the campaign race summary, so their reports reach the engine. Called
// once at start-up; main thread only.
#pragma once

void InstallMissionServices();
