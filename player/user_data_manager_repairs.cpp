// The player store's engine repairs: one one-shot repair timer per car, keyed by the car's
// ObjectID, completing the repair when it fires. A repair keeps no saved timer: its state is the
// engine's RepairStartDate and repair time, from which CleanupCarRepairsAndStartTimers re-arms it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "api/vc_web_requests.h"
#include "engine/localization.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/model_math.h"
#include "model/owned_object_lookups.h"
#include "model/user.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "player/repair_and_currency_texts.h"
#include "player/user_data_manager.h"

namespace {

namespace Engines = BusinessExtension::UserEngineBusinessExtension;
namespace R = RepairTexts;

// Only the first "{0}" is replaced, and a text without one comes back unchanged.
std::string WithArgument(std::string_view format, const std::string& argument) {
  std::string text(format);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

// Whole seconds to a timer delay in milliseconds, clamped to the timer's range.
int DelayMs(double seconds) {
  // The negated comparison catches NaN as well as zero and negative delays.
  if (!(seconds > 0)) return 0;
  // The fraction is dropped, so 12.9 s gives 12000 ms and 0.5 s gives 0.
  const double ms = std::trunc(seconds) * 1000.0;
  // The limit is tested while the value is still a double, since converting an out-of-range double
  // to int is undefined. 2147483 s still fits; 2147484 s is clamped.
  return ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                               : static_cast<int>(ms);
}

}  // namespace

// The car travels in the timer's std::any as a shared_ptr<UserCar>, the exact type RepairCompleted
// casts back to. The token overwrites the map entry, so callers run RemoveRepairTimer first.
void UserDataManager::StartRepairTimer(const std::shared_ptr<UserCar>& car, double seconds) {
  repairTimers_[car->ObjectID()] = UnityTimer::StartTimer(
      [this](std::any& userInfo) { RepairCompleted(userInfo); }, std::any(car), DelayMs(seconds));
}

void UserDataManager::StartUserCarEngineRepair(const std::shared_ptr<UserCar>& car) {
  if (!car || !car->UserEngine) {
    JUVLog::Error("UserDataManager: a repair was started for no car or a car without an engine");
    return;
  }
  UserEngine& engine = *car->UserEngine;
  // The global qualifier is needed because the member function User hides the type of that name.
  const std::shared_ptr<::User> player = User();
  player->SetCoins(player->Coins() - Engines::RepairCost(engine));
  const double now = GameTimer::SharedInstance().GetTime();
  RemoveRepairTimer(car->ObjectID());
  StartRepairTimer(car, Engines::RepairTime(engine));
  // A nonzero start date marks a running repair, and the remaining time is later worked out from
  // it.
  engine.RepairStartDate = std::trunc(now);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      R::EngineRepairStartedNotification, std::any(car->UserCarID));
}

void UserDataManager::RepairCompleted(const std::any& userInfo) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(R::CompletedBreadcrumb));
  // The pointer form of any_cast gives null for a wrong type instead of throwing.
  const auto* car = std::any_cast<std::shared_ptr<UserCar>>(&userInfo);
  if (!car) {
    JUVLog::Error("UserDataManager: a repair timer fired without its car");
    return;
  }
  if (*car) CompleteRepairsForUserCar(*car, true);
}

// The shared end of a fired timer, a rushed repair and one found overdue. It leaves repairTimers_
// alone, so a caller that cuts a repair short must remove the timer itself. postNotification
// governs just the in-game notification; the server request and the banner follow either way.
void UserDataManager::CompleteRepairsForUserCar(const std::shared_ptr<UserCar>& car,
                                                bool postNotification) {
  if (!car) return;
  if (car->UserEngine) {
    // Zero means no repair is running, which makes CleanupCarRepairsAndStartTimers return early
    // for this car.
    car->UserEngine->RepairStartDate = 0;
    car->UserEngine->Damage = 0;
  }
  if (postNotification) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        R::EngineRepairCompletedNotification, std::any(car->UserCarID));
  }
  VCWebRequests::RepairEngineComplete(car);
  // The player's setting silences only the banner, so it is tested after the repair has been
  // stored and sent.
  if (!userSettings().NotiRepairCompleted) return;
  const std::shared_ptr<Car> catalogueCar = BusinessExtension::UserCarBusinessExtension::Car(*car);
  const std::string makeAndModel =
      catalogueCar ? BusinessExtension::CarBusinessExtension::MakeAndModel(*catalogueCar) : std::string();
  RepairBanner::Get().ShowWithTitle(
      Localization::Get(std::string(R::BannerTitleKey)),
      WithArgument(Localization::Get(std::string(R::BannerTextKey)), makeAndModel),
      WithArgument(R::BannerIdentifierFormat, std::to_string(car->UserCarID)),
      std::string(R::BannerCategory));
}

int32_t UserDataManager::ReduceCarRepairTimeForUserCar(int32_t seconds,
                                                       const std::shared_ptr<UserCar>& car) {
  if (!car || !car->UserEngine) return 0;
  UserEngine& engine = *car->UserEngine;
  // Moving the start back shortens the repair. With a start of 1000, a repair time of 600, a
  // reduction of 100 and the clock at 1200, the start becomes 900 and 300 s remain.
  engine.RepairStartDate -= seconds;
  const double remaining = engine.RepairStartDate + Engines::RepairTime(engine) -
                           GameTimer::SharedInstance().TimeStamp();
  // With nothing left the repair is not completed here and the timer stays as it was; the caller
  // learns of it from a result of zero or less.
  if (remaining > 0) {
    RemoveRepairTimer(car->ObjectID());
    StartRepairTimer(car, remaining);
  }
  return ModelMath::TruncateToInt32(remaining);
}

void UserDataManager::RushRepairsForUserCar(const std::shared_ptr<UserCar>& car) {
  if (!car) return;
  // Left running, the timer would fire later and complete the repair a second time, with another
  // server request.
  RemoveRepairTimer(car->ObjectID());
  CompleteRepairsForUserCar(car, true);
}

// An unknown key does nothing, so callers need not check first.
void UserDataManager::RemoveRepairTimer(const std::string& key) {
  const auto it = repairTimers_.find(key);
  if (it == repairTimers_.end()) return;
  it->second.Delete();
  repairTimers_.erase(it);
}

void UserDataManager::CleanupCarRepairsAndStartTimers(const std::shared_ptr<UserCar>& car) {
  if (!car || !car->UserEngine || car->UserEngine->RepairStartDate == 0) return;
  const double remaining = Engines::RemainingRepairTime(*car->UserEngine);
  // A repair that ran out while no timer was running is completed now, without the in-game
  // notification.
  if (!(remaining > 0)) {
    CompleteRepairsForUserCar(car, false);
    return;
  }
  RemoveRepairTimer(car->ObjectID());
  StartRepairTimer(car, remaining);
}
