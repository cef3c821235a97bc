// VCWebTurfWarsRequests: the operations of turf wars (events, the team leader board and rank,
// members' points, the prize board, team cities and ownership, event points for a race, the
// player's claim status and prize claim, eligible cars, a car's validity for the live leg, city
// details). Most return the request they queued (none after a refusal) so the caller can cancel
// it; most check their ids first and refuse with code 0 and an empty message. Default queue.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/error.h"
#include "model/city_ownership.h"
#include "model/turf_war.h"
#include "net/juv_json_request.h"

class TeamLeaderboardScore;
class UserCar;
class VCTurfWarLegSource;

class VCWebTurfWarsRequests {
 public:
  using Json = nlohmann::ordered_json;
  using Request = std::shared_ptr<JUVJSONRequest>;
  using Failure = JUVJSONRequestFailedBlock;
  using ErrorAction = std::function<void(const Error&)>;
  using AnyAction = std::function<void(const Json&)>;
  template <class T>
  using List = std::vector<std::shared_ptr<T>>;
  using LeaderboardDelegate = std::function<void(int32_t eventID, int32_t cityID,
                                                 const List<TeamLeaderboardScore>& scores)>;

  static Request GetTeamLeaderboardForTurfWarEventID(int32_t eventID, int32_t cityID,
                                                     LeaderboardDelegate success,
                                                     ErrorAction failure);
  static Request GetTeamPrizeBoardForTurfWarEventID(int32_t eventID, int32_t cityID,
                                                    const std::optional<std::string>& userID,
                                                    AnyAction success, ErrorAction failure);
  // A reply without the team's entry fails like a refusal.
  static Request GetTeamLeaderBoardRankForTurfWarEventID(
      int32_t eventID, int32_t cityID,
      std::function<void(const std::shared_ptr<TeamLeaderboardScore>&)> success, Failure failure);
  // Refuses ids of 0 (not -1), without details.
  static Request GetTeamScoreBoardForTurfWarEventID(
      int32_t eventID, int32_t cityID,
      std::function<void(const List<TurfWarMemberPoints>&)> success, Failure failure);
  static Request GetTeamTurfWarCities(std::function<void(const List<TurfWarCity>&)> success,
                                      Failure failure, bool retryOrRestart);
  static Request GetTeamTurfWarCitiesOwnershipList(
      std::function<void(const std::vector<CityOwnership>&)> success, Failure failure);
  static Request GetEventPoints(int32_t userCarID, int32_t eventID, int32_t cityID,
                                const std::optional<std::string>& raceID,
                                std::function<void(int32_t)> success, Failure failure);
  // None when the reply holds no claim status.
  static Request GetTurfWarUserClaim(
      int32_t eventID, int32_t cityID,
      std::function<void(const std::shared_ptr<UserTurfWarStatus>&)> success, Failure failure);
  static Request GetTurfWarEvents(std::function<void(const List<TurfWarEvent>&)> success,
                                  Failure failure);
  // None when the reply's entry is no list of whole numbers.
  static Request GetTurfWarEligibleUserCars(
      int32_t id, std::function<void(const std::optional<std::vector<int32_t>>&)> success,
      ErrorAction failure);
  // True once the request succeeds, whatever the reply. Without a manager: refused with -2.
  static Request CheckUserCarIsValidForTurfWarEventLeg(const std::shared_ptr<UserCar>& car,
                                                       VCTurfWarLegSource* manager,
                                                       std::function<void(bool)> success,
                                                       Failure failure);
  static Request ClaimTurfWarPrize(const std::optional<std::string>& userID, int32_t eventID,
                                   int32_t cityID, AnyAction success, Failure failure);
  // None when the reply's values are unusable.
  static void GetTurfWarCityDetails(
      int32_t cityID, std::function<void(const std::optional<TurfWarCityDetail>&)> success);

  static constexpr int32_t RefusalErrorCode = 0;
  static constexpr int32_t MissingManagerErrorCode = -2;
};
