// The lobby's answers to what the folders below it declared for it, installed once by the
// composition root for the whole run: the race manager's presence and banner hold, the races'
// activity popups and alerts, the engine bridge's scene-loaded calls into the open lobby and the
// screen stack's race-socket log-out. Main thread only.
#pragma once

void InstallRaceLobbyServices();
