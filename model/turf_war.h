// The turf war's records: the cities teams fight over and the perks they grant, city groups,
// timed events made of legs (each leg with the rules on which cars may race in it, see
// turf_war_car_rules.h), and the player-side results: a city's details for the world map, a
// prize claim's result, a member's points and the player's prize status. Catalogue objects take
// their record's values once. Dates are seconds since 1970 (UTC) on the server clock.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/base_data.h"
#include "model/reward_car.h"
#include "foundation/game_timer.h"
#include "foundation/model_class.h"
#include "records/leaderboard_records.h"

class EventRewards;
class LeaderboardTierReward;
class TeamLeaderboardScore;
class TeamMember;

class TurfWarCity {
 public:
  TurfWarCity() = default;
  explicit TurfWarCity(const MiniDataTypes::MiniTurfWarCity& record);

  int32_t TurfWarCityID = 0;
  std::optional<std::string> Name;
  // The PerkType the city grants the team that owns it; 0 none.
  int32_t PerkType = 0;
  std::optional<std::string> PerkDescription;
  // The perk's size in percent.
  int32_t Value = 0;
  // The city's place in the world-map order.
  int32_t CampaignOrder = 0;
};

class TurfWarCityGroup {
 public:
  TurfWarCityGroup() = default;
  explicit TurfWarCityGroup(const MiniDataTypes::MiniTurfWarCityGroup& record)
      : TurfWarCityGroupID(record.get_turf_war_city_group_id()), Name(record.get_name()) {}

  int32_t TurfWarCityGroupID = 0;
  std::optional<std::string> Name;
};

// Puts a city into a group.
class TurfWarCityGrouping {
 public:
  TurfWarCityGrouping() = default;
  explicit TurfWarCityGrouping(const MiniDataTypes::MiniTurfWarCityGrouping& record)
      : TurfWarCityGroupingID(record.get_turf_war_city_grouping_id()),
        TurfWarCityID(record.get_turf_war_city_id()),
        TurfWarCityGroupID(record.get_turf_war_city_group_id()) {}

  int32_t TurfWarCityGroupingID = 0;
  int32_t TurfWarCityID = 0;
  int32_t TurfWarCityGroupID = 0;
};

enum class TurfWarEventType : int32_t {
  TurfWar = 0,        // a team event
  RacerShowdown = 1,  // a solo event that needs no team
};

class TurfWarEventLeg;

class TurfWarEvent {
 public:
  using LegList = std::vector<std::shared_ptr<TurfWarEventLeg>>;
  using CityList = std::vector<std::shared_ptr<TurfWarCity>>;

  // Every property at its default, the lists null: the log-in reply's parser fills it.
  TurfWarEvent() = default;
  // From the catalogue: empty leg and city lists.
  explicit TurfWarEvent(const MiniDataTypes::MiniTurfWarEvent& record);

  int32_t TurfWarEventID = 0;
  TurfWarEventType Type = TurfWarEventType::TurfWar;
  std::optional<std::string> Name;
  double StartDate = 0;
  double EndDate = 0;
  // The group of cities fought over.
  int32_t TurfWarCityGroupID = 0;
  std::optional<LegList> TurfWarEventLegs;
  std::optional<CityList> TurfWarCities;
  // Minutes after EndDate during which results are validated.
  int32_t ValidationDurationInMinutes = 0;

  // Prizes are claimable from this time on: EndDate plus the validation minutes.
  double PrizesClaimableFrom() const { return EndDate + ValidationDurationInMinutes * 60.0; }
};

// A leg of an event and its car rules. A null list admits every car; an empty list admits none.
class TurfWarEventLeg {
 public:
  // Every property at its default (rules on, lists null): the log-in reply's parser fills it.
  TurfWarEventLeg() = default;
  // From the catalogue: no car rules.
  explicit TurfWarEventLeg(const MiniDataTypes::MiniTurfWarEventLeg& record);

  int32_t TurfWarEventLegID = 0;
  int32_t TurfWarEventID = 0;
  std::optional<std::string> Name;
  // 0 any; 1 turbo; 2 supercharger; 3 either; 4 neither; anything else admits no car.
  int32_t forceInductionInstalled = 0;
  // 0 any; otherwise nitrous required.
  int32_t nosInstalled = 0;
  // 1: no engine part above stage 0; any other value admits every car.
  int32_t stockOnly = 0;
  std::optional<std::vector<std::string>> carModels;
  std::optional<std::vector<int32_t>> carMakes;
  std::optional<std::vector<std::string>> carOrigins;
  std::optional<std::vector<int32_t>> carClasses;
  std::optional<std::vector<int32_t>> carYears;
  std::optional<std::vector<int32_t>> carIDs;
  // Carried as sent; no car rule applies them.
  double minHP = 0;
  double maxHP = 0;
  double minWeight = 0;
  double maxWeight = 0;
  // 0 any; otherwise a TurfWarDriveType value.
  int32_t driveType = 0;
  double StartDate = 0;
  double EndDate = 0;
  int32_t LogoID = 0;
  // The catalogue cars the server lists as eligible.
  std::optional<std::vector<int32_t>> EligibleCarIDs;
  // Non-zero: the leg has no car rules.
  int32_t NoRestrictions = 0;

  // What the dealership's event page asks; the car rules apply whatever it says.
  bool EventLegHasRestrictions() const { return NoRestrictions == 0; }
};

// A prize item of an event.
class TurfWarEventReward {
 public:
  int32_t TurfWarEventRewardID = 0;
};

// A prize car of an event as a reward payload or a prize board carries it: the car, colour,
// wrap and fitted upgrades of a reward car, with its three feature texts and image names. The
// catalogue's reward-car records carry nothing into it. The mapper builds it by class and
// property name (RegisterLoginExtrasModelClasses).
class TurfWarEventRewardCar : public RewardCarValues, public MappedObject {
 public:
  VELOCARE_MAPPED_CLASS(TurfWarEventRewardCar)
  TurfWarEventRewardCar() = default;
  explicit TurfWarEventRewardCar(const MiniDataTypes::MiniTurfWarEventRewardCar& /*record*/) {}

  // The catalogue car's id, as sent (not looked up).
  int32_t CarID() const override { return carId_; }
  void SetCarID(int32_t id) { carId_ = id; }

  std::optional<std::string> Feature1;
  std::optional<std::string> Feature2;
  std::optional<std::string> Feature3;
  std::optional<std::string> Img1;
  std::optional<std::string> Img2;
  std::optional<std::string> Img3;

  static void RegisterModelClass();

 private:
  int32_t carId_ = 0;
};

// One city's dates and last result, from one dictionary of the city-details reply.
class TurfWarCityDetail {
 public:
  static constexpr const char* kStartDateKey = "startDate";
  static constexpr const char* kEndDateKey = "endDate";
  static constexpr const char* kPastEventIDKey = "pastTurfWarEventID";
  static constexpr const char* kPastTeamRankKey = "pastTurfWarTeamRank";

  // All values 0.
  TurfWarCityDetail() = default;
  // Each value is read from its key, 0 when the key is absent; a null dictionary gives all 0. A
  // value that is present but not an integer of 32 bits (text, float, null, a larger number)
  // makes the whole detail unusable: none, with the reason in `failure` and a warning.
  static std::optional<TurfWarCityDetail> FromDictionary(const nlohmann::ordered_json* details,
                                                         std::string* failure = nullptr);

  // True when the end date is below 1 second: no dates announced yet.
  bool IsEventDatesToBeAnnounced() const { return endDate_ < 1.0; }
  GameTimer::DateTime GetStartDate() const { return GameTimer::GetDateTimeFromEpoch(startDate_); }
  GameTimer::DateTime GetEndDate() const { return GameTimer::GetDateTimeFromEpoch(endDate_); }
  int32_t GetPastTurfWarEventID() const { return pastEventID_; }
  int64_t GetPastTurfWarTeamRank() const { return pastTeamRank_; }

 private:
  double startDate_ = 0;
  double endDate_ = 0;
  int32_t pastEventID_ = 0;
  int64_t pastTeamRank_ = 0;
};

// The result of one prize claim.
class TurfWarClaimResponse {
 public:
  TurfWarClaimResponse(int32_t cityID, std::shared_ptr<::TeamLeaderboardScore> score,
                       std::shared_ptr<::EventRewards> rewards)
      : CityID(cityID), TeamLeaderboardScore(std::move(score)), EventRewards(std::move(rewards)) {}

  int32_t CityID = 0;
  // The team's standing in the city's leader board.
  std::shared_ptr<::TeamLeaderboardScore> TeamLeaderboardScore;
  std::shared_ptr<::EventRewards> EventRewards;
};

// One team member's points in an event, as the team score-board reply gives them.
class TurfWarMemberPoints : public BaseData {
 public:
  VELOCARE_MAPPED_CLASS(TurfWarMemberPoints)

  GameTimer::DateTime EventEndDate{};
  int32_t ImgVersion = 0;
  int32_t Score = 0;
  int32_t TurfWarCityID = 0;
  int32_t TurfWarEventID = 0;
  std::optional<std::string> UserID;
  std::optional<std::string> UserName;
  // The member's team-member row (one object, despite the plural).
  std::shared_ptr<TeamMember> TeamMembers;

  static void RegisterModelClass();
};

// The player's prize status in one event and city.
class UserTurfWarStatus {
 public:
  int32_t TurfWarEventID = 0;
  int32_t TurfWarCityID = 0;
  std::optional<std::string> EventName;
  // The prize-claim state: 0 unclaimed and claimable, 1 claimed, 2 refused, 3 claim under way.
  int32_t State = 0;
  // The prizes of the player's tier.
  std::vector<std::shared_ptr<LeaderboardTierReward>> Rewards;
};
