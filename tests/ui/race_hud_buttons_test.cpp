// The race HUD driven through the game's event buttons, as a player touches it: presses and
// releases reach the race, a disabled launch button takes no touch, and the disabled look is
// the half-transparent white the HUD asks for.
#include "ui/widgets/ui_race_controls_framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_driver.h"
#include "foundation/unity_timer.h"
#include "race/race_controls_view.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/race/race_hud_fixture.h"
#include "ui/widgets/ui_event_button.h"

namespace {

class RaceHudButtonsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    UnityTimer::SharedInstance();
    view = RaceControlsView::CreateWithLayout(root->transform());
    view->Initialize();
    view->SetDelegate(&race);
    view->ConfigureWithRedLine(7000, true, 1.0);
    engine->RunFrame();
  }
  void Touch(const std::string& button) {
    ASSERT_TRUE(UIDriver::Tap("UI Root/RaceControlsView/BottomPart/" + button)) << button;
    engine->RunFrames(UIDriver::kTapFrames);
  }

  UIRaceControlsFramework framework;
  SlotInstallation<RaceControlsFramework> installed = RaceControlsFramework::InstallScoped(framework);
  race_hud_test::CallLog calls;
  race_hud_test::RecordingDelegate race{calls};
  RaceControlsView* view = nullptr;
};

TEST_F(RaceHudButtonsTest, TouchesReachTheRaceThroughTheEventButtons) {
  // Before the countdown the launch and nitrous buttons are off: a touch finds no collider.
  EXPECT_FALSE(UIDriver::Probe("UI Root/RaceControlsView/BottomPart/LaunchButton"));
  UIEventButton* launch = view->layout.launchButton->GetComponent<UIEventButton>();
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->ControlState(), UIControlState::Disabled);
  EXPECT_EQ(launch->BackgroundColorForState(UIControlState::Disabled), (Color{1, 1, 1, 0.5f}));

  Touch("GasPedal");
  Touch("ShiftUpButton");
  Touch("ShiftDownButton");
  view->EnableLaunchButton(true);
  view->EnableNOSButton(true);
  engine->RunFrame();
  Touch("LaunchButton");
  Touch("NosButton");
  EXPECT_EQ(calls, (race_hud_test::CallLog{"GasPedalDown", "GasPedalUp", "GearUpDown",
                                                  "GearDownDown", "BrakeUp", "NosDown"}));

  // After a foul or the finish the buttons stay but do nothing.
  view->ControlsEnabled = false;
  calls.clear();
  Touch("GasPedal");
  Touch("LaunchButton");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
