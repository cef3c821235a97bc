// The activity views and the screen stack's two popups: the spin animation, dismissal by tap and
// by Back, status text, the simple spinner, and the quit question at home.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

// Plays activity views on the engine's virtual time and reads back their angles, sizes and place
// among the managed popups. A test makes a view, gives it its texts and flags with InitWithTitle,
// shows it, then runs the engine for a while between readings. Callbacks write to the fixture's
// log, so the order of callback and hiding can be compared. The later tests go through the
// navigation commander, for the simple spinner it keeps and the quit alert it raises when Back is
// pressed at home.
class ActivityViewTest : public AlertsFixture {
 protected:
  JUVActivityView* MakeSpinner(const char* className = NavigationCommander::kActivityViewClassName) {
    return Make<JUVActivityView>(className);
  }
  static float SpinnerZ(const JUVActivityView* v) { return v->SpinnerTransform->localEulerAngles().z; }
  // The shorter way round between two angles in degrees: 350 and 0 differ by 350, and the smaller
  // of 350 and 10 is 10.
  static float AngleTo(float z, float target) {
    const float d = std::fmod(std::fabs(z - target), 360.0f);
    return std::min(d, 360.0f - d);
  }
  std::vector<std::string> log;
};

TEST_F(ActivityViewTest, QuarterTurnsUntilStoppedThenOneWindDown) {
  JUVActivityView* spinner = MakeSpinner();
  // The texts are title, status and message; the first flag shows the spinner, the second lets a
  // tap or Back dismiss the view.
  spinner->InitWithTitle("", "", "", true, false);
  spinner->Show();
  EXPECT_TRUE(spinner->IsSpinning);
  engine->RunFor(0.3);
  const float midFirst = SpinnerZ(spinner);
  EXPECT_GT(AngleTo(midFirst, 0.0f), 1.0f) << "turning";
  EXPECT_GT(AngleTo(midFirst, 270.0f), 1.0f) << "not yet a quarter turn";
  // A clockwise turn from 0 runs down from 360 to 270, while the other way would read between 0
  // and 90 here.
  EXPECT_GT(midFirst, 270.0f) << "turning the short way, clockwise";
  float previous = midFirst;
  for (int i = 0; i < 60; ++i) {  // every step, the one from 0 included, turns down
    engine->RunFor(0.05);
    const float z = SpinnerZ(spinner);
    // Wraps the difference into -180 to 180, so passing 0 does not look like a jump: from 5 to 355
    // gives 350 + 540 = 890, 170 after the remainder, and -10 in the end.
    const float delta = std::fmod(z - previous + 540.0f, 360.0f) - 180.0f;
    EXPECT_LE(delta, 0.01f) << "at " << previous << " -> " << z;
    previous = z;
  }
  engine->RunFor(1.5);
  const float a = SpinnerZ(spinner);
  engine->RunFor(0.1);
  EXPECT_GT(AngleTo(SpinnerZ(spinner), a), 1.0f) << "still spinning after several steps";

  // Stopped in the middle of a step: that quarter turn ends, then one ease-out turn, then rest.
  JUVActivityView* other = MakeSpinner();
  other->InitWithTitle("", "", "", true, false);
  other->Show();
  engine->RunFor(0.25);
  other->StopSpin();
  engine->RunFor(3.0);
  const float rest = SpinnerZ(other);
  // The interrupted turn ends at 270 and the wind-down takes it on to 180. A spinner that stopped
  // at once, or went on turning, would rest elsewhere or not at all.
  EXPECT_LT(AngleTo(rest, 180.0f), 0.5f) << "two quarter turns in all, at " << rest;
  engine->RunFor(1.0);
  EXPECT_LT(AngleTo(SpinnerZ(other), rest), 0.01f) << "the spinner stays still";
  EXPECT_FALSE(other->IsSpinning);
}

TEST_F(ActivityViewTest, ShownUnderAnInactiveParentWaitsThenSpinsWhenShown) {
  // A spinner whose parent is switched off cannot tween: it neither completes step after step in
  // one call (a runaway recursion) nor stays still once the parent is back on.
  JUVActivityView* spinner = MakeSpinner();
  // The parent is switched off before Show, so the first step is asked for while nothing can
  // tween.
  GameObject* parent = spinner->transform()->parent()->gameObject();
  parent->SetActive(false);
  spinner->InitWithTitle("", "", "", true, false);
  spinner->Show();
  // The flag tells that spinning was asked for, even while the spinner cannot move.
  EXPECT_TRUE(spinner->IsSpinning);
  engine->RunFor(1.0);
  const float still = SpinnerZ(spinner);
  parent->SetActive(true);
  engine->RunFor(0.3);
  EXPECT_GT(AngleTo(SpinnerZ(spinner), still), 1.0f) << "turning once shown";
  // Long enough to be past the first quarter turn, so the next two readings show that the steps
  // still follow one another.
  engine->RunFor(1.5);
  const float later = SpinnerZ(spinner);
  engine->RunFor(0.1);
  EXPECT_GT(AngleTo(SpinnerZ(spinner), later), 1.0f) << "still spinning after several steps";
}

TEST_F(ActivityViewTest, TapHidesThenCallsBackAndBackCallsBackThenHides) {
  for (const char* className :
       {NavigationCommander::kActivityViewClassName, kActivityViewFullScreenClassName}) {
    SCOPED_TRACE(className);
    std::string lower = className;
    // Despite the variable's name this makes capitals, since the tapped object's path has them, as
    // in JUVACTIVITYVIEW/TouchButton.
    for (char& c : lower) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (bool byBack : {false, true}) {
      log.clear();
      JUVActivityView* spinner = MakeSpinner(className);
      ASSERT_NE(spinner, nullptr);
      EXPECT_EQ(spinner->ClassName(), className);
      spinner->InitWithTitle("Title", "Status");
      EXPECT_TRUE(spinner->DismissOnTap) << "the two-text form is dismissable";
      // The view is destroyed when the hide ends. A handle then gives null, where the raw pointer
      // would dangle.
      Handle<JUVActivityView> handle = ObjectMap::HandleOf(spinner);
      Transform* window = spinner->WindowTransform;
      // An enabled scale tween on the window means the shrink has begun, which is how the callback
      // tells whether it runs before or after the hide.
      spinner->SetDismissOnTapCallBack([this, window] {
        const TweenScale* shrink = window->gameObject()->GetComponent<TweenScale>();
        log.push_back(shrink && shrink->enabled() ? "callback after hide" : "callback before hide");
      });
      spinner->ShowWithAnimation(true);
      // The show animation scales the window too, so it has to finish first or its tween would be
      // taken for the shrink.
      engine->RunFor(0.3);
      if (byBack) {
        Back();
        EXPECT_EQ(log, std::vector<std::string>{"callback before hide"});
      } else {
        EXPECT_TRUE(Tap(lower + "/" + JUVActivityView::kTouchButtonName));
        EXPECT_EQ(log, std::vector<std::string>{"callback after hide"});
      }
      ASSERT_NE(handle.Get(), nullptr) << "shrinking";
      engine->RunFor(0.3);
      EXPECT_EQ(handle.Get(), nullptr);
      EXPECT_EQ(OpenPopups(), 0u);
    }
  }
}

TEST_F(ActivityViewTest, ShowAndHideAnimation) {
  JUVActivityView* spinner = MakeSpinner();
  spinner->InitWithTitle("", "", "", true, false);
  UIWidget* backdrop = spinner->Backdrop.Get();
  Transform* window = spinner->WindowTransform;
  auto* touch = spinner->transform()->Find(JUVActivityView::kTouchButtonName)->gameObject()->GetComponent<UIWidget>();
  const int touchWidth = touch->width();
  spinner->ShowWithAnimation(true);
  // The starting values are set by the show call itself, before a frame runs, so the view never
  // appears at full size first.
  EXPECT_FLOAT_EQ(backdrop->alpha(), 0.0f);
  EXPECT_EQ(touch->width(), static_cast<int>(touchWidth * 0.1f));
  EXPECT_EQ(window->localScale, Vector3::one() * 0.1f);
  engine->RunFor(0.3);
  EXPECT_NEAR(backdrop->alpha(), 0.4f, 1e-4);
  EXPECT_EQ(touch->width(), touchWidth);
  EXPECT_EQ(window->localScale, Vector3::one());
  Handle<JUVActivityView> handle = ObjectMap::HandleOf(spinner);
  spinner->HideWithAnimation(true);
  // Half-way through the view still exists and its backdrop is fading; the second 0.15 s carries
  // it past the end, where it is destroyed.
  engine->RunFor(0.15);
  ASSERT_NE(handle.Get(), nullptr);
  EXPECT_LT(backdrop->alpha(), 0.4f);
  engine->RunFor(0.15);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(ActivityViewTest, BackOnANonDismissableSpinnerDoesNothing) {
  ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  // With the home view loaded, Back would normally raise the quit question, so an unchanged popup
  // count shows that the spinner kept Back to itself.
  nav().LoadUnityControllerWithScene(2, true, Make<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName));
  engine->RunFrame();
  JUVActivityView* spinner = MakeSpinner();
  spinner->InitWithTitle("", "", "", true, false, [this] { log.push_back("callback"); });
  EXPECT_FALSE(spinner->CloseByBack());
  Back();
  EXPECT_EQ(OpenPopups(), 1u) << "no quit question, the spinner stays";
  EXPECT_EQ(nav().ManagedPopups()[0], spinner);
  EXPECT_TRUE(log.empty());
  Tap("JUVACTIVITYVIEW/TouchButton");
  EXPECT_EQ(OpenPopups(), 1u) << "nor does a tap close it";
}

TEST_F(ActivityViewTest, StatusTextInPlaceOfTheSpinner) {
  JUVActivityView* off = MakeSpinner();
  off->InitWithTitle("Title", "Waiting", "Message", false, false);
  EXPECT_FALSE(off->Spinner->gameObject()->activeSelf());
  // The status label is switched by its component, the spinner and the two containers by their
  // objects, hence the different checks.
  EXPECT_TRUE(off->StatusLabel->enabled());
  EXPECT_EQ(off->StatusLabel->text(), "Waiting");
  EXPECT_TRUE(off->TitleContainer->gameObject()->activeSelf());
  EXPECT_EQ(off->TitleLabel->text(), "Title");
  EXPECT_TRUE(off->MessageContainer->gameObject()->activeSelf());
  off->Show();
  EXPECT_FALSE(off->IsSpinning) << "no spinner, no spin";

  JUVActivityView* on = MakeSpinner();
  // The status text is given here too, but a visible spinner takes its place; the empty title and
  // message hide their containers.
  on->InitWithTitle("", "Waiting", "", true, false);
  EXPECT_TRUE(on->Spinner->gameObject()->activeSelf());
  EXPECT_FALSE(on->StatusLabel->enabled());
  EXPECT_FALSE(on->TitleContainer->gameObject()->activeSelf());
  EXPECT_FALSE(on->MessageContainer->gameObject()->activeSelf());
}

TEST_F(ActivityViewTest, SimpleSpinnerTwiceLeavesOne) {
  nav().ShowSimpleLoadingSpinner();
  UIView* first = nav().SimpleSpinner();
  ASSERT_NE(dynamic_cast<JUVActivityView*>(first), nullptr);
  nav().ShowSimpleLoadingSpinner();
  engine->RunFrame();
  auto* second = dynamic_cast<JUVActivityView*>(nav().SimpleSpinner());
  ASSERT_NE(second, nullptr);
  // The first spinner may already be gone, so just its address is compared and it is not
  // dereferenced.
  EXPECT_NE(static_cast<UIView*>(second), first);
  EXPECT_EQ(nav().ManagedPopups(), std::vector<AbstractPopup*>{second});
  EXPECT_TRUE(second->IsSpinning);
  EXPECT_FALSE(second->DismissOnTap);
  Back();
  EXPECT_EQ(OpenPopups(), 1u) << "the simple spinner is not dismissable";
  nav().HideSimpleLoadingSpinner();
  engine->RunFrame();
  EXPECT_EQ(OpenPopups(), 0u);
  EXPECT_EQ(nav().SimpleSpinner(), nullptr);
}

TEST_F(ActivityViewTest, QuitQuestionAtHome) {
  Localization::Set(NavigationCommander::kQuitMessageKey, "Quit?");
  Localization::Set(NavigationCommander::kQuitConfirmKey, "Yes");
  Localization::Set(NavigationCommander::kQuitCancelKey, "No");
  ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
  nav().LoadUnityControllerWithScene(2, true, Make<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName));
  engine->RunFrame();
  // "yes" comes last because the quit request is kept on the engine and nothing in this loop
  // clears it: an earlier "yes" would spoil the check of the other answers.
  for (const char* answer : {"back", "no", "yes"}) {
    SCOPED_TRACE(answer);
    Back();
    ASSERT_EQ(OpenPopups(), 1u) << "Back at home asks";
    auto* alert = dynamic_cast<JUVAlertView*>(nav().ManagedPopups()[0]);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->MessageLabelNoTitle->text(), "Quit?");
    EXPECT_EQ(alert->SubmitLabel->text(), "Yes");
    EXPECT_EQ(alert->CancelLabel->text(), "No");
    const std::string row = "JUVALERTVIEW/ButtonsView/TwoButtonRow/";
    if (std::string(answer) == "back") {
      // A second Back answers the question itself: the alert closes and no quit is requested.
      Back();
    } else {
      EXPECT_TRUE(Tap(row + (std::string(answer) == "yes" ? "SubmitGroup/Button" : "CancelGroup/Button")));
    }
    EXPECT_EQ(engine->quitRequested(), std::string(answer) == "yes");
    EXPECT_EQ(OpenPopups(), 0u);
  }
}

}  // namespace
