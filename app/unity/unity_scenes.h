// The builders of the engine scenes, one per scene name of UnityHelper. Each scene holds its
// controller (SceneControllerBase, which announces the loaded scene), and the garage, showroom,
// mystery-box and race scenes the three car-slot objects. Main thread only.
#pragma once

class Engine;

// Registers every scene name with the engine (again: replaces the builders).
void RegisterUnityScenes(Engine& engine);
