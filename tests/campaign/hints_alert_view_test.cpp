// The hints' own alert, which no flow of the game opens (README: what it does not do), shown here
// as a caller would show it: its prefab made with the message and the button titles, time held
// while it is up, the OK button's tap running the OK action and taking the alert down, and the
// two-button form's cancel button shown at the OK button's point.
#include <gtest/gtest.h>

#include "campaign/hints/hint_views.h"
#include "engine/engine.h"
#include "engine/ui/ui_label.h"
#include "tests/campaign/hints_fixture.h"
#include "ui/widgets/ui_event_button.h"

namespace {

class HintsAlertViewTest : public hintstest::HintsTest {};

TEST_F(HintsAlertViewTest, TheAlertShowsItsTextsHoldsTimeAndItsOkTapRunsTheActionAndTakesItDown) {
  int oks = 0;
  HintsAlertView alert("Tap the shift button as the needle hits the line.", "Got it",
                       [&] { ++oks; });
  alert.InitializeUI();
  ASSERT_TRUE(alert.view);
  ASSERT_TRUE(alert.window);
  alert.Show();
  engine->RunFrame();
  EXPECT_TRUE(alert.window->activeInHierarchy());
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game waits while the alert is up";
  ASSERT_TRUE(alert.labelMsg.Get());
  EXPECT_EQ(alert.labelMsg->text(), "Tap the shift button as the needle hits the line.");
  ASSERT_TRUE(alert.buttonOK.Get());
  const auto* okLabel = alert.buttonOK->transform()->Find(HintsAlertView::kButtonLabelName);
  ASSERT_TRUE(okLabel);
  EXPECT_EQ(okLabel->gameObject()->GetComponent<UILabel>()->text(), "Got it");
  ASSERT_TRUE(alert.buttonCancel.Get());
  EXPECT_FALSE(alert.buttonCancel->gameObject()->activeSelf()) << "one button: no cancel";

  GameObject* ok = alert.buttonOK->gameObject();
  const UIDriveResult tapped = UIDriver::Tap(ok, "the alert's OK button");
  ASSERT_TRUE(tapped.delivered) << tapped.reason;
  engine->RunFrames(UIDriver::kTapFrames + 1);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(alert.view, nullptr) << "the tap took the alert down";
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HintsAlertViewTest, TheTwoButtonFormShowsTheCancelButtonAtTheOkButtonsPoint) {
  int oks = 0;
  int cancels = 0;
  HintsAlertView alert("Race now?", "Race", "Later", [&] { ++oks; }, [&] { ++cancels; });
  alert.InitializeUI();
  alert.Show();
  engine->RunFrame();
  ASSERT_TRUE(alert.buttonOK.Get());
  ASSERT_TRUE(alert.buttonCancel.Get());
  EXPECT_TRUE(alert.buttonCancel->gameObject()->activeInHierarchy());
  const auto* cancelLabel = alert.buttonCancel->transform()->Find(HintsAlertView::kButtonLabelName);
  ASSERT_TRUE(cancelLabel);
  EXPECT_EQ(cancelLabel->gameObject()->GetComponent<UILabel>()->text(), "Later");
  EXPECT_EQ(alert.buttonOK->transform()->position(), alert.buttonCancel->transform()->position());
  alert.AlertViewCancel();
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(alert.view, nullptr);
}

}  // namespace
