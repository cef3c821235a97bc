// The headless client's composition root: registers every folder's registry rows, prefab and
// scene builders, the resources the client ships (builtin_resources.h) and the kept objects of
// the first scene in the current engine, installs the interfaces the lower folders declared
// (engine bridge, transport, race sender, pictures, prompts, sounds), and fills the start-up and
// loading slots with the managers that exist. Call it once per engine, after the engine is made
// and before the first scene's OnUnityReady object starts; nothing else starts the game. Main
// thread only.
#pragma once

void RegisterStartupSlots();
