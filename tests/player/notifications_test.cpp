// Local notifications: one entry per identifier, the return to the foreground, the retention
// reminders against the server clock, the turf-war reminders and the installation messages the
// player store leaves behind on pause.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/notification_services.h"
#include "foundation/game_timer.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "player/notification_scheduler.h"
#include "player/notification_texts.h"
#include "player/offline_message_services.h"
#include "player/retention_message_manager.h"
#include "player/user_data_manager.h"
#include "platform/etcetera_binding.h"
#include "timed_jobs_test_support.h"

namespace {

using iOS::NotificationServices;
using timedjobs::Seconds;
using Strings = std::vector<std::string>;

constexpr double kDay = 86400.0;

// Takes seconds since the game clock's epoch, with fractions. The cast cuts the value down to the
// clock's own tick.
GameTimer::DateTime At(double seconds) {
  return GameTimer::Epoch() + std::chrono::duration_cast<GameTimer::DateTime::duration>(
                                  std::chrono::duration<double>(seconds));
}

// (identifier, text, fire date) of every scheduled platform notification.
struct Scheduled {
  std::string identifier, text;
  double fireDate;
  // Compares the fire date exactly, with no tolerance, so the expected dates have to come out of
  // the arithmetic to the last bit. Single dates are checked with EXPECT_DOUBLE_EQ instead.
  bool operator==(const Scheduled&) const = default;
};
// Keeps the platform's own order, which the cases rely on to see which entry was scheduled last. A
// notification without an identifier gets an empty one and still counts.
std::vector<Scheduled> ScheduledNow() {
  std::vector<Scheduled> out;
  for (const auto& n : NotificationServices::scheduledLocalNotifications()) {
    out.push_back({n->userInfo.value(std::string(NotificationTexts::IdentifierKey), ""),
                   n->alertBody, n->fireDate});
  }
  return out;
}
// The test library finds this by its name and argument type when a comparison fails. The fixed
// format writes dates out in full; the default six digits would make times an hour apart look the
// same.
void PrintTo(const Scheduled& s, std::ostream* os) {
  *os << "{" << s.identifier << ", \"" << s.text << "\", " << std::fixed << s.fireDate << "}";
}

// Joins the identifier and the dumped user info into one text, so a single comparison checks both,
// and the length of the list shows how many notices were forwarded.
struct Receiver : LocalNotificationReceiverService {
  Strings received;
  void ApplicationDidReceiveLocalNotification(const LocalNotification& notice) override {
    received.push_back(notice.identifier + " " + notice.userInfo.dump());
  }
};

class NotificationsTest : public testing::Test {
 protected:
  // The scheduler reference below has its initialiser run before this body, so it can already be
  // used here.
  NotificationsTest() { ForgetNotifications(); }
  // One case starts an install and a delivery in shared managers that outlive it, so these jobs
  // are stopped here along with clearing the notifications.
  ~NotificationsTest() override {
    timedjobs::StopSharedJobs();
    ForgetNotifications();
  }
  // The platform's scheduled and delivered notifications, its badge and the scheduler's records
  // live as long as the process; each case starts without those of an earlier one.
  void ForgetNotifications() {
    // The identifiers are copied first because unscheduling changes the very map that the loop
    // walks through.
    std::vector<std::string> identifiers;
    for (const auto& [identifier, record] : scheduler.Records()) identifiers.push_back(identifier);
    for (const std::string& identifier : identifiers) {
      scheduler.UnscheduleOfflineNotificationWithIdentifier(identifier);
    }
    // Also needed after the loop, since the platform may hold notifications the scheduler has no
    // record of. The loop is needed too, because cancelling on the platform leaves the scheduler's
    // records in place.
    NotificationServices::CancelAllLocalNotifications();
    NotificationServices::ClearLocalNotifications();
    EtceteraStandIn::Reset();
  }

  timedjobs::TestClock clock;
  NotificationScheduler& scheduler = NotificationScheduler::SharedInstance();
};

TEST_F(NotificationsTest, ReschedulingAnIdentifierMovesItsOneEntry) {
  const double ten = clock.now + 3600, eleven = clock.now + 7200;
  scheduler.ScheduleOfflineNotification("A", "first", At(ten));
  scheduler.ScheduleOfflineNotification("B", "other", At(ten));
  scheduler.ScheduleOfflineNotification("A", "second", At(eleven));
  // The old entry for A is gone and the new one stands at the end: moving an entry means removing
  // it and adding another, so A now comes after B.
  EXPECT_EQ(ScheduledNow(), (std::vector<Scheduled>{{"B", "other", ten}, {"A", "second", eleven}}));
  ASSERT_EQ(scheduler.Records().size(), 2u);
  EXPECT_DOUBLE_EQ(Seconds(scheduler.Records().at("A").fireDate), eleven);

  const auto native = scheduler.Records().at("A").native;
  EXPECT_TRUE(native->hasAction);
  EXPECT_EQ(native->applicationIconBadgeNumber, 1);
  EXPECT_EQ(native->soundName, NotificationServices::defaultSoundName);
  EXPECT_EQ(native->timeZone, "UTC");

  // An identifier that was never scheduled is ignored, and the other entries stay.
  scheduler.UnscheduleOfflineNotificationWithIdentifier("unknown");
  EXPECT_EQ(ScheduledNow().size(), 2u);
  scheduler.UnscheduleOfflineNotificationWithIdentifier("B");
  EXPECT_EQ(ScheduledNow(), (std::vector<Scheduled>{{"A", "second", eleven}}));
  EXPECT_EQ(scheduler.getLocalNotificationFromNativeNotification("B"), nullptr);
  EXPECT_NE(scheduler.getLocalNotificationFromNativeNotification("A"), nullptr);
}

TEST_F(NotificationsTest, CheckNotificationsForwardsOnlyKnownIdsClearsTheBadgeAndCancelsAll) {
  Receiver receiver;
  // The receiver is declared before the slot and so outlives it; the slot is released first when
  // the test ends.
  auto slot = LocalNotificationReceiver::InstallScoped(receiver);
  scheduler.ScheduleOfflineNotification("A", "a", At(clock.now + 60));
  scheduler.ScheduleOfflineNotification("B", "b", At(clock.now + 120));
  // One left over from an earlier run of the app, which this run never scheduled.
  auto stranger = std::make_shared<iOS::LocalNotification>();
  stranger->userInfo[std::string(NotificationTexts::IdentifierKey)] = "old";
  NotificationServices::ScheduleLocalNotification(stranger);
  ASSERT_TRUE(NotificationServices::DeliverLocalNotification(stranger));
  // A was scheduled by this run and delivered; the stranger was delivered but has no record; B has
  // a record but was not delivered. Only A meets both conditions and may be forwarded.
  ASSERT_TRUE(NotificationServices::DeliverLocalNotification(scheduler.Records().at("A").native));
  EtceteraBinding::setBadgeCount(2);

  scheduler.CheckNotifications();
  EXPECT_EQ(receiver.received, (Strings{"A {\"notificationIdentifier\":\"A\"}"}));
  EXPECT_EQ(EtceteraBinding::badgeCount(), 0);
  EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
  // Cancelling empties the platform's list but not the records. The next schedule of B thus meets
  // a record whose notification is already gone, and must still leave exactly one entry.
  EXPECT_EQ(scheduler.Records().size(), 2u) << "the records stay";

  // A later schedule of a known identifier replaces its entry.
  scheduler.ScheduleOfflineNotification("B", "b again", At(clock.now + 30));
  EXPECT_EQ(ScheduledNow(), (std::vector<Scheduled>{{"B", "b again", clock.now + 30}}));
}

TEST_F(NotificationsTest, CheckNotificationsWithNothingReceivedStillClearsAndCancels) {
  Receiver receiver;
  auto slot = LocalNotificationReceiver::InstallScoped(receiver);
  scheduler.ScheduleOfflineNotification("A", "a", At(clock.now + 60));
  scheduler.CheckNotifications();
  EXPECT_TRUE(receiver.received.empty());
  // The badge is written even though nothing arrived, and it is written once. Checking the
  // recorded writes matters because a count of 0 alone would look the same if nothing had been
  // done.
  EXPECT_EQ(EtceteraBinding::recordedBadgeCounts(), (std::vector<int>{0}));
  EXPECT_TRUE(NotificationServices::scheduledLocalNotifications().empty());
}

TEST_F(NotificationsTest, RetentionRemindersFireDaysAfterTheServersNow) {
  // The server's clock runs 500 s ahead of the device.
  ASSERT_TRUE(GameTimer::SharedInstance().ValidateGameTimeString(std::to_string(
      static_cast<int64_t>(clock.now) + 500)));
  // The expected dates all start from this value. Dates counted from the device's clock would be
  // 500 seconds too early.
  const double serverNow = clock.now + 500;
  // Only this one text is given, so the weekly reminder below has to use the fallback message.
  Localization::Set("RETENTION_MESSAGE_THREE_DAYS", "Your crew misses you");

  // Zero and negative day counts would fire at once or in the past, so nothing is scheduled for
  // them.
  RetentionMessageManager::ScheduleRetentionMessageForDay(0, RetentionMessageType::ThreeDays);
  RetentionMessageManager::ScheduleRetentionMessageForDay(-2, RetentionMessageType::ThreeDays);
  EXPECT_TRUE(ScheduledNow().empty()) << "day 0 or less";

  RetentionMessageManager::ScheduleRetentionMessageForDay(3, RetentionMessageType::ThreeDays);
  RetentionMessageManager::ScheduleRetentionMessageForDay(7, RetentionMessageType::OneWeek);
  RetentionMessageManager::ScheduleRetentionMessageForDay(1, RetentionMessageType::Unworded);
  // The identifier joins the day count and the type's name, for example 3 and ThreeDays. The
  // unworded type is still scheduled, with an empty text.
  EXPECT_EQ(ScheduledNow(),
            (std::vector<Scheduled>{
                {"RetentionMessage_3ThreeDays", "Your crew misses you", serverNow + 3 * kDay},
                {"RetentionMessage_7OneWeek",
                 std::string(NotificationTexts::RetentionFallbackMessage), serverNow + 7 * kDay},
                {"RetentionMessage_1Unworded", "", serverNow + kDay}}));

  // The next pause moves each reminder instead of adding one.
  clock.Advance(3600);
  // Day and type are the same as before, so the identifier is too, and the entry is replaced:
  // three reminders remain. The moved one is now last in the list, which is why the next check
  // looks at the back.
  RetentionMessageManager::ScheduleRetentionMessageForDay(3, RetentionMessageType::ThreeDays);
  EXPECT_EQ(ScheduledNow().size(), 3u);
  EXPECT_DOUBLE_EQ(ScheduledNow().back().fireDate, serverNow + 3600 + 3 * kDay);
}

TEST_F(NotificationsTest, RetentionTextsByType) {
  Localization::Set("RETENTION_MESSAGE_STARTER_PACK", "Your starter pack is waiting");
  EXPECT_EQ(RetentionMessageManager::RetentionMessageByType(RetentionMessageType::StarterPack),
            "Your starter pack is waiting");
  EXPECT_EQ(RetentionMessageManager::RetentionMessageByType(RetentionMessageType::Unworded), "");
  // 9 is outside the named types. It gets an empty text like the unworded type, not the fallback,
  // which is for a type whose wording has not been supplied.
  EXPECT_EQ(RetentionMessageManager::RetentionMessageByType(static_cast<RetentionMessageType>(9)),
            "");
  EXPECT_EQ(RetentionMessageManager::RetentionMessageByType(RetentionMessageType::OneMonth),
            NotificationTexts::RetentionFallbackMessage);
}

TEST_F(NotificationsTest, FourRetentionRemindersOrFiveWithAStarterPack) {
  UserDataManager store;
  store.ScheduleOfflineRetentionMessages();
  Strings ids;
  for (const auto& s : ScheduledNow()) ids.push_back(s.identifier);
  // The reminders are scheduled from the furthest to the nearest, and the platform's list keeps
  // that order.
  EXPECT_EQ(ids, (Strings{"RetentionMessage_30OneMonth", "RetentionMessage_14TwoWeeks",
                          "RetentionMessage_7OneWeek", "RetentionMessage_3ThreeDays"}));

  // The extras exist now, but their starter pack is still null, so this step tests the inner
  // pointer and the one before it tested the outer one.
  store.ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  store.ScheduleOfflineRetentionMessages();
  EXPECT_EQ(ScheduledNow().size(), 4u) << "no starter pack in the extras";
  store.ExtraLoginInfo->StarterPack = std::make_shared<StarterPack>();
  store.ScheduleOfflineRetentionMessages();
  // The third call schedules the same four again and adds one more. The total is five because the
  // earlier entries are replaced under their identifiers. The starter pack's reminder is scheduled
  // last and fires after one day.
  ASSERT_EQ(ScheduledNow().size(), 5u);
  EXPECT_EQ(ScheduledNow().back().identifier, "RetentionMessage_1StarterPack");
  EXPECT_DOUBLE_EQ(ScheduledNow().back().fireDate, clock.now + kDay);
}

// The fields are public so that a case can change the answers between two calls. An unset date
// means that there is no such event, and a turf war counts as live unless the case says otherwise.
struct TurfWar : PlayerTurfWarReminderService {
  std::optional<TurfWarEventDates> next, current;
  bool live = true;
  std::optional<TurfWarEventDates> NextTurfWarEvent() override { return next; }
  std::optional<TurfWarEventDates> CurrentTurfWarEvent() override { return current; }
  bool IsTurfWarLive() override { return live; }
};

TEST_F(NotificationsTest, TurfWarRemindersOnlyForDatesMoreThanADayAhead) {
  TurfWar turfWar;
  auto slot = PlayerTurfWarReminders::InstallScoped(turfWar);
  UserDataManager store;
  // Cut to whole seconds, so the dates built from it are whole too and the limit can be tested one
  // second at a time.
  const auto now = static_cast<double>(static_cast<int64_t>(clock.now));
  Localization::Set(std::string(NotificationTexts::TurfWarNextEventTextKey), "Turf war soon");
  Localization::Set(std::string(NotificationTexts::TurfWarEndingEventTextKey), "Last day");

  // Both dates lie exactly 86400 seconds ahead. That is still not more than a day, so neither
  // reminder may appear, although the player has a team and a turf war is live.
  turfWar.next = TurfWarEventDates{now + 86400, now + 5 * 86400};
  turfWar.current = TurfWarEventDates{now - 86400, now + 86400};
  store.User()->SetTeamID("T1");
  store.ScheduleTurfWarOfflineMessages();
  EXPECT_TRUE(ScheduledNow().empty()) << "exactly one day ahead";

  // One second more puts both dates past the limit. The team is then taken away, so only the
  // condition on the team can hold back the ending reminder.
  turfWar.next->StartDate += 1;
  turfWar.current->EndDate += 1;
  store.User()->SetTeamID(std::nullopt);
  store.ScheduleTurfWarOfflineMessages();
  // The reminder of the next event fires at its start, now + 86401, and needs no team.
  EXPECT_EQ(ScheduledNow(),
            (std::vector<Scheduled>{{"TurfWarNextEventReminder", "Turf war soon",
                                     static_cast<double>(now + 86401)}}))
      << "no ending reminder without a team";

  store.User()->SetTeamID("T1");
  turfWar.live = false;
  store.ScheduleTurfWarOfflineMessages();
  EXPECT_EQ(ScheduledNow().size(), 1u) << "no ending reminder while no turf war is live";

  // With a team and a live turf war the second reminder appears. It fires one day before the end:
  // now + 86401 - 86400 = now + 1. That is why an end no more than a day ahead is passed over.
  turfWar.live = true;
  store.ScheduleTurfWarOfflineMessages();
  EXPECT_EQ(ScheduledNow(), (std::vector<Scheduled>{
                                {"TurfWarNextEventReminder", "Turf war soon",
                                 static_cast<double>(now + 86401)},
                                {"TurfWarEndingEventReminder", "Last day",
                                 static_cast<double>(now + 1)}}));
}

TEST_F(NotificationsTest, TurfWarDatesBeyondTheClockClampToItsLatestDate) {
  TurfWar turfWar;
  auto slot = PlayerTurfWarReminders::InstallScoped(turfWar);
  UserDataManager store;
  store.User()->SetTeamID("T1");
  // A millisecond time stamp and a value far beyond any date.
  turfWar.next = TurfWarEventDates{1.7e12, 1.7e12};
  turfWar.current = TurfWarEventDates{clock.now - kDay, 1e19};
  store.ScheduleTurfWarOfflineMessages();
  // The latest date is obtained by sending an absurdly large value through the same conversion, so
  // the test need not spell out the limit.
  const double latest = GameTimer::AdjustForSecondsSince1970(GameTimer::GetDateTimeFromEpoch(1e300));
  const auto scheduled = ScheduledNow();
  ASSERT_EQ(scheduled.size(), 2u);
  for (const auto& s : scheduled) {
    // A range and not one value, because the ending reminder is set a day before the end of its
    // event and so need not equal the latest date.
    EXPECT_GT(s.fireDate, 9.2e9) << s.identifier;
    EXPECT_LE(s.fireDate, latest) << s.identifier;
  }
}

TEST_F(NotificationsTest, InstallationMessagesFollowTheLoadedSettings) {
  UserDataManager store;
  PartInstallationManager& installs = PartInstallationManager::SharedInstance();
  CarDeliveryManager& deliveries = CarDeliveryManager::SharedInstance();
  installs.Install(std::make_shared<timedjobs::StoredInstall>("40101", clock.now, 600));
  deliveries.StartDelivery(*std::make_shared<timedjobs::StoredDelivery>("7", clock.now + 60));

  store.ScheduleOfflineInstallationMessages();
  // The install and the delivery are both running already, so it is only the missing settings that
  // keep the list empty.
  EXPECT_TRUE(ScheduledNow().empty()) << "settings not loaded";

  UserSettings settings;
  // Only the delivery flag is changed. The install's entry appears below, so the flag for finished
  // parts is on by default. It fires at the start plus the 600 seconds the install takes.
  settings.NotiCarDelivery = false;
  store.SetuserSettings(settings);
  store.ScheduleOfflineInstallationMessages();
  EXPECT_EQ(ScheduledNow(),
            (std::vector<Scheduled>{{"install 40101", "Installed 40101", clock.now + 600}}));

  // The two flags change places, which shows that each one governs its own kind of message only.
  settings.NotiCarDelivery = true;
  settings.NotiPartsCompleted = false;
  store.SetuserSettings(settings);
  // Removes the install's entry left by the step before, so the list shows just what the next call
  // schedules.
  NotificationServices::CancelAllLocalNotifications();
  store.ScheduleOfflineInstallationMessages();
  EXPECT_EQ(ScheduledNow(), (std::vector<Scheduled>{{"delivery 7", "Delivered 7", clock.now + 60}}));
}

}  // namespace
