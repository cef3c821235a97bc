// The alert: its rows and buttons by configuration, Back, stacking, reload, the content-view
// layout and the show and hide tweens, on the real toolkit with injected taps and Back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Drives alerts from setup to dismissal and checks which answer comes out. A test makes an alert,
// sets it up with one of the InitWithTitle forms, then presses a button, presses Back or posts the
// notification that hides all popups. Callbacks and the recording delegate append to one log, so
// an exact comparison shows both what ran and that nothing else did. Handles tell whether the
// alert is gone, and the popup count whether the navigation still holds it. Later tests measure
// the window around custom content, sample the tweens, and run the brag form against replaced
// social calls.
const std::string kAlert = "JUVALERTVIEW/";
// This row holds the sole button of a one-button alert and also the third button of a three-button
// one.
const std::string kOneButton = kAlert + "ButtonsView/OneButtonRow/Button";
const std::string kSubmit = kAlert + "ButtonsView/TwoButtonRow/SubmitGroup/Button";
const std::string kCancel = kAlert + "ButtonsView/TwoButtonRow/CancelGroup/Button";

struct Sounds : InterfaceSounds {
  int clicks = 0;
  void PlayInterfaceSound() override { ++clicks; }
};

struct RecordingDelegate : JUVAlertViewDelegate {
  // Has to be set before an alert uses the delegate, because the methods below write through it
  // without a null check.
  std::vector<std::string>* log = nullptr;
  void AlertViewSubmit(JUVAlertView*) override { log->push_back("delegate submit"); }
  void AlertViewCancel(JUVAlertView*) override { log->push_back("delegate cancel"); }
  // Recorded so that an unexpected destroy call would break the exact log comparisons.
  void AlertViewDestroy(JUVAlertView*) override { log->push_back("delegate destroy"); }
};

class AlertViewTest : public AlertsFixture {
 protected:
  JUVAlertView* MakeAlert() { return Make<JUVAlertView>(NavigationCommander::kAlertViewClassName); }
  // A false argument is spelled out in the entry, so an expected plain "submit" also proves that
  // the callback was given true.
  AlertCallback Record(const std::string& what) {
    return [this, what](bool value) { log.push_back(what + (value ? "" : " false")); };
  }
  // A missing transform counts as not shown, and so does an active object below an inactive
  // parent.
  static bool Active(const Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
  Sounds sounds;
  // Declared after the sounds it refers to: members are destroyed in reverse order, so the
  // installation ends while that object still exists.
  SlotInstallation<InterfaceSounds> soundSlot = InterfaceSounds::InstallScoped(sounds);
  std::vector<std::string> log;
};

TEST_F(AlertViewTest, RowsCaptionsSpritesTapsAndBackByConfiguration) {
  struct Case {
    const char* name;
    const char* submit;
    const char* cancel;
    bool third;
    bool delegate;
    bool twoRows;
    bool oneRow;
    std::string tapPath;
    // The log expected after a tap on tapPath, and below it the one expected after Back on a fresh
    // alert of the same setup.
    std::vector<std::string> tapRuns;
    std::vector<std::string> backRuns;
  };
  // Back runs the cancel callback just when both captions are given. With one caption or none it
  // runs submit, even for "cancel only", where a tap on the single button runs cancel.
  const std::vector<Case> cases = {
      {"submit only", "OK", "", false, false, false, true, kOneButton, {"submit"}, {"submit"}},
      {"cancel only", "", "No", false, false, false, true, kOneButton, {"cancel"}, {"submit"}},
      {"both", "OK", "No", false, false, true, false, kSubmit, {"submit"}, {"cancel"}},
      {"both, cancel tapped", "OK", "No", false, false, true, false, kCancel, {"cancel"}, {"cancel"}},
      {"three buttons", "OK", "No", true, false, true, true, kOneButton, {"third"}, {"cancel"}},
      {"none", "", "", false, false, false, true, kOneButton, {}, {"submit"}},
      {"delegate", "OK", "No", false, true, true, false, kSubmit, {"delegate submit"}, {"cancel"}},
  };
  RecordingDelegate delegate;
  delegate.log = &log;
  Localization::Set(JUVAlertView::kCancelCaptionKey, "Cancel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A press normally ends the alert, so the tap and Back each get a new one.
    for (bool byBack : {false, true}) {
      log.clear();
      sounds.clicks = 0;
      JUVAlertView* alert = MakeAlert();
      ASSERT_NE(alert, nullptr);
      Handle<JUVAlertView> handle = ObjectMap::HandleOf(alert);
      if (c.third) {
        alert->InitWithTitleThreeButtons("Title", "Message", c.submit, "", c.cancel, "", Record("submit"),
                                         Record("cancel"), Record("third"));
      } else if (c.delegate) {
        alert->InitWithTitle("Title", "Message", c.submit, c.cancel, &delegate);
        // The callbacks are set beside the delegate to show which route each press takes: the tap
        // must reach the delegate, Back the callback.
        alert->OnSubmitAction = Record("submit");
        alert->OnCancelAction = Record("cancel");
      } else {
        alert->InitWithTitle("Title", "Message", c.submit, c.cancel, Record("submit"), Record("cancel"));
      }
      alert->ShowWithAnimation(false);
      EXPECT_EQ(Active(alert->TwoButtonRow), c.twoRows);
      EXPECT_EQ(Active(alert->OneButtonRow), c.oneRow);
      // Tests the first character, so an empty caption skips the checks. No sprite name is passed
      // in these setups, hence the default sprites.
      if (*c.submit) {
        EXPECT_EQ(alert->SubmitLabel->text(), c.submit);
        EXPECT_EQ(alert->SubmitButton->backgroundSprite->spriteName(), JUVAlertView::kDefaultSubmitSprite);
      }
      if (*c.cancel) {
        EXPECT_EQ(alert->CancelLabel->text(), c.cancel);
        EXPECT_EQ(alert->CancelButton->backgroundSprite->spriteName(), JUVAlertView::kDefaultCancelSprite);
      }
      // Three buttons use both rows at once, so the layout changes: the two-button row sits at
      // -40, the separator is hidden and the title is centred.
      if (c.third) {
        EXPECT_EQ(alert->ThirdButton->backgroundSprite->spriteName(), JUVAlertView::kDefaultCancelSprite);
        EXPECT_EQ(alert->TitleLabel->alignment, UILabelAlignment::Center);
        EXPECT_EQ(alert->TwoButtonRow->localPosition, Vector3(0.0f, -40.0f, 0.0f));
        EXPECT_FALSE(Active(alert->transform()->Find("ButtonsView/Separator")));
      }
      if (byBack) {
        Back();
        EXPECT_EQ(log, c.backRuns) << "Back uses the callbacks, never the delegate";
        EXPECT_EQ(handle.Get(), nullptr) << "Back is consumed: the alert is gone";
        EXPECT_EQ(sounds.clicks, 0);
      } else {
        EXPECT_TRUE(Tap(c.tapPath));
        EXPECT_EQ(log, c.tapRuns);
        // The alert has to be gone exactly when the tap ran something; in the "none" case the tap
        // is delivered but the alert stays.
        EXPECT_EQ(handle.Get() == nullptr, !c.tapRuns.empty()) << "a button without a caption does nothing";
        EXPECT_EQ(sounds.clicks, c.delegate ? 1 : 0) << "only delegate buttons click";
        // Reached when the tap left the alert open. It is hidden by hand so that the popup count
        // below ends at zero and the next round starts empty.
        if (JUVAlertView* left = handle.Get()) {
          left->Hide();
          engine->RunFrame();
        }
      }
      EXPECT_EQ(OpenPopups(), 0u);
    }
  }
}

// Two presses land before the alert is gone (two fingers in one frame, or a tap and Back, or a
// callback that closes every popup and so presses the button again): the action runs once.
TEST_F(AlertViewTest, AnAlertAnswersOnceHoweverOftenItIsPressed) {
  struct Case {
    const char* name;
    bool threeButtons;
    bool delegate;
    std::string path;
    bool backToo;          // Back in the same frame as the tap
    bool closeAllInside;   // the action closes every popup, as going home does
    // One entry in each case, although two presses or a nested close reach the alert.
    std::vector<std::string> runs;
  };
  const std::vector<Case> cases = {
      {"submit tapped by two fingers", false, false, kSubmit, false, false, {"submit"}},
      {"cancel tapped by two fingers", false, false, kCancel, false, false, {"cancel"}},
      {"third button tapped by two fingers", true, false, kOneButton, false, false, {"third"}},
      {"delegate submit tapped by two fingers", false, true, kSubmit, false, false, {"delegate submit"}},
      {"a tap and Back together", false, false, kSubmit, true, false, {"submit"}},
      {"an action that closes every popup", false, false, kSubmit, false, true, {"submit"}},
  };
  RecordingDelegate delegate;
  delegate.log = &log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    JUVAlertView* alert = MakeAlert();
    ASSERT_NE(alert, nullptr);
    AlertCallback submit = Record("submit");
    if (c.closeAllInside) {
      // Posts the hide notification from inside the submit action, while the alert is still
      // handling its own tap.
      submit = [this](bool) {
        log.push_back("submit");
        NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
      };
    }
    if (c.threeButtons) {
      alert->InitWithTitleThreeButtons("T", "M", "OK", "", "No", "", submit, Record("cancel"), Record("third"));
    } else if (c.delegate) {
      alert->InitWithTitle("T", "M", "OK", "No", &delegate);
    } else {
      alert->InitWithTitle("T", "M", "OK", "No", submit, Record("cancel"));
    }
    alert->ShowWithAnimation(false);
    // The driver is given the full path from the scene's root, where the fixture's Tap takes it
    // from below MenuRoot.
    const std::string path = "UI Root/MenuRoot/" + c.path;
    // The last argument tells the fingers apart. No frame runs between the two taps, so the second
    // is already under way when the first one lands.
    ASSERT_TRUE(UIDriver::Tap(path, 0).delivered);
    if (c.backToo) {
      // The key press is delayed by the length of the tap less one frame, so that it falls on the
      // frame in which the tap completes.
      Input::Current()->InjectKeyPress(KeyCode::Escape, UIDriver::kTapFrames - 1);
    } else if (!c.closeAllInside) {
      ASSERT_TRUE(UIDriver::Tap(path, 1).delivered);
    }
    // Runs past the end of the tap, leaving frames for a second answer to show up in the log and
    // for the alert to go.
    engine->RunFrames(UIDriver::kTapFrames + 2);
    EXPECT_EQ(log, c.runs);
    EXPECT_EQ(OpenPopups(), 0u);
  }
}

TEST_F(AlertViewTest, SpriteNamesAndTitleLessMessage) {
  JUVAlertView* alert = MakeAlert();
  // The submit sprite is named and the cancel sprite is left empty, which must fall back to the
  // default. Without a title the message moves to the label made for that case.
  alert->InitWithTitle("", "Only a message", "Buy", "buy_sprite", "Later", "", Record("submit"), Record("cancel"));
  EXPECT_EQ(alert->SubmitButton->backgroundSprite->spriteName(), "buy_sprite");
  EXPECT_EQ(alert->CancelButton->backgroundSprite->spriteName(), JUVAlertView::kDefaultCancelSprite);
  EXPECT_FALSE(Active(alert->TitleView));
  EXPECT_TRUE(Active(alert->MessageLabelNoTitle->transform()));
  EXPECT_EQ(alert->MessageLabelNoTitle->text(), "Only a message");
  EXPECT_FALSE(Active(alert->MessageLabel->transform()));
}

TEST_F(AlertViewTest, AlertsStackNewestFirstAndReloadRemovesAllWithoutCallbacks) {
  JUVAlertView* first = MakeAlert();
  first->InitWithTitle("", "first", "OK", "No", Record("first submit"), Record("first cancel"));
  JUVAlertView* second = MakeAlert();
  second->InitWithTitle("", "second", "OK", "No", Record("second submit"), Record("second cancel"));
  engine->RunFrame();
  const int firstDepth = first->gameObject()->GetComponent<UIPanel>()->depth;
  // The newer alert needs the greater panel depth, since depth decides which of two overlapping
  // alerts is drawn on top and takes the press.
  EXPECT_GT(second->gameObject()->GetComponent<UIPanel>()->depth, firstDepth);
  // The newer alert covers the older one's buttons.
  UIDriveResult probe = UIDriver::Probe("UI Root/MenuRoot/" + kSubmit);
  // Both alerts have this same path and the probe finds the older one's button. It is not
  // delivered because the newer alert lies over it.
  EXPECT_EQ(probe.target, first->transform()->Find("ButtonsView/TwoButtonRow/SubmitGroup/Button")->gameObject());
  EXPECT_FALSE(probe.delivered);

  Back();
  EXPECT_EQ(log, std::vector<std::string>{"second cancel"});
  ASSERT_EQ(OpenPopups(), 1u);
  EXPECT_EQ(nav().ManagedPopups()[0], first);

  // A reload: every alert and spinner goes, and no callback runs.
  auto* spinner = Make<JUVActivityView>(NavigationCommander::kActivityViewClassName);
  // The spinner gets a callback as well, so a reload that dismissed it like a tap would leave
  // "spinner" in the log.
  spinner->InitWithTitle("", "", "", true, true, [this] { log.push_back("spinner"); });
  JUVAlertView* third = MakeAlert();
  third->InitWithTitle("", "third", "", "", Record("third submit"), Record("third cancel"));
  // The first alert, the spinner and the third alert; the second was closed by Back.
  ASSERT_EQ(OpenPopups(), 3u);
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
  engine->RunFrame();
  EXPECT_EQ(OpenPopups(), 0u);
  // The one entry is from the Back press above, so the reload itself ran neither submit nor
  // cancel.
  EXPECT_EQ(log, std::vector<std::string>{"second cancel"});
}

TEST_F(AlertViewTest, CallbackThatHidesTheAlertAgain) {
  JUVAlertView* alert = MakeAlert();
  // The raw pointer can be used here because the callback runs while the alert still exists.
  // Hiding from inside it must not run the action twice or upset the hide that the tap brings
  // about.
  alert->InitWithTitle("", "m", "OK", "", [alert, this](bool) {
    log.push_back("submit");
    alert->Hide();
  }, nullptr);
  EXPECT_TRUE(Tap(kOneButton));
  EXPECT_EQ(log, std::vector<std::string>{"submit"});
  EXPECT_EQ(OpenPopups(), 0u);
}

// Makes the custom view placed in an alert. A width of zero or less gives a bare view with nothing
// to measure; otherwise a sprite of the given size is put at the given offset.
UIView* ContentView(GameObject* parent, Vector3 at, float w, float h) {
  GameObject* o = GameObject::Create("Content");
  o->transform()->SetParent(parent->transform(), false);
  auto* view = o->AddComponent<UIView>();
  if (w > 0) {
    GameObject* s = GameObject::Create("Body");
    s->transform()->SetParent(o->transform(), false);
    s->transform()->localPosition = at;
    s->AddComponent<UISprite>()->SetDimensions(w, h);
  }
  return view;
}

TEST_F(AlertViewTest, LargeContentGrowsTheWindowAndMovesTitleAndButtons) {
  JUVAlertView* alert = MakeAlert();
  // The title and button areas are measured before the alert is set up, because growing the window
  // also widens their backgrounds and would change the sizes used in the expected positions.
  const Vector2 t = UIUtilities::GetRelativeSize(alert->TitleView);
  const Vector2 b = UIUtilities::GetRelativeSize(alert->transform()->Find("ButtonsView"));
  UIView* content = ContentView(root, {}, 600.0f, 400.0f);
  alert->InitWithTitle("Big", content, "OK", "No", Record("submit"), Record("cancel"));
  UISprite* window = alert->WindowSprite();
  // The window is the content plus 40 across and 200 down: 600 + 40 = 640 and 400 + 200 = 600.
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height(), 600);
  // Positions count from the window's centre, so the top edge is at 300 and the bottom edge at
  // -300, half of the height of 600.
  EXPECT_FLOAT_EQ(alert->TitleView->localPosition.y, 300.0f - 1.5f * t.y);
  EXPECT_FLOAT_EQ(alert->transform()->Find("ButtonsView")->localPosition.y, -300.0f + 2.0f * b.y + 20.0f);
  // The backgrounds stay 20 narrower than the window: 640 - 20 = 620.
  EXPECT_EQ(alert->TitleView->Find("Background")->gameObject()->GetComponent<UISprite>()->width(), 620);
  EXPECT_EQ(alert->transform()->Find("ButtonsView/Background")->gameObject()->GetComponent<UISprite>()->width(), 620);
  // The content was made under the root, and setup moves it below the alert.
  EXPECT_EQ(content->transform()->parent(), alert->transform());
  EXPECT_FALSE(Active(alert->MessageLabel->transform()));
  EXPECT_EQ(alert->CustomView, content);
  EXPECT_EQ(OpenPopups(), 1u) << "registering twice keeps one entry";
  EXPECT_TRUE(Tap(kSubmit));
  EXPECT_EQ(log, std::vector<std::string>{"submit"});
}

// A picker's list of many rows under its clipping panel: the window grows to the list's visible
// rectangle, not to every row, so its buttons stay on the screen.
TEST_F(AlertViewTest, AClippedListInTheContentCountsAsTheRectangleItShows) {
  JUVAlertView* alert = MakeAlert();
  const Vector2 b = UIUtilities::GetRelativeSize(alert->transform()->Find("ButtonsView"));
  // No body sprite is made for a zero size, so the list added below is all there is to measure.
  UIView* content = ContentView(root, {}, 0.0f, 0.0f);
  GameObject* list = GameObject::Create("List");
  list->transform()->SetParent(content->transform(), false);
  auto* panel = list->AddComponent<UIPanel>();
  panel->clipping = UIClipping::SoftClip;
  // The visible part is 300 by 240, while the rows inside it are 1200 high.
  panel->baseClipRegion = {0.0f, 0.0f, 300.0f, 240.0f};
  GameObject* rows = GameObject::Create("Rows");
  rows->transform()->SetParent(list->transform(), false);
  rows->transform()->localPosition = {0.0f, -480.0f, 0.0f};
  rows->AddComponent<UISprite>()->SetDimensions(300.0f, 1200.0f);
  alert->InitWithTitle("Pick", content, "OK", "No", Record("submit"), Record("cancel"));
  EXPECT_EQ(alert->WindowSprite()->width(), 340);
  // 240 + 200 = 440, by the same margin as for plain content. Counting all the rows would give
  // 1400 and push the buttons far down.
  EXPECT_EQ(alert->WindowSprite()->height(), 440);
  EXPECT_FLOAT_EQ(alert->transform()->Find("ButtonsView")->localPosition.y, -220.0f + 2.0f * b.y + 20.0f);
  EXPECT_TRUE(Tap(kSubmit));
  EXPECT_EQ(log, std::vector<std::string>{"submit"});
}

TEST_F(AlertViewTest, SmallOrEmptyContentIsOnlyPlaced) {
  struct Case {
    float w, h, x;
    Vector3 placed;
  };
  // With the margins the first content needs 140 by 250, which fits in the standard 400 by 260, so
  // nothing grows. The second is an empty view, which must not shrink the window either.
  for (const Case& c : {Case{100.0f, 50.0f, 20.0f, {10.0f, 0.0f, 0.0f}}, Case{0.0f, 0.0f, 0.0f, {}}}) {
    JUVAlertView* alert = MakeAlert();
    const Vector3 titleAt = alert->TitleView->localPosition;
    UIView* content = ContentView(root, {c.x, 0.0f, 0.0f}, c.w, c.h);
    alert->InitWithTitle("Small", content, "OK", "", Record("submit"), nullptr);
    EXPECT_EQ(content->transform()->localPosition, c.placed);
    EXPECT_EQ(alert->WindowSprite()->width(), 400);
    EXPECT_EQ(alert->WindowSprite()->height(), 260);
    // The title keeps the place read before setup, which shows that the layout for large content
    // was not applied.
    EXPECT_EQ(alert->TitleView->localPosition, titleAt);
    alert->HideWithAnimation(false);
    engine->RunFrame();
  }
}

TEST_F(AlertViewTest, ShowAndHideTweens) {
  JUVAlertView* alert = MakeAlert();
  alert->InitWithTitle("Title", "m", "OK", "", Record("submit"), nullptr);
  UISprite* window = alert->WindowSprite();
  auto* layer = alert->transform()->Find(JUVAlertView::kBackgroundLayerName)->gameObject()->GetComponent<UISprite>();
  const int layerWidth = layer->width();
  alert->ShowWithAnimation(true);
  // The start of the tween is applied at once, before a frame runs, so the alert does not flash at
  // full size.
  EXPECT_EQ(window->width(), 0);
  EXPECT_EQ(alert->TitleView->localScale, Vector3(0.1f, 0.1f, 0.0f));
  engine->RunFor(0.1);
  // A reading strictly between 0 and 400 shows that the window really grows over time and does not
  // jump to its end.
  EXPECT_GT(window->width(), 0);
  EXPECT_LT(window->width(), 400);
  engine->RunFor(0.2);
  EXPECT_EQ(window->width(), 400);
  EXPECT_EQ(window->height(), 260);
  EXPECT_EQ(alert->TitleView->localScale, Vector3::one());
  EXPECT_EQ(layer->width(), layerWidth) << "the background layer is not animated";

  Handle<JUVAlertView> handle = ObjectMap::HandleOf(alert);
  alert->HideWithAnimation(true);
  engine->RunFor(0.15);
  ASSERT_NE(handle.Get(), nullptr) << "still shrinking";
  EXPECT_LT(window->width(), 400);
  EXPECT_EQ(layer->width(), layerWidth);
  engine->RunFor(0.15);
  EXPECT_EQ(handle.Get(), nullptr) << "hidden at the end of the shrink";
  // Hiding is not an answer: the submit callback must stay silent when code closes the alert.
  EXPECT_TRUE(log.empty());

  JUVAlertView* now = MakeAlert();
  now->InitWithTitle("", "m", "OK", "", Record("submit"), nullptr);
  Handle<JUVAlertView> nowHandle = ObjectMap::HandleOf(now);
  // Without the animation there is no shrink to wait for, and one frame is enough for the alert to
  // go.
  now->HideWithAnimation(false);
  engine->RunFrame();
  EXPECT_EQ(nowHandle.Get(), nullptr);
}

TEST_F(AlertViewTest, ReloadDuringTheHideTween) {
  JUVAlertView* alert = MakeAlert();
  alert->InitWithTitle("", "m", "OK", "No", Record("submit"), Record("cancel"));
  Handle<JUVAlertView> handle = ObjectMap::HandleOf(alert);
  alert->HideWithAnimation(true);
  engine->RunFor(0.1);
  // Arrives 0.1 s into the shrink, while the alert still exists, so two hides are under way for
  // the same alert.
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
  // Runs beyond the point where the shrink would have ended, so a hide left over from it would act
  // on an alert that is already gone.
  engine->RunFor(0.3);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(OpenPopups(), 0u);
}

TEST_F(AlertViewTest, ObservationsEndWithTheAlert) {
  JUVAlertView* alert = MakeAlert();
  alert->InitWithTitle("", "m", "OK", "", Record("submit"), nullptr);
  // Shows that setup registers the alert as an observer; otherwise the post at the end would prove
  // nothing.
  EXPECT_TRUE(NSNotificationCenter::DefaultCenter().IsRegistered(alert));
  GameObject::Destroy(alert->gameObject());  // destroyed without Hide
  engine->RunFrame();
  EXPECT_EQ(OpenPopups(), 0u);
  // The post is the check itself: an observation left behind would call into the destroyed alert.
  NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
}

TEST_F(AlertViewTest, BragButtonWithoutASessionStaysDisabledAndTheAlertStays) {
  JUVAlertView* alert = MakeAlert();
  RecordingDelegate delegate;
  delegate.log = &log;
  alert->InitWithBragMessage("I won", "Brag", ContentView(root, {}, 50.0f, 50.0f), &delegate);
  EXPECT_FALSE(Active(alert->TitleView));
  Transform* header = alert->transform()->Find(JUVAlertView::kBragHeaderName);
  EXPECT_TRUE(Active(header));
  EXPECT_EQ(header->Find(JUVAlertView::kBragHeaderLabelName)->gameObject()->GetComponent<UILabel>()->text(), "Brag");
  ASSERT_TRUE(Active(alert->TwoButtonRow));
  // The brag form keeps the two-button row but hides the submit group, and the brag group's button
  // is pressed in its place.
  EXPECT_FALSE(Active(alert->SubmitButton->transform()->parent()));
  EXPECT_TRUE(Tap(kAlert + "ButtonsView/TwoButtonRow/BragGroup/Button"));
  // The tap is delivered, yet without a log-in nothing is posted: the button stays disabled and
  // the delegate hears nothing.
  EXPECT_FALSE(alert->BragButton->enabled());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(OpenPopups(), 1u) << "a failed log-in leaves the alert open";
}

TEST_F(AlertViewTest, BragPostTellsTheDelegateAndShowsTheFollowUp) {
  // A reference to shared state, so the calls set below stay installed until they are replaced.
  AlertSocial& social = AlertSocial::Get();
  std::vector<std::string> calls;
  social.IsSessionValid = [] { return true; };
  int asked = 0;
  // The first question is answered no, since 1 > 1 is false, and any later one yes. This sends the
  // alert through reauthorization before it posts.
  social.IsAllowedToPost = [&](std::function<void(bool)> answer) { answer(++asked > 1); };
  social.Reauthorize = [&](std::function<void()> ok, std::function<void()>) {
    calls.push_back("reauthorize");
    // Answers straight away, as the post below does, so the whole chain has run by the time the
    // tap returns.
    ok();
  };
  social.PostMessageWithImageAndLink = [&](const std::string& message, const std::string&, const std::string&,
                                           const std::string&, const std::string&, const std::string&,
                                           std::function<void(bool)> result) {
    calls.push_back("post " + message);
    result(true);
  };
  JUVAlertView* alert = MakeAlert();
  RecordingDelegate delegate;
  delegate.log = &log;
  alert->InitWithBragMessage("I won", "Brag", nullptr, &delegate);
  EXPECT_TRUE(Tap(kAlert + "ButtonsView/TwoButtonRow/BragGroup/Button"));
  EXPECT_EQ(calls, (std::vector<std::string>{"reauthorize", "post I won"}));
  EXPECT_EQ(log, std::vector<std::string>{"delegate submit"});
  // The brag alert has closed and its follow-up is open, so the count is one and not two.
  ASSERT_EQ(OpenPopups(), 1u) << "the follow-up alert";
  Back();
  EXPECT_EQ(OpenPopups(), 0u) << "the follow-up is an ordinary alert that Back closes";
  // The functions above hold references to this test's local variables, so they are removed before
  // those go out of scope.
  social = AlertSocial{};
}

}  // namespace
