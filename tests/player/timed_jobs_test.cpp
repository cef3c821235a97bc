// The garage-job timers: rebuilt from stored start dates after a restart, one per job, rush,
// reduce and cancel always removing the old one first, and the offline notifications at each
// timer's due time.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/notification_services.h"
#include "foundation/unity_timer.h"
#include "player/car_delivery_manager.h"
#include "player/garage_job_checks.h"
#include "player/part_installation_manager.h"
#include "timed_jobs_test_support.h"

namespace {

using timedjobs::Posts;
using timedjobs::StoredDelivery;
using timedjobs::StoredInstall;
using timedjobs::TestClock;
using Strings = std::vector<std::string>;

// Short names for the three installation notifications, which both feed the recorder below and
// appear in what the cases expect.
constexpr const char* kStarted = PartInstallationManager::PartInstallationStartedNotification;
constexpr const char* kFinished = PartInstallationManager::PartInstallationFinishedNotification;
constexpr const char* kCancelled = PartInstallationManager::PartInstallationCancelledNotification;

// The clock is declared before the recorder, so the engine exists when the observers are added and
// is destroyed after them. Managers are locals of each case and go before both.
class TimedJobsTest : public testing::Test {
 protected:
  // Built in place because TestClock hands the engine a lambda that captures its own address, so
  // it must not be copied or moved. Being optional lets a case destroy the engine and start
  // another.
  std::optional<TestClock> clock{std::in_place};
  // Only these seven names are recorded, so an exact comparison with `seen` says nothing about
  // other notifications.
  Posts posts{{kStarted, kFinished, kCancelled,
               PartInstallationManager::PartInstallationPurchasingNotification,
               PartInstallationManager::PartInstallationPurchasedNotification,
               CarDeliveryManager::CarIsBeingDeliveredNotification,
               CarDeliveryManager::CarDeliveryPurchaseRequestedNotification}};
  double Now() const { return clock->now; }
};

TEST_F(TimedJobsTest, AfterARestartAnInstallationRunsForWhatIsLeftOfItsStoredTime) {
  // 50 of 60 minutes passed while the app was closed.
  const double start = Now() - 3000;
  {
    // The inner scope destroys this manager before its engine is replaced further down.
    PartInstallationManager manager;
    auto job = std::make_shared<StoredInstall>("40101", start, 3600);
    manager.RestartInstallation(job);
    const auto* timer = manager.GetTimerInstanceWithID("40101");
    ASSERT_NE(timer, nullptr);
    // The due time is the stored start plus the duration: Now() - 3000 + 3600 is Now() + 600.
    EXPECT_DOUBLE_EQ(timedjobs::Seconds(timer->FireDate()), Now() + 600);
    EXPECT_EQ(posts.seen, (Strings{"PartInstallationStartedNotification 40101"}));

    // One second short of the due time. Advance runs a frame, so a timer due too early would
    // already have fired here.
    clock->Advance(599);
    EXPECT_TRUE(job->calls.empty());
    clock->Advance(1);
    EXPECT_EQ(job->calls, (Strings{"FinishInstall"}));
    EXPECT_FALSE(manager.TimerExistsForID("40101"));
    EXPECT_EQ(posts.seen.back(), "PartInstallationFinishedNotification 40101");
  }
  // A second run of the app, after the whole time has passed: no timer, only the report.
  posts.seen.clear();
  clock.reset();
  clock.emplace();
  // The new clock starts at the same fixed second as the first, so `start` is again 3000 seconds
  // back. Adding 4000 makes 7000 seconds elapsed, past the 3600 of the job.
  clock->now += 4000;
  PartInstallationManager manager;
  auto job = std::make_shared<StoredInstall>("40101", start, 3600);
  manager.RestartInstallation(job);
  EXPECT_FALSE(manager.TimerExistsForID("40101"));
  EXPECT_TRUE(job->calls.empty()) << "the installer's own finish is not called";
  EXPECT_EQ(posts.seen, (Strings{"PartInstallationStartedNotification 40101",
                                 "PartInstallationFinishedNotification 40101"}));
}

TEST_F(TimedJobsTest, ADeliveryIsRestartedFromItsDueDateOrDeliveredAtOnce) {
  CarDeliveryManager manager;
  auto late = std::make_shared<StoredDelivery>("7", Now() - 1);
  // Less than a second away: a delay cut down to whole seconds would become zero and deliver this
  // car at once, like the late one.
  auto soon = std::make_shared<StoredDelivery>("8", Now() + 0.4);
  manager.RestartDelivery(std::static_pointer_cast<ICarDelivery>(late));
  manager.RestartDelivery(std::static_pointer_cast<ICarDelivery>(soon));
  EXPECT_EQ(late->calls, (Strings{"Deliver"}));
  EXPECT_FALSE(manager.DoesTimerExistForID("7"));
  ASSERT_TRUE(manager.DoesTimerExistForID("8"));
  // Due within the millisecond after the due time, never before it.
  const double fire = timedjobs::Seconds(manager.GetTimerInstanceWithID("8")->FireDate());
  EXPECT_GE(fire, Now() + 0.4);
  EXPECT_LE(fire, Now() + 0.401);
  // Moves to the latest fire date accepted above, so a single frame is enough to deliver.
  clock->Advance(0.401);
  EXPECT_EQ(soon->calls, (Strings{"Deliver"}));
  EXPECT_FALSE(manager.DoesTimerExistForID("8"));
}

// A job due a fraction of a millisecond past a whole one: its timer waits for the due time, as
// the screens ask the job itself whether it is done when the timer fires.
TEST_F(TimedJobsTest, ATimerFiresOnlyOnceItsJobIsDueEvenWithinAMillisecond) {
  CarDeliveryManager deliveries;
  // Due 20010.5 ms from now. Near 1.8 billion seconds a double still resolves about a quarter of a
  // microsecond, so the tenths of a millisecond used here survive the arithmetic.
  auto delivery = std::make_shared<StoredDelivery>("7", Now() + 20.0105);
  deliveries.StartDelivery(*delivery);
  PartInstallationManager installs;
  // Started 0.4 ms ago, so it is due 3599.9996 seconds from now, again between two whole
  // milliseconds.
  auto install = std::make_shared<StoredInstall>("40101", Now() - 0.0004, 3600);
  installs.StartedInstallation(*install);

  // At 20010.2 ms the whole part, 20010, has passed but the due time of 20010.5 has not. A timer
  // whose delay was cut to whole milliseconds would fire in this frame.
  clock->Advance(20.0102);
  EXPECT_TRUE(delivery->calls.empty()) << "past the delivery's whole milliseconds, short of its due time";
  clock->Advance(0.001);
  EXPECT_EQ(delivery->calls, (Strings{"Deliver"}));

  // 20.0112 is the sum of the two advances above, so the clock now stands 3599.9993 seconds after
  // the start of the case, 0.3 ms before the installation is due. The next millisecond takes it to
  // 3600.0003.
  clock->Advance(3600 - 0.0004 - 20.0112 - 0.0003);
  EXPECT_TRUE(install->calls.empty()) << "past the installation's whole milliseconds, short of its due time";
  clock->Advance(0.001);
  EXPECT_EQ(install->calls, (Strings{"FinishInstall"}));
}

TEST_F(TimedJobsTest, ASecondStartOfARunningJobIsIgnored) {
  PartInstallationManager installs;
  auto job = std::make_shared<StoredInstall>("40101", Now(), 600);
  // Install reaches the job's StartInstall, which reports back through StartedInstallation, and
  // that report creates the timer. The repeats below try both entry points.
  installs.Install(job);
  clock->Advance(100);
  installs.Install(job);
  installs.StartedInstallation(*job);
  EXPECT_EQ(job->calls, (Strings{"StartInstall"}));
  EXPECT_EQ(installs.GetTimers().size(), 1u);
  EXPECT_DOUBLE_EQ(timedjobs::Seconds(installs.GetTimerInstanceWithID("40101")->FireDate()),
                   Now() - 100 + 600)
      << "the first timer is kept";

  CarDeliveryManager deliveries;
  auto delivery = std::make_shared<StoredDelivery>("7", Now() + 60);
  deliveries.StartDelivery(*delivery);
  deliveries.StartDelivery(*delivery);
  EXPECT_EQ(deliveries.GetTimers().size(), 1u);
  // Counts the engine's own timers across both managers, so a duplicate that had dropped out of a
  // manager's map would still show up here.
  EXPECT_EQ(UnityTimer::SharedInstance()->timerCount(), 2u);
}

TEST_F(TimedJobsTest, ReducingByMoreThanWhatIsLeftFinishesAndByLessLeavesOneNewTimer) {
  PartInstallationManager manager;
  auto job = std::make_shared<StoredInstall>("40101", Now(), 600);
  manager.Install(job);

  // The job moves its stored start back 200 seconds, finds 400 left and reports
  // StartedInstallation again. The manager must have removed the old timer by then: a start for a
  // job that still has one is ignored, and the old due time would stay.
  manager.ReducePartInstallationTime("40101", 200);
  ASSERT_EQ(manager.GetTimers().size(), 1u);
  EXPECT_DOUBLE_EQ(timedjobs::Seconds(manager.GetTimerInstanceWithID("40101")->FireDate()),
                   Now() + 400);
  clock->Advance(399);
  EXPECT_EQ(job->calls, (Strings{"StartInstall", "Reduce 200"})) << "the old timer is gone";

  // One second is left, so taking off 5 gives -4 and the job finishes within this call, without
  // waiting for a frame.
  manager.ReducePartInstallationTime("40101", 5);
  EXPECT_EQ(job->calls, (Strings{"StartInstall", "Reduce 200", "Reduce 5", "FinishInstall"}));
  EXPECT_TRUE(manager.GetTimers().empty());
  // Long enough to pass both earlier due times, 1 and 201 seconds from here, so a timer left
  // behind would add a fifth call.
  clock->Advance(1000);
  EXPECT_EQ(job->calls.size(), 4u);

  CarDeliveryManager deliveries;
  auto delivery = std::make_shared<StoredDelivery>("7", Now() + 60);
  deliveries.StartDelivery(*delivery);
  deliveries.ReduceDeliveryTime("7", 30);
  EXPECT_DOUBLE_EQ(timedjobs::Seconds(deliveries.GetTimerInstanceWithID("7")->FireDate()),
                   Now() + 30);
  // 30 seconds remain, so the result is -3570 and the job delivers itself instead of asking for a
  // new timer.
  deliveries.ReduceDeliveryTime("7", 3600);
  EXPECT_EQ(delivery->calls, (Strings{"Reduce 30", "Reduce 3600", "Deliver"}));
  EXPECT_FALSE(deliveries.DoesTimerExistForID("7"));
}

TEST_F(TimedJobsTest, RushAndReduceWithoutATimerDoNothing) {
  PartInstallationManager installs;
  CarDeliveryManager deliveries;
  installs.RushInstall(nullptr, "40101");
  installs.ReducePartInstallationTime("40101", 60);
  deliveries.RushDelivery("7");
  deliveries.ReduceDeliveryTime("7", 60);
  EXPECT_TRUE(posts.seen.empty());

  auto job = std::make_shared<StoredInstall>("40101", Now(), 600);
  installs.Install(job);
  // The rushed job reports FinishedInstallation itself, so FinishInstall does not appear among its
  // calls.
  installs.RushInstall(nullptr, "40101");
  EXPECT_EQ(job->calls, (Strings{"StartInstall", "RushInstall"}));
  EXPECT_FALSE(installs.TimerExistsForID("40101"));
  auto delivery = std::make_shared<StoredDelivery>("7", Now() + 60);
  deliveries.StartDelivery(*delivery);
  // This job's RushDelivery only records the call and reports nothing back, so the timer's removal
  // is the manager's own work.
  deliveries.RushDelivery("7");
  EXPECT_EQ(delivery->calls, (Strings{"RushDelivery"}));
  EXPECT_FALSE(deliveries.DoesTimerExistForID("7"));
  clock->Advance(700);
  EXPECT_EQ(job->calls.size(), 2u);
  EXPECT_EQ(delivery->calls.size(), 1u);
}

struct RefusingChecks : GarageJobChecksService {
  // Both checks pass until a case changes a flag, and the arguments are ignored, so the answer
  // depends on the flags alone.
  bool currency = true, rush = true;
  bool CheckIfUserHasEnoughCurrencyWithPrompt(int32_t, const IPurchasable*) override {
    return currency;
  }
  bool CheckIfUserHasEnoughCurrentWithPrompt(int32_t, const IUserInstallableObject*) override {
    return currency;
  }
  bool ValidateRushPart(const std::shared_ptr<UserCar>&, const IUserInstallableObject*) override {
    return rush;
  }
};

// A caller of a car purchase that notes what it heard.
struct HeardDelivery : IDeliveryDelegate {
  Strings heard;
  void PurchasingDeliverable(IDeliveryService&) override { heard.push_back("Purchasing"); }
  void PurchasedDeliverable(IDeliveryService&) override { heard.push_back("Purchased"); }
  void PurchaseFailed(IDeliveryService&, const Error&) override { heard.push_back("Failed"); }
};

TEST_F(TimedJobsTest, AFailedCurrencyOrRushCheckStopsTheJob) {
  RefusingChecks checks;
  // Declared after `checks`, so the slot is released before the object it points to is destroyed.
  auto slot = GarageJobChecks::InstallScoped(checks);
  PartInstallationManager installs;
  auto job = std::make_shared<StoredInstall>("40101", Now(), 600);
  checks.currency = false;
  // With the currency check refusing, neither Install nor Purchase may reach the job, hence the
  // empty call list.
  installs.Install(job);
  installs.Purchase(1, job);
  EXPECT_TRUE(job->calls.empty());
  checks.currency = true;
  installs.Install(job);
  checks.rush = false;
  installs.RushInstall(nullptr, "40101");
  EXPECT_EQ(job->calls, (Strings{"StartInstall"}));
  EXPECT_TRUE(installs.TimerExistsForID("40101"));

  CarDeliveryManager deliveries;
  auto delivery = std::make_shared<StoredDelivery>("7", Now() + 60);
  checks.currency = false;
  deliveries.Purchase(0, delivery, {}, TorvikConstants::Locations::Dealership);
  EXPECT_TRUE(delivery->calls.empty());
  checks.currency = true;
  auto caller = std::make_shared<HeardDelivery>();
  deliveries.Purchase(0, delivery, caller, TorvikConstants::Locations::Dealership);
  // The 2 is the number of delegates handed to the job. Their effects show below: the caller hears
  // the purchase, and the manager starts the timer.
  EXPECT_EQ(delivery->calls, (Strings{"Purchase 2"}));
  EXPECT_EQ(caller->heard, (Strings{"Purchased"}));
  EXPECT_TRUE(deliveries.DoesTimerExistForID("7"));
}

// A screen that bought a car and closed before the server answered is not called: the job holds
// its caller weakly (it once held a plain pointer and called the freed screen).
TEST_F(TimedJobsTest, ACarPurchaseAnsweredAfterItsCallerIsGoneCallsOnlyTheLiving) {
  RefusingChecks checks;  // refusing nothing
  auto slot = GarageJobChecks::InstallScoped(checks);
  CarDeliveryManager deliveries;
  auto kept = std::make_shared<HeardDelivery>();
  auto gone = std::make_shared<HeardDelivery>();
  auto first = std::make_shared<StoredDelivery>("7", Now() + 60);
  auto second = std::make_shared<StoredDelivery>("8", Now() + 60);
  // Each job now keeps its weak delegates until AnswerNow, which leaves room to destroy a caller
  // between purchase and reply.
  first->answerLater = second->answerLater = true;
  deliveries.Purchase(0, first, kept, TorvikConstants::Locations::Dealership);
  deliveries.Purchase(0, second, gone, TorvikConstants::Locations::Dealership);
  // Drops the last strong reference. The second job's lock on this delegate then fails and is
  // skipped, while the manager's delegate is still called.
  gone.reset();
  first->AnswerNow();
  second->AnswerNow();
  EXPECT_EQ(kept->heard, (Strings{"Purchased"}));
  EXPECT_TRUE(deliveries.DoesTimerExistForID("7"));
  EXPECT_TRUE(deliveries.DoesTimerExistForID("8")) << "the manager still starts the delivery";
}

TEST_F(TimedJobsTest, CancelPostsOnlyWhenATimerWentWithTheJobId) {
  PartInstallationManager manager;
  manager.CancelPartInstallationTimer("40101");
  EXPECT_TRUE(posts.seen.empty());

  auto job = std::make_shared<StoredInstall>("40101", Now(), 600);
  manager.Install(job);
  // True means a timer is running for the part. The call leaves that timer in place, as the cancel
  // below still finds one to post about.
  EXPECT_TRUE(manager.UninstallPart(*job));
  posts.seen.clear();
  manager.CancelPartInstallationTimer("40101");
  manager.CancelPartInstallationTimer("40101");
  // The second cancel adds nothing. The "id" prefix shows that the payload is the job id as a
  // string, where the started and finished posts carry the job itself.
  EXPECT_EQ(posts.seen, (Strings{"PartInstallationCancelledNotification id 40101"}));
  EXPECT_FALSE(manager.UninstallPart(*job));
  clock->Advance(700);
  EXPECT_EQ(job->calls, (Strings{"StartInstall"})) << "a cancelled timer never fires";
}

TEST_F(TimedJobsTest, OfflineNotificationsAreScheduledAtEachTimersDueTime) {
  PartInstallationManager installs;
  CarDeliveryManager deliveries;
  installs.Install(std::make_shared<StoredInstall>("40101", Now() - 100, 600));
  installs.Install(std::make_shared<StoredInstall>("40102", Now(), 60));
  // No local pointer keeps these three jobs, so scheduling below depends on the managers holding
  // them.
  deliveries.StartDelivery(*std::make_shared<StoredDelivery>("7", Now() + 3600));
  const double now = Now();

  installs.ScheduleOfflineNotifications();
  deliveries.ScheduleOfflineNotifications();

  std::vector<std::pair<std::string, double>> scheduled;
  for (const auto& n : iOS::NotificationServices::scheduledLocalNotifications()) {
    scheduled.emplace_back(n->alertBody, n->fireDate);
  }
  // The order is that of scheduling, not of due time: 500 comes before 60. The first job began 100
  // seconds ago, so 500 of its 600 remain. Whole seconds are exact in a double, so plain equality
  // works.
  EXPECT_EQ(scheduled, (std::vector<std::pair<std::string, double>>{{"Installed 40101", now + 500},
                                                                    {"Installed 40102", now + 60},
                                                                    {"Delivered 7", now + 3600}}));
}

}  // namespace
