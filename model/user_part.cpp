#include "model/user_part.h"

#include "foundation/juv_log.h"
#include "model/car_part.h"
#include "model/catalogue_lookup.h"
#include "model/engine_part.h"
#include "model/owned_model_clock.h"
#include "model/owned_services.h"
#include "model/part_lookup.h"
#include "model/part_texts.h"
#include "model/user_car.h"
#include "model/user_engine.h"

UserPart::UserPart(std::shared_ptr<IPart> part) : part_(std::move(part)) {
  if (part_) PartID = part_->PartID();
}

std::shared_ptr<IPart> UserPart::Part() const {
  if (!part_) part_ = LookupPartFromStaticDataLibrary();
  return part_;
}

const IInstallableObject* UserPart::InstallableObject() const {
  return part_.get();
}

int32_t UserPart::InstallTimeCost() const {
  return OwnedPricing::Get().PriceInGemsToRushUserEnginePartOrCarPart(*this);
}

double UserPart::RemainingInstallTime() const {
  if (installStartDate_ == 0) return 0.0;
  const std::shared_ptr<IPart> part = Part();
  if (!part) {
    JUVLog::Warning("UserPart: the timer of part " + std::to_string(PartID) +
                    " reads no catalogue part; its install time counts as 0");
  }
  return OwnedClock::RemainingSeconds(installStartDate_, part ? part->InstallTime() : 0);
}

std::shared_ptr<IInstaller> UserPart::CreateInstallerForUserCar(
    const std::shared_ptr<UserCar>& userCar) const {
  return OwnedInstallers::Get().CreatePartInstaller(*this, userCar);
}

template <class T>
ModelClassBuilder<T>& UserPart::AddRowProperties(ModelClassBuilder<T>& builder) {
  // The row's members seen as members of the kind, as the builder takes them.
  using B = UserPart;
  return builder.Base("UserPart")
      .Property("Installed", static_cast<bool T::*>(&B::Installed))
      .Property("InstalledDate", static_cast<int64_t T::*>(&B::InstalledDate))
      .Property("InstalledForKit", static_cast<bool T::*>(&B::InstalledForKit))
      .Property("InstallStartDate", static_cast<int64_t T::*>(&B::installStartDate_))
      .Property("IsLocked", static_cast<bool T::*>(&B::IsLocked))
      .Property("IsTemporary", static_cast<bool T::*>(&B::IsTemporary))
      .Property("PartID", static_cast<int32_t T::*>(&B::PartID))
      .CatalogueId([](const T& row) { return row.PartID; });
}

UserCarPart::UserCarPart(std::shared_ptr<::CarPart> part) : UserPart(std::move(part)) {}

std::string UserCarPart::Type() const {
  return std::string(PartTexts::CarPartType);
}

std::shared_ptr<IPart> UserCarPart::LookupPartFromStaticDataLibrary() const {
  return PartCatalogue::Get().CarPartByCarPartID(PartID);
}

std::shared_ptr<CarPart> UserCarPart::CarPart() const {
  return std::dynamic_pointer_cast<::CarPart>(Part());
}

void UserCarPart::RegisterModelClass() {
  ModelClassBuilder<UserCarPart> builder("UserCarPart");
  AddRowProperties(builder).Property("UserCar", &UserCarPart::UserCar).Register();
}

UserEnginePart::UserEnginePart(std::shared_ptr<::EnginePart> part) : UserPart(std::move(part)) {}

std::string UserEnginePart::Type() const {
  return std::string(PartTexts::EnginePartType);
}

std::shared_ptr<IPart> UserEnginePart::LookupPartFromStaticDataLibrary() const {
  return OwnedCatalogue::Get().EnginePartByEnginePartID(PartID);
}

std::shared_ptr<EnginePart> UserEnginePart::EnginePart() const {
  return std::dynamic_pointer_cast<::EnginePart>(Part());
}

void UserEnginePart::RegisterModelClass() {
  ModelClassBuilder<UserEnginePart> builder("UserEnginePart");
  AddRowProperties(builder).Property("UserEngine", &UserEnginePart::UserEngine).Register();
}
