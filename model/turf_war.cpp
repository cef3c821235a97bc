/*
 * Fills the turf war's catalogue objects from their records, reads a city's details out of loose
 * JSON and registers two reply classes with the mapper. The constructors copy values once, passing
 * some texts through the static-data localisation and keeping others as stored. The detail reader
 * takes four integers through one strict helper and yields either a complete detail or none. The
 * register functions tie property names to members, so they must run before the mapper can build
 * those classes by name.
 */
#include "model/turf_war.h"

#include <limits>

#include "foundation/juv_log.h"
#include "foundation/utilities.h"
#include "model/model_math.h"
#include "model/team.h"

// The perk description is localised here, while the city's name stays as the record stores it.
TurfWarCity::TurfWarCity(const MiniDataTypes::MiniTurfWarCity& record)
    : TurfWarCityID(record.get_turf_war_city_id()),
      Name(record.get_name()),
      PerkType(record.get_perk_type()),
      PerkDescription(LocalizationHelper::GetStaticDataLoc(record.get_perk_description())),
      Value(ModelMath::TruncateToInt32(record.get_value())),
      CampaignOrder(record.get_campaign_order()) {}

// Both lists are set but empty, unlike the null lists of a default-made event, so code that tests
// only for null sees lists here.
TurfWarEvent::TurfWarEvent(const MiniDataTypes::MiniTurfWarEvent& record)
    : TurfWarEventID(record.get_turf_war_event_id()),
      Name(LocalizationHelper::GetStaticDataLoc(record.get_name())),
      StartDate(static_cast<double>(record.get_start_date())),
      EndDate(static_cast<double>(record.get_end_date())),
      TurfWarCityGroupID(record.get_turf_war_city_group_id()),
      TurfWarEventLegs(LegList()),
      TurfWarCities(CityList()) {}

// NoRestrictions is 1, so EventLegHasRestrictions answers false. The rule lists stay null and the
// rule numbers 0, which lets every car through the car rules as well.
TurfWarEventLeg::TurfWarEventLeg(const MiniDataTypes::MiniTurfWarEventLeg& record)
    : TurfWarEventLegID(record.get_turf_war_event_leg_id()),
      TurfWarEventID(record.get_turf_war_event_id()),
      Name(record.get_name()),
      StartDate(static_cast<double>(record.get_start_date())),
      EndDate(static_cast<double>(record.get_end_date())),
      LogoID(record.get_logo_id()),
      NoRestrictions(1) {}

namespace {

// The value at the key as a 32-bit integer, 0 when the key is absent; none for any other value.
std::optional<int32_t> DetailValue(const nlohmann::ordered_json& details, const char* key) {
  const auto it = details.find(key);
  if (it == details.end()) return 0;
  // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
  // Read as int64_t, 18446744073709551615 would become -1 and pass the range check below; here it
  // fails, as does 2147483648.
  if (it->is_number_unsigned()) {
    const auto value = it->get<uint64_t>();
    if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      return static_cast<int32_t>(value);
    }
  } else if (it->is_number_integer()) {
    const auto value = it->get<int64_t>();
    if (value >= std::numeric_limits<int32_t>::min() &&
        value <= std::numeric_limits<int32_t>::max()) {
      return static_cast<int32_t>(value);
    }
  }
  // Reached by text, floats, booleans, null, nested values and integers out of range.
  return std::nullopt;
}

}  // namespace

std::optional<TurfWarCityDetail> TurfWarCityDetail::FromDictionary(
    const nlohmann::ordered_json* details, std::string* failure) {
  TurfWarCityDetail detail;
  // A null pointer counts as a city without details and succeeds with zeros; a JSON null is not an
  // object and fails below.
  if (!details) return detail;
  if (!details->is_object()) {
    const std::string reason = "Turf-war city detail is not a dictionary";
    JUVLog::Warning(reason);
    if (failure) *failure = reason;
    return std::nullopt;
  }
  int32_t values[4] = {};
  // The order of the keys fixes the index each value is read back from after the loop.
  const char* const keys[4] = {kStartDateKey, kEndDateKey, kPastEventIDKey, kPastTeamRankKey};
  for (int i = 0; i < 4; ++i) {
    const std::optional<int32_t> value = DetailValue(*details, keys[i]);
    if (!value) {
      const std::string reason = std::string("Turf-war city detail: '") + keys[i] +
                                 "' is not a 32-bit integer: " + details->at(keys[i]).dump();
      // at() cannot throw while building this text: an absent key yields 0, so a missing value
      // means the key is present.
      JUVLog::Warning(reason);
      if (failure) *failure = reason;
      return std::nullopt;
    }
    values[i] = *value;
  }
  detail.startDate_ = values[0];
  detail.endDate_ = values[1];
  detail.pastEventID_ = values[2];
  detail.pastTeamRank_ = values[3];
  return detail;
}

void TurfWarMemberPoints::RegisterModelClass() {
  ModelClassBuilder<TurfWarMemberPoints>("TurfWarMemberPoints")
      .Property("EventEndDate", &TurfWarMemberPoints::EventEndDate)
      .Property("ImgVersion", &TurfWarMemberPoints::ImgVersion)
      .Property("Score", &TurfWarMemberPoints::Score)
      .Property("TurfWarCityID", &TurfWarMemberPoints::TurfWarCityID)
      .Property("TurfWarEventID", &TurfWarMemberPoints::TurfWarEventID)
      .Property("UserID", &TurfWarMemberPoints::UserID)
      .Property("UserName", &TurfWarMemberPoints::UserName)
      .Property("TeamMembers", &TurfWarMemberPoints::TeamMembers)
      .Register();
}

void TurfWarEventRewardCar::RegisterModelClass() {
  using C = TurfWarEventRewardCar;
  // The entries with a spelled-out type bind inherited members, whose member pointers have the
  // base class's type rather than C's. The quoted names are what the mapper matches, so renaming a
  // member must leave its text unchanged.
  ModelClassBuilder<C>("TurfWarEventRewardCar")
      .Property<int32_t>("RewardItemID", &C::rewardItemId_)
      .Property("CarID", &C::carId_)
      .Property<int32_t>("CarColorID", &C::carColorId_)
      .Property<RewardIdList>("UpgradeEnginePartsIDs", &C::engineParts_)
      .Property<RewardIdList>("UpgradeCarPartsIDs", &C::carParts_)
      .Property<RewardIdList>("UpgradeKitIDs", &C::kits_)
      .Property<RewardIdList>("WheelRewardIDs", &C::wheelRewards_)
      .Property<int32_t>("CarWrapID", &C::carWrapId_)
      .Property("Feature1", &C::Feature1)
      .Property("Feature2", &C::Feature2)
      .Property("Feature3", &C::Feature3)
      .Property("Img1", &C::Img1)
      .Property("Img2", &C::Img2)
      .Property("Img3", &C::Img3)
      .Register();
}
