// DiskSpaceCheck: the gate before large writes. It compares the free space of the file system
// holding the data folder with the megabytes the server requires (read once per run, when the
// check is first used; 0 turns the gate off). When space is short it shows an alert asking the
// player to free space and checks again each time its button is pressed; the done flag turns
// true, or DiskSpaceAvailableNotification is posted, only once enough space is free. When no
// alert can be made the check logs a warning and turns done true anyway. A check is
// held by shared_ptr: the alert's button holds it while the alert shows. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "car/assets/asset_texts.h"

// The unit of GetDiskSpaceAvailable: 1 megabytes, anything else gigabytes.
enum class DiskSpaceFormatType : int { MB = 1, GB = 2 };

inline constexpr std::string_view DiskSpaceAvailableNotification =
    AssetTexts::DiskSpaceAvailableNotification;

class DiskSpaceCheck : public std::enable_shared_from_this<DiskSpaceCheck> {
 public:
  DiskSpaceCheck();

  // A check has found enough space.
  bool done = false;

  // Free bytes of the data folder's file system (the setting device.free_space_bytes when set);
  // 0 on error.
  static double GetDiskSpaceAvailableBytesIos();
  static double GetDiskSpaceAvailableBytes();
  // Free space in the unit, computed in double.
  static float GetDiskSpaceAvailable(DiskSpaceFormatType format);
  // Required 0: true without asking the device; else true unless the free megabytes are below the
  // required ones (a value that cannot be compared counts as enough).
  static bool HasEnoughSpace();
  // The required megabytes of this run.
  static float RequiredSpaceMB();

  // Enough space: done, and DiskSpaceAvailableNotification when that is the name given. Short:
  // a breadcrumb with the context and the alert, whose button checks again.
  void ConductDiskSpaceCheck(const std::string& context, const std::string& notificationName);
};
