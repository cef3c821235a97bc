// UISlicedFilledWrapper: a sliced sprite used as a progress bar by its width: at fill amount f
// the sprite is f × the full width wide (the height is left alone). Main thread only.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

class UISprite;

class UISlicedFilledWrapper : public Component {
 public:
  COMPONENT_CLONE(UISlicedFilledWrapper)
  // The object's own sprite when not set.
  Handle<UISprite> sprite;
  // The sprite's width at wake-up when left at 0.
  float fullWidth = 0.0f;
  float fillAmount = 1.0f;

  void Awake() override;
  // Limited to 0..1 (NaN gives 0); nothing without a sprite.
  void SetFillAmount(float amount);
  float GetFillAmount() const { return fillAmount; }
  // (full width × amount, the sprite's height, its local scale z), the amount not limited;
  // (1, 1, 1) without a sprite.
  Vector3 GetScaleAtFillAmount(float amount) const;
  void RemapReferences(const ObjectMap& map) override { sprite = map.Map(sprite); }
};
