/*
 * Sets the brightness of lens flares from the angle at which they are seen. Both components hand
 * their flare and a viewer position to one shared brightness rule in Update. The visibility
 * control does so only once its car has loaded and the anchor was found. Its Start subscribes to
 * the load event and the toggle notification, whose handlers set the state that Update reads.
 */
#include "car/sprite/headlight_flare.h"

#include <algorithm>
#include <cmath>

#include "car/car_parts.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/camera.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_object_util.h"

namespace {
using CarParts::kPi;
constexpr float kFullBrightness = 2.0f;

// An empty value leaves the flare at its last brightness.
void SetBrightness(LensFlare* flare, std::optional<float> value) {
  if (flare && value) flare->brightness = *value;
}
}  // namespace

std::optional<float> HeadlightFlare::Brightness(const Transform& flare, Vector3 viewer, float maxAngle) {
  const Vector3 toViewer = viewer - flare.position();
  const Vector3 forward = flare.forward();
  const float lengths = toViewer.magnitude() * forward.magnitude();
  // Written as a negated test so that a NaN length is rejected too.
  if (!(lengths > 0.0f)) return std::nullopt;
  // Rounding can put the cosine a hair outside -1..1, where arccos has no value.
  const float cosine = std::clamp(Vector3::Dot(toViewer, forward) / lengths, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 180.0f / kPi;
  // With maxAngle 85, an angle of 42.5 gives 2 * (1 - 0.5) = 1 and an angle of 170 gives -2.
  return kFullBrightness * (1.0f - angle / maxAngle);
}

void HeadlightFlareAlwaysOn::Update() {
  auto* lensFlare = dynamic_cast<LensFlare*>(flare.Get());
  GameObject* viewer = target.Get();
  if (!lensFlare || !viewer) return;
  SetBrightness(lensFlare, HeadlightFlare::Brightness(*lensFlare->transform(), viewer->transform()->position(), maxAngle));
}

void HeadlightFlareVisibilityControl::Start() {
  // Dark from the start, because Update leaves the flare alone until the car is loaded and
  // anchored.
  if (LensFlare* lensFlare = Flare()) lensFlare->brightness = 0.0f;
  if (GameObject* carObject = car.Get()) {
    if (auto* sprite = carObject->GetComponent<CarSprite>()) {
      carLoadToken = sprite->add_CarLoadCompleteEvent([this](CarSprite* loaded) { HandleCarLoadCompleteEvent(loaded); });
    }
  }
  flaresAllowed = DeviceTargetingUtil::FlaresAllowedForDevice();
  NSNotificationCenter::DefaultCenter().AddObserver<&HeadlightFlareVisibilityControl::HandleToggleFlares>(
      this, ToggleFlaresNotification);
}

void HeadlightFlareVisibilityControl::HandleCarLoadCompleteEvent(CarSprite* loaded) {
  carLoaded = true;
  GameObject* model = loaded ? loaded->carObject.Get() : nullptr;
  if (!model) return;
  const std::string_view name = useFirstAnchor ? CarSpriteTexts::FrontMarkerName : CarSpriteTexts::SecondFlareAnchorName;
  GameObject* found = GameObjectUtil::FindChildByName(model->transform(), std::string(name), true, false);
  // A flare that never found an anchor keeps the 0 from Start, since anchored is still false.
  if (!found) return;
  anchor = found->handle();
  // The world position is copied once per load event; Update does not follow the anchor.
  if (LensFlare* lensFlare = Flare()) lensFlare->transform()->SetPosition(found->transform()->position());
  anchored = true;
}

void HeadlightFlareVisibilityControl::Update() {
  if (!carLoaded || !anchored || !flaresAllowed) return;
  LensFlare* lensFlare = Flare();
  if (!lensFlare) return;
  Camera* camera = GameObjectUtil::GetActiveCam();
  if (camera && flaresOn) {
    SetBrightness(lensFlare, HeadlightFlare::Brightness(*lensFlare->transform(), camera->transform()->position(), maxAngle));
  } else {
    // Switching off needs this write, or the flare would keep its last computed brightness.
    lensFlare->brightness = 0.0f;
  }
}

void HeadlightFlareVisibilityControl::HandleToggleFlares() { flaresOn = !flaresOn; }
