// MysteryBoxLoadDataProcess: the mystery-box scene's catalogue step. When the catalogue is due
// for a reload it is fetched from the server first; then the reload flag is cleared,
// MysteryBoxDataLoadedNotification is posted and the step completes. A failed fetch shows an
// alert: Retry asks again while the step keeps waiting, Close leaves the flag set, clears the
// engine request queue and pops the screen waiting for the scene. Main thread only.
#pragma once

#include <memory>

#include "app/abstract_process.h"

class Error;

class MysteryBoxLoadDataProcess : public AbstractProcess {
 public:
  void Process() override;
  // Clears the reload flag, posts the notification and completes.
  void DataReady();

 private:
  void Load();
  void LoadFailed(const Error& error);
};
