// The top bar's prefab: the bar on its object with every group, label, sprite, button, table and
// grid it refers to as named children. The navigation controller's prefab carries it, so start-up
// finds the bar there. Main thread only.
#pragma once

class GameObject;
class NavigationBarUpgraded;

// Builds the bar's parts under the object and returns the bar (not yet set up).
NavigationBarUpgraded* BuildNavigationBarPrefab(GameObject& bar);
