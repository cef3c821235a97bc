/*
 * Turns the fraction of nitrous left into an index into a fixed table of fill amounts and applies
 * that entry to the sprite.
 */
#include "race/nos_usage_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_sprite.h"

void NOSUsageView::FillTableOnce() {
  if (tableFilled_) return;
  tableFilled_ = true;
  for (int32_t i = 0; i < kFillCount; ++i) {
    // Dividing by 28 while i stops at 27 leaves the last fill at about 0.58.
    fillTable_[i] = 0.03f + static_cast<float>(i) * (0.6f - 0.03f) / 28.0f;
  }
}

void NOSUsageView::Awake() {
  if (!fillSprite) {
    if (Transform* child = transform()->Find(kFillChildName)) {
      fillSprite = ObjectMap::HandleOf(child->gameObject()->GetComponent<UISprite>());
    }
  }
  FillTableOnce();
}

void NOSUsageView::SetNosRemaining(double fraction) {
  FillTableOnce();
  nosRemaining_ = std::isfinite(fraction) ? fraction : 0.0;
  // Halves to even; more than a full tank shows the full gauge.
  const double index = std::nearbyint(std::max(nosRemaining_, 0.0) * kStepCount);
  // Half a tank is 13.5, which rounds to 14 and fills 0.315. The cap comes before the cast, so a
  // huge fraction cannot overflow the integer.
  fillIndex_ = static_cast<int32_t>(std::min(index, static_cast<double>(kStepCount)));
  if (UISprite* sprite = fillSprite.Get()) sprite->SetFillAmount(fillTable_[fillIndex_]);
}

void NOSUsageView::RemapReferences(const ObjectMap& map) { fillSprite = map.Map(fillSprite); }
