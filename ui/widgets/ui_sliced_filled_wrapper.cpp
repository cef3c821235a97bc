/*
 * Drives a sprite's width from a fill amount, measured against a full width fixed at wake-up.
 */
#include "ui/widgets/ui_sliced_filled_wrapper.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_sprite.h"

void UISlicedFilledWrapper::Awake() {
  if (!sprite) sprite = ObjectMap::HandleOf(gameObject()->GetComponent<UISprite>());
  // Must be read before SetFillAmount narrows the sprite: width 200 at fill 0.25 becomes 50.
  if (UISprite* s = sprite.Get(); s && fullWidth == 0.0f) fullWidth = static_cast<float>(s->width());
  SetFillAmount(fillAmount);
}

void UISlicedFilledWrapper::SetFillAmount(float amount) {
  UISprite* s = sprite.Get();
  if (!s) return;
  // NaN is tested separately because clamp would return it unchanged.
  fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
  s->SetWidth(fullWidth * fillAmount);
}

Vector3 UISlicedFilledWrapper::GetScaleAtFillAmount(float amount) const {
  const UISprite* s = sprite.Get();
  if (!s) return Vector3::one();
  return {fullWidth * amount, static_cast<float>(s->height()), s->transform()->localScale.z};
}
