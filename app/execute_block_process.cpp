/*
 * Process() picks one of three ways to reach ExecuteBlock(): at once, on a plain notification, or
 * on a camera signal whose text matches. The waiting ways subscribe to the notification center,
 * and both the matching event and Abort() unsubscribe again. The step then completes itself after
 * its block.
 */
#include "app/execute_block_process.h"

#include <any>

#include "foundation/camera_signal_notifications.h"

namespace {

// The signal text of a notification's extra object, or null.
const std::string* SignalText(const NSNotification& notification) {
  return std::any_cast<std::string>(&notification.ExtraInfo);
}

}  // namespace

ExecuteBlockProcess::ExecuteBlockProcess(std::string notificationName, std::string signalName,
                                         std::function<void()> block)
    : block_(std::move(block)),
      notificationName_(std::move(notificationName)),
      signalName_(std::move(signalName)) {}

// The hold comes first because Start() would otherwise complete the step before the awaited event,
// or a second time after a block run right here.
void ExecuteBlockProcess::Process() {
  HoldForCompletion();
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (signalName_.empty()) {
    if (notificationName_.empty()) {
      ExecuteBlock();
    } else {
      center.AddObserver<&ExecuteBlockProcess::NotificationReceived>(this, notificationName_);
    }
    return;
  }
  for (std::string_view name : CameraSignalNotifications::kBoth) {
    center.AddObserver<&ExecuteBlockProcess::SignalReceived>(this, name);
  }
}

// Unsubscribes before the block runs, so a block that posts the same notification does not start
// itself again.
void ExecuteBlockProcess::NotificationReceived() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  ExecuteBlock();
}

void ExecuteBlockProcess::SignalReceived(const NSNotification& notification) {
  const std::string* signal = SignalText(notification);
  // Another signal, or an extra object that is not a string, leaves the step waiting. A match ends
  // the wait under both names.
  if (!signal || *signal != signalName_) return;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  ExecuteBlock();
}

void ExecuteBlockProcess::ExecuteBlock() {
  // The block may drop the last outside reference to this step, and Complete() still needs it.
  const auto keep = KeepAlive();
  if (block_) block_();
  Complete();
}

void ExecuteBlockProcess::Abort() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractProcess::Abort();
}
