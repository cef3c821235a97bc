/*
 * Shows one difficulty number both as a label and as a row of segments. SetDifficulty checks the
 * number against both lists before it calls the two halves, so label and segments change together
 * or not at all.
 */
#include "ui/widgets/ui_difficulty_meter.h"

#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace {

// The key index of a difficulty of 1 or more: 1; 2 or 3; 4; 5 and above.
size_t KeyIndex(int difficulty) {
  if (difficulty <= 1) return 0;
  if (difficulty <= 3) return 1;
  if (difficulty == 4) return 2;
  return 3;
}

}  // namespace

void UIDifficultyMeter::SetDifficulty(int difficulty) {
  // The sizes are cast to int so that a negative difficulty compares as negative and passes
  // through to the "none" display.
  if (difficulty > static_cast<int>(meterSprites.size()) || difficulty > static_cast<int>(levelColors.size())) {
    return;
  }
  SetDifficultyLabel(difficulty);
  SetDifficultyMeter(difficulty);
}

void UIDifficultyMeter::SetDifficultyLabel(int difficulty) {
  UILabel* l = label.Get();
  if (!l) return;
  if (difficulty <= 0) {
    l->SetText(std::string(kNoDifficultyText));
    l->color = kNoDifficultyColor;
    return;
  }
  if (difficulty > static_cast<int>(levelColors.size())) return;
  l->color = levelColors[static_cast<size_t>(difficulty - 1)];
  l->SetText(Localization::Get(std::string(kLevelKeys[KeyIndex(difficulty)])));
}

void UIDifficultyMeter::SetDifficultyMeter(int difficulty) {
  // This also guards the colour index: called directly with 6 and five colours, every segment goes
  // off, whereas SetDifficultyLabel leaves its label alone.
  const bool lit = difficulty >= 1 && difficulty <= static_cast<int>(levelColors.size());
  for (size_t i = 0; i < meterSprites.size(); ++i) {
    UISprite* s = meterSprites[i].Get();
    if (!s) continue;
    s->color = lit && static_cast<int>(i) < difficulty ? levelColors[static_cast<size_t>(difficulty - 1)] : offColor;
  }
}

void UIDifficultyMeter::RemapReferences(const ObjectMap& map) {
  for (auto& s : meterSprites) s = map.Map(s);
  label = map.Map(label);
}
