// The tutorial's own chain steps. DisplayTutorialMessageProcess waits for a camera signal (under
// either of its posted names), for a notification or for nothing, then puts its message into
// the tutorial overlay's avatar box (an empty message switches the overlay off) and completes.
// TutorialProcess runs a list of actions, one per TutorialAdvanceNotification, on a coroutine
// of the engine bridge's scene object; QueuueTrackTutorialMessageProcess only observes and never
// completes. No flow makes the last two. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/abstract_process.h"
#include "engine/coroutine.h"
#include "foundation/notification_center.h"

class DisplayTutorialMessageProcess : public AbstractProcess, public NotificationObserver {
 public:
  explicit DisplayTutorialMessageProcess(std::string message);
  DisplayTutorialMessageProcess(std::string signal, std::string notification, std::string message);
  void Abort() override;
  void ShowMessage();
  void NotificationReceived();
  void SignalReceived(const NSNotification& notification);

  std::string signalName;
  std::string notificationName;
  std::string message;

 protected:
  void Process() override;
};

class TutorialProcess : public NotificationObserver {
 public:
  TutorialProcess();
  ~TutorialProcess() override;
  void AddChildProcess(std::function<void()> action);
  void Run();
  void TutorialAdvance();
  void StopAllRunningProcesses() { running = false; }
  void Destroy();

  std::vector<std::function<void()>> actions;
  size_t count = 0;
  size_t advanceIndex = 0;
  size_t step = 1;
  bool running = false;

 private:
  Coroutine RunActions();
  CoroutineRef routine_;
};

class QueuueTrackTutorialMessageProcess : public AbstractProcess, public NotificationObserver {
 public:
  void Initialize(std::string signal, std::string notification, const std::string& message,
                  const void* dictionary);
  void QueueMessage() {}
  void NotificationReceived();

  std::string signalName;
  std::string notificationName;

 protected:
  void Process() override;
};
