/*
 * Decides whether a large write may start, and keeps the player in a loop of alert and recheck
 * while it may not. The requirement comes from the session once and stays in a function-local
 * static that a process reset empties; the free space is never cached. ConductDiskSpaceCheck
 * compares the two through HasEnoughSpace, and its retry callback calls the same method again, so
 * a pass after several button presses ends exactly like a pass at the first try.
 */
#include "car/assets/disk_space_check.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "car/car_parts.h"
#include "engine/data_folder.h"
#include "engine/localization.h"
#include "engine/settings.h"
#include "engine/state_reset.h"
#include "foundation/error_platform.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "player/session_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

constexpr const char* kFreeSpaceSetting = "device.free_space_bytes";

// The one place the required megabytes are read from the session.
float ReadRequiredAvailableSpaceMB() {
  return SessionDataManager::SharedInstance().requiredAvailableSpaceMB;
}

// The required megabytes, read at the first use of the run.
std::optional<float>& RequiredThisRun() {
  // Empty means not read yet, so a requirement of 0 is kept as a real answer and not read again.
  static std::optional<float> required;
  return required;
}
const bool g_requiredSpaceResetAdded = ProcessState::AddReset([] { RequiredThisRun().reset(); });

// The shortest text that reads back as the same float ("500", "1.5").
std::string FloatText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end of the text has to come from result.ptr.
  return std::string(buffer, result.ptr);
}

std::string FillPlaceholder(std::string format, const std::string& value) {
  const std::string mark = "{0}";
  // The search goes on behind the inserted value, so a value that itself held the mark could not
  // make the loop run for ever. "{0} MB" with "500" gives "500 MB".
  for (size_t at = format.find(mark); at != std::string::npos;
       at = format.find(mark, at + value.size())) {
    format.replace(at, mark.size(), value);
  }
  return format;
}

using CarParts::Text;

}  // namespace

// Fixes the requirement as soon as a check exists, so a session value that changes later does not
// move the threshold.
DiskSpaceCheck::DiskSpaceCheck() {
  RequiredSpaceMB();
}

float DiskSpaceCheck::RequiredSpaceMB() {
  std::optional<float>& required = RequiredThisRun();
  if (!required) required = ReadRequiredAvailableSpaceMB();
  return *required;
}

double DiskSpaceCheck::GetDiskSpaceAvailableBytesIos() {
  if (Settings::Get(kFreeSpaceSetting)) {
    return Settings::GetDouble(kFreeSpaceSetting, 0.0);
  }
  return DataFolder::FreeSpaceBytes();
}

double DiskSpaceCheck::GetDiskSpaceAvailableBytes() {
  return GetDiskSpaceAvailableBytesIos();
}

float DiskSpaceCheck::GetDiskSpaceAvailable(DiskSpaceFormatType format) {
  // 1073741824 bytes give 1024 as megabytes and 1 in the other unit.
  double value = GetDiskSpaceAvailableBytes() / 1024.0 / 1024.0;
  if (format != DiskSpaceFormatType::MB) value /= 1024.0;
  return static_cast<float>(value);
}

bool DiskSpaceCheck::HasEnoughSpace() {
  const float required = RequiredSpaceMB();
  if (required == 0.0f) return true;
  const float free = GetDiskSpaceAvailable(DiskSpaceFormatType::MB);
  // Exactly the required amount passes: with 500 required, 500 is enough and 499 is not.
  return !(free < required);
}

void DiskSpaceCheck::ConductDiskSpaceCheck(const std::string& context,
                                           const std::string& notificationName) {
  done = false;
  if (HasEnoughSpace()) {
    done = true;
    // Another name is ignored without a log, so a caller that passes one has to watch done.
    if (!notificationName.empty() && notificationName == DiskSpaceAvailableNotification) {
      NSNotificationCenter::DefaultCenter().PostNotification(DiskSpaceAvailableNotification);
    }
    return;
  }
  ErrorPlatform::SharedInstance().AddBreadCrumb(Text(AssetTexts::DiskSpaceBreadcrumb) + context);
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    // Without an alert nobody could ask for a retry: let the write go ahead and succeed or fail
    // on its own rather than wait for ever.
    JUVLog::Warning(Text(AssetTexts::DiskSpaceNoAlertLog) + context);
    done = true;
    return;
  }
  std::shared_ptr<DiskSpaceCheck> self = weak_from_this().lock();
  JUVDebug::Assert(self != nullptr, "A disk-space check must be held by shared_ptr to retry");
  AlertCallback retry;
  if (self) {
    // The retry ignores the button's argument and replaces the context, but keeps the notification
    // name, so whoever waits for it is still told after a later pass.
    retry = [self, notificationName](bool) {
      self->ConductDiskSpaceCheck(Text(AssetTexts::RetryContext), notificationName);
    };
  }
  const std::string message = FillPlaceholder(
      Localization::Get(Text(AssetTexts::DiskSpaceMessageKey)), FloatText(RequiredSpaceMB()));
  alert->InitWithTitle(Localization::Get(Text(AssetTexts::DiskSpaceTitleKey)), message,
                       Localization::Get(Text(AssetTexts::DiskSpaceButtonKey)), "", retry,
                       [](bool) {});
  alert->ShowWithAnimation(true);
}
