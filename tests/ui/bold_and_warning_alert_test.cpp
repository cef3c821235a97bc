// The bold alert's ready-made forms and the warning view: bodies by reason, conversion-kit forms,
// the warning view's buttons, layout without captions, and that Back and reloads leave it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "tests/support/log_capture.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Inactive labels are included, and the order found is kept, so comparisons with the result check
// the order of the body's labels as well as their texts.
std::vector<std::string> Texts(const UIView* body) {
  std::vector<std::string> out;
  for (UILabel* l : body->gameObject()->GetComponentsInChildren<UILabel>(true)) out.push_back(l->text());
  return out;
}

class BoldAlertTest : public AlertsFixture {
 protected:
  // Only these two keys get a text, so that the {0} substitution can be seen. Other keys have none
  // here and show as themselves, which is why the tests compare labels with the key constants.
  void SetUp() override {
    AlertsFixture::SetUp();
    Localization::Set(JUVAlertViewBold::kMissingPartPatternKey, "needs {0}");
    Localization::Set(JUVAlertViewBold::kInstallKitTitlePatternKey, "Install {0}?");
  }
  JUVAlertViewBold* MakeBold() { return Make<JUVAlertViewBold>(kAlertViewBoldClassName); }
  // The text is captured by value because the callback runs long after the argument is gone. The
  // callback also holds the fixture, and it ignores its bool.
  AlertCallback Record(const std::string& what) {
    return [this, what](bool) { log.push_back(what); };
  }
  // Shared by the callbacks and, in the warning tests, the delegate, so one list shows the order
  // in which they ran.
  std::vector<std::string> log;
};

TEST_F(BoldAlertTest, IneligibleCarBodiesByReason) {
  using B = JUVAlertViewBold;
  struct Case {
    int reason;
    std::vector<std::string> texts;  // empty: no body
  };
  const std::vector<Case> cases = {
      {0, {B::kIneligibleHeaderKey, B::kNoEligibleCarsKey}},
      {1, {B::kIneligibleHeaderKey, std::string("needs ") + B::kFirstPartWord}},
      {2, {B::kIneligibleHeaderKey, std::string("needs ") + B::kSecondPartWord}},
      {3, {B::kPurpleTagFirstKey, B::kPurpleTagSecondKey}},
      {4, {}},
  };
  for (const Case& c : cases) {
    // Both forms must build the same body for a reason; only the cancel caption differs between
    // garage and close.
    for (bool garage : {false, true}) {
      SCOPED_TRACE(testing::Message() << "reason " << c.reason << (garage ? " garage" : " close"));
      JUVAlertViewBold* alert = MakeBold();
      ASSERT_NE(alert, nullptr);
      if (garage) {
        alert->InitWithGarageButtonAndTitle("Turf war", Record("submit"), Record("cancel"), c.reason);
      } else {
        alert->InitWithCloseButtonAndTitle("Turf war", Record("submit"), Record("cancel"), c.reason);
      }
      // The title is shown in capitals, whatever the case of the text passed in.
      EXPECT_EQ(alert->TitleLabel->text(), "TURF WAR");
      EXPECT_EQ(alert->SubmitLabel->text(), B::kSubmitKey);
      EXPECT_EQ(alert->CancelLabel->text(), garage ? B::kGarageKey : B::kCloseKey);
      // Reason 4 has no body of its own: the alert still gets its title and buttons, but
      // CustomView stays null.
      if (c.texts.empty()) {
        EXPECT_EQ(alert->CustomView, nullptr);
      } else {
        ASSERT_NE(alert->CustomView, nullptr);
        EXPECT_EQ(Texts(alert->CustomView), c.texts);
        EXPECT_EQ(alert->CustomView->transform()->parent(), alert->transform());
      }
      // Hide runs neither callback: after the ten alerts of this loop the log checked below holds
      // just the one "cancel" from Back. The frame lets the hidden alert go before the next one is
      // made.
      alert->Hide();
      engine->RunFrame();
    }
  }
  // The short forms take the purple-tag body.
  JUVAlertViewBold* alert = MakeBold();
  alert->InitWithCloseButtonAndTitle("car", Record("submit"), Record("cancel"));
  ASSERT_NE(alert->CustomView, nullptr);
  EXPECT_EQ(Texts(alert->CustomView), (std::vector<std::string>{B::kPurpleTagFirstKey, B::kPurpleTagSecondKey}));
  EXPECT_EQ(alert->TitleLabel->text(), "CAR");
  // Otherwise a plain alert: Back runs cancel.
  Back();
  EXPECT_EQ(log, std::vector<std::string>{"cancel"});
  EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(BoldAlertTest, ConversionKitForms) {
  using B = JUVAlertViewBold;
  // The bodies are the garage's; stand-ins take their class names here.
  for (const char* body : {B::kConversionKitInstallViewClassName, B::kPartUninstallViewClassName}) {
    // The rows must be in the registry before the Init calls below, which make their bodies by
    // class name. A bare UIView is enough, since the test checks only that a body exists and where
    // it hangs.
    ScreenRegistry::SharedInstance().AddRow(body, std::string("Test/") + body,
                                            [](GameObject& root) { root.AddComponent<UIView>(); });
  }
  JUVAlertViewBold* install = MakeBold();
  // Set before the Init call because the title takes over the message label's font there; the
  // check on the title's font looks for this name.
  install->MessageLabel->SetFont("Fixture");
  install->InitForInstallConversionKit("Drift kit", Record("install"), Record("cancel"));
  EXPECT_EQ(install->TitleLabel->text(), "Install Drift kit?");
  EXPECT_EQ(install->TitleLabel->fontSize(), B::kKitTitleFontSize);
  EXPECT_EQ(install->TitleLabel->font(), "Fixture");
  EXPECT_NE(install->CustomView, nullptr);
  EXPECT_EQ(install->SubmitLabel->text(), B::kInstallKitSubmitKey);
  EXPECT_EQ(install->CancelLabel->text(), B::kCancelCaptionKey);
  EXPECT_TRUE(Tap("JUVALERTVIEWBOLD/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  EXPECT_EQ(log, std::vector<std::string>{"install"});

  // The uninstall form has its body too; nothing is logged.
  testsupport::LogCapture logs;
  // Made after the log capture starts, so errors logged while making or filling this alert are
  // caught too.
  JUVAlertViewBold* uninstall = MakeBold();
  uninstall->InitForUninstallConversionKit(7, Record("uninstall"), Record("keep"));
  ASSERT_NE(uninstall->CustomView, nullptr);
  EXPECT_EQ(uninstall->CustomView->transform()->parent(), uninstall->transform());
  EXPECT_EQ(uninstall->TitleLabel->text(), B::kUninstallKitTitleKey);
  EXPECT_EQ(uninstall->CancelLabel->text(), B::kUninstallKitCancelKey);
  // The message after << is evaluated only when the check fails, so element 0 is not read from an
  // empty list.
  EXPECT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
  // Back takes the cancel path, so "keep" is added and "uninstall" is not. The earlier "install"
  // is still in the list because the log is not cleared in between.
  Back();
  EXPECT_EQ(log, (std::vector<std::string>{"install", "keep"}));
}

// Writes to the test's own log with a "delegate" prefix, so its entries can be told from the
// callbacks'. The log pointer starts null and must be set before a button is tapped.
struct WarningDelegate : JUVAlertWarningViewDelegate {
  std::vector<std::string>* log = nullptr;
  void AlertViewSubmit(JUVAlertWarningView*) override { log->push_back("delegate submit"); }
  void AlertViewCancel(JUVAlertWarningView*) override { log->push_back("delegate cancel"); }
  void AlertViewDestroy(JUVAlertWarningView*) override { log->push_back("delegate destroy"); }
};

// Builds on the bold fixture for its Record helper and log.
class WarningViewTest : public BoldAlertTest {
 protected:
  JUVAlertWarningView* MakeWarning() { return Make<JUVAlertWarningView>(kAlertWarningViewClassName); }
  const std::string kButtons = "JUVALERTWARNINGVIEW/ContentView/ButtonsView/";
};

TEST_F(WarningViewTest, DelegateThenCallbackThenHide) {
  WarningDelegate delegate;
  delegate.log = &log;
  for (const char* button : {"SubmitButton", "CancelButton"}) {
    SCOPED_TRACE(button);
    // Each pass compares the whole log, so entries from the button before must go first.
    log.clear();
    JUVAlertWarningView* view = MakeWarning();
    view->InitWithTitle("Warning", "Race anyway?", "Race", "Back", Record("submit"), Record("cancel"));
    view->Delegate = &delegate;
    EXPECT_EQ(view->SubmitButton->CurrenTitle(), "Race");
    EXPECT_EQ(view->CancelButton->CurrenTitle(), "Back");
    EXPECT_FALSE(view->DestructiveButton->gameObject()->activeSelf());
    EXPECT_EQ(view->MessageLabel->text(), "Race anyway?");
    // The tap ends in the view's destruction, after which the raw pointer must not be used. The
    // handle can still be asked and then gives null.
    Handle<JUVAlertWarningView> handle = ObjectMap::HandleOf(view);
    EXPECT_TRUE(Tap(kButtons + button));
    const bool submit = std::string(button) == "SubmitButton";
    // The delegate is told first and the callback runs second; the other button's pair must not
    // appear.
    EXPECT_EQ(log, (std::vector<std::string>{submit ? "delegate submit" : "delegate cancel",
                                             submit ? "submit" : "cancel"}));
    EXPECT_EQ(handle.Get(), nullptr);
  }
  JUVAlertWarningView* destructive = MakeWarning();
  log.clear();
  // The destructive form shows its own button in place of submit, and the empty title hides the
  // title view. No delegate is set on this view, so the log gets the callback's entry alone.
  destructive->InitWithTitleDestructive("", "Sell it?", "Sell", "Keep", Record("destroy"), Record("cancel"));
  EXPECT_FALSE(destructive->SubmitButton->gameObject()->activeSelf());
  EXPECT_FALSE(destructive->TitleView->gameObject()->activeSelf());
  EXPECT_EQ(destructive->DestructiveButton->CurrenTitle(), "Sell");
  EXPECT_TRUE(Tap(kButtons + "DestructiveButton"));
  EXPECT_EQ(log, std::vector<std::string>{"destroy"});
}

TEST_F(WarningViewTest, NoCaptionHidesTheButtonsAndCentresTheMessage) {
  JUVAlertWarningView* view = MakeWarning();
  // The size of the view's widgets once the buttons are hidden.
  view->ButtonView->gameObject()->SetActive(false);
  const Vector2 s = UIUtilities::GetRelativeSize(view->transform());
  view->ButtonView->gameObject()->SetActive(true);
  view->InitWithTitle("Title", "Just so you know", "", "", AlertCallback(), AlertCallback());
  EXPECT_FALSE(view->ButtonView->gameObject()->activeSelf());
  const Vector3 at = view->MessageLabel->transform()->localPosition;
  EXPECT_FLOAT_EQ(at.x, s.x / 2.0f);
  EXPECT_FLOAT_EQ(at.y, s.y / 2.0f);
  // The content-view forms only store.
  JUVAlertWarningView* stored = MakeWarning();
  // This form keeps the captions in fields and leaves the layout alone, so the button view stays
  // active even though one caption was given and no callbacks were.
  stored->InitWithTitleDestructive("T", "Scrap", nullptr, "Keep", nullptr);
  EXPECT_EQ(stored->DestructiveTitle, "Scrap");
  EXPECT_EQ(stored->CancelTitle, "Keep");
  EXPECT_TRUE(stored->SubmitTitle.empty());
  EXPECT_TRUE(stored->ButtonView->gameObject()->activeSelf()) << "not laid out";
}

TEST_F(WarningViewTest, BackAndReloadDoNotReachItAndItsObservationsEndWithIt) {
  JUVAlertWarningView* view = MakeWarning();
  view->InitWithTitle("Title", "m", "OK", "", Record("submit"), AlertCallback());
  // The view is not among the navigation commander's popups, so Escape has nothing of it to
  // cancel, and the hide-popups notification passes it by as well.
  EXPECT_EQ(OpenPopups(), 0u) << "not a managed popup";
  Handle<JUVAlertWarningView> handle = ObjectMap::HandleOf(view);
  Back();
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
  engine->RunFrame();
  // An assert rather than an expect, because the lines below go on using the raw pointer.
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(NSNotificationCenter::DefaultCenter().IsRegistered(view));
  view->Hide();
  engine->RunFrame();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(view)) << "the start-up observation ends too";
  // Posted once the view is gone: an observation left behind would call into a destroyed object
  // here.
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertWarningView::kAppLoadedNotification);
}

TEST_F(WarningViewTest, ShowAndHideAnimation) {
  JUVAlertWarningView* view = MakeWarning();
  view->InitWithTitle("Title", "m", "OK", "", Record("submit"), AlertCallback());
  // Showing starts from alpha 0 and a tenth of the size, and within 0.3 seconds reaches alpha 0.4
  // and full scale.
  view->ShowWithAnimation(true);
  EXPECT_FLOAT_EQ(view->WindowSprite->alpha(), 0.0f);
  EXPECT_EQ(view->ContentView->localScale, Vector3(0.1f, 0.1f, 1.0f));
  engine->RunFor(0.3);
  EXPECT_NEAR(view->WindowSprite->alpha(), 0.4f, 1e-4);
  EXPECT_EQ(view->ContentView->localScale, Vector3::one());
  Handle<JUVAlertWarningView> handle = ObjectMap::HandleOf(view);
  view->HideWithAnimation(true);
  // Halfway through the hide the view must still exist; by 0.3 seconds in total it is destroyed.
  engine->RunFor(0.15);
  ASSERT_NE(handle.Get(), nullptr);
  engine->RunFor(0.15);
  EXPECT_EQ(handle.Get(), nullptr);
  JUVAlertWarningView* now = MakeWarning();
  Handle<JUVAlertWarningView> nowHandle = ObjectMap::HandleOf(now);
  // Without animation there is no such wait: one frame is enough for the view to go.
  now->HideWithAnimation(false);
  engine->RunFrame();
  EXPECT_EQ(nowHandle.Get(), nullptr);
}

}  // namespace
