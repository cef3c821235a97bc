// The missions and awards engine over a small fixture catalogue, with the real player store
// signed in against the game-server double: requisites and unlocking, threshold reports, task
// counting and payment, mission completion, the award queue with a recording banner and collect
// popup, award amounts, the queue replay's uploads and the start-up repair.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "campaign/missions/mission_collect_popup.h"
#include "campaign/missions/mission_commander.h"
#include "campaign/missions/mission_services.h"
#include "campaign/missions/mission_texts.h"
#include "model/mission.h"
#include "model/mission_award.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "player/player_car_neighbours.h"
#include "player/player_store_neighbours.h"
#include "player/player_store_prompts.h"
#include "staticdata/static_data_manager.h"
#include "tests/player/player_double_fixture.h"
#include "tests/staticdata/mission_records_fixture.h"

namespace {

using namespace missionfixture;
using MiniDataTypes::MiniMissionRequisite;
using playertest::Json;

// Banners stay up until the test taps or hides them.
struct RecordingBanners : RepairBannerService {
  // One shown banner with its callbacks kept, so a test plays the player by calling tap or hide
  // itself, even long after the banner's turn is over.
  struct Banner {
    std::string title, text, image;
    std::function<void()> tap, hide;
  };
  // Grows for the whole test and is not cleared, so an index names the same banner to the end:
  // shown[0] is still the first banner after the queue has moved on.
  std::vector<Banner> shown;
  void ShowWithTitleAndCallbacks(const std::string& title, const std::string& text,
                                 const std::string& /*userID*/, const std::string& image,
                                 std::function<void()> onTap,
                                 std::function<void()> onHide) override {
    shown.push_back({title, text, image, std::move(onTap), std::move(onHide)});
  }
};

// Stands in for the collect popup. It holds on to the callback instead of running it, so a test
// can look at the state between the tap on a banner and the player's collecting.
struct RecordingPopups : MissionCollectPopupService {
  std::vector<int32_t> missions;
  // Holds the callback of the latest popup only; a further ShowCollect replaces it, while the
  // mission IDs pile up in order.
  std::function<void()> collect;
  bool ShowCollect(const std::shared_ptr<Mission>& mission,
                   std::function<void()> onCollect) override {
    missions.push_back(mission->MissionID());
    collect = std::move(onCollect);
    return true;
  }
};

// A requisite is met by a report with this notification name and property. A value of 0 accepts
// any reported value, another value only itself: Level 5 is not met by a report of 4.
MiniMissionRequisite RequisiteRow(int32_t id, std::string name, std::string property,
                                  int32_t value) {
  MiniMissionRequisite row;
  row.set_mission_requisite_id(id);
  row.set_notification_name(std::move(name));
  row.set_property_name(std::move(property));
  row.set_value(value);
  return row;
}

// Sets the total count on top of the fixture's TaskRow. With no events a report of the task's name
// counts on the task directly; with events the reports count on the event rows, and their sum is
// held against the total.
MiniMissionTask Task(int32_t id, std::string name, int32_t total, std::vector<int32_t> events,
                     std::vector<int32_t> awards, bool optional = false) {
  MiniMissionTask row = TaskRow(id, std::move(name), std::move(events), {}, std::move(awards),
                                optional);
  row.set_total_count(total);
  return row;
}

// The value is both the threshold for the operator and the value a met event is reported with:
// AtLeast 12 met by 15 goes on as a report of 12.
MiniMissionTaskEvent Event(int32_t id, std::string property, std::string op, int32_t value) {
  MiniMissionTaskEvent row = EventRow(id, std::move(property), value);
  row.set_operator_value(std::move(op));
  return row;
}

// A multiplied award is scaled by the reported count. A multiplier other than 0 replaces the value
// with base times multiplier, so the defaults leave a fixed amount.
MiniMissionAward Award(int32_t id, std::string type, int32_t value, bool multiplied = false,
                       double multiplier = 0) {
  MiniMissionAward row = AwardRow(id, std::move(type), value);
  row.set_multiplied(multiplied);
  row.set_base_value_multiplier(multiplier);
  return row;
}

// The fixture catalogue:
//  1 "First goal" (no requisites): task 1 RaceWon x3 paying 100 cash per report, task 2
//    PartPurchased x2 over events 1 (PartCategoryID AtLeast 12) and 2 (EqualTo 78) paying 10
//    cash; the mission pays 500 cash.
//  2 (requisite 1: SignIn/Network, any value): task 3 CarBought x1 without awards; pays 50 XP.
//  3 (requisite 2: LevelReached/Level 5): task 4 RaceWon x1; pays 7 gems.
//  4 hidden, cash only: task 5 Hidden x1; pays 200 cash.  5 hidden, a car: task 6 HiddenCar x1.
//  6: optional task 7 StreetCredits paying 2 gems times the count; needs 100.
//  7 a tournament (type 2) with task 8 Never x1, paying 300 cash.
class MissionCommanderTest : public playertest::PlayerDoubleTest {
 protected:
  // The old commander goes first, so its queue and state do not carry over from an earlier test.
  // The libraries are then filled, the missions created from them and the player's balances
  // zeroed. The missions are not loaded into the commander here; tests do that through Start or
  // LoadMissions.
  MissionCommanderTest() {
    MissionCommander::ResetSharedInstance();
    // The order matters below, where rows are changed by index: rows[0] is mission 1, rows[3] and
    // rows[4] are missions 4 and 5.
    std::vector<MissionSpec> missions = {
        {.id = 1, .orderBy = 1, .tasks = {1, 2}, .awards = {20}},
        {.id = 2, .orderBy = 2, .tasks = {3}, .awards = {21}, .requisites = {1}},
        {.id = 3, .orderBy = 3, .tasks = {4}, .awards = {22}, .requisites = {2}},
        {.id = 4, .orderBy = 4, .tasks = {5}, .awards = {23}},
        {.id = 5, .orderBy = 5, .tasks = {6}, .awards = {24}},
        {.id = 6, .orderBy = 6, .tasks = {7}},
        {.id = 7, .type = 2, .orderBy = 7, .tasks = {8}, .awards = {25}},
    };
    std::vector<MiniMission> rows;
    for (const auto& spec : missions) rows.push_back(MissionRow(spec));
    rows[0].set_name("First goal");
    rows[0].set_subtitle("Win three");
    rows[3].set_hidden_from_user(true);
    rows[4].set_hidden_from_user(true);
    Load(Manager().MissionLibrary(), rows);
    // Tasks 1 and 4 share the name RaceWon on purpose: once mission 3 is unlocked, one win counts
    // for missions 1 and 3 together, which the banner queue test needs.
    Load(Manager().MissionTaskLibrary(),
         std::vector<MiniMissionTask>{
             Task(1, "RaceWon", 3, {}, {10}), Task(2, "PartPurchased", 2, {1, 2}, {11}),
             Task(3, "CarBought", 1, {}, {}), Task(4, "RaceWon", 1, {}, {}),
             Task(5, "Hidden", 1, {}, {}), Task(6, "HiddenCar", 1, {}, {}),
             Task(7, "StreetCredits", 100, {}, {12}, true), Task(8, "Never", 1, {}, {})});
    // The two events overlap: 15 meets only the first, 78 meets both, so a single purchase can
    // count twice towards task 2.
    Load(Manager().MissionTaskEventLibrary(),
         std::vector<MiniMissionTaskEvent>{Event(1, "PartCategoryID", "AtLeast", 12),
                                           Event(2, "PartCategoryID", "EqualTo", 78)});
    // Award 12 is the only multiplied one, 2 gems times the count. Award 24 is the only car, which
    // keeps mission 5 from being collected silently.
    Load(Manager().MissionAwardLibrary(),
         std::vector<MiniMissionAward>{Award(10, "Coin", 100), Award(11, "Coin", 10),
                                       Award(12, "Point", 2, true), Award(20, "Coin", 500),
                                       Award(21, "XP", 50), Award(22, "Point", 7),
                                       Award(23, "Coin", 200), Award(24, "Car", 1),
                                       Award(25, "Coin", 300)});
    Load(Manager().MissionRequisiteLibrary(),
         std::vector<MiniMissionRequisite>{RequisiteRow(1, "SignIn", "Network", 0),
                                           RequisiteRow(2, "LevelReached", "Level", 5)});
    // Has to come after the five Load calls, since the missions are made from the rows in those
    // libraries.
    StaticDataManager::SharedInstance().CreateMissions();
    // With all balances at zero the tests can compare whole amounts, such as 300 coins after three
    // task payments.
    user().SetCoins(0);
    user().SetPoints(0);
    user().SetXp(0);
  }
  // This body runs before the members and the base are destroyed, so the commander is reset while
  // the banner and popup recorders are still installed.
  ~MissionCommanderTest() override { MissionCommander::ResetSharedInstance(); }

  User& user() { return *store().User(); }
  static MissionCommander& commander() { return MissionCommander::SharedInstance(); }
  // Null while the mission is locked, because its user row is made only on unlocking; the tests
  // use that as the check for locked.
  std::shared_ptr<UserMission> Row(int32_t id) { return store().GetUserMissionWithMissionID(id); }
  // Gives -1 when there is no row, which keeps a task whose row was not yet made apart from one
  // with a count of 0.
  int32_t TaskCount(int32_t id) {
    auto row = store().GetUserMissionTaskWithMissionTaskID(id);
    return row ? row->TotalCount : -1;
  }
  int32_t EventCount(int32_t id) {
    auto row = store().GetUserMissionTaskEventWithMissionTaskEventID(id);
    return row ? row->TotalCount : -1;
  }
  // Starts the engine and lets the hidden missions' entries go; banners of visible ones are hidden.
  void Start() {
    commander().LoadMissions();
    HideAllBanners();
  }
  void HideAllBanners() {
    // The size is read again on each pass because hiding one banner can bring up the next, which
    // then has to be hidden as well.
    for (size_t i = 0; i < banners.shown.size(); ++i) {
      if (banners.shown[i].hide) banners.shown[i].hide();
    }
  }
  std::vector<std::string> SyncActions() const {
    std::vector<std::string> actions;
    for (const Json& entry : SyncEntries()) actions.push_back(entry.value("action", ""));
    return actions;
  }

  // The recorders are declared before the slots that refer to them. Members are destroyed in
  // reverse order, so the slots let go first and do not outlive what they point to.
  RecordingBanners banners;
  RecordingPopups popups;
  SlotInstallation<RepairBannerService> bannerSlot = RepairBanner::InstallScoped(banners);
  SlotInstallation<MissionCollectPopupService> popupSlot = MissionCollectPopup::InstallScoped(popups);
};

// The threshold is 12 in all cases. The values 11.9 and 12.5 show that nothing is rounded before
// comparing, and an unknown or empty operator meets nothing. NaN makes ordered and equal
// comparisons false, so it must fail too; a test written as "not less than" would let it through
// AtLeast.
TEST(MissionThresholds, EachOperatorComparesTheValueWithTheThreshold) {
  struct Case {
    const char* op;
    float value;
    bool meets;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"GreaterThan", 13, true}, {"GreaterThan", 12, false}, {"AtLeast", 12, true},
      {"AtLeast", 11.9f, false}, {"LessThan", 11, true},     {"LessThan", 12, false},
      {"AtMost", 12, true},      {"AtMost", 12.5f, false},   {"EqualTo", 12, true},
      {"EqualTo", 15, false},    {"Between", 12, false},     {"", 12, false},
      {"AtLeast", nan, false},   {"AtMost", nan, false},     {"EqualTo", nan, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissionCommander::MeetsThreshold(c.op, c.value, 12.0f), c.meets)
        << c.op << " " << c.value;
  }
}

TEST_F(MissionCommanderTest, LoadingUnlocksMissionsWithoutRequisitesAndRequisitesUnlockTheRest) {
  int changed = 0;
  struct Counter : NotificationObserver {
    int* count;
    void On() { ++*count; }
  } counter;
  counter.count = &changed;
  // Subscribed before Start, or the notification posted on loading would be missed.
  NSNotificationCenter::DefaultCenter().AddObserver<&Counter::On>(
      &counter, MissionTexts::MissionsChangedNotification);
  Start();
  // A lower bound, as the exact number of posts is not part of the rule.
  EXPECT_GE(changed, 2) << "on loading and on unlocking";
  // These are the five missions without requisites; the hidden ones, 4 and 5, get a row like the
  // others.
  for (int32_t id : {1, 4, 5, 6, 7}) EXPECT_TRUE(Row(id)) << id;
  EXPECT_FALSE(Row(2));
  EXPECT_FALSE(Row(3));

  // Value 0 matches any value of its property, but not another property or none.
  MissionCommander::PostMissionNotification("SignIn", 0);
  MissionCommander::PostMissionNotification("SignIn", 0, std::string("Other"), 3);
  EXPECT_FALSE(Row(2));
  // Requisite 1 has the value 0, so 7 will do once the property is Network.
  MissionCommander::PostMissionNotification("SignIn", 0, std::string("Network"), 7);
  EXPECT_TRUE(Row(2));
  // A non-zero value only by that exact value.
  MissionCommander::PostMissionNotification("LevelReached", 0, std::string("Level"), 4);
  EXPECT_FALSE(Row(3));
  MissionCommander::PostMissionNotification("LevelReached", 0, std::string("Level"), 5);
  EXPECT_TRUE(Row(3));
  MissionCommander::PostMissionNotification("LevelReached", 0, std::string("Level"), 5);
  // The Level 5 report was sent twice, yet there are two requisites and seven mission rows:
  // meeting a requisite again adds neither a requisite nor a mission.
  EXPECT_EQ(user().MissionRequisites.size(), 2u) << "a met requisite is added once";
  EXPECT_EQ(user().Missions.size(), 7u);
}

// Mission 1 needs 3 + 2 = 5 completions, the totals of its two tasks. Task counts enter that sum
// uncapped, so five wins complete it without a single purchase, while payment stops at the task's
// own total: 100, 200, 300, then still 300.
TEST_F(MissionCommanderTest, APlainTaskPaysOnEachReportUpToItsCountAndTheMissionCompletesOnTheSum) {
  Start();
  for (int report = 1; report <= 4; ++report) {
    MissionCommander::PostMissionNotification("RaceWon", 0);
    EXPECT_EQ(TaskCount(1), report);
    // The count goes on past 3 but the pay does not: the fourth win leaves the coins at 300.
    EXPECT_EQ(user().Coins(), 100 * std::min(report, 3)) << "report " << report;
  }
  EXPECT_FALSE(Row(1)->WasAwarded) << "4 of the 5 the mission needs";
  EXPECT_EQ(Row(1)->TotalCompletedTasks, 4);
  EXPECT_TRUE(banners.shown.empty());
  // Task 1 over its count, task 2 under: the sum completes the mission.
  MissionCommander::PostMissionNotification("RaceWon", 0);
  EXPECT_TRUE(Row(1)->WasAwarded);
  EXPECT_FALSE(Row(1)->WasCollected);
  ASSERT_EQ(banners.shown.size(), 1u);
  EXPECT_EQ(banners.shown[0].title, MissionTexts::BannerTitle);
  EXPECT_EQ(banners.shown[0].text, "Win three: First goal");
  EXPECT_EQ(user().Coins(), 300) << "three task payments; the mission pays when collected";

  // Other classes, unknown names, rows whose mission left the catalogue: nothing changes.
  user().Missions.push_back(std::make_shared<UserMission>());
  // No mission 99 is in the catalogue, so the reports that follow must pass over this row.
  user().Missions.back()->MissionID = 99;
  MissionCommander::PostMissionNotification("Unknown", 0);
    MissionCommander::PostMissionNotification("RaceWon", 0);
  EXPECT_EQ(TaskCount(1), 5) << "a completed mission's task counts no more";
  EXPECT_EQ(user().Coins(), 300);
}

// Task 2 is fed through its event rows. The purchase of 15 makes the sum 1, the purchase of 12
// makes it 2, and only then does the task row appear and pay 10 coins. Later purchases still raise
// the event counts but pay no more.
TEST_F(MissionCommanderTest, ThresholdReportsCountTheEventsTheyMeetAsTheirThresholds) {
  Start();
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID", 15);
  EXPECT_EQ(EventCount(1), 1) << "AtLeast 12 met by 15, reported as 12";
  EXPECT_EQ(EventCount(2), -1) << "EqualTo 78 not met";
  EXPECT_EQ(TaskCount(2), -1) << "1 of 2";
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID",
                                                     std::nanf(""));
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "Other", 15);
  EXPECT_EQ(EventCount(1), 1) << "NaN and another property meet nothing";
  // Taken just before the report that completes the task, so the difference is that one payment.
  const int32_t coins = user().Coins();
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID", 12);
  EXPECT_EQ(EventCount(1), 2);
  EXPECT_EQ(TaskCount(2), 2) << "the events' sum reached the task's count";
  EXPECT_EQ(user().Coins(), coins + 10) << "paid once";
  EXPECT_TRUE(store().GetUserMissionTaskWithMissionTaskID(2)->WasAwarded);
  // 78 meets both events: two reports, the task row is not made again nor paid again.
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID", 78);
  EXPECT_EQ(EventCount(1), 3);
  EXPECT_EQ(EventCount(2), 1);
  EXPECT_EQ(user().Coins(), coins + 10);
  // Negative counts count nothing; huge ones stop at the int range.
  MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID", 78, -4);
  EXPECT_EQ(EventCount(2), 1);
  // Event 2 stands at 1, so adding the largest int would already overflow in the first pass; the
  // second pass adds to a count that is at the limit.
  for (int i = 0; i < 2; ++i) {
    MissionCommander::VerifyAndPostMissionNotification("PartPurchased", 0, "PartCategoryID", 78,
                                                       std::numeric_limits<int32_t>::max());
  }
  EXPECT_EQ(EventCount(2), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(user().Coins(), coins + 10);
}

// Task 7 needs 100 but pays below that total. A count of 5 gives 2 x 5 = 10 gems for the task and
// 10 for its mission, 20 in all; a count of 3 then gives 6 + 6, making 32. The payment follows the
// count reported, not the change from the count before.
TEST_F(MissionCommanderTest, AnOptionalTaskIsOverwrittenAndPaysOnEveryReportOncePerMission) {
  Start();
  // No property is given; the last argument is the count, which becomes the task's count as it
  // stands.
  MissionCommander::PostMissionNotification("StreetCredits", 0, std::nullopt, -1, 5);
  EXPECT_EQ(TaskCount(7), 5);
  EXPECT_EQ(user().Points(), 20) << "2 x 5 for the task, once more for its mission";
  MissionCommander::PostMissionNotification("StreetCredits", 0, std::nullopt, -1, 3);
  EXPECT_EQ(TaskCount(7), 3) << "overwritten";
  EXPECT_EQ(user().Points(), 32);
  // The overwritten count of 3 is far below 100, so the mission stays open however often it has
  // paid.
  EXPECT_FALSE(Row(6)->WasAwarded);

  // A task without awards is marked awarded at once.
  MissionCommander::PostMissionNotification("SignIn", 0, std::string("Network"), 1);
  // Depends on the sign-in just before, which unlocks mission 2, the owner of task 3. One purchase
  // is that task's total, so the same report completes the mission.
  MissionCommander::PostMissionNotification("CarBought", 0);
  EXPECT_TRUE(store().GetUserMissionTaskWithMissionTaskID(3)->WasAwarded);
  EXPECT_TRUE(Row(2)->WasAwarded);
}

// A hidden mission shows no banner, so nobody could tap to collect it. With cash only it is
// collected within the report itself; with a car it stays awarded but uncollected and does not
// hold up the queue.
TEST_F(MissionCommanderTest, HiddenCashMissionsCollectSilentlyAndCarAwardsWait) {
  Start();
  MissionCommander::PostMissionNotification("Hidden", 0);
  EXPECT_TRUE(Row(4)->WasCollected);
  EXPECT_EQ(user().Coins(), 200);
  MissionCommander::PostMissionNotification("HiddenCar", 0);
  EXPECT_TRUE(Row(5)->WasAwarded);
  EXPECT_FALSE(Row(5)->WasCollected);
  EXPECT_TRUE(banners.shown.empty());
  EXPECT_FALSE(commander().IsQueueing);
}

// Four wins leave mission 1 at 4 of 5, and the level report then unlocks mission 3, which needs
// one win. The next win completes both, so two awards enter the queue together. The queue moves on
// only when the current award is finished, by collecting in the popup or by hiding an untapped
// banner.
TEST_F(MissionCommanderTest, BannersComeOneAtATimeAndATapCollectsOnce) {
  Start();
  for (int i = 0; i < 4; ++i) MissionCommander::PostMissionNotification("RaceWon", 0);
  MissionCommander::PostMissionNotification("LevelReached", 0, std::string("Level"), 5);
  // The fifth win completes missions 1 and 3 in one report.
  MissionCommander::PostMissionNotification("RaceWon", 0);
  ASSERT_TRUE(Row(3)->WasAwarded);
  ASSERT_EQ(banners.shown.size(), 1u) << "the second waits for the first";
  EXPECT_TRUE(commander().IsQueueing);
  // Mission 3 pays gems, so any later change in coins comes from mission 1 alone.
  const int32_t coins = user().Coins();
  banners.shown[0].tap();
  ASSERT_EQ(popups.missions, (std::vector<int32_t>{1}));
  EXPECT_EQ(banners.shown.size(), 1u) << "the popup holds the queue";
  banners.shown[0].hide();  // the tapped banner goes; the popup still holds the queue
  EXPECT_EQ(banners.shown.size(), 1u);
  popups.collect();
  EXPECT_TRUE(Row(1)->WasCollected);
  EXPECT_EQ(user().Coins(), coins + 500);
  ASSERT_EQ(banners.shown.size(), 2u) << "then mission 3's banner";
  banners.shown[1].hide();
  EXPECT_FALSE(Row(3)->WasCollected) << "a hidden banner leaves the mission to the goals screen";
  EXPECT_FALSE(commander().IsQueueing);
  // Collecting again pays nothing; nor does a late callback of an old banner.
  commander().CollectCoreMission(StaticDataManager::SharedInstance().GetMissionWithMissionID(1),
                                 Row(1));
  // Both callbacks belong to banners already dealt with. They must open no second popup and pay
  // nothing, which the two checks after them confirm.
  banners.shown[0].tap();
  banners.shown[1].hide();
  EXPECT_EQ(user().Coins(), coins + 500);
  EXPECT_EQ(popups.missions.size(), 1u);
}

// The plain service replaces the recorder for this test only and shows nothing a player could tap.
// The queue must still drain, so the hide callback has to come by itself.
TEST_F(MissionCommanderTest, TheDefaultBannerHidesInTheNextFrameSoTheQueueGoesOn) {
  RepairBannerService silent;
  SlotInstallation<RepairBannerService> none = RepairBanner::InstallScoped(silent);
  commander().LoadMissions();
  for (int i = 0; i < 4; ++i) MissionCommander::PostMissionNotification("RaceWon", 0);
  MissionCommander::PostMissionNotification("LevelReached", 0, std::string("Level"), 5);
  MissionCommander::PostMissionNotification("RaceWon", 0);
  // Still queueing right after the report: the hide comes a frame later and not inside the call,
  // which is why the test has to wait for it.
  EXPECT_TRUE(commander().IsQueueing);
  EXPECT_TRUE(Until([] { return !MissionCommander::SharedInstance().IsQueueing; }));
  EXPECT_TRUE(commander().AwardQueue.empty());
  // Draining the queue is not collecting; both missions remain to be collected later.
  EXPECT_FALSE(Row(1)->WasCollected);
  EXPECT_FALSE(Row(3)->WasCollected);
}

// A multiplier replaces the award's own value: 2.0 x 350 is 700 and the 9 is not used, while a
// multiplier of 0 keeps the 9. Fractions go up, 1.5 x 5 = 7.5 to 8. The count comes in for
// multiplied awards only, 2.0 x 350 x 3 = 2100. Results too large for an int32 stop at its
// maximum, and a negative base stays negative.
TEST(MissionAwardAmounts, BaseValueMultipliersRoundUpAndMultipliedAwardsGrowWithTheCount) {
  struct Case {
    int32_t value;
    bool multiplied;
    double multiplier;
    int32_t count;
    int32_t base;
    int64_t amount;
  };
  const Case cases[] = {
      {9, false, 2.0, 1, 350, 700}, {9, false, 0.5, 1, 350, 175}, {9, false, 1.5, 1, 5, 8},
      {9, false, 0, 1, 350, 9},     {9, true, 0, 3, 0, 27},       {9, true, 2.0, 3, 350, 2100},
      {9, false, 1e12, 1, 2000000000, std::numeric_limits<int32_t>::max()},
      {9, false, 2.0, 1, -5, -10},
  };
  for (const Case& c : cases) {
    MiniMissionAward row = Award(1, "Coin", c.value, c.multiplied, c.multiplier);
    const CoinMissionAward award(row);
    EXPECT_EQ(MissionCommander::AwardAmount(award, c.count, c.base), c.amount)
        << c.multiplier << " x " << c.base << " count " << c.count;
  }
}

TEST_F(MissionCommanderTest, QueuedReportsCountOnReplayAndLeaveInOneSyncRequest) {
  Start();
  EXPECT_FALSE(store().PendingMissionUpdates.empty()) << "the unlocked rows wait for an upload";
  // Sends the rows made by unlocking beforehand, so that the later request holds nothing but the
  // race's own changes.
  store().UpdateMissionData();
  ASSERT_TRUE(WaitForRequests("sync"));
  // The baseline for the request counts below; it is taken after the first upload has arrived.
  const size_t before = Record("sync").size();

  commander().StartMissionQueue();
  MissionCommander::QueueMissionNotification("RaceWon", 0);
  MissionCommander::QueueMissionNotification("RaceWon", 0, 2);
  MissionCommander::QueueMissionNotification("NotATask", 0);
  EXPECT_EQ(TaskCount(1), -1) << "nothing counted before the replay";
  EXPECT_FALSE(commander().DoPost);

  struct Summary : ISyncRaceSummary {
    bool Foul() const override { return false; }
    Json DictionaryRepresentation() const override { return Json{{"raceID", "r-9"}}; }
  };
  commander().StartMissionQueueWithRaceSummary(std::make_shared<Summary>());
  // The two queued wins count 1 + 2 = 3, and the unknown name adds nothing.
  EXPECT_EQ(TaskCount(1), 3);
  EXPECT_TRUE(Row(1)->TotalCompletedTasks == 3);
  EXPECT_TRUE(commander().DoPost);
  EXPECT_TRUE(commander().MissionQueue.empty());
  ASSERT_TRUE(WaitForRequests("sync", before + 1));
  const auto requests = Record("sync");
  ASSERT_EQ(requests.size(), before + 1) << "one request for the whole race";
  std::vector<std::string> actions;
  for (const Json& entry : requests.back().payload["syncActions"]) {
    actions.push_back(entry.value("action", ""));
  }
  // Two reports touched the same task and mission, yet each row is uploaded once, and the summary
  // follows the rows.
  EXPECT_EQ(actions, (std::vector<std::string>{"UpdateUserMissionTask", "UpdateUserMission",
                                               "RaceSummary"}));
  // The summary form always sends; the plain form with an empty queue sends nothing.
  commander().StartMissionQueue();
  commander().StartMissionQueueWithRaceSummary(std::make_shared<Summary>());
  ASSERT_TRUE(WaitForRequests("sync", before + 2));
  // Had the plain form sent a request for its empty queue, there would be one more than this.
  EXPECT_EQ(Record("sync").size(), before + 2);
}

TEST_F(MissionCommanderTest, TheStartUpRepairCollectsAwardedTournamentsWithCashAwards) {
  Start();
  // Setting the flag by hand makes a mission that was awarded but not collected, the state the
  // repair looks for, without going through the award queue.
  Row(7)->WasAwarded = true;
  Row(5)->WasAwarded = true;  // not a tournament
  commander().CompleteAwardedButNotCompletedMissionsWithCoinAwards();
  EXPECT_TRUE(Row(7)->WasCollected);
  EXPECT_FALSE(Row(5)->WasCollected);
  EXPECT_EQ(user().Coins(), 300);
  commander().CompleteAwardedButNotCompletedMissionsWithCoinAwards();
  // The first call marked mission 7 as collected, so the second finds nothing to pay.
  EXPECT_EQ(user().Coins(), 300) << "once";
}

TEST_F(MissionCommanderTest, ThePlayerStoresMissionSlotsReachTheCommander) {
  Start();
  InstallMissionServices();
  // A queued report keeps its value as given: on replay 78 matches event 2 exactly and is not
  // tested against AtLeast 12. That is why event 1 stands at only 1 after the later report of 40,
  // which does go through the thresholds.
  PlayerMissionQueue::Get().QueueMissionNotification("PartPurchased", 0, "PartCategoryID", 78, 1);
  EXPECT_EQ(EventCount(2), -1) << "queued";
  PlayerMissionQueue::Get().StartMissionQueue();
  EXPECT_EQ(EventCount(2), 1);
  PlayerMissionEngine::Get().VerifyAndPostMissionNotification("PartPurchased", 0,
                                                              "PartCategoryID", 40);
  EXPECT_EQ(EventCount(1), 1) << "40 meets AtLeast 12";
  EXPECT_EQ(EventCount(2), 1);
  // These slots are not scoped like the fixture's own, so they are emptied by hand to keep the
  // commander out of later tests in the same process.
  PlayerMissionEngine::Install(nullptr);
  PlayerMissionQueue::Install(nullptr);
}

}  // namespace
