// What a mission or task pays out: MissionAward and its kinds. The award library chooses the kind
// from the record's type text through an explicit table (MissionAwardKinds); kinds add no members.
// Only Value is writable, and awards handed out by the library are shared, so a changed Value is
// seen by every later reader of that award. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/mission_lookup.h"
#include "records/mission_records.h"

class MissionAward {
 public:
  // The award type texts of the catalogue.
  static constexpr std::string_view AwardTypeDefault = "Mission";
  static constexpr std::string_view AwardTypeCar = "Car";
  static constexpr std::string_view AwardTypeXP = "XP";
  static constexpr std::string_view AwardTypePoint = "Point";
  static constexpr std::string_view AwardTypeCoin = "Coin";

  MissionAward() = default;
  explicit MissionAward(const MiniDataTypes::MiniMissionAward& record)
      : record_(record), value_(record.get_value()) {}
  virtual ~MissionAward() = default;

  const MiniDataTypes::MiniMissionAward& Record() const { return record_; }

  int32_t MissionAwardID() const { return record_.get_mission_award_id(); }
  // Decides the kind.
  const std::string& Type() const { return record_.get_type(); }
  // Starts at the record's value.
  int32_t Value() const { return value_; }
  void SetValue(int32_t value) { value_ = value; }
  void SetAwardValue(int32_t value) { value_ = value; }
  // The granted amount is multiplied by the task's counted total.
  bool Multiplied() const { return record_.get_multiplied(); }
  // Above 0: the amount comes from the task's award base value and this multiplier.
  double BaseValueMultiplier() const { return record_.get_base_value_multiplier(); }
  // As stored: the record carries a list of ids (a car award's car ids).
  const std::vector<int32_t>& Details() const { return record_.get_details(); }
  // The last mission listing this award, or null.
  std::shared_ptr<::Mission> Mission() const;

 private:
  MiniDataTypes::MiniMissionAward record_;
  int32_t value_ = 0;
};

#define VELOCARE_MISSION_AWARD_KIND(Kind)                                                  \
  class Kind final : public MissionAward {                                                 \
   public:                                                                                 \
    Kind() = default;                                                                      \
    explicit Kind(const MiniDataTypes::MiniMissionAward& record) : MissionAward(record) {} \
  };

VELOCARE_MISSION_AWARD_KIND(CarMissionAward)
VELOCARE_MISSION_AWARD_KIND(XPMissionAward)
VELOCARE_MISSION_AWARD_KIND(PointMissionAward)
VELOCARE_MISSION_AWARD_KIND(CoinMissionAward)
// No record maps to these kinds.
VELOCARE_MISSION_AWARD_KIND(CarPartMissionAward)
VELOCARE_MISSION_AWARD_KIND(EnginePartMissionAward)
VELOCARE_MISSION_AWARD_KIND(RaceMissionAward)
VELOCARE_MISSION_AWARD_KIND(SponsorMissionAward)

#undef VELOCARE_MISSION_AWARD_KIND

// The award factory's table: type text -> kind, compared exactly and in this order.
struct MissionAwardKind {
  std::string_view type;
  std::function<std::shared_ptr<MissionAward>(const MiniDataTypes::MiniMissionAward&)> create;
};
std::span<const MissionAwardKind> MissionAwardKinds();
// The award of the record's kind; null for a type text the table does not hold.
std::shared_ptr<MissionAward> CreateMissionAward(const MiniDataTypes::MiniMissionAward& record);
