#include "model/wheel.h"

#include "foundation/juv_log.h"
#include "model/part_category_helper.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"

std::string Wheel::Type() const {
  return std::string(PartTexts::WheelType);
}

bool WheelToCar::IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const {
  return HasObjectID(other, ObjectID());
}

std::string WheelToCar::GeneratePathToCarUpgradeObject() const {
  const std::shared_ptr<::Wheel> wheel = Wheel();
  if (!wheel) {
    JUVLog::Error("Wheel row " + ObjectID() + " names no catalogue wheel: no upgrade path");
    return "";
  }
  const auto chain =
      PartCategoryHelper::CategoryChainToTop(static_cast<int32_t>(wheel->PartCategoryID()));
  if (!chain) return "";
  return PartCategoryHelper::PathThroughCategories(*chain, Type(), ID());
}

std::string WheelToCar::ObjectID() const {
  return GetCompositeID(record_.get_wheel_id(), record_.get_car_id());
}

std::string WheelToCar::Type() const {
  return std::string(PartTexts::WheelToCarType);
}

int64_t WheelToCar::PartCategoryID() const {
  const std::shared_ptr<::Wheel> wheel = Wheel();
  if (!wheel) {
    JUVLog::Error("Wheel row " + ObjectID() + " names no catalogue wheel: no part category");
    return 0;
  }
  return wheel->PartCategoryID();
}

std::shared_ptr<Wheel> WheelToCar::Wheel() const {
  return PartModelCatalogue::Get().WheelByWheelID(record_.get_wheel_id());
}

std::string WheelToCar::GetWheelName() const {
  const std::shared_ptr<::Wheel> wheel = Wheel();
  return wheel ? wheel->Name() : std::string();
}

std::string WheelToCar::GetCompositeID(int32_t first, int32_t second) {
  return PartTexts::CompositeID(first, second);
}

std::shared_ptr<UserWheel> WheelToCar::CreateUserWheel(const WheelToCar& row) {
  const int32_t diameter = PartModelCatalogue::Get().DefaultWheelSize(row.CarID());
  return OwnedParts::Get().CreateUserWheel(row, diameter);
}
