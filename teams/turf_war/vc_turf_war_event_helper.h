// How much time is left in a turf-war leg on the server clock: whole seconds, the localised
// hours:minutes:seconds text, and whether the leg is about to expire. Also the race lobby's flag
// for its leg-ended popup. All static; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TurfWarEventLeg;
class VCTurfWarManager;

class VCTurfWarEventHelper {
 public:
  // Whole seconds until the leg's end, never negative; 0 for a null leg.
  static int32_t GetSecondsRemainingForLeg(const TurfWarEventLeg* leg);
  // The time format text with the hours, minutes and seconds left (formatted as numbers), or the
  // ended text once nothing is left.
  static std::string GetFormattedTimeRemainingForLeg(const TurfWarEventLeg* leg);
  // The seconds left are at most the game setting EventLegNearExpirationInSeconds.
  static bool EventLegNearExpiring(const TurfWarEventLeg* leg);

  static void SetStageOrEventEndedPopupShowing(bool showing);
  static bool IsStageOrEventEndedPopupShowing();
  static VCTurfWarManager* TurfWarManager();
  static void SetTurfWarManager(VCTurfWarManager* manager);

  // Fills the time format's {0} {1} {2} with hours, minutes and seconds. As numbers, a
  // placeholder's format of zeros ("{0:00}") pads to that many digits; as texts (numbers=false)
  // the format is ignored, as for any text argument.
  static std::string FormatTime(std::string_view format, int64_t hours, int64_t minutes, int64_t seconds,
                                bool numbers);
  // Hours, minutes and seconds of whole seconds, formatted as numbers.
  static std::string FormatSeconds(int64_t seconds);
};
