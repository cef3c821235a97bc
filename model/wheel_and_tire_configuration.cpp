#include "model/wheel_and_tire_configuration.h"

#include <algorithm>
#include <limits>

#include "foundation/juv_log.h"
#include "model/owned_services.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/wheel.h"

namespace {

int16_t NarrowDiameter(int32_t size) {
  if (size > std::numeric_limits<int16_t>::max() || size < std::numeric_limits<int16_t>::min()) {
    JUVLog::Warning("UserWheel: wheel size " + std::to_string(size) + " does not fit 16 bits");
    return static_cast<int16_t>(std::clamp<int32_t>(size, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
  }
  return static_cast<int16_t>(size);
}

}  // namespace

UserWheel::UserWheel() : type_(PartTexts::WheelToCarType) {}

UserWheel::UserWheel(std::shared_ptr<::WheelToCar> row)
    : UserWheel(
          row, NarrowDiameter(row ? PartModelCatalogue::Get().DefaultWheelSize(row->CarID()) : 0)) {
}

UserWheel::UserWheel(std::shared_ptr<::WheelToCar> row, int16_t diameter)
    : Diameter(diameter), type_(PartTexts::WheelToCarType), row_(std::move(row)) {
  if (row_) WheelID = row_->WheelID();
}

std::shared_ptr<WheelToCar> UserWheel::WheelToCar() const {
  if (row_) return row_;
  const std::shared_ptr<::UserCar> car = UserCar.lock();
  if (!car) return nullptr;
  row_ = OwnedCatalogue::Get().WheelToCarByWheelIDAndCarID(WheelID, car->CarID);
  return row_;
}

const IInstallableObject* UserWheel::InstallableObject() const {
  return WheelToCar().get();
}

std::shared_ptr<IInstaller> UserWheel::CreateInstallerForUserCar(
    const std::shared_ptr<::UserCar>& userCar) const {
  return OwnedInstallers::Get().CreateWheelInstaller(*this, userCar);
}

void UserWheel::RegisterModelClass() {
  ModelClass wheel =
      ModelClassBuilder<UserWheel>("UserWheel")
          .Property("Type", &UserWheel::type_)
          .Property("WheelAndTireConfiguration", &UserWheel::WheelAndTireConfiguration)
          .Property("UserCar", &UserWheel::UserCar)
          .Property("WheelID", &UserWheel::WheelID)
          .Property("Locked", &UserWheel::Locked)
          .Property("InstalledDate", &UserWheel::InstalledDate)
          .Property("InstalledForKit", &UserWheel::InstalledForKit)
          .Property("InstallStartDate", &UserWheel::installStartDate_)
          .Property("IsTemporary", &UserWheel::IsTemporary)
          .Build();
  // The diameter travels as a 32-bit number; a value beyond 16 bits is clamped.
  ModelProperty diameter;
  diameter.name = "Diameter";
  diameter.kind = ModelProperty::Kind::Int32;
  diameter.get = [](const MappedObject& o) {
    return ModelValue(static_cast<int32_t>(static_cast<const UserWheel&>(o).Diameter));
  };
  diameter.set = [](MappedObject& o, ModelValue v) {
    if (const int32_t* size = std::get_if<int32_t>(&v)) {
      static_cast<UserWheel&>(o).Diameter = NarrowDiameter(*size);
    }
  };
  wheel.properties.push_back(std::move(diameter));
  ModelRegistry::Register(std::move(wheel));
}

UserTire::UserTire(std::shared_ptr<const ::TireToCar> row) : row_(std::move(row)) {
  if (row_) TireID = row_->TireID();
}

std::string UserTire::Type() const {
  return std::string(PartTexts::TireToCarType);
}

const IInstallableObject* UserTire::InstallableObject() const {
  return row_.get();
}

std::shared_ptr<IInstaller> UserTire::CreateInstallerForUserCar(
    const std::shared_ptr<::UserCar>& userCar) const {
  return OwnedInstallers::Get().CreateTireInstaller(*this, userCar);
}

WheelAndTireConfiguration::WheelAndTireConfiguration(int32_t tireId, int32_t wheelId,
                                                     int32_t carId) {
  std::shared_ptr<WheelToCar> row =
      OwnedCatalogue::Get().WheelToCarByWheelIDAndCarID(wheelId, carId);
  if (!row) {
    JUVLog::Warning("WheelAndTireConfiguration: the catalogue has no wheel " +
                    std::to_string(wheelId) + " for car " + std::to_string(carId));
  }
  const int16_t size = NarrowDiameter(PartModelCatalogue::Get().DefaultWheelSize(carId));
  auto wheel = std::make_shared<UserWheel>(std::move(row), size);
  // Without a catalogue row the wheel still names the wheel asked for.
  wheel->WheelID = wheelId;
  OwnedWheelsList = std::vector<std::shared_ptr<UserWheel>>{wheel};
  InstalledWheels = wheel;
  OwnedTires = std::vector<int32_t>{tireId};
  InstalledTireID = tireId;
}

std::shared_ptr<UserWheel> WheelAndTireConfiguration::OwnedWheelsWithWheelID(
    int32_t wheelId) const {
  if (!OwnedWheelsList) return nullptr;
  for (const auto& wheel : *OwnedWheelsList) {
    if (wheel && wheel->WheelID == wheelId) return wheel;
  }
  return nullptr;
}

std::shared_ptr<UserTire> WheelAndTireConfiguration::OwnedTireWithTireID(int32_t tireId) const {
  if (!OwnedTires ||
      std::find(OwnedTires->begin(), OwnedTires->end(), tireId) == OwnedTires->end()) {
    return nullptr;
  }
  std::shared_ptr<TireToCar> row = OwnedCatalogue::Get().TireToCarByTireID(tireId);
  if (!row) return nullptr;
  return std::make_shared<UserTire>(std::move(row));
}

void WheelAndTireConfiguration::RegisterModelClass() {
  ModelClassBuilder<WheelAndTireConfiguration>("WheelAndTireConfiguration")
      .Property("InstalledWheels", &WheelAndTireConfiguration::InstalledWheels)
      .Property("InstalledFrontWheels", &WheelAndTireConfiguration::InstalledFrontWheels)
      .Property("InstalledRearWheels", &WheelAndTireConfiguration::InstalledRearWheels)
      .Property("OwnedWheelsList", &WheelAndTireConfiguration::OwnedWheelsList)
      .Property("OwnedTires", &WheelAndTireConfiguration::OwnedTires)
      .Property("UserCar", &WheelAndTireConfiguration::UserCar)
      .Property("InstalledTireID", &WheelAndTireConfiguration::InstalledTireID)
      .Property("InstalledFrontTireID", &WheelAndTireConfiguration::InstalledFrontTireID)
      .Property("InstalledRearTireID", &WheelAndTireConfiguration::InstalledRearTireID)
      .Property("CarFrontWheelOffset", &WheelAndTireConfiguration::CarFrontWheelOffset)
      .Property("CarRearWheelOffset", &WheelAndTireConfiguration::CarRearWheelOffset)
      .Register();
}
