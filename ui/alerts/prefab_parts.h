// Small builders of prefab parts shared by the prefab builders of popups: a named child, a
// sprite, a label, a sprite button with its collider, and a dimming layer that takes every touch
// behind a window. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/widgets/ui_event_button.h"

namespace PrefabParts {

inline constexpr float kCover = 4000.0f;

inline GameObject* Child(GameObject& parent, const std::string& name, Vector3 at = {}, bool active = true) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetParent(parent.transform(), false);
  o->transform()->localPosition = at;
  o->SetActive(active);
  return o;
}

inline UISprite* Sprite(GameObject& parent, const std::string& name, const std::string& sprite, float w,
                        float h, int depth, Vector3 at = {}) {
  auto* s = Child(parent, name, at)->AddComponent<UISprite>();
  s->SetSpriteName(sprite);
  s->SetDimensions(w, h);
  s->depth = depth;
  return s;
}

inline UILabel* Label(GameObject& parent, const std::string& name, float w, float h, int depth,
                      Vector3 at = {}, bool active = true) {
  GameObject* o = Child(parent, name, at, active);
  auto* l = o->AddComponent<UILabel>();
  l->SetDimensions(w, h);
  l->depth = depth;
  return l;
}

// A sprite button with a collider over it; the caption is a sibling label or the button's own.
inline UIEventButton* Button(GameObject& parent, const std::string& name, const std::string& sprite, float w,
                             float h, int depth, Vector3 at = {}, bool ownTitle = false) {
  UISprite* s = Sprite(parent, name, sprite, w, h, depth, at);
  GameObject* o = s->gameObject();
  o->AddComponent<BoxCollider>()->size = {w, h, 0.0f};
  auto* button = o->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(s);
  if (ownTitle) button->titleLabel = ObjectMap::HandleOf(Label(*o, "Title", w - 10.0f, h - 10.0f, depth + 1));
  return button;
}

// A dimming layer that takes every touch behind the window.
inline void Blocker(GameObject& root, const std::string& name, float alpha) {
  UISprite* s = Sprite(root, name, "alert_dim", kCover, kCover, 0);
  s->SetAlpha(alpha);
  s->gameObject()->AddComponent<BoxCollider>()->size = {kCover, kCover, 0.0f};
}

}  // namespace PrefabParts
