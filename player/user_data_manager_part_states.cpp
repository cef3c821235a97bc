// The player store's part states of the garage's upgrade screens, the installs it hands to the
// installation manager, the local notifications it leaves behind on pause and the crediting of a
// bought currency package.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/juv_log.h"
#include "model/engine_part.h"
#include "model/car_part.h"
#include "model/kit.h"
#include "model/owned_object_lookups.h"
#include "model/part.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "model/wheel_and_tire_configuration.h"
#include "model/owned_services.h"
#include "model/part_category.h"
#include "model/user.h"
#include "engine/localization.h"
#include "model/extra_login_info.h"
#include "player/car_delivery_manager.h"
#include "player/installation_key.h"
#include "player/notification_scheduler.h"
#include "player/notification_texts.h"
#include "player/offline_message_services.h"
#include "player/part_installation_manager.h"
#include "player/part_ladder_lookup.h"
#include "player/retention_message_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/part_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

// The part state methods return these values as plain ints, so callers see the numbers themselves.
// Only PartStateForPart gives 5 or 6; tires and wheels have no installing state and give just 0, 1
// or 3.
constexpr int kAvailable = 0;
constexpr int kOwned = 1;
constexpr int kInstalling = 2;
constexpr int kInstalled = 3;
constexpr int kLocked = 5;
// The part is owned but not installed, and a row of the same category is still installing.
constexpr int kOwnedWhileSiblingInstalls = 6;

// The parent categories of turbo and supercharger kits.
constexpr int32_t kTurboParentCategoryID = 33;
constexpr int32_t kSuperChargerParentCategoryID = 34;
// Turf war dates are in seconds, so this one value serves both as the least notice for a reminder
// and as the lead time of the ending one.
constexpr double kOneDaySeconds = 86400.0;

// The car's owned rows of the category, of the part's own kind (engine or body).
// The rows belong to the car; the list only points at them.
std::vector<const UserPart*> OwnedRowsOfKind(const IPart& part, const UserCar& car) {
  std::vector<const UserPart*> rows;
  // The dynamic type of the part decides where to look: engine parts go through the business
  // extension, anything else through the car's own body rows.
  if (dynamic_cast<const EnginePart*>(&part)) {
    const UserCarKitAndEngineWrapper owned =
        BusinessExtension::UserCarBusinessExtension::OwnedPartsForPartCategoryID(
            car, part.PartCategoryID());
    // The wrapper goes away at the end of this branch while the raw pointers live on in the list,
    // so the list must be used before the car's rows change.
    for (const auto& row : owned.userEngineparts) rows.push_back(row.get());
  } else {
    // The car's body parts of the category, in the car's order.
    for (const auto& row : car.UserCarParts) {
      if (!row) continue;
      const std::shared_ptr<IPart> rowPart = row->Part();
      // A body row without a catalogue part has no category to compare and is left out. The
      // fallback to the row's own PartID in SamePart therefore matters for engine rows.
      if (rowPart && rowPart->PartCategoryID() == part.PartCategoryID()) rows.push_back(row.get());
    }
  }
  return rows;
}

bool SamePart(const UserPart& row, int32_t partId) {
  const std::shared_ptr<IPart> owned = row.Part();
  // The id of the resolved part takes precedence; the id stored in the row is used only when there
  // is no such part.
  return owned ? owned->PartID() == partId : row.PartID == partId;
}

// 5 unless the car owns the entry and it is not installing.
int PreviousStageState(const IPart& entry, const std::vector<const UserPart*>& rows) {
  for (const UserPart* row : rows) {
    // Owning the entry is enough, it need not be the installed one. If the car has several rows of
    // it, one that has finished installing unlocks the next stage.
    if (SamePart(*row, entry.PartID()) && !row->IsInstalling()) return kAvailable;
  }
  return kLocked;
}

std::vector<std::shared_ptr<IPart>> LadderFor(const IPart& part, const UserCar& car) {
  std::vector<std::shared_ptr<IPart>> ladder;
  if (dynamic_cast<const EnginePart*>(&part)) {
    // Engine ladders depend on the engine's id, not the car's. Without an engine the ladder stays
    // empty, and PartStateForPart then ends at available.
    if (!car.UserEngine) {
      JUVLog::Warning("Part states: car " + car.ObjectID() + " has no engine for its ladder");
      return ladder;
    }
    ladder = PartLadder::Get().EngineParts(part.PartCategoryID(), car.UserEngine->EngineID);
  } else {
    ladder = PartLadder::Get().CarParts(part.PartCategoryID(), car.CarID);
  }
  // The nulls must go before the sort, whose comparison dereferences both entries.
  std::erase(ladder, nullptr);
  // PartStateForPart reads the ladder by position and takes the entry before a part as its
  // previous stage, so it needs ascending stages. Entries of equal stage keep the lookup's order.
  std::stable_sort(ladder.begin(), ladder.end(),
                   [](const auto& a, const auto& b) { return a->Stage() < b->Stage(); });
  return ladder;
}

}  // namespace

std::vector<std::shared_ptr<IPart>> PartLadderLookup::EngineParts(int32_t categoryId,
                                                                  int32_t engineId) {
  const EnginePartList parts = StaticDataLibraryManager::SharedInstance()
                                   .EnginePartLibrary()
                                   .GetEnginePartsBelongingToPartCategoryIDNumber(categoryId,
                                                                                  engineId);
  // The range constructor turns each pointer into one to the IPart base while sharing the same
  // part. Null entries are carried over; LadderFor removes them.
  return {parts.begin(), parts.end()};
}

std::vector<std::shared_ptr<IPart>> PartLadderLookup::CarParts(int32_t categoryId,
                                                               int32_t carId) {
  const CarPartList parts =
      StaticDataLibraryManager::SharedInstance()
          .CarPartLibrary()
          .GetAllCarPartsWithPartCategoryIDNumberCarIDNumber(categoryId, carId);
  return {parts.begin(), parts.end()};
}

// The car's own rows decide first, and the ladder is consulted only for a part the car does not
// own. A change to the order of these checks could show an owned part as locked.
int UserDataManager::PartStateForPart(const IPart& part, const UserCar& car) {
  const std::vector<const UserPart*> rows = OwnedRowsOfKind(part, car);
  bool siblingInstalling = false;
  bool owned = false;
  for (const UserPart* row : rows) {
    // The flag is read only after the loop has seen the whole category, so it does not matter
    // whether the installing row comes before or after the part's own.
    if (!siblingInstalling) siblingInstalling = row->IsInstalling();
    if (!SamePart(*row, part.PartID())) continue;
    // An installed row settles the state at once. One that is owned but not installed does not,
    // because a later row of the same part may be the installed one.
    if (row->Installed) return row->IsInstalling() ? kInstalling : kInstalled;
    owned = true;
  }
  if (owned) return siblingInstalling ? kOwnedWhileSiblingInstalls : kOwned;
  // Stage 1 and below has no earlier stage to wait for, so the ladder is not even fetched.
  if (part.Stage() <= 1) return kAvailable;

  const std::vector<std::shared_ptr<IPart>> ladder = LadderFor(part, car);
  for (std::size_t i = 0; i < ladder.size(); ++i) {
    if (ladder[i]->PartID() != part.PartID()) continue;
    if (ladder[i]->Stage() >= 3) {
      // Every part of stage 3 and up waits on the top entry below stage 3.
      for (auto it = ladder.rbegin(); it != ladder.rend(); ++it) {
        // Walking backwards finds the highest stage below 3. On a ladder with stages 1, 2, 3 and
        // 4, the part of stage 4 looks at the stage 2 entry, not at stage 3: if that is owned and
        // not installing the result is 0, otherwise 5.
        if ((*it)->Stage() < 3) return PreviousStageState(**it, rows);
      }
      // With nothing below stage 3 on the ladder, there is no entry to wait for.
      return kAvailable;
    }
    if (i == 0) continue;
    const IPart& previous = *ladder[i - 1];
    if (previous.Stage() == part.Stage()) return kAvailable;
    // Stage 2 waits on the entry before it. On a ladder with stages 1 and 2, the second part is 0
    // once the first is owned and no longer installing, and 5 until then.
    return PreviousStageState(previous, rows);
  }
  // A part that is not on its ladder, or whose ladder is empty, is not held back.
  return kAvailable;
}

int UserDataManager::PartStateForKit(const Kit& kit, const UserCar& car) {
  if (!car.UserEngine) return kAvailable;
  for (const auto& row : car.UserEngine->UserKits) {
    // Kits hang on the engine, not the car. The first row with the kit's id decides, and later
    // duplicates are not read.
    if (!row || row->KitID != kit.ID()) continue;
    if (!row->Installed) return kOwned;
    // A start date of 0 means that no installation is being timed, so the kit counts as installed
    // without asking IsInstalling.
    if (row->InstallStartDate() == 0) return kInstalled;
    return row->IsInstalling() ? kInstalling : kInstalled;
  }
  return kAvailable;
}

int UserDataManager::PartStateForTire(int tireID, const UserCar& car) {
  const auto& config = car.WheelAndTireConfiguration;
  if (!config) return kAvailable;
  // The installed tire is checked before the owned list, since a tire found in both must show as
  // installed.
  if (config->InstalledTireID == tireID) return kInstalled;
  if (config->OwnedTires && std::ranges::find(*config->OwnedTires, tireID) !=
                                config->OwnedTires->end()) {
    return kOwned;
  }
  return kAvailable;
}

int UserDataManager::PartStateForWheel(int wheelID, const UserCar& car) {
  // The value -1 stands for any diameter, so a wheel matches here by its id alone.
  return PartStateForWheel(wheelID, car, -1);
}

int UserDataManager::PartStateForWheel(int wheelID, const UserCar& car, int diameter) {
  const auto& config = car.WheelAndTireConfiguration;
  if (!config) return kAvailable;
  // The id and the diameter must both match. With wheel 7 installed at 19, a query for 7 at 20
  // fails here and goes on to the owned list, while a query with -1 gives installed.
  if (const auto& installed = config->InstalledWheels;
      installed && installed->WheelID == wheelID &&
      (diameter == -1 || installed->Diameter == diameter)) {
    return kInstalled;
  }
  if (!config->OwnedWheelsList) return kAvailable;
  for (const auto& wheel : *config->OwnedWheelsList) {
    if (wheel && wheel->WheelID == wheelID && (diameter == -1 || wheel->Diameter == diameter)) {
      return kOwned;
    }
  }
  return kAvailable;
}

// --- Installs ---------------------------------------------------------------------------------

void UserDataManager::InstallPart(const UserPart& part, const std::shared_ptr<UserCar>& car,
                                  bool) {
  // The part builds its own installer for the car, and the manager runs it. The unnamed bool has
  // no effect.
  PartInstallationManager::SharedInstance().Install(part.CreateInstallerForUserCar(car));
}

void UserDataManager::InstallKit(const std::shared_ptr<UserKit>& kit,
                                 const std::shared_ptr<UserCar>& car, bool) {
  // The kit arrives as a pointer and is dereferenced for the installer below, so a missing one is
  // logged and dropped here.
  if (!kit) {
    JUVLog::Error("UserDataManager: a kit install without a kit");
    return;
  }
  PartInstallationManager::SharedInstance().Install(
      OwnedInstallers::Get().CreateKitInstaller(*kit, car));
}

void UserDataManager::ReducePartInstallationTime(int seconds, const UserCar& car,
                                                 const UserPart& part) {
  // The manager is given a key made from the car and the part, so the caller must pass the same
  // pair that the installation was started for.
  PartInstallationManager::SharedInstance().ReducePartInstallationTime(
      PlayerInstallation::InstallationKey(car, part), seconds);
}

void UserDataManager::ReduceKitInstallationTime(int seconds, const UserCar& car,
                                                const UserKit& kit) {
  // Kits use the manager's part method as well; only the key, made from the kit instead of a part,
  // tells them apart.
  PartInstallationManager::SharedInstance().ReducePartInstallationTime(PlayerInstallation::InstallationKey(car, kit),
                                                                       seconds);
}

void UserDataManager::CancelLocalInstallNotificationsForTurboAndSuperCharger(
    const UserEngine& engine) {
  // The engine holds its car weakly, and the car is needed for the installation key, so nothing
  // can be cancelled once it is gone.
  const std::shared_ptr<UserCar> car = engine.UserCar.lock();
  if (!car) {
    JUVLog::Warning("UserDataManager: the engine's car is gone; no installation is cancelled");
    return;
  }
  for (const auto& row : engine.UserKits) {
    if (!row) continue;
    const std::shared_ptr<::Kit> kit = BusinessExtension::UserKitBusinessExtension::Kit(*row);
    if (!kit) continue;
    const int32_t parent = kit->KitPartsParentCategoryID();
    // Kits under another parent category keep their timers running.
    if (parent != kTurboParentCategoryID && parent != kSuperChargerParentCategoryID) continue;
    const auto categories = StaticDataManager::SharedInstance().PartCategoriesForKit(kit.get());
    if (!categories) continue;
    for (const auto& category : *categories) {
      if (!category) continue;
      // The part is looked up by category on the engine, not in the kit's row, so what gets
      // cancelled is the timer of whichever part is installing in that category. Categories with
      // nothing installing are passed over.
      const auto installing =
          BusinessExtension::UserEngineBusinessExtension::InstallingPartForPartCategoryID(
              engine, category->ID());
      if (!installing) continue;
      PartInstallationManager::SharedInstance().CancelPartInstallationTimer(
          PlayerInstallation::InstallationKey(*car, *installing));
    }
  }
}

// --- Offline messages -------------------------------------------------------------------------

void UserDataManager::ScheduleOfflineInstallationMessages() {
  // Without loaded settings the player's choice is unknown, and nothing is scheduled. Otherwise
  // deliveries and parts each follow their own switch.
  if (!settings_) return;
  if (settings_->NotiCarDelivery) CarDeliveryManager::SharedInstance().ScheduleOfflineNotifications();
  if (settings_->NotiPartsCompleted) {
    PartInstallationManager::SharedInstance().ScheduleOfflineNotifications();
  }
}

void UserDataManager::ScheduleOfflineRetentionMessages() {
  // The day is the first argument, and the message type must match it. These messages do not look
  // at settings_, unlike the installation ones.
  RetentionMessageManager::ScheduleRetentionMessageForDay(30, RetentionMessageType::OneMonth);
  RetentionMessageManager::ScheduleRetentionMessageForDay(14, RetentionMessageType::TwoWeeks);
  RetentionMessageManager::ScheduleRetentionMessageForDay(7, RetentionMessageType::OneWeek);
  RetentionMessageManager::ScheduleRetentionMessageForDay(3, RetentionMessageType::ThreeDays);
  // The login info may be absent, so it is tested before its starter pack is read. Only with both
  // does the message for day 1 join the other four.
  if (ExtraLoginInfo && ExtraLoginInfo->StarterPack) {
    RetentionMessageManager::ScheduleRetentionMessageForDay(1, RetentionMessageType::StarterPack);
  }
}

void UserDataManager::ScheduleTurfWarOfflineMessages() {
  PlayerTurfWarReminderService& turfWar = PlayerTurfWarReminders::Get();
  // The time is read once, so both reminders are measured against the same moment. It is the
  // device's clock, and the event dates are compared with it directly.
  const double now = GameTimer::DeviceUtcNow();
  // Server dates are unchecked doubles: the timer clamps them to the dates it can hold.
  const auto dateOf = [](double seconds) { return GameTimer::GetDateTimeFromEpoch(seconds); };
  NotificationScheduler& scheduler = NotificationScheduler::SharedInstance();
  // The event must be more than a day away. With now at 1000000, a start at 1086400 is exactly
  // 86400 seconds off and gives no reminder, while 1086401 does.
  if (const auto next = turfWar.NextTurfWarEvent();
      next && next->StartDate - now > kOneDaySeconds) {
    scheduler.ScheduleOfflineNotification(
        std::string(NotificationTexts::TurfWarNextEventIdentifier),
        Localization::Get(std::string(NotificationTexts::TurfWarNextEventTextKey)),
        dateOf(next->StartDate));
  }
  const auto current = turfWar.CurrentTurfWarEvent();
  // Only a player with a team is reminded, and only while the war is live. The day's margin keeps
  // the reminder's date ahead of now: with now at 1000000, an end at 1100000 gives 1013600, but an
  // end at 1050000 would give 963600, which has passed.
  if (current && turfWar.IsTurfWarLive() && User()->TeamID().has_value() &&
      current->EndDate - now > kOneDaySeconds) {
    scheduler.ScheduleOfflineNotification(
        std::string(NotificationTexts::TurfWarEndingEventIdentifier),
        Localization::Get(std::string(NotificationTexts::TurfWarEndingEventTextKey)),
        dateOf(current->EndDate - kOneDaySeconds));
  }
}
