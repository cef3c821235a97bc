/*
 * Works out how long a turf-war leg still runs and turns seconds into text through a localized
 * format. The leg functions build on GetSecondsRemainingForLeg, so they agree on when a leg is
 * over. The popup flag and the manager pointer are process-wide state that callers set and read
 * through this class; the manager is not owned.
 */
#include "teams/turf_war/vc_turf_war_event_helper.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/localization.h"
#include "foundation/game_timer.h"
#include "model/turf_war.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_manager.h"
#include "teams/turf_war/turf_war_texts.h"

namespace {

bool endedPopupShowing = false;
VCTurfWarManager* turfWarManager = nullptr;

// Whole seconds from now to the end, truncated toward zero (negative once it has passed); 0 for
// an end that is not a number.
int64_t SecondsUntil(double end) {
  const double left = end - GameTimer::SharedInstance().GetTime();
  // An infinite end counts as the longest time an int32_t can hold, while NaN and minus infinity
  // give 0.
  if (!std::isfinite(left)) return left > 0 ? INT32_MAX : 0;
  return static_cast<int64_t>(std::trunc(std::clamp(left, -1e12, 1e12)));
}

}  // namespace

int32_t VCTurfWarEventHelper::GetSecondsRemainingForLeg(const TurfWarEventLeg* leg) {
  if (!leg || GameTimer::SharedInstance().GetTime() >= leg->EndDate) return 0;
  const int64_t left = SecondsUntil(leg->EndDate);
  // A remainder below one second is cut to 0, so a leg with 0.4 seconds left already reads as
  // ended. The cap keeps the cast within int32_t.
  return left > 0 ? static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX)) : 0;
}

std::string VCTurfWarEventHelper::GetFormattedTimeRemainingForLeg(const TurfWarEventLeg* leg) {
  const int32_t left = GetSecondsRemainingForLeg(leg);
  if (left <= 0) return Localization::Get(TurfWarTexts::LegEndedKey);
  return FormatSeconds(left);
}

bool VCTurfWarEventHelper::EventLegNearExpiring(const TurfWarEventLeg* leg) {
  if (!leg) return false;
  const auto seconds = static_cast<float>(GetSecondsRemainingForLeg(leg));
  // A leg that is over has 0 seconds left and so also counts as near its end for any threshold of
  // 0 or more; only a missing leg is ruled out beforehand.
  return seconds <= StaticDataManager::SharedInstance().GameSettings().EventLegNearExpirationInSeconds;
}

void VCTurfWarEventHelper::SetStageOrEventEndedPopupShowing(bool showing) { endedPopupShowing = showing; }
bool VCTurfWarEventHelper::IsStageOrEventEndedPopupShowing() { return endedPopupShowing; }
VCTurfWarManager* VCTurfWarEventHelper::TurfWarManager() { return turfWarManager; }
void VCTurfWarEventHelper::SetTurfWarManager(VCTurfWarManager* manager) { turfWarManager = manager; }

std::string VCTurfWarEventHelper::FormatSeconds(int64_t seconds) {
  const int64_t hours = seconds / 3600;
  const int64_t minutes = (seconds - hours * 3600) / 60;
  // With true the format's zeros apply: 3725 seconds under "{0}:{1:00}:{2:00}" give "1:02:05".
  return FormatTime(Localization::Get(TurfWarTexts::TimeFormatKey), hours, minutes,
                    seconds - hours * 3600 - minutes * 60, true);
}

std::string VCTurfWarEventHelper::FormatTime(std::string_view format, int64_t hours, int64_t minutes,
                                             int64_t seconds, bool numbers) {
  const int64_t values[] = {hours, minutes, seconds};
  std::string out;
  out.reserve(format.size() + 8);
  for (size_t i = 0; i < format.size(); ++i) {
    // "{d}" or "{d:zeros}" with d 0-2; anything else is copied as it stands.
    const size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
    // "{}", "{7}" and "{12}" all fail here. Only the brace is copied and the scan goes on behind
    // it, so in "{x{0}" the inner placeholder is still replaced.
    if (close == std::string_view::npos || close < i + 2 || format[i + 1] < '0' || format[i + 1] > '2' ||
        (close > i + 2 && format[i + 2] != ':')) {
      out += format[i];
      continue;
    }
    const int64_t value = values[format[i + 1] - '0'];
    // The width is the number of characters between the colon and the closing brace, 2 for
    // "{1:00}".
    const size_t width = close > i + 2 ? close - (i + 3) : 0;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (numbers && width > digits.size() && width <= 20) digits.insert(0, width - digits.size(), '0');
    // The sign is written before the padded digits, so -5 with width 2 gives "-05".
    if (value < 0) out += '-';
    out += digits;
    // Leaves the index on the closing brace; the loop's increment then steps past it.
    i = close;
  }
  return out;
}
