// What the team screens' prefab builders share: the table rows' size, a label at depth 6 with an
// optional localisation key (its text shown in the player's language), and a component's handle.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localize.h"
#include "lobby/results/results_prefabs.h"

namespace TeamPrefabParts {

constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 100.0f;

inline UILabel* Text(GameObject& parent, const std::string& name, float w, float h, Vector3 at,
                     const char* key = nullptr) {
  auto* label = ResultsPrefabParts::Widget<UILabel>(parent, name, w, h, 6, at);
  if (key) LocalizeLabel(label, key);
  return label;
}

template <class T>
Handle<T> H(T* component) {
  return ObjectMap::HandleOf(component);
}

}  // namespace TeamPrefabParts
