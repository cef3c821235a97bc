// The award rows of the goals row and the goal-complete popup: made from the award-row prefab
// in an awards table (named after the mission, at position zero, scale one), each with a value
// label and an icon sprite. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"

class UILabel;
class UISprite;
class UITable;

namespace GoalAwardRows {
struct Row {
  UILabel* value = nullptr;
  UISprite* icon = nullptr;
};
// Destroys the table's rows at once.
void Clear(UITable& table);
// A new row from the prefab; an empty row (logged) without it.
Row Add(UITable& table, const std::string& name);
// The value text in the colour and the icon's sprite; no icon hides it.
void Show(const Row& row, const std::string& text, Color color, const char* icon);
std::string Number(int64_t value);
// The localised experience format applied to the value text.
std::string Experience(int64_t value);
}  // namespace GoalAwardRows
