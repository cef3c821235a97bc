/*
 * Builds the object trees of the alert popups in code and registers a builder for each in the
 * screen registry. A builder puts a panel and a view component on the root, then adds children
 * under the names by which the view class looks them up, so a name changed on one side alone
 * leaves the view without that part. RegisterAlertViews ties class name, prefab path and builder
 * together. It then fills two hooks in ScreenQueries, through which a caller holding a plain
 * UIView can set up an alert or start a spinner.
 */
#include "ui/alerts/alert_prefabs.h"

#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/alerts/juv_alert_view_bold.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_queries.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// Popups start at this panel depth; each new one is raised above the newest open one.
constexpr int kPopupPanelDepth = 400;
using PrefabParts::Blocker;
using PrefabParts::Button;
using PrefabParts::Child;
using PrefabParts::kCover;
using PrefabParts::Label;
using PrefabParts::Sprite;

// Button and caption are siblings inside a group of their own, because JUVAlertView finds a
// caption through the button's parent and hides a whole button by switching off that parent.
void ButtonGroup(GameObject& row, const std::string& name, float x, const char* sprite, bool active = true) {
  GameObject* group = Child(row, name, {x, 0.0f, 0.0f}, active);
  Button(*group, JUVAlertView::kButtonName, sprite, 160.0f, 50.0f, 4);
  Label(*group, JUVAlertView::kCaptionName, 150.0f, 30.0f, 5);
}

// T must be JUVAlertView or derive from it, since the child names all come from that class. The
// tree holds the parts of every layout at once, and InitWithFrame later shows the ones it needs.
template <class T>
void BuildAlert(GameObject& root, const std::string& windowSprite) {
  using A = JUVAlertView;
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<T>();
  // The show and hide animations skip the child with this name, so the dimming layer keeps its
  // size while the rest scales.
  Blocker(root, A::kBackgroundLayerName, 0.6f);
  Sprite(root, A::kWindowName, windowSprite, 400.0f, 260.0f, 1);
  GameObject* title = Child(root, A::kTitleViewName, {0.0f, 100.0f, 0.0f});
  Sprite(*title, A::kGroupBackgroundName, "alert_title_background", 380.0f, 40.0f, 2);
  Label(*title, A::kTitleLabelName, 360.0f, 30.0f, 3);
  Label(root, A::kMessageLabelName, 360.0f, 100.0f, 3, {0.0f, 10.0f, 0.0f});
  // Starts inactive. InitWithFrame shows it in place of the normal message label when the title is
  // empty, and its extra 40 units of height use the room the title leaves.
  Label(root, A::kMessageLabelNoTitleName, 360.0f, 140.0f, 3, {0.0f, 20.0f, 0.0f}, false);
  GameObject* buttons = Child(root, A::kButtonsViewName, {0.0f, -90.0f, 0.0f});
  Sprite(*buttons, A::kGroupBackgroundName, "alert_buttons_background", 380.0f, 60.0f, 2);
  Sprite(*buttons, A::kSeparatorName, "alert_separator", 360.0f, 2.0f, 3, {0.0f, 35.0f, 0.0f});
  GameObject* two = Child(*buttons, A::kTwoButtonRowName);
  ButtonGroup(*two, A::kSubmitGroupName, -90.0f, A::kDefaultSubmitSprite);
  ButtonGroup(*two, A::kCancelGroupName, 90.0f, A::kDefaultCancelSprite);
  // Shares the x of the submit group, -90, because it takes that group's place in a brag alert.
  ButtonGroup(*two, A::kBragGroupName, -90.0f, "alert_button_brag", false);
  GameObject* one = Child(*buttons, A::kOneButtonRowName);
  // With a single button the row itself serves as the group: the caption is again found as a child
  // of the button's parent.
  Button(*one, A::kButtonName, A::kDefaultSubmitSprite, 200.0f, 50.0f, 4);
  Label(*one, A::kCaptionName, 190.0f, 30.0f, 5);
  // Lies where the title view lies and starts inactive; InitWithBragMessage hides the title and
  // shows this instead.
  GameObject* brag = Child(root, A::kBragHeaderName, {0.0f, 100.0f, 0.0f}, false);
  Label(*brag, A::kBragHeaderLabelName, 360.0f, 30.0f, 3);
}

// The window size also sets the label widths, 20 less than the window: 280 for the 300 wide popup,
// 1260 for the 1280 wide full-screen one.
template <class T>
void BuildActivityView(GameObject& root, float windowWidth, float windowHeight) {
  using V = JUVActivityView;
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<T>();
  Blocker(root, V::kBackdropName, V::kBackdropAlpha);
  // An invisible button over the whole view, so a tap need not hit the window to reach
  // OnActivityViewTouched.
  Button(root, V::kTouchButtonName, "activity_touch", kCover, kCover, 1)->backgroundSprite->SetAlpha(0.0f);
  GameObject* window = Child(root, V::kWindowName);
  Sprite(*window, "Background", "activity_window", windowWidth, windowHeight, 2);
  GameObject* title = Child(*window, V::kTitleContainerName, {0.0f, 60.0f, 0.0f});
  Label(*title, V::kTitleLabelName, windowWidth - 20.0f, 30.0f, 3);
  GameObject* message = Child(*window, V::kMessageContainerName, {0.0f, -60.0f, 0.0f});
  Label(*message, V::kMessageLabelName, windowWidth - 20.0f, 40.0f, 3);
  // The status label and the spinner are both added without an offset, since InitWithFrame shows
  // one and switches the other off.
  Label(*window, V::kStatusLabelName, windowWidth - 20.0f, 30.0f, 3);
  Sprite(*window, V::kSpinnerName, "activity_spinner", 40.0f, 40.0f, 3);
}

// Borrows the title, message and button names of JUVAlertView, but the parts sit under the content
// view and not under the root.
void BuildWarningView(GameObject& root) {
  using W = JUVAlertWarningView;
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<W>();
  Blocker(root, W::kWindowSpriteName, W::kWindowAlpha);
  // Depth 1 keeps the overlay below the window sprite of the content, which has depth 2.
  auto* overlay = Child(root, W::kOverlayWarningViewName)->AddComponent<UITexture>();
  overlay->SetDimensions(400.0f, 260.0f);
  overlay->depth = 1;
  GameObject* content = Child(root, W::kContentViewName);
  Sprite(*content, "Background", "warning_window", 400.0f, 260.0f, 2);
  GameObject* title = Child(*content, JUVAlertView::kTitleViewName, {0.0f, 100.0f, 0.0f});
  Label(*title, JUVAlertView::kTitleLabelName, 360.0f, 30.0f, 3);
  Label(*content, JUVAlertView::kMessageLabelName, 360.0f, 100.0f, 3, {0.0f, 10.0f, 0.0f});
  GameObject* buttons = Child(*content, JUVAlertView::kButtonsViewName, {0.0f, -90.0f, 0.0f});
  // Three buttons 110 wide at -125, 0 and 125 span -180 to 180, which leaves gaps of 15 between
  // them and fits the 400 wide window.
  Button(*buttons, W::kCancelButtonName, "warning_button_cancel", 110.0f, 50.0f, 4, {-125.0f, 0.0f, 0.0f}, true);
  Button(*buttons, W::kSubmitButtonName, "warning_button_submit", 110.0f, 50.0f, 4, {0.0f, 0.0f, 0.0f}, true);
  Button(*buttons, W::kDestructiveButtonName, "warning_button_destructive", 110.0f, 50.0f, 4, {125.0f, 0.0f, 0.0f},
         true);
}

// A bold alert's body: a view whose labels the alert fills in order (header, then text), with an
// image above them when it has one.
void BuildBoldBody(GameObject& root, const char* image, int labels) {
  // The UIView component lets the body be handed to an alert as its content view.
  root.AddComponent<UIView>();
  if (image) Sprite(root, "Image", image, 120.0f, 60.0f, 3, {0.0f, 40.0f, 0.0f});
  const char* names[] = {"HeaderLabel", "TextLabel"};
  // The second bound keeps the index inside names when a larger count is asked for.
  for (int i = 0; i < labels && i < 2; ++i) {
    Label(root, names[i], 340.0f, 30.0f, 3, {0.0f, -20.0f * static_cast<float>(i), 0.0f});
  }
}

}  // namespace

void RegisterAlertViews() {
  static bool done = false;
  if (done) return;
  // Set before the rows are added, so the registry gets them once and the hooks below are not
  // replaced by a later call.
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(NavigationCommander::kAlertViewClassName, "Alerts/JUVAlertView",
                  [](GameObject& root) { BuildAlert<JUVAlertView>(root, "alert_window"); });
  // Same view class as the plain alert, with only the window sprite changed, so code that casts to
  // JUVAlertView handles both.
  registry.AddRow(kAlertViewDestructiveClassName, "Alerts/JUVAlertViewDestructive",
                  [](GameObject& root) { BuildAlert<JUVAlertView>(root, "alert_window_destructive"); });
  registry.AddRow(kAlertViewBoldClassName, "Alerts/JUVAlertViewBold",
                  [](GameObject& root) { BuildAlert<JUVAlertViewBold>(root, "alert_window_bold"); });
  using Bold = JUVAlertViewBold;
  registry.AddRow(Bold::kIneligibleCarTextViewClassName, "Alerts/IneligibleCarTextView",
                  [](GameObject& root) { BuildBoldBody(root, nullptr, 2); });
  registry.AddRow(Bold::kIneligibleCarPurpleTagViewClassName, "Alerts/IneligibleCarPurpleTagView",
                  [](GameObject& root) { BuildBoldBody(root, "purple_tag_car", 2); });
  // The two conversion-kit bodies are the garage's views; the garage adds their rows.
  registry.AddRow(kAlertWarningViewClassName, "Alerts/JUVAlertWarningView", BuildWarningView);
  registry.AddRow(NavigationCommander::kActivityViewClassName, "Alerts/JUVActivityView",
                  [](GameObject& root) { BuildActivityView<JUVActivityView>(root, 300.0f, 200.0f); });
  registry.AddRow(kActivityViewFullScreenClassName, "Alerts/JUVActivityViewFullScreen",
                  [](GameObject& root) { BuildActivityView<JUVActivityViewFullScreen>(root, 1280.0f, 720.0f); });

  ScreenQueries& queries = ScreenQueries::Get();
  queries.InitAlertWithTitle = [](UIView& view, const std::string& title, const std::string& message,
                                  const std::string& firstButton, const std::string& secondButton,
                                  std::function<void()> onFirst) {
    // A view of another class is left untouched.
    auto* alert = dynamic_cast<JUVAlertView*>(&view);
    if (!alert) return;
    // The first button is the submit button and the second the cancel button. The second gets an
    // empty callback, so pressing it only closes the alert; an empty second caption gives the
    // one-button layout.
    alert->InitWithTitle(title, message, firstButton, secondButton,
                         [onFirst = std::move(onFirst)](bool) {
                           if (onFirst) onFirst();
                         },
                         AlertCallback());
  };
  // A view that is no activity view is simply shown, without set-up or animation.
  queries.ShowSpinner = [](UIView& view) {
    auto* spinner = dynamic_cast<JUVActivityView*>(&view);
    if (!spinner) {
      view.Show();
      return;
    }
    // No texts, spinner on, not dismissable: neither a tap nor Back closes it, so whoever opened
    // it must hide it.
    spinner->InitWithTitle("", "", "", true, false, nullptr);
    spinner->ShowWithAnimation(true);
  };
}
