// An avatar tap opens the racer details screen through the real screen stack, with the tapped
// racer under its key; a second finger on the screen holds a single-touch tap back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/ui/ui_driver.h"
#include "model/ss_user.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/racer_details_link.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"

namespace {

struct DetailsScreen : JUVBaseController {
  COMPONENT_CLONE(DetailsScreen)
  void LoadWithData(const NavigationData& data) override { racer = data.Object<SSUser>(RacerDetailsUserKey); }
  // Stays null if the data holds no user under the key.
  std::shared_ptr<SSUser> racer;
};

class RacerDetailsLinkTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    ScreenRegistry& r = ScreenRegistry::SharedInstance();
    // The registry is shared by the whole process, so the row is added only if an earlier test has
    // not done so.
    if (!r.IsRegistered(kRacerDetailsViewControllerClassName)) {
      r.AddRow(kRacerDetailsViewControllerClassName, "Test/RacerDetails",
               [](GameObject& o) { o.AddComponent<DetailsScreen>(); });
    }
    // Drops screens left by earlier tests before the commander looks up this test's root.
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    UIPanel* panel = Panel(root, "Results", 50);
    avatar = Button(panel->gameObject(), "Avatar", {0, 0, 0}, 80, 80)->gameObject()->AddComponent<AvatarImageView>();
    avatar->UserID = "u-2";
    racer = std::make_shared<SSUser>();
    racer->UserID = "u-2";
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  // Gives null for a missing or empty stack and for a top item that is not a DetailsScreen, so
  // null means the tap opened nothing.
  DetailsScreen* Opened() const {
    NavigationItemList* stack = nav().MainStack();
    if (!stack || stack->Count() == 0) return nullptr;
    return dynamic_cast<DetailsScreen*>(stack->LastItem()->Controller.Get());
  }
  void TapAvatar(bool secondFingerDown) {
    Input* input = Input::Current();
    if (secondFingerDown) {
      // The extra finger goes down one frame before the tap, so it is already on the screen when
      // the tap is judged.
      input->InjectTouch(7, TouchPhase::Began, {3, 3});
      engine->RunFrame();
    }
    ASSERT_TRUE(UIDriver::Tap("UI Root/Results/Avatar"));
    engine->RunFrames(UIDriver::kTapFrames);
    if (secondFingerDown) {
      // Lifts the finger again, so that a following one-finger tap in the same test really has one
      // finger.
      input->InjectTouch(7, TouchPhase::Ended, {3, 3});
      engine->RunFrame();
    }
  }
  AvatarImageView* avatar = nullptr;
  std::shared_ptr<SSUser> racer;
};

TEST_F(RacerDetailsLinkTest, OneFingerOpensTheRacerAndASecondFingerHoldsASingleTouchTapBack) {
  avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(racer, true));
  TapAvatar(true);
  EXPECT_EQ(Opened(), nullptr) << "two fingers on the screen: nothing opens";
  // The same callback is still attached, so the refused tap has not used it up.
  TapAvatar(false);
  ASSERT_NE(Opened(), nullptr);
  EXPECT_EQ(Opened()->racer, racer);
}

TEST_F(RacerDetailsLinkTest, WithoutTheTouchTestTwoFingersOpenAndANullRacerOpensNothing) {
  avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(std::shared_ptr<SSUser>(), false));
  TapAvatar(false);
  EXPECT_EQ(Opened(), nullptr);
  // Without this the callback with the null racer would also run on the next tap.
  avatar->ClearClickListenerCallbacks();
  avatar->AddClickListenerCallbackBlock(RacerDetailsTapCallback(racer, false));
  TapAvatar(true);
  ASSERT_NE(Opened(), nullptr);
  EXPECT_EQ(Opened()->racer, racer);
}

}  // namespace
