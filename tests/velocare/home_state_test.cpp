// The client's reading of a start: the step names, the home conditions on a hand-made state, and
// the failure alert.
#include <gtest/gtest.h>

#include "app/execute_block_process.h"
#include "app/loading/loading_step_alert.h"
#include "engine/localization.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "tests/app/loading_fixture.h"
#include "tools/velocare/home_state.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace clienttest {
namespace {

class HomeStateTest : public loadingtest::LoadingTest {
 protected:
  ~HomeStateTest() override { VCGameOneSecondNotifier::StopNotifier(); }

  // A chain of `count` block steps that runs to its end.
  void FinishAChain(int count) {
    auto chain = std::make_shared<EmptyParentProcess>();
    for (int i = 0; i < count; ++i) chain->AddChildProcess(std::make_shared<ExecuteBlockProcess>("", "", [] {}));
    manager.GameLoadingProcess = chain;
    chain->Start();
    ASSERT_TRUE(RunUntil([&] { return chain->Manager().completedCount() == count; }));
  }
  // The screen stack shows the scene with that overlay.
  static void ShowScene(UnityScene scene, const char* overlayClass) {
    NavigationCommander& screens = NavigationCommander::SharedInstance();
    auto* overlay = screens.UIViewFromClassName<JUVBaseOverlayView>(overlayClass);
    ASSERT_NE(overlay, nullptr);
    screens.LoadUnityControllerWithScene(scene, true, overlay, nullptr);
    ASSERT_NE(screens.MainStack(), nullptr);
  }

  HomeStateWatcher watcher;
};

TEST_F(HomeStateTest, NamesTheStepAChainIsOn) {
  struct Case {
    std::shared_ptr<AbstractProcess> step;
    int index;
    int total;
    std::string text;
  };
  const auto block = [] { return std::make_shared<ExecuteBlockProcess>("", "", [] {}); };
  const auto sound = [&] { return std::make_shared<VCUnityLoadingLoadSound>(manager, "music", [] {}); };
  const std::vector<Case> cases = {
      {std::make_shared<VCUnityLoadingInitProcess>(manager), 0, 12, "step 1 (server time)"},
      {std::make_shared<VCUnityLoadingStaticDataProcess>(manager), 2, 12, "step 3 (static data)"},
      {std::make_shared<VCUnityLoadingUserProcess>(manager), 3, 25, "step 4 (log-in)"},
      {block(), 6, 12, "step 7 (download progress on)"},
      {std::make_shared<VCUnityLoadingStartDownloadProcess>(manager, [] {}), 7, 15, "step 8 (start downloads)"},
      {sound(), 8, 15, "step 8 (sound download 1 of 3)"},
      {sound(), 10, 15, "step 8 (sound download 3 of 3)"},
      // After the sound downloads the block steps are 9 and 10, whatever their number.
      {block(), 11, 15, "step 9 (load sounds)"},
      {block(), 12, 15, "step 10 (download progress off)"},
      {block(), 8, 12, "step 9 (load sounds)"},
      {std::make_shared<VCUnityLoadingFinalizeProcess>(manager), 24, 25, "step 12 (final set-up)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameLoadingStep(c.step.get(), c.index, c.total).Text(), c.text) << c.text;
  }
  EXPECT_EQ(NameLoadingStep(nullptr, 0, 0).Text(), "no start-up step (the loading chain has not started)");
  EXPECT_EQ(CurrentLoadingStep(nullptr).Text(), "no start-up step (the loading chain has not started)");
}

TEST_F(HomeStateTest, TheRunningChainNamesItsStepAndAFinishedOneNone) {
  // A chain not started yet is on its first step.
  auto chain = std::make_shared<EmptyParentProcess>();
  chain->AddChildProcess(std::make_shared<VCUnityLoadingInitProcess>(manager));
  manager.GameLoadingProcess = chain;
  EXPECT_EQ(watcher.Step().Text(), "step 1 (server time)");
  FinishAChain(3);
  EXPECT_EQ(watcher.Step().Text(), "the end of the start-up chain");
}

TEST_F(HomeStateTest, AFreshStartMeetsNoHomeCondition) {
  const HomeState state = watcher.Check();
  EXPECT_FALSE(state.AtHome());
  EXPECT_FALSE(state.sceneRequestFinished);
  EXPECT_EQ(state.Missing(),
            "loading not finished, no home screen, top bar not showing the player state, top bar not "
            "showing the player's cash and gems, main socket not ready, no one-second tick");
  EXPECT_FALSE(watcher.OpenAlert());
}

TEST_F(HomeStateTest, AHandMadeHomeScreenMeetsItsConditionsAndNoMore) {
  FinishAChain(2);
  // The chain's end alone is not enough: the last step also posts AppLoadedNotification.
  EXPECT_FALSE(watcher.Check().loadingFinished);
  NSNotificationCenter::DefaultCenter().PostNotification(LoadingTexts::AppLoadedNotification);
  ShowScene(UnityScenes::kGarage, NavigationCommander::kHomeViewClassName);
  VCGameOneSecondNotifier::StartNotifier();
  ASSERT_TRUE(RunUntil([&] { return watcher.tickCount() > 0; }));

  HomeState state = watcher.Check();
  EXPECT_TRUE(state.loadingFinished);
  EXPECT_TRUE(state.homeOnStack);
  EXPECT_TRUE(state.tickRunning);
  // No top bar and no main socket here.
  EXPECT_FALSE(state.AtHome());
  EXPECT_EQ(state.Missing(),
            "top bar not showing the player state, top bar not showing the player's cash and gems, "
            "main socket not ready");

  // A reload in progress is not home, nor a stopped tick, nor a second screen on the stack.
  manager.IsReloading = true;
  EXPECT_FALSE(watcher.Check().loadingFinished);
  manager.IsReloading = false;
  VCGameOneSecondNotifier::StopNotifier();
  EXPECT_FALSE(watcher.Check().tickRunning);
  // A screen pushed over the home screen.
  NavigationCommander::SharedInstance().MainStack()->Add(NavigationItem(
      "", nullptr, nullptr, nullptr, 7));
  EXPECT_FALSE(watcher.Check().homeOnStack);
}

TEST_F(HomeStateTest, TheHomeViewMustStandOnTheGarageScene) {
  ShowScene(UnityScenes::kWorldMap, NavigationCommander::kHomeViewClassName);
  EXPECT_FALSE(watcher.Check().homeOnStack);
}

TEST_F(HomeStateTest, AStepFailureAlertIsSeenWithItsTexts) {
  LoadingStepAlert::ShowStepFailure(LoadingTexts::LoginFailureKey);
  const auto alert = watcher.OpenAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, Localization::Get(std::string(LoadingTexts::StepFailureTitleKey)));
  EXPECT_EQ(alert->message, Localization::Get(std::string(LoadingTexts::LoginFailureKey)));
}

// A purchase left open by a killed run is granted at the next start: its notice comes up before
// home, and is no failure of the start; a failure alert over it still is one.
TEST_F(HomeStateTest, ANoticeOfSuccessIsNoFailureButIsListed) {
  auto* notice = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  ASSERT_NE(notice, nullptr);
  notice->InitWithTitle("", "", "OK", "", AlertCallback(), AlertCallback());
  notice->SuccessNotice = "Purchase complete! You received 5,000";
  notice->ShowWithAnimation(false);
  EXPECT_FALSE(watcher.OpenAlert());
  EXPECT_EQ(watcher.OpenNotices(), std::vector<std::string>{"Purchase complete! You received 5,000"});
  LoadingStepAlert::ShowStepFailure(LoadingTexts::LoginFailureKey);
  const auto alert = watcher.OpenAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, Localization::Get(std::string(LoadingTexts::LoginFailureKey)));
  EXPECT_EQ(watcher.OpenNotices().size(), 1u);
}

}  // namespace
}  // namespace clienttest
