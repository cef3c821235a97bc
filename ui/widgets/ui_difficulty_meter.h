// UIDifficultyMeter: a row of segment sprites and a label showing a difficulty. Difficulty d
// lights segments 0 to d − 1 in the colour of level d and names it through one of four
// localisation keys; 0 (or less) shows a fixed text in grey with every segment off. A
// difficulty beyond the segments or the colours changes nothing. Main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"

class UILabel;
class UISprite;

class UIDifficultyMeter : public Component {
 public:
  COMPONENT_CLONE(UIDifficultyMeter)

  // Fixed texts (docs/protocol.md).
  static constexpr std::string_view kNoDifficultyText = "N/A";
  static constexpr std::string_view kLevelKeys[4] = {"DIFFICULTY_EASY", "DIFFICULTY_MEDIUM",
                                                     "DIFFICULTY_HARD", "DIFFICULTY_EXPERT"};
  static constexpr Color kNoDifficultyColor{0.68f, 0.68f, 0.68f, 1.0f};

  std::vector<Handle<UISprite>> meterSprites;
  // Colour of difficulty 1, 2, ... (index difficulty − 1).
  std::vector<Color> levelColors;
  Handle<UILabel> label;
  Color offColor = Color::black();

  void SetDifficulty(int difficulty);
  void SetDifficultyLabel(int difficulty);
  void SetDifficultyMeter(int difficulty);

  void RemapReferences(const ObjectMap& map) override;
};
