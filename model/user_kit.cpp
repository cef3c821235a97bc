#include "model/user_kit.h"

#include "foundation/juv_log.h"
#include "model/kit.h"
#include "model/owned_model_clock.h"
#include "model/owned_object_lookups.h"
#include "model/owned_services.h"
#include "model/part_texts.h"
#include "model/user_car.h"
#include "model/user_engine.h"

std::string UserKit::ObjectID() const {
  return "UserKit_" + std::to_string(KitID);
}

std::string UserKit::Type() const {
  return std::string(PartTexts::KitType);
}

const IInstallableObject* UserKit::InstallableObject() const {
  kit_ = BusinessExtension::UserKitBusinessExtension::Kit(*this);
  return kit_.get();
}

int32_t UserKit::InstallTimeCost() const {
  return OwnedPricing::Get().PriceInGemsForRushingAUserKit(*this);
}

double UserKit::RemainingInstallTime() const {
  if (installStartDate_ == 0) return 0.0;
  const std::shared_ptr<::Kit> kit = BusinessExtension::UserKitBusinessExtension::Kit(*this);
  if (!kit) {
    JUVLog::Warning("UserKit: the timer of kit " + std::to_string(KitID) +
                    " reads no catalogue kit; its install time counts as 0");
  }
  return OwnedClock::RemainingSeconds(installStartDate_, kit ? kit->InstallTime() : 0);
}

std::shared_ptr<IInstaller> UserKit::CreateInstallerForUserCar(
    const std::shared_ptr<::UserCar>& userCar) const {
  return OwnedInstallers::Get().CreateKitInstaller(*this, userCar);
}

void UserKit::RegisterModelClass() {
  ModelClassBuilder<UserKit>("UserKit")
      .Property("UserEngine", &UserKit::UserEngine)
      .Property("UserCar", &UserKit::UserCar)
      .Property("Installed", &UserKit::Installed)
      .Property("InstalledDate", &UserKit::InstalledDate)
      .Property("InstallStartDate", &UserKit::installStartDate_)
      .Property("IsLocked", &UserKit::IsLocked)
      .Property("KitID", &UserKit::KitID)
      .Register();
}
