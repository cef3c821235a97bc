// AdHelper: the ad limits of the server-tuned game settings, the rule that says when an
// interstitial is due between races, the ad-type-to-format table and the extraction of tagged
// values from ad replies. Its two counters live for the process. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AbstractAdFormat;

class AdHelper {
 public:
  // Races finished since the last start-up or reload.
  static int32_t RacesRanInSession;
  // Interstitials that ended since the process started (never reset).
  static int32_t InterstitialsShownInSession;

  // The game settings of the same names, read at every call.
  static int32_t AdRequestFailureThreshold();
  static int32_t AdFormatFailureThreshold();
  static int32_t InterstitialLimitPerSession();
  static int32_t RacesToShowInterstitial();

  // A new format for the ad type, or null for a type without one.
  static std::shared_ptr<AbstractAdFormat> GetAdFormatForAdTypeString(const std::string& type);
  static bool ShouldShowInterstitial();
  static void ResetRaces() { RacesRanInSession = 0; }

  // The contents of the first element named tagName in text, or none.
  static std::optional<std::string> ExtractContentsOfTagNamedFromString(const std::string& tagName,
                                                                       const std::string& text);
  // The beacon address of an ad reply, or none.
  static std::optional<std::string> ExtractBeaconURLFromAdResponse(const std::string& response);
};
