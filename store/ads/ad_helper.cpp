/*
 * Answers the ad framework's questions from the game settings, two process-wide counters and the
 * text of ad replies. The manager compares its failures with the request threshold and gets its
 * format from the type table, where an unknown type gives null. The interstitial rule combines
 * both counters with the settings and the signed-in player. The two extractors search a reply by
 * regular expression and turn a pattern error into a logged warning and no value.
 */
#include "store/ads/ad_helper.h"

#include <regex>

#include "foundation/juv_log.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "store/ads/ad_texts.h"
#include "store/ads/sponsor_pay_video_ad_format.h"
#include "store/ads/sponsorpay_interstitial_ad_format.h"

int32_t AdHelper::RacesRanInSession = 0;
int32_t AdHelper::InterstitialsShownInSession = 0;

namespace {

// The pointer is followed unchecked, so the settings must be loaded before a limit is asked for.
const GameSettings& Settings() {
  return *StaticDataLibraryManager::SharedInstance().GameSettingsLibrary().GameSettings();
}

// The tag pattern's pieces: "<" tag (attributes) ">" contents "</" tag ">".
constexpr const char* kTagOpening = "<";
// Attributes must start with white space, so the tag "amount" does not match "<amounts>". The
// contents may span lines and stop at the first closing tag; they are the only capture, read as
// match[1].
constexpr const char* kTagMiddle = "(?:\\s[^>]*)?>([\\s\\S]*?)</";
constexpr const char* kTagClosing = "\\s*>";
// A beacon element's address, and the entity its query separators arrive as.
constexpr const char* kBeaconPattern = "<beacon[^>]*>\\s*(?:<!\\[CDATA\\[)?\\s*(https?://[^<\\s\\]]+)";
constexpr const char* kBeaconEscaped = "&amp;";
constexpr const char* kBeaconUnescaped = "&";

// Makes a tag name match literally: "a.b" becomes "a\.b", so the dot no longer stands for any
// character.
std::string EscapeForPattern(const std::string& text) {
  static const std::string special = "\\^$.|?*+()[]{}";
  std::string out;
  for (const char c : text) {
    if (special.find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int32_t AdHelper::AdRequestFailureThreshold() { return Settings().AdRequestFailureThreshold; }
int32_t AdHelper::AdFormatFailureThreshold() { return Settings().AdFormatFailureThreshold; }
int32_t AdHelper::InterstitialLimitPerSession() { return Settings().InterstitialLimitPerSession; }
int32_t AdHelper::RacesToShowInterstitial() { return Settings().RacesToShowInterstitial; }

std::shared_ptr<AbstractAdFormat> AdHelper::GetAdFormatForAdTypeString(const std::string& type) {
  if (type == AdTexts::RewardedVideoAdType) return std::make_shared<SponsorPayVideoAdFormat>();
  if (type == AdTexts::InterstitialAdType) return std::make_shared<SponsorpayInterstitialAdFormat>();
  if (type == AdTexts::FacebookRewardedVideoAdType) return std::make_shared<SponsorPayVideoAdFormatFacebook>();
  return nullptr;
}

// With one interstitial every 3 races and a session limit above 1, race 6 with 1 shown passes, as
// 6 / 3 = 2 is more than 1; once 2 are shown it fails. ResetRaces leaves the shown count alone, so
// after a reset with 2 shown the next is due at race 9, if the limit allows it.
bool AdHelper::ShouldShowInterstitial() {
  const int32_t races = RacesRanInSession;
  const int32_t every = RacesToShowInterstitial();
  // Must come before the remainder below, which would divide by zero for a setting of 0.
  if (races <= 0 || every <= 0) return false;
  if (races % every != 0) return false;
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) {
    JUVLog::Warning("AdHelper: no signed-in player; no interstitial");
    return false;
  }
  // Any non-zero purchase score rules out interstitials.
  if (user->PurchaseScore != 0) return false;
  const int32_t shown = InterstitialsShownInSession;
  if (shown >= InterstitialLimitPerSession()) return false;
  return races / every > shown;
}

std::optional<std::string> AdHelper::ExtractContentsOfTagNamedFromString(const std::string& tagName,
                                                                        const std::string& text) {
  // Opening and closing tags each hold the name, so a shorter text cannot match.
  if (text.size() < 2 * tagName.size()) return std::nullopt;
  const std::string tag = EscapeForPattern(tagName);
  try {
    const std::regex pattern(kTagOpening + tag + kTagMiddle + tag + kTagClosing);
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    // An element without contents gives an empty string, which differs from no value.
    return match[1].str();
  } catch (const std::regex_error& error) {
    JUVLog::Warning(std::string("AdHelper: tag extraction failed: ") + error.what());
    return std::nullopt;
  }
}

std::optional<std::string> AdHelper::ExtractBeaconURLFromAdResponse(const std::string& response) {
  if (response.size() < 10) return std::nullopt;
  try {
    static const std::regex pattern(kBeaconPattern, std::regex::ECMAScript | std::regex::icase);
    std::smatch match;
    if (!std::regex_search(response, match, pattern)) return std::nullopt;
    std::string url = match[1].str();
    if (url.size() < 10) return std::nullopt;
    const std::string from = kBeaconEscaped, to = kBeaconUnescaped;
    // Turns "a=1&amp;b=2" into "a=1&b=2". The search resumes after the inserted "&", so
    // "&amp;amp;" becomes "&amp;" and is not unescaped a second time.
    for (size_t at = url.find(from); at != std::string::npos; at = url.find(from, at + to.size())) {
      url.replace(at, from.size(), to);
    }
    return url;
  } catch (const std::regex_error& error) {
    JUVLog::Warning(std::string("AdHelper: beacon extraction failed: ") + error.what());
    return std::nullopt;
  }
}
