/*
 * Takes local notifications through two lists behind static functions, the scheduled and the
 * delivered ones. Delivering moves a notice from the first to the second; cancelling touches only
 * the first and clearing only the second. The lists belong to no object a test could discard, so
 * each test ends with both empty to leave nothing for the next.
 */
#include "engine/notification_services.h"

#include <gtest/gtest.h>

#include <memory>

using iOS::LocalNotification;
using iOS::NotificationServices;

namespace {

// Each call makes a new object, and shared pointers compare by address, so notices are told apart
// by identity and not by date or text.
std::shared_ptr<LocalNotification> Notice(double fireDate, const char* body) {
  auto notice = std::make_shared<LocalNotification>();
  notice->fireDate = fireDate;
  notice->alertBody = body;
  return notice;
}

TEST(NotificationServicesTest, ScheduleCancelAndCancelAllKeepTheScheduledList) {
  auto a = Notice(100, "a"), b = Notice(200, "b"), c = Notice(300, "c");
  NotificationServices::ScheduleLocalNotification(a);
  NotificationServices::ScheduleLocalNotification(b);
  // Scheduling the same notice twice keeps one entry, and the null below adds none, so the list is
  // a, b, c in the order scheduled.
  NotificationServices::ScheduleLocalNotification(b);
  NotificationServices::ScheduleLocalNotification(nullptr);
  NotificationServices::ScheduleLocalNotification(c);
  EXPECT_EQ(NotificationServices::scheduledLocalNotifications(),
            (std::vector<std::shared_ptr<LocalNotification>>{a, b, c}));

  NotificationServices::CancelLocalNotification(b);
  // Cancelling a notice that is not on the list changes nothing.
  NotificationServices::CancelLocalNotification(Notice(1, "never scheduled"));
  EXPECT_EQ(NotificationServices::scheduledLocalNotifications(),
            (std::vector<std::shared_ptr<LocalNotification>>{a, c}));

  NotificationServices::CancelAllLocalNotifications();
  EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
  // This counts delivered notices, not scheduled ones.
  EXPECT_EQ(NotificationServices::localNotificationCount(), 0u);
}

TEST(NotificationServicesTest, ADeliveredNotificationIsListedUntilCleared) {
  auto a = Notice(100, "a"), b = Notice(200, "b");
  NotificationServices::ScheduleLocalNotification(a);
  NotificationServices::ScheduleLocalNotification(b);

  EXPECT_TRUE(NotificationServices::DeliverLocalNotification(b));
  // The first delivery took b off the scheduled list, so there is nothing left to deliver and no
  // second entry appears.
  EXPECT_FALSE(NotificationServices::DeliverLocalNotification(b));
  EXPECT_EQ(NotificationServices::localNotificationCount(), 1u);
  EXPECT_EQ(NotificationServices::localNotifications().front()->alertBody, "b");
  EXPECT_EQ(NotificationServices::scheduledLocalNotifications(),
            (std::vector<std::shared_ptr<LocalNotification>>{a}));

  // Cancelling everything leaves what was already delivered.
  NotificationServices::CancelAllLocalNotifications();
  EXPECT_EQ(NotificationServices::localNotificationCount(), 1u);
  NotificationServices::ClearLocalNotifications();
  EXPECT_EQ(NotificationServices::localNotificationCount(), 0u);
}

}  // namespace
