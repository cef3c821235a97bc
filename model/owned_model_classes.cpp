/*
 * Registers the mapped classes, then installs two service objects. One builds owned rows around
 * copies of catalogue objects; the other finds the part installed in a car's category and reports
 * its lock state. Neither object holds any state of its own.
 */
#include "model/owned_model_classes.h"

#include <algorithm>
#include <limits>

#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/part_lookup.h"
#include "model/reward_packages.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"

namespace {

class OwnedRowFactory : public OwnedPartFactory {
 public:
  std::shared_ptr<UserPart> CreateUserCarPart(const CarPart& part) override {
    // The row gets its own copy, because the reference says nothing about how long the caller's
    // part lives; later changes to that part do not reach the row.
    return std::make_shared<UserCarPart>(std::make_shared<CarPart>(part));
  }
  std::shared_ptr<UserPart> CreateUserEnginePart(const EnginePart& part) override {
    return std::make_shared<UserEnginePart>(std::make_shared<EnginePart>(part));
  }
  std::shared_ptr<UserKit> CreateUserKit(int32_t kitId) override {
    return std::make_shared<UserKit>(kitId);
  }
  std::shared_ptr<UserWheel> CreateUserWheel(const WheelToCar& row, int32_t diameter) override {
    // The row takes a 16-bit size. A bare cast would turn 40000 into -25536, while the clamp gives
    // 32767.
    const int32_t size = std::clamp<int32_t>(diameter, std::numeric_limits<int16_t>::min(),
                                             std::numeric_limits<int16_t>::max());
    return std::make_shared<UserWheel>(std::make_shared<WheelToCar>(row),
                                       static_cast<int16_t>(size));
  }
  std::shared_ptr<UserTire> CreateUserTire(const TireToCar& row) override {
    return std::make_shared<UserTire>(std::make_shared<TireToCar>(row));
  }
};

class InstalledRowLocks : public InstalledPartService {
 public:
  std::optional<bool> InstalledCarPartIsLocked(const UserCar& car, int32_t categoryId) override {
    const auto row = BusinessExtension::UserCarBusinessExtension::InstalledPartForPartCategoryID(
        car, categoryId);
    // An empty result means that no part is installed in the category, which differs from false,
    // an installed part that is not locked.
    if (!row) return std::nullopt;
    return row->IsLocked;
  }
  std::optional<bool> InstalledEnginePartIsLocked(const UserCar& car, int32_t categoryId) override {
    // Engine parts are looked up on the car's engine, which may be absent and is dereferenced
    // below.
    if (!car.UserEngine) return std::nullopt;
    const auto row = BusinessExtension::UserEngineBusinessExtension::InstalledPartForPartCategoryID(
        *car.UserEngine, categoryId);
    if (!row) return std::nullopt;
    return row->IsLocked;
  }
};

}  // namespace

void RegisterOwnedModelClasses() {
  UserCar::RegisterModelClass();
  UserCarRaceStat::RegisterModelClass();
  UserEngine::RegisterModelClass();
  UserGearRatio::RegisterModelClass();
  UserCarPart::RegisterModelClass();
  UserEnginePart::RegisterModelClass();
  UserKit::RegisterModelClass();
  WheelAndTireConfiguration::RegisterModelClass();
  CarRelatedPayload::RegisterModelClass();
  UserWheel::RegisterModelClass();
  // Static because Install receives only addresses, so the objects must outlive this call; a
  // second call installs the same two again.
  static OwnedRowFactory factory;
  static InstalledRowLocks locks;
  OwnedParts::Install(&factory);
  InstalledParts::Install(&locks);
}
