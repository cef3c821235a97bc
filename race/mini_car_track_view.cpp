/*
 * Moves two small car sprites along a track by writing their local positions, with Car choosing
 * the sprite; a handle that gives no sprite is skipped. Each placement overwrites the last, so a
 * head start lasts only until the next distance update.
 */
#include "race/mini_car_track_view.h"

#include <cmath>

#include "engine/ui/ui_sprite.h"

UISprite* MiniCarTrackView::Car(int32_t car) const {
  return car == 1 ? Position1Car.Get() : Position2Car.Get();
}

void MiniCarTrackView::UpdateMiniCarPosition(int32_t car, double distanceFt) {
  UISprite* sprite = Car(car);
  if (!sprite) return;
  const double d = std::isfinite(distanceFt) ? distanceFt : 0.0;
  // 0 ft gives x 17, 660 ft gives 208 and 1320 ft gives 399, or 429 with the jump below.
  double x = 382.0 * d / 1320.0 + 17.0;
  if (d >= 1320.0) x += 30.0;
  Transform* t = sprite->transform();
  t->localPosition = Vector3{static_cast<float>(x), t->localPosition.y, 0.0f};
}

void MiniCarTrackView::ResetMiniCarPositions() {
  for (UISprite* sprite : {Position1Car.Get(), Position2Car.Get()}) {
    if (!sprite) continue;
    sprite->pivot = UIPivot::Center;
    sprite->transform()->localPosition = Vector3{};
  }
}

void MiniCarTrackView::HideCar2() {
  if (UISprite* sprite = Position2Car.Get()) sprite->gameObject()->SetActive(false);
}

void MiniCarTrackView::SetHeadStartForCarID(int32_t car, int32_t headStart) {
  UISprite* sprite = Car(car);
  if (!sprite) return;
  Transform* t = sprite->transform();
  // The car's width in its parent's space.
  const float width = NGUIMath::CalculateRelativeWidgetBounds(t).size().x * t->localScale.x;
  const Vector2 pivot = PivotOffset(sprite->pivot);
  // With a width of 40, a head start of 2 puts x 80 past the pivot's offset.
  t->localPosition = Vector3{pivot.x + static_cast<float>(headStart) * width, pivot.y, 0.0f};
}

void MiniCarTrackView::RemapReferences(const ObjectMap& map) {
  Position1Car = map.Map(Position1Car);
  Position2Car = map.Map(Position2Car);
}
