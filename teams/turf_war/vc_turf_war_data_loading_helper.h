// Fetches the per-city data of a turf-war manager's events: the prize boards of the previous and
// current event, the team leader boards and the player's claim status. Previous prizes and all
// leader boards go straight into the event store's caches; the rest goes to the delegate, the
// manager's current state. Requests are not cancelled when the delegate changes. Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/error.h"
#include "model/team.h"
#include "model/turf_war.h"
#include "teams/turf_war/leaderboard_reward_list_item_node.h"

class VCTurfWarManager;
class LeaderboardRewardListItemNode;

class VCTurfWarDataLoadingHelperDelegate {
 public:
  using Scores = std::vector<std::shared_ptr<TeamLeaderboardScore>>;
  using Nodes = std::vector<std::shared_ptr<LeaderboardRewardListItemNode>>;
  virtual ~VCTurfWarDataLoadingHelperDelegate() = default;
  // Scores are null when the request failed.
  virtual void DataAvailableForTurfWarCity(const std::shared_ptr<TurfWarEvent>& event,
                                           const std::shared_ptr<TurfWarCity>& city,
                                           const Scores* scores) = 0;
  virtual void DataAvailableForTurfWarResults(const Nodes& prizeList, int32_t eventID,
                                              int32_t cityID) = 0;
  virtual void DataAvailableForUserTurfWarStatus(const std::shared_ptr<UserTurfWarStatus>& status) = 0;
};

class VCTurfWarDataLoadingHelper {
 public:
  using Delegate = VCTurfWarDataLoadingHelperDelegate;
  using Json = nlohmann::ordered_json;
  using Success = std::function<void(const Json&)>;
  using Failure = std::function<void(const Error&)>;

  // The key of the tier list in a prize-board reply.
  static constexpr const char* kTiersKey = "tiers";
  // Seconds of results validation when the catalogue has no game settings.
  static constexpr double kDefaultResultsPeriod = 720.0;

  VCTurfWarDataLoadingHelperDelegate* LoadingHelperDelegate = nullptr;

  void LoadPreviousEventTeamPrizes(VCTurfWarManager& manager);
  void LoadCurrentEventTeamPrizes(VCTurfWarManager& manager);
  // Nothing without a city or event; zero ids are logged and never sent.
  void LoadTeamPrizesForTurfWarCity(const std::shared_ptr<TurfWarCity>& city,
                                    const std::shared_ptr<TurfWarEvent>& event, Success success,
                                    Failure failure);
  void LoadTeamLeaderboards(VCTurfWarManager& manager);
  void LoadTurfWarCurrentUserStatusForEventAndCity(const std::shared_ptr<TurfWarEvent>& event,
                                                   const std::shared_ptr<TurfWarCity>& city);
  double LoadTurfWarCalculateResultsPeriod() const;

  // The prize nodes of a prize-board reply; none (logged) when it cannot be used.
  static std::optional<Delegate::Nodes> NodesOfPrizeBoard(const Json& reply, int32_t cityID);

 private:
  // Replies may arrive after the loader is gone: they hold this weakly.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
