// The start-up screen in the start-up chain's world: opened by class name it registers with the
// loading manager and starts the chain, a reload replaces it, its bar fills by itself and follows
// downloads while the chain asks it to.
#include <gtest/gtest.h>

#include <vector>

#include "app/app_notifications.h"
#include "app/loading/loading_controller.h"
#include "app/loading/loading_screen_texts.h"
#include "app/loading/loading_screens.h"
#include "app/loading/not_supported_controller.h"
#include "app/loading/reload_preloading_controller.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/asset_download_status.h"
#include "net/juv_network_constants.h"
#include "tests/app/loading_fixture.h"
#include "tests/support/device_flags_override.h"
#include "ui/screens/app_delegate_ui.h"

namespace loadingtest {
namespace {

// Fixture whose tests open real screens through the navigation commander and observe them through
// the manager. It pairs the registration and cleared screen in the constructor with a teardown
// that empties what a test left in the navigation stacks and the manager.
class LoadingControllerTest : public LoadingTest {
 protected:
  LoadingControllerTest() {
    RegisterLoadingScreens();
    // Cleared so that a non-null pointer after Open() proves the opened screen registered itself,
    // and is not one set earlier.
    manager.loadingController = nullptr;
  }
  ~LoadingControllerTest() override {
    // The stacks are emptied before the manager's fields are cleared. The flag needs the reset
    // too: the reload test ends with IsReloading still true.
    NavigationCommander::SharedInstance().ResetStacks();
    manager.GameLoadingProcess = nullptr;
    manager.loadingController = nullptr;
    manager.IsReloading = false;
  }
  // Opens the screen as boot does; the screen the manager then holds.
  LoadingController* Open() {
    // Nothing is taken from the navigation call itself. The result is read back from the manager,
    // so a first screen that fails to register shows up as null here.
    NavigationCommander::SharedInstance().LoadControllerWithClassName(std::string(LoadingTexts::LoadingControllerClassName),
                                                                      false);
    return manager.loadingController;
  }
  // Callers check the bar straight after this without running a frame, so they rely on the
  // notification being delivered synchronously.
  static void PostProgress(double progress) {
    AssetDownloadStatus status;
    status.progress = progress;
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(UnityAssetDownloadProgressNotification, status);
  }
};

TEST_F(LoadingControllerTest, OpenedByClassNameItRegistersStartsTheChainAndShowsTheSteps) {
  LoadingController* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->gameObject(), nullptr) << "the screen made from its prefab, not a stand-in";
  EXPECT_EQ(screen->TransitionType(), 1);
  ASSERT_TRUE(manager.GameLoadingProcess) << "the screen's announcement built the chain";
  EXPECT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }, 5));
  EXPECT_EQ(screen->stepLabel->text(), manager.loadingController->StepLabel());
  // The text goes in through the manager and is read from the screen's own label, which covers the
  // forwarding between the two.
  manager.SetStepLabel("Connecting");
  EXPECT_EQ(screen->stepLabel->text(), "Connecting");
  EXPECT_EQ(screen->secondLabel->text(), "");
  ASSERT_NE(screen->background->mainTexture, nullptr);

  // Going to the background stops the animated widget.
  ASSERT_TRUE(screen->animatedWidget->gameObject()->activeSelf());
  NSNotificationCenter::DefaultCenter().PostNotification(AppNotifications::ApplicationEnteredBackgroundNotification);
  EXPECT_FALSE(screen->animatedWidget->gameObject()->activeSelf());
}

TEST_F(LoadingControllerTest, TheBackgroundTextureFollowsTheDeviceMemory) {
  testsupport::DeviceFlagsOverride flags;
  // The second pass opens another screen on top of the first without resetting the stacks. The
  // flag is set before each opening because the texture is checked right after it.
  for (const bool low : {false, true}) {
    flags.SetLowMemory(low);
    LoadingController* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->background->mainTexture, nullptr);
    EXPECT_EQ(screen->background->mainTexture->width(), low ? 1024 : 2048) << "low memory: " << low;
  }
}

TEST_F(LoadingControllerTest, AReloadReplacesTheScreenAndTheNewOneStartsTheNextChain) {
  LoadingController* first = Open();
  ASSERT_NE(first, nullptr);
  // The handle and the weak pointer are taken before the reload: the raw pointer could not be
  // tested once its screen is destroyed, and a shared pointer here would itself keep the old chain
  // alive.
  const Handle<LoadingController> firstHandle = ObjectMap::HandleOf(first);
  const std::weak_ptr<EmptyParentProcess> firstChain = manager.GameLoadingProcess;
  ASSERT_FALSE(firstChain.expired());

  NSNotificationCenter::DefaultCenter().PostNotification(JUVNetworkConstants::ReloadAppNotification);
  engine.RunFrame();
  EXPECT_FALSE(firstHandle) << "the old screen is gone";
  EXPECT_TRUE(firstChain.expired()) << "the old chain is dropped";
  LoadingController* second = manager.loadingController;
  ASSERT_NE(second, nullptr) << "the new screen registered itself";
  ASSERT_NE(second->gameObject(), nullptr);
  EXPECT_TRUE(second->gameObject()->activeInHierarchy());
  ASSERT_TRUE(manager.GameLoadingProcess) << "the new screen started the next chain";
  EXPECT_TRUE(RunUntil([&] { return CurrentStep() == "Init"; }, 5));
  // The flag outlasts the screen swap and is still set while the new chain is in its first step.
  EXPECT_TRUE(manager.IsReloading);
  manager.SetStepLabel("Again");
  EXPECT_EQ(second->stepLabel->text(), "Again");
}

TEST_F(LoadingControllerTest, WithoutDownloadsTheBarFillsInTenStepsOfThreeTenthsThenStaysFull) {
  LoadingController* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The opening time is the first entry, standing for the initial fill of 0.1, so nine later
  // changes make the ten entries expected below.
  std::vector<double> changes{engine.time()};
  float last = screen->FillAmount();
  EXPECT_FLOAT_EQ(last, 0.1f);
  // Runs well past the roughly 2.7 seconds the filling takes, so a change after the bar is full
  // would be recorded as an extra entry and fail the count.
  while (engine.time() < 8.0) {
    engine.RunFrame();
    if (screen->FillAmount() != last) {
      last = screen->FillAmount();
      changes.push_back(engine.time());
    }
  }
  EXPECT_EQ(changes.size(), 10u);
  // Ten entries span nine intervals: 9 * 0.3 = 2.7 seconds, with 0.15 of slack because changes are
  // only seen at frame boundaries.
  EXPECT_NEAR(changes.back() - changes.front(), 9 * 0.3, 0.15);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 1.0f);
  EXPECT_GE(screen->ProgressValue(), 1.0f);
  screen->ShowDownloadProgress();
  EXPECT_FLOAT_EQ(screen->FillAmount(), 1.0f) << "a full bar stays full";
}

TEST_F(LoadingControllerTest, BetweenTheChainsSwitchesTheBarFollowsEachDownloadThenIsFull) {
  LoadingController* screen = Open();
  ASSERT_NE(screen, nullptr);
  PostProgress(0.7);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 0.1f) << "not following yet";

  // Switching on empties the bar at once, dropping the 0.1 it had filled by itself; the earlier
  // 0.7 is not applied afterwards.
  screen->ProgressBarShouldRespondToLoadingEvents(true);
  EXPECT_TRUE(screen->ProgressFollowsDownloads());
  EXPECT_FLOAT_EQ(screen->FillAmount(), 0.0f);
  PostProgress(0.4);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 0.4f);
  // Lower than the 0.4 before it on purpose: the bar must take the reported value as it is and not
  // keep the highest one seen.
  PostProgress(0.15);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 0.15f) << "each download restarts the bar";
  // Two seconds would cover six self-animation steps of 0.3 seconds, enough to reveal a bar that
  // still moves by itself.
  engine.RunFor(2.0);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 0.15f) << "the self-animation does not move a following bar";

  // Switching off fills the bar immediately, though the last download reported only 0.15.
  screen->ProgressBarShouldRespondToLoadingEvents(false);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 1.0f);
  PostProgress(0.3);
  engine.RunFor(2.0);
  EXPECT_FLOAT_EQ(screen->FillAmount(), 1.0f) << "downloads after the switch back are not followed";
}

TEST_F(LoadingControllerTest, AScreenDestroyedUnderTheChainIsForgottenByTheManager) {
  LoadingController* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The local pointer must not be used after the next frame; from there on only the manager is
  // checked.
  screen->DestroyScreen();
  engine.RunFrame();
  EXPECT_EQ(manager.loadingController, nullptr);
  manager.SetStepLabel("nobody listens");  // must not reach the destroyed screen
  manager.ShowRequiredStartAssetDownloadCount();
}

TEST_F(LoadingControllerTest, TheSmallScreensOpenByClassName) {
  NavigationCommander& screens = NavigationCommander::SharedInstance();
  // Looks the stack up at each call, so the second check sees the newly opened screen. The cast
  // gives null if a different class was opened.
  const auto top = [&] { return screens.MainStack()->LastItem()->Controller.Get(); };
  screens.LoadControllerWithClassName(AppDelegateUI::kNotSupportedControllerClassName, false);
  EXPECT_NE(dynamic_cast<NotSupportedController*>(top()), nullptr);
  EXPECT_FALSE(manager.GameLoadingProcess) << "no chain on an unsupported device";
  screens.LoadControllerWithClassName(std::string(LoadingScreenTexts::ReloadPreloadingControllerClassName), false);
  EXPECT_NE(dynamic_cast<ReloadPreloadingController*>(top()), nullptr);
}

}  // namespace
}  // namespace loadingtest
