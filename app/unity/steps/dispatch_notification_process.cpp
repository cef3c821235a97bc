/*
 * Reads the name when the step runs, not when it is built.
 */
#include "app/unity/steps/dispatch_notification_process.h"

#include "foundation/notification_center.h"

void DispatchNotificationProcess::Process() {
  NSNotificationCenter::DefaultCenter().PostNotification(notificationName);
}
