/*
 * Turns a catalogue record into a shared award by scanning a table of type texts and creator
 * functions, and finds an award's mission through the catalogue look-up rather than a stored link.
 */
#include "model/mission_award.h"

#include <array>

#include "model/mission.h"

std::shared_ptr<::Mission> MissionAward::Mission() const {
  const MissionList owners = MissionCatalogue::Get().MissionsByMissionAwardID(MissionAwardID());
  return owners.empty() ? nullptr : owners.back();
}

namespace {

template <class TKind>
std::shared_ptr<MissionAward> Make(const MiniDataTypes::MiniMissionAward& record) {
  return std::make_shared<TKind>(record);
}

}  // namespace

std::span<const MissionAwardKind> MissionAwardKinds() {
  // Built on the first call and kept from then on, so the returned span stays valid after the
  // function returns.
  static const std::array<MissionAwardKind, 5> kinds{{
      {MissionAward::AwardTypeDefault, &Make<MissionAward>},
      {MissionAward::AwardTypeCar, &Make<CarMissionAward>},
      {MissionAward::AwardTypeXP, &Make<XPMissionAward>},
      {MissionAward::AwardTypePoint, &Make<PointMissionAward>},
      {MissionAward::AwardTypeCoin, &Make<CoinMissionAward>},
  }};
  return kinds;
}

std::shared_ptr<MissionAward> CreateMissionAward(const MiniDataTypes::MiniMissionAward& record) {
  for (const MissionAwardKind& kind : MissionAwardKinds()) {
    if (record.get_type() == kind.type) return kind.create(record);
  }
  return nullptr;
}
