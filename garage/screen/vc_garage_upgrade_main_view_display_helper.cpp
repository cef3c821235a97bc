/*
 * Turns raw performance numbers into label text and colour, and part stages into group texts. The
 * field writer passes the current value, the new value and the change through one formatter, so
 * they round alike. The stage lookups are separate from it and check the range before indexing
 * their tables. Nothing here keeps state between calls.
 */
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"

#include <cmath>
#include <cstdio>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "garage/screen/upgrade_view_texts.h"

const Color VCGarageUpgradeMainViewDisplayHelper::betterColor{0.4f, 1.0f, 0.2f, 1.0f};
const Color VCGarageUpgradeMainViewDisplayHelper::unchangedColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color VCGarageUpgradeMainViewDisplayHelper::worseColor{1.0f, 0.0f, 0.0f, 1.0f};

std::string VCGarageUpgradeMainViewDisplayHelper::FormatFigure(double value) {
  if (!std::isfinite(value)) return std::string(UpgradeViewTexts::NotAFigure);
  // A change that rounds to nothing prints without a sign.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  // For example, -0.04 is printed as "-0.0" and becomes "0.0" here.
  if (text == "-0.0") text = "0.0";
  return text;
}

void VCGarageUpgradeMainViewDisplayHelper::ConfigurePartDisplayField(
    double currentValue, double newValue, PartState partState, UILabel* currentLabel,
    UILabel* newLabel, bool lowerIsBetter) {
  // This only logs: the labels are still written, with the formatter's fixed text in place of the
  // bad figure.
  if (!std::isfinite(currentValue) || !std::isfinite(newValue)) {
    JUVLog::Warning("Upgrade figures: a figure that is not a finite number");
  }
  const double change = partState == PartState::Installed ? 0.0 : newValue - currentValue;
  Color color = unchangedColor;
  std::string changeText;
  // The sign picks the text and lowerIsBetter picks the colour. Going from 4.2 to 3.9 where lower
  // is better gives "-0.3" in betterColor; the minus comes from the formatter, so only an increase
  // needs a prefix.
  if (change > 0) {
    color = lowerIsBetter ? worseColor : betterColor;
    changeText = std::string(UpgradeViewTexts::IncreasePrefix) + FormatFigure(change);
  } else if (change == 0) {
    changeText = FormatFigure(change);
  } else {
    color = lowerIsBetter ? betterColor : worseColor;
    changeText = FormatFigure(change);
  }
  if (currentLabel) currentLabel->SetText(FormatFigure(currentValue));
  if (newLabel) {
    newLabel->SetText(FormatFigure(newValue) + std::string(UpgradeViewTexts::ChangeOpening) +
                      changeText + std::string(UpgradeViewTexts::ChangeClosing));
    newLabel->color = color;
  }
}

std::string VCGarageUpgradeMainViewDisplayHelper::PartStageToGroupString(int32_t stage) {
  if (stage >= 0 && stage <= 2) return std::string(UpgradeViewTexts::PlainStageTexts[stage]);
  // These stages hold localisation keys, in a table that starts at stage 3: stage 5 reads
  // StageKeys[2].
  if (stage >= 3 && stage <= 7) {
    return Localization::Get(std::string(UpgradeViewTexts::StageKeys[stage - 3]));
  }
  return "";
}

std::string VCGarageUpgradeMainViewDisplayHelper::PartStageToGroupNameString(int32_t stage) {
  if (stage < 0 || stage > 7) return "";
  const size_t group = stage == 0 ? 0 : (stage <= 2 ? 1 : 2);
  return Localization::Get(std::string(UpgradeViewTexts::StageGroupKeys[group]));
}
