// TorvikConstants: the game's process-wide constants: the supported languages, the campaign
// palette and city names, the platform achievement identifiers, the enumerations that travel
// between subsystems, and ClaimFeatureNotImplemented, the report that an unfinished feature was
// reached. Values are built on first use and never change; read them from the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/color.h"

class TorvikConstants {
 public:
  enum class CampaignCities : int32_t {
    Harbor = 1,
    Downtown = 2,
    Industrial = 3,
    Canyon = 4,
    Airfield = 5
  };
  // State of the top navigation bar: 1 and 4 title, 2 challenge with boost, 3 race lobby,
  // 5 challenge without boost, any other value the player's own view.
  enum class NavBarState : int32_t {
    Default = 0,
    Title = 1,
    ChallengeWithBoost = 2,
    RaceLobby = 3,
    TitleAlternate = 4,
    ChallengeNoBoost = 5
  };
  // Car slot of the engine scene: the shown car (opponent in races), the player, staging.
  enum class UnityCarPosition : int32_t { Car0 = 0, Car1 = 1, Car2 = 2 };
  enum class UserImageType : int32_t {
    UserAvatar = 0,
    UserCar = 1,
    TeamLogo = 2,
    StockCar = 3,
    ServerImage = 4,
    RaceRoomUserCar = 5,
    LiveRaceCar = 6,
    StockCarByName = 7,
  };
  // Which picture of a car is meant; 2 shows the car in its own body colour.
  enum class UserImageIndex : int32_t { Image0 = 0, Image1 = 1, Image2 = 2, Image3 = 3 };
  // Where a car purchase is made.
  enum class Locations : int32_t { Inventory = 0, Dealership = 1 };
  enum class TurfWarClaimHandledState : int32_t { None = 0, Claiming = 1, ClaimFinished = 2 };

  using LanguageTable = nlohmann::ordered_map<std::string, std::string>;

  // Localisation language name to the name the settings screen lists, 9 entries in a fixed
  // order; the first key is the fallback language.
  static const LanguageTable& Languages();
  static const std::string& FallbackLanguage();
  // Six opaque colours, indexed by position.
  static const std::array<Color, 6>& Palette();

  // The name of campaign city 1 to 5; DefaultCityName for any other number.
  static std::string_view CampaignCityToString(int32_t city);
  static std::string_view CampaignCityToString(CampaignCities city) {
    return CampaignCityToString(static_cast<int32_t>(city));
  }
  static constexpr std::string_view DefaultCityName = "NoCity";

  static std::string_view AchievementIDCatchMeIfYouCan() {
    return "velocare.achievement.catch_me_if_you_can";
  }
  static std::string_view AchievementIDStreetBoss() { return "velocare.achievement.street_boss"; }
  static std::string_view AchievementID100Club() { return "velocare.achievement.100_club"; }
  static std::string_view AchievementIDRClassRacer() {
    return "velocare.achievement.r_class_racer";
  }
  static std::string_view AchievementIDShiftAce() { return "velocare.achievement.shift_ace"; }

  // Reports through JUVLog::Error that an unfinished feature was reached, listing the callers
  // (method, file and line, each further caller indented one step deeper). The context is not
  // used. Never interrupts the caller.
  static void ClaimFeatureNotImplemented();
  template <typename Context>
  static void ClaimFeatureNotImplemented(const Context&) {
    ClaimFeatureNotImplemented();
  }

  // One frame of a call stack, innermost first.
  struct StackFrame {
    std::string method;
    std::string file;  // empty when the frame has no source file
    uint32_t line = 0;
  };
  // The report text for these frames: frames without a file, and frames of this class (file
  // containing FrameMarker), are left out; the file loses its first FilePrefixLength
  // characters.
  static std::string CallerReport(const std::vector<StackFrame>& frames);
  static constexpr std::string_view FrameMarker = "foundation/torvik_constants.";
  static constexpr size_t FilePrefixLength = 15;
};

// The platform leaderboard identifiers.
class SocialLeaderboardConstants {
 public:
  static std::string_view RacesWonLeaderboardID() { return "velocare.leaderboard.races_won"; }
  static std::string_view TurfPointsEarnedLeaderboardID() {
    return "velocare.leaderboard.turf_points_earned";
  }
  static std::string_view PerfectLaunchesLeaderboardID() {
    return "velocare.leaderboard.perfect_launches";
  }
  static std::string_view PinkSlipsWonLeaderboardID() {
    return "velocare.leaderboard.pink_slips_won";
  }
};

// Holds no state and no operations; kept as the home of constants with no better place.
class Constants {};
