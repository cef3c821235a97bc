// What the lobby's side panels do to their prefab's parts: show or hide a part (the toolkit's
// activation) and set a label's text, each doing nothing for a part the prefab lacks.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_label.h"
#include "ui/widgets/ui_utilities.h"

namespace LobbyWidgets {

inline void SetShown(const Handle<GameObject>& object, bool shown) {
  UIUtilities::SetActive(object.Get(), shown);
}
template <class C>
void SetShown(const Handle<C>& component, bool shown) {
  if (C* c = component.Get()) UIUtilities::SetActive(c->gameObject(), shown);
}
inline void SetLabel(const Handle<UILabel>& label, const std::string& text) {
  if (UILabel* l = label.Get()) l->SetText(text);
}

}  // namespace LobbyWidgets
