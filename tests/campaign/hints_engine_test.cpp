// The hints engine on a wall clock the test sets, with the real preference store: the trigger
// test's frequency, cool-down and limit (also across a restart in a second process on the same
// data folder), the two-minute gap, priorities, hints held back by a race result, the store
// purchase's cash rise, suppression, the screen's refusal and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/hints/hints_texts.h"
#include "engine/data_folder.h"
#include "engine/player_prefs.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/room/race_lobby_manager.h"
#include "race/race_notifications.h"
#include "ui/screens/screen_registry.h"
#include "tests/campaign/hints_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"

namespace {

using hintstest::CountingRule;
using hintstest::HintsTest;

// Posts made-up triggers to the engine with rules that do nothing but count their runs, so the
// counters tell which hint was chosen and when. Each test sets its rules before posting, then
// moves the clock by hand to either side of the two-minute gap and the three-hour cool-down. The
// manager owns the rules; tests reach them again through Rules() to read their keys and counters.
// The frequency test leaves the manager out and asks a rule directly.
constexpr std::string_view kTrigger = "TestHintTrigger";
constexpr std::string_view kOther = "TestOtherTrigger";

// Gives the shared manager these rules in place of the game's own. The list holds unique pointers,
// so it is moved in and the caller's copy is spent.
HintsManager& Manager(HintsManager::RuleList rules) {
  return HintsManager::SharedInstanceWithRules(std::move(rules));
}

// Filled with push_back because unique pointers cannot be copied out of a braced list. A null
// second rule is left out, so the manager never meets an empty entry.
HintsManager::RuleList Rules(std::unique_ptr<HintsAction> a, std::unique_ptr<HintsAction> b = nullptr) {
  HintsManager::RuleList rules;
  rules.push_back(std::move(a));
  if (b) rules.push_back(std::move(b));
  return rules;
}

// A frequency n above zero matches every (n + 1)th notification: 3 gives 4, 8 and 12, while 5
// gives 6 and 12. Zero and negative values match every time.
struct FrequencyCase {
  const char* name;
  int32_t frequency;
  std::vector<int> fires;  // 1-based notifications of the first twelve that match
};

class FrequencyTest : public HintsTest, public testing::WithParamInterface<FrequencyCase> {};

TEST_P(FrequencyTest, FiresOnTheMatchingNotificationsOfTheRun) {
  HintsAction rule("text", std::string(kTrigger), 1, GetParam().frequency, nullptr, true);
  rule.displayLimit = HintsAction::kUnlimited;
  std::vector<int> fired;
  const NSNotification other{std::string(kOther), nullptr, {}};
  for (int i = 1; i <= 12; ++i) {
    // Asked before each real trigger to show that a foreign name does not move the counter either;
    // if it did, the matches for frequency 3 would come too early.
    EXPECT_FALSE(rule.IsConditionMatchingNotification(other)) << "another name never matches";
    if (rule.IsConditionMatchingNotification({std::string(kTrigger), nullptr, {}})) fired.push_back(i);
  }
  EXPECT_EQ(fired, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, FrequencyTest,
                         testing::Values(FrequencyCase{"Zero", 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                         FrequencyCase{"Negative", -3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                                         FrequencyCase{"Three", 3, {4, 8, 12}},
                                         FrequencyCase{"Five", 5, {6, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintsTest, ShownHintsAreRecordedAndCoolDownForThreeHours) {
  int runs = 0;
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, false, &runs)));
  HintsAction& rule = *manager.Rules().front();
  Post(kTrigger);
  ASSERT_EQ(runs, 1);
  // The time is stored as whole seconds in a 32-bit int, so the clock is cut down the same way
  // before comparing.
  EXPECT_EQ(Prefs().IntegerForKey(rule.TimeKey(), 0), static_cast<int32_t>(now));
  EXPECT_EQ(Prefs().IntegerForKey(rule.LimitIdentifier(), 0), 1);
  EXPECT_EQ(rule.LimitIdentifier(), std::string(HintsTexts::kCountKeyPrefix) + rule.TimeKey());
  EXPECT_EQ(rule.TimeKey(), std::string(HintsTexts::kTimeKeyPrefix) + std::string(kTrigger) + "1_0");
  now += 2 * 3600;
  Post(kTrigger);
  EXPECT_EQ(runs, 1) << "two hours later it still cools down";
  // Together with the two hours before, this makes 10801 seconds since the first display, one more
  // than the cool-down of 10800. The refused attempt in between did not start a new wait.
  now += 3600 + 1;
  Post(kTrigger);
  EXPECT_EQ(runs, 2) << "three hours and a second later it may show again";
  EXPECT_EQ(Prefs().IntegerForKey(rule.LimitIdentifier(), 0), 2);
}

TEST_F(HintsTest, OverridingRulesIgnoreTheCoolDownAndTheGap) {
  int overriding = 0, plain = 0;
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, true, &overriding),
                                CountingRule(std::string(kOther), 1, 0, false, &plain)));
  Post(kTrigger);
  now += 10;
  Post(kTrigger);
  EXPECT_EQ(overriding, 2);
  Post(kOther);
  EXPECT_EQ(plain, 0) << "a plain rule waits two minutes after the last hint";
  // The gap is counted from the last hint shown by any rule, here the overriding one. At 120
  // seconds the plain rule is still held, at 121 it runs.
  now += HintsManager::kGapSeconds;
  Post(kOther);
  EXPECT_EQ(plain, 0) << "exactly two minutes is still inside the gap";
  now += 1;
  Post(kOther);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(manager.LastHintTime(), static_cast<int32_t>(now));
}

TEST_F(HintsTest, TheLimitAndTheCoolDownHoldAfterARestart) {
  // Each run is a process of its own on the same data folder.
  const auto run = [this](double at, int limit) {
    // The child's counters and managers are its own, so the result comes back as text and only the
    // data folder links one run to the next.
    return testsupport::CheckInChild([this, at, limit]() -> std::string {
      // A new process reads the store from its file.
      PlayerPrefsStore prefs(DataFolder::Path() / "prefs.sqlite");
      NSUserDefaults::GameSettings() = NSUserDefaults(NSUserDefaults::kGameSettingsName, &prefs);
      now = at;
      int runs = 0;
      Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, false, &runs, limit)));
      Post(kTrigger);
      return std::to_string(runs);
    });
  };
  // With a limit of 2, hour 0 shows, hour 1 is inside the cool-down and hour 4 shows again. Hour 9
  // is five hours after the second display, well past the cool-down, so only the stored count can
  // stop it.
  const double start = now;
  EXPECT_EQ(run(start, 2), "1") << "first run shows it";
  EXPECT_EQ(run(start + 3600, 2), "0") << "the next run an hour later: cooling down";
  EXPECT_EQ(run(start + 4 * 3600, 2), "1") << "after the cool-down, the second display";
  EXPECT_EQ(run(start + 9 * 3600, 2), "0") << "the limit of two is reached";
}

TEST_F(HintsTest, TheLowerPriorityWinsTiesKeepTheEarlierRuleAndEveryRuleCounts) {
  int first = 0, second = 0, third = 0;
  HintsManager::RuleList rules;
  rules.push_back(CountingRule(std::string(kTrigger), 5, 0, true, &first));
  rules.push_back(CountingRule(std::string(kTrigger), 3, 0, true, &second));
  // With frequency 2 this rule does not match on the first trigger. Its counter still goes to 1,
  // which shows that the manager asks every rule and does not stop at the first match.
  rules.push_back(CountingRule(std::string(kTrigger), 3, 2, true, &third));
  auto& manager = Manager(std::move(rules));
  Post(kTrigger);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "priority 3 beats 5; the earlier of two 3s wins";
  EXPECT_EQ(third, 0);
  EXPECT_EQ(manager.Rules()[2]->counter, 1) << "the losing rule's frequency counter advanced";
}

TEST_F(HintsTest, AHintChosenDuringARaceRunsWhenItEndsUnlessTheResultPopupIsUp) {
  int low = 0, high = 0, better = 0;
  HintsManager::RuleList rules;
  rules.push_back(CountingRule("Low", 5, 0, true, &low));
  rules.push_back(CountingRule("High", 9, 0, true, &high));
  rules.push_back(CountingRule("Better", 2, 0, true, &better));
  auto& manager = Manager(std::move(rules));
  // From here until the result is finished, a chosen hint is kept as the single pending one
  // instead of being run.
  Post(RaceLobbyManager::ResultInProgressNotification);
  Post("Low");
  ASSERT_NE(manager.Pending(), nullptr);
  Post("High");
  EXPECT_EQ(manager.Pending()->NotificationName(), "Low") << "a worse hint does not replace it";
  // The race's end alone does not release the pending hint: the result popup has to be hidden as
  // well. The popup does not hold back a newly triggered hint, though, so Better runs at once
  // after the race.
  Post(HintsTexts::ResultPopupShownNotification);
  Post(RaceChallengeManager::ResultFinishedNotification);
  EXPECT_EQ(low, 0) << "held while the result popup is up";
  Post("Better");
  EXPECT_EQ(better, 1) << "new hints are held by the race alone";
  // A second race with the popup still marked as shown. Better, priority 2, takes the place of
  // Low, priority 5, and the replaced hint is lost: when the popup is hidden Better reaches 2 runs
  // and Low stays at 0.
  Post(RaceLobbyManager::ResultInProgressNotification);
  Post("Low");
  now += 1;
  Post("Better");
  EXPECT_EQ(manager.Pending()->NotificationName(), "Better") << "a better hint replaces it";
  Post(RaceChallengeManager::ResultFinishedNotification);
  EXPECT_EQ(better, 1) << "still held by the popup";
  Post(HintsTexts::ResultPopupHiddenNotification);
  EXPECT_EQ(better, 2);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0);
  EXPECT_EQ(manager.Pending(), nullptr);
}

TEST_F(HintsTest, TheCashRiseOfAStorePurchaseTriggersNothingTheNextDoes) {
  int runs = 0;
  Manager(Rules(CountingRule(std::string(HintsTexts::CurrencyIncreasedNotification), 1, 0, true, &runs)));
  // Confirming a purchase makes the engine skip exactly one cash rise, the one the purchase itself
  // causes.
  Post(HintsTexts::ConfirmPurchaseNotification);
  Post(HintsTexts::CurrencyIncreasedNotification);
  EXPECT_EQ(runs, 0);
  Post(HintsTexts::CurrencyIncreasedNotification);
  EXPECT_EQ(runs, 1);
}

TEST_F(HintsTest, SuppressedHintsAreNotShownAndResumeAfterwards) {
  int runs = 0;
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, true, &runs)));
  // A trigger that arrives while hints are suppressed is dropped, not kept for later: after
  // resuming, the total is 1 and not 2.
  manager.SupressHints();
  Post(kTrigger);
  EXPECT_EQ(runs, 0);
  manager.ResumeHints();
  Post(kTrigger);
  EXPECT_EQ(runs, 1);
}

TEST_F(HintsTest, AHintTheScreenRefusesIsDroppedWithoutARecord) {
  int runs = 0;
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, false, &runs)));
  // The screen is asked before anything is written, so a refusal leaves no display time, no count
  // and no last-hint time. That is why the same trigger can show the hint at the same moment once
  // the screen accepts.
  overlay->accept = false;
  Post(kTrigger);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(Prefs().ContainsKey(manager.Rules().front()->TimeKey()));
  EXPECT_FALSE(Prefs().ContainsKey(manager.Rules().front()->LimitIdentifier()));
  EXPECT_EQ(manager.LastHintTime(), 0);
  EXPECT_EQ(overlay->asked, std::vector<int>{-1}) << "a plain rule asks with -1";
  overlay->accept = true;
  Post(kTrigger);
  EXPECT_EQ(runs, 1) << "no cool-down or gap from the refused one";
}

TEST_F(HintsTest, NoHintUnderAModalScreen) {
  int runs = 0;
  Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, true, &runs)));
  // Registers a bare modal screen for this test only; the frame after loading it lets it become
  // the current modal before the trigger is posted.
  ScreenRegistry::SharedInstance().AddRow("HintsTestModal", "Tests/HintsTestModal",
                                          [](GameObject& root) { root.AddComponent<JUVBaseModalController>(); });
  NavigationCommander::SharedInstance().LoadControllerWithClassName("HintsTestModal");
  engine->RunFrame();
  ASSERT_NE(NavigationCommander::SharedInstance().CurrentModalController(), nullptr);
  Post(kTrigger);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(overlay->asked.empty()) << "the overlay under the modal is not asked";
}

TEST_F(HintsTest, APreferenceOfAnotherTypeReadsAsMissing) {
  int runs = 0;
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, false, &runs, 1)));
  HintsAction& rule = *manager.Rules().front();
  // Both of the rule's keys get text where a number belongs. Reading them gives an error in the
  // log and counts as nothing stored, so even a limit of 1 is not reached and the next display
  // writes proper numbers over them.
  Prefs().SetStringForKey("soon", rule.TimeKey());
  Prefs().SetStringForKey("many", rule.LimitIdentifier());
  testsupport::LogCapture log;
  EXPECT_FALSE(rule.ShouldCoolDown());
  EXPECT_FALSE(rule.ExceededLimit());
  const auto errors = log.Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("does not hold an int") != std::string::npos; }));
  Post(kTrigger);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Prefs().IntegerForKey(rule.LimitIdentifier(), 0), 1) << "the count starts again at 1";
}

TEST_F(HintsTest, ResetGivesAFreshManagerWithTheGameRulesAtZero) {
  HintsManager& first = HintsManager::SharedInstance();
  ASSERT_EQ(first.Rules().size(), 18u);
  // Three lost races move the counters of some rules, so the zeros checked after the reset are not
  // simply the starting state.
  for (int i = 0; i < 3; ++i) Post(RaceLostNotification, Result(1));
  bool counted = false;
  for (const auto& rule : first.Rules()) counted = counted || rule->counter > 0;
  EXPECT_TRUE(counted);
  first.SupressHints();
  // The reset destroys the manager that first refers to, so that reference must not be used below
  // this point.
  HintsManager::ResetHintsManager();
  EXPECT_FALSE(HintsManager::HasSharedInstance());
  HintsManager& fresh = HintsManager::SharedInstance();
  for (const auto& rule : fresh.Rules()) EXPECT_EQ(rule->counter, 0) << rule->NotificationName();
  EXPECT_FALSE(fresh.Suppressed());
}

TEST_F(HintsTest, ForceHintRunsTheFirstRuleWhateverItsTest) {
  int runs = 0;
  // The rule has a display limit of 0 and no trigger is posted. ForceHint runs the front rule
  // without consulting either.
  auto& manager = Manager(Rules(CountingRule(std::string(kTrigger), 1, 0, false, &runs, 0)));
  manager.ForceHint();
  EXPECT_EQ(runs, 1);
}

}  // namespace
