// The tree dump: every root object of the current engine (or one subtree) as text, one indented
// line per object with its active flag and each component's state (the component's DumpState;
// game components may add theirs). Prefab templates are left out. The same tree gives the same
// text on every run. Main thread only.
#pragma once

#include <string>

class GameObject;

namespace UIDump {
std::string Tree(const GameObject* root);
std::string All();
}  // namespace UIDump
