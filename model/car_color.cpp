/*
 * Matches a colour to cars and other upgrade objects, and hands its installation to the
 * owned-object installers.
 */
#include "model/car_color.h"
#include "foundation/utilities.h"

#include "model/car.h"
#include "model/catalogue_texts.h"
#include "model/model_services.h"
#include "model/owned_services.h"

bool CarColor::IsApplicableToCar(const Car& car) const {
  // A colour offered for every car has car_id 0, so it does not match a car numbered 7 here.
  return record_.get_car_id() == car.CarID();
}

bool CarColor::IsEqualToCarUpgradeObject(const ICarUpgradeObject& other) const {
  // The interfaces are unrelated bases, hence the dynamic_cast; an object without an identity is
  // unequal.
  const auto* identifiable = dynamic_cast<const IIdentifiableObject*>(&other);
  return identifiable != nullptr && identifiable->ObjectID() == ObjectID();
}

std::string CarColor::GeneratePathToCarUpgradeObject() const {
  std::string path(CatalogueTexts::ColorPathRoot);
  path += CatalogueTexts::CarColorType;
  path += CatalogueTexts::PathSeparator;
  path += ObjectID();
  return path;
}

std::string CarColor::Type() const {
  return std::string(CatalogueTexts::CarColorType);
}

std::shared_ptr<IInstaller> CarColor::CreateInstallerForUserCar(
    const std::shared_ptr<UserCar>& userCar) const {
  return OwnedInstallers::Get().CreateCarColorInstaller(*this, userCar);
}

std::string CarColor::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}
