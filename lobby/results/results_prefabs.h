// The registry rows of the results screens, each with the builder of its prefab, and the
// resources they load (the prize slot prefab and the header textures). Added once by the
// composition root. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"

class AvatarImageView;
class CarClassView;
class CarImageView;
class UIEventButton;
class UISprite;

void RegisterRaceResultsScreens();

// The parts the results prefabs are built from: a named child at a local position, a widget of
// a size and depth, a sprite, a tappable button with a title label, an avatar.
namespace ResultsPrefabParts {
GameObject* Node(GameObject& parent, const std::string& name, Vector3 at = {});
template <class W>
W* Widget(GameObject& parent, const std::string& name, float w, float h, int depth, Vector3 at = {}) {
  auto* widget = Node(parent, name, at)->AddComponent<W>();
  widget->SetDimensions(w, h);
  widget->depth = depth;
  return widget;
}
UISprite* Picture(GameObject& parent, const std::string& name, const char* sprite, float w, float h, int depth,
                  Vector3 at = {});
UIEventButton* TapButton(GameObject& parent, const std::string& name, float w, float h, Vector3 at);
// The screens' Next button: a tap button named "Next" (160 x 60) with its title, at the bottom
// right of the screen unless placed elsewhere.
UIEventButton* NextButton(GameObject& parent, Vector3 at = {400.0f, -300.0f, 0.0f});
AvatarImageView* Avatar(GameObject& parent, const std::string& name, float size, Vector3 at, bool tappable);
// A car picture (200 x 100) and a car class badge with its class and rating labels.
CarImageView* CarImage(GameObject& parent, const std::string& name, Vector3 at);
CarClassView* ClassBadge(GameObject& parent, Vector3 at);
}  // namespace ResultsPrefabParts
