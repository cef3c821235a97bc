// VCWebRaceRequests: the HTTP operations around a race: claiming the server's record of a live
// challenge that ended without a finished race, reporting the player's statistics of a live race,
// reporting a race against a computer opponent (signed with the race signature), listing a user's
// recent races, asking for a race chat room and refreshing the player's boosts and engine damage.
// Replies that change the player's store change it before the caller hears of them. The family
// keeps no state; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "net/juv_json_request.h"
#include "race/race_cheat_prevention_helper.h"
#include "race/race_results.h"

class SSRace;
class UserCar;

namespace VCWebRacePaths {
inline constexpr std::string_view RaceClaim = "race/claim";
inline constexpr std::string_view RaceFinish = "race/finish";
inline constexpr std::string_view RaceFinishAI = "race/finish_ai";
// Followed by "/<user id>" and, for a time, "/<since time>".
inline constexpr std::string_view LastRaces = "race/last";
inline constexpr std::string_view ChatRoom = "race/chat_room";
inline constexpr std::string_view BoostAndDamage = "race/boost_damage";
}  // namespace VCWebRacePaths

namespace VCWebRaceKeys {
inline constexpr std::string_view RaceID = "raceID";  // also the SSRace dictionary's
inline constexpr std::string_view PerfectLaunch = "perfectLaunch";
inline constexpr std::string_view PerfectShifts = "perfectShifts";
inline constexpr std::string_view UsedNitrous = "usedNitrous";
inline constexpr std::string_view FrameRate = "fps";
inline constexpr std::string_view Won = RaceSignatureKeys::ComputerRaceWon;
inline constexpr std::string_view ElapsedTime = RaceSignatureKeys::ComputerRaceElapsedTime;
inline constexpr std::string_view ReactionTime = RaceSignatureKeys::ComputerRaceReactionTime;
inline constexpr std::string_view Weight = "weight";
inline constexpr std::string_view HorsepowerIncrease = "hpIncrease";
inline constexpr std::string_view BoostHorsepower = "boostHPIncrease";
inline constexpr std::string_view Zero = "zero";
inline constexpr std::string_view RoomType = "roomType";
inline constexpr std::string_view Spectators = "numSpectators";
inline constexpr std::string_view Fouled = "fouled";
inline constexpr std::string_view CarParts = "userCarParts";        // the SSUserCar dictionary's
inline constexpr std::string_view EngineParts = "userEngineParts";  // the SSUserCar dictionary's
inline constexpr std::string_view CarHash = "carHash";
inline constexpr std::string_view ReportTime = "reportTime";
// Replies.
inline constexpr std::string_view Race = "race";
inline constexpr std::string_view UserCar = "UserCar";  // UserCar's own type name
inline constexpr std::string_view Boosts = "boosts";
inline constexpr std::string_view EngineDamage = "engineDamage";
inline constexpr std::string_view StreetCredit = "streetCredits";
inline constexpr std::string_view Sales = "sales";
}  // namespace VCWebRaceKeys

class VCWebRaceRequests {
 public:
  using Json = nlohmann::ordered_json;
  // The race record and the player's car (null when the reply had none).
  using RaceResultAction = std::function<void(std::shared_ptr<SSRace>, std::shared_ptr<UserCar>)>;
  // A transport or server failure gives its Error; a reply without the race record (or the
  // street credit) gives none.
  using FailureAction = std::function<void(std::optional<Error>)>;
  using StreetCreditAction = std::function<void(int32_t)>;
  using RacesAction = std::function<void(std::vector<std::shared_ptr<SSRace>>)>;

  // The text signed in place of a race id by the computer race report and the race summary.
  static constexpr std::string_view RaceReportText = "VelocareComputerRaceReport";
  // The crash-report breadcrumb of a claim, followed by the race id.
  static constexpr std::string_view ClaimBreadcrumbPrefix = "RaceClaim: race ";
  // Above this sinceTime the last-races address carries it as a segment.
  static constexpr double SinceTimeThreshold = 0.1;

  // An empty or missing race id sends nothing and calls nothing (the breadcrumb is added).
  static void RaceClaim(const std::optional<std::string>& raceID, bool retryOrRestart,
                        RaceResultAction success, FailureAction failure);
  // A missing race id sends nothing and calls nothing.
  static void RaceFinish(const std::optional<std::string>& raceID, bool retryOrRestart,
                         bool gotPerfectLaunch, bool usedNitrous, int32_t perfectShifts, double fps,
                         FailureAction failure, RaceResultAction success);
  static void RaceFinishAI(const AIMultiplayerRaceResults& results, FailureAction failure,
                           StreetCreditAction success);
  static void GetLastRaces(const std::string& userID, double sinceTime, RacesAction success);
  static void GetChatRoom(JUVJSONRequestSuccessBlock success, JUVJSONRequestFailedBlock failure);
  static void UpdateBoostAndDamage();
  static void UpdateBoostAndDamageCallbackSuccess(const Json& reply);

  // The POST of a computer race report before the report time is added (the signed part).
  static Json RaceFinishAIPost(const AIMultiplayerRaceResults& results);
  // value × 1000, halves away from zero; a value that is not finite gives 0 with a warning.
  static int64_t Thousandths(double value, std::string_view what);
};
