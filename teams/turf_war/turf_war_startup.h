// What the start-up chain and the reload ask of the turf war: whether the managers can go to
// their background state (the log-in data is in), putting them there on a reload, and putting
// both into Init at the end of a start-up. Installed once at the composition root. Main thread
// only.
#pragma once

namespace TurfWarStartup {

// Fills the loading slots and the reloading answer the managers read.
void InstallTurfWarSlots();

// The end of a start-up: both managers enter Init. After a start-up for a player other than the
// one last served, each existing manager first takes its status from the new log-in data (none
// when it has none) and forgets its car verdict, so nothing of the previous player is claimed.
void EnterInit();

}  // namespace TurfWarStartup
