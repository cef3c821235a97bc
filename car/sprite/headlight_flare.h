// Headlight flares: two components that set a lens flare's brightness from the angle between the
// flare's forward direction and the viewer, 2 straight on, 0 at the maximum angle and negative
// beyond (not clamped). HeadlightFlareAlwaysOn looks at a fixed target; the visibility control
// belongs to a car: it waits for the car, sits on a named anchor of the car's model, looks at the
// active camera, honours the device's flare capability and is switched by
// ToggleFlaresNotification. Both are set up in content. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "car/sprite/car_sprite.h"
#include "engine/game_object.h"
#include "engine/render.h"
#include "foundation/notification_center.h"

// Posted by whoever wants the car flares switched; each post inverts them.
inline constexpr std::string_view ToggleFlaresNotification = "ToggleFlaresNotification";

namespace HeadlightFlare {
// The brightness rule; null when the viewer sits on the flare or the flare has no direction.
std::optional<float> Brightness(const Transform& flare, Vector3 viewer, float maxAngle);
}  // namespace HeadlightFlare

class HeadlightFlareAlwaysOn : public Component {
 public:
  COMPONENT_CLONE(HeadlightFlareAlwaysOn)
  void Start() override {}
  void Update() override;

  Handle<GameObject> target;
  Handle<Component> flare;  // a LensFlare
  float maxAngle = 65.0f;
};

class HeadlightFlareVisibilityControl : public Component, public NotificationObserver {
 public:
  COMPONENT_CLONE(HeadlightFlareVisibilityControl)
  HeadlightFlareVisibilityControl() = default;
  // A copy has the content's settings; it waits for its car afresh.
  HeadlightFlareVisibilityControl(const HeadlightFlareVisibilityControl& other)
      : Component(other), NotificationObserver(other), car(other.car), flare(other.flare),
        useFirstAnchor(other.useFirstAnchor), maxAngle(other.maxAngle) {}
  void Start() override;
  void Update() override;
  void HandleCarLoadCompleteEvent(CarSprite* car);
  void HandleToggleFlares();

  Handle<GameObject> car;
  Handle<Component> flare;  // a LensFlare
  bool useFirstAnchor = false;
  Handle<GameObject> anchor;
  float maxAngle = 85.0f;
  bool carLoaded = false;
  bool anchored = false;
  bool flaresOn = true;
  bool flaresAllowed = false;

 private:
  LensFlare* Flare() const { return dynamic_cast<LensFlare*>(flare.Get()); }
  CarSpriteEvent<CarSprite*>::Token carLoadToken;
};
