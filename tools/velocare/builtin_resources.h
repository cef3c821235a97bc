// What the client ships inside itself for Resources::Load: the interface and car sound clips the
// sound manager loads, the tyre materials the car assembly loads by tyre id, and the interface
// atlases (each reference atlas and its replacements for every device suffix) that the asset
// manager switches. The headless engine holds no sound data
// or pictures, so the clips are short silent clips and the atlases hold no sprites. Register once
// per process, before the first scene's objects load them. Main thread only.
#pragma once

// Registers every built-in resource (registering again replaces them with the same).
void RegisterBuiltInResources();
