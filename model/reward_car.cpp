/*
 * Fills reward cars from a catalogue car or a mystery-box record, and gives upgrade packages
 * fallback values when they have no record. Comma-separated id texts become lists through
 * ParseIdText.
 */
#include "model/reward_car.h"

#include <utility>

#include "foundation/juv_log.h"
#include "foundation/string_x.h"
#include "foundation/utilities.h"
#include "model/car.h"
#include "model/catalogue_lookup.h"

// Passes an empty vector, not nullopt, so the four lists are present but empty. The tyre list lies
// outside the base class and stays unset.
RewardCar::RewardCar(std::shared_ptr<::Car> car)
    : RewardCarValues(std::vector<int32_t>{}), car_(std::move(car)) {
  UpgradeWheels = "";
  UpgradeTires = "";
}

int32_t RewardCar::CarID() const {
  return car_ ? car_->CarID() : 0;
}

void RewardCar::SetCarID(int32_t id) {
  // An unknown id also drops the car held before, so CarID() then gives 0, not the id asked for.
  car_ = CarCatalogue::Get().CarByCarID(id);
}

std::vector<int32_t> RewardCar::ParseIdText(std::string_view text, int32_t rewardItemId) {
  std::vector<int32_t> ids;
  if (text.empty()) return ids;
  std::size_t start = 0;
  while (true) {
    // For "12,x,7" the tokens are "12", "x" and "7": the first and last are kept, "x" is warned
    // about. The last token has no comma after it and ends the loop.
    const std::size_t comma = text.find(',', start);
    const std::string_view token =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (const std::optional<int32_t> id = StringX::ParseInt32(token)) {
      ids.push_back(*id);
    } else {
      JUVLog::Warning("Reward car " + std::to_string(rewardItemId) + ": id '" + std::string(token) +
                      "' is not a 32-bit integer, skipped");
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return ids;
}

MysteryBoxRewardCar::MysteryBoxRewardCar(const MiniDataTypes::MiniMysteryBoxRewardCar& record)
    : record_(record) {
  // Must come before the id lists are parsed, since their warnings name the reward through
  // RewardItemID().
  SetRewardItemID(record.get_reward_item_id());
  SetCarID(record.get_car_id());
  SetCarColorID(record.get_car_color_id());
  SetCarWrapID(record.get_car_wrap_id());
  SetUpgradeEnginePartsIDs(ParseIdText(record.get_upgrade_engine_parts(), RewardItemID()));
  SetUpgradeCarPartsIDs(ParseIdText(record.get_upgrade_car_parts(), RewardItemID()));
  SetUpgradeKitIDs(ParseIdText(record.get_upgrade_kits(), RewardItemID()));
  SetWheelRewardIDs(std::nullopt);
  UpgradeWheels = record.get_upgrade_wheels();
  UpgradeTires = record.get_upgrade_tires();
  WheelDiameter = record.get_wheel_diameter();
}

namespace {
// The getters below return references, so the empty list has to outlive the call; one static
// serves them all.
const std::vector<int32_t>& NoIds() {
  static const std::vector<int32_t> empty;
  return empty;
}
}  // namespace

std::string UpgradePackage::Name() const {
  // Without a record the name is empty and no localisation lookup is made.
  return record_ ? LocalizationHelper::GetStaticDataLoc(record_->get_name()) : std::string();
}
const std::vector<int32_t>& UpgradePackage::CarParts() const {
  return record_ ? record_->get_car_parts() : NoIds();
}
const std::vector<int32_t>& UpgradePackage::EngineParts() const {
  return record_ ? record_->get_engine_parts() : NoIds();
}
const std::vector<int32_t>& UpgradePackage::Kits() const {
  return record_ ? record_->get_kits() : NoIds();
}
