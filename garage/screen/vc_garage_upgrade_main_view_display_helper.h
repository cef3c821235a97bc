// VCGarageUpgradeMainViewDisplayHelper: writes one performance figure of the upgrade screen's
// main view (the car now, and the car with the selected item and the change, coloured by whether
// it improves the car) and turns a part stage into the texts of its stage group. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "garage/part_state.h"

class UILabel;

class VCGarageUpgradeMainViewDisplayHelper {
 public:
  static const Color betterColor;
  static const Color unchangedColor;
  static const Color worseColor;

  // Writes currentValue into currentLabel and newValue with its change into newLabel, which takes
  // the change's colour. An installed item shows a change of 0. A missing label is skipped.
  static void ConfigurePartDisplayField(double currentValue, double newValue, PartState partState,
                                        UILabel* currentLabel, UILabel* newLabel,
                                        bool lowerIsBetter);
  // The short group text of stages 0 to 7; empty for any other stage.
  static std::string PartStageToGroupString(int32_t stage);
  // The localised name of the stage's group; empty for a stage outside 0 to 7.
  static std::string PartStageToGroupNameString(int32_t stage);

  // One figure in the fixed number format.
  static std::string FormatFigure(double value);
};
