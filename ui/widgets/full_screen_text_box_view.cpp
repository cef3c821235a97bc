/*
 * Runs one text entry from pop-up to answer. GetUIComponents hooks the buttons and the input's
 * submit event to the view, and must run before InitiWithDelegate, which stores the delegate and
 * starts Setup. Setup lifts the box above its neighbours and slides the panel in, and the end of
 * the slide selects the input. The submit and cancel paths meet in Finish, where finished_ lets
 * the first one through and stops the rest, the slide's callback included. The builder at the end
 * makes the prefab whose handles the methods work on, and each method copes with an input that is
 * gone.
 */
#include "ui/widgets/full_screen_text_box_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/physics.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_widget.h"
#include "foundation/utilities.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

constexpr const char* kPrefabPath = "UI/FullScreenTextBoxView";
constexpr float kPanelWidth = 900.0f;
// Also sets how far the panel slides, since Setup reads this height back from the panel's widget.
constexpr float kPanelHeight = 260.0f;

}  // namespace

// Copies the prefab's part handles but not the delegate, the slide or the two flags, so a clone
// starts unanswered and with no delegate.
FullScreenTextBoxView::FullScreenTextBoxView(const FullScreenTextBoxView& other)
    : UIView(other),
      FullScreenTextBox(other),
      ContentPanel(other.ContentPanel),
      Input(other.Input),
      CancelButton(other.CancelButton),
      SubmitButton(other.SubmitButton) {}

// The copied handles still name the source's parts until they go through the map. A new handle
// field needs a line here and one in the copy constructor.
void FullScreenTextBoxView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  ContentPanel = map.Map(ContentPanel);
  Input = map.Map(Input);
  CancelButton = map.Map(CancelButton);
  SubmitButton = map.Map(SubmitButton);
}

// Acts on the anchor and stretch of the box's own object, either of which may be missing.
// GetUIComponents turns them off and Setup turns them on again.
void FullScreenTextBoxView::SetAnchorsEnabled(bool enabled) {
  if (auto* anchor = gameObject()->GetComponent<UIAnchor>()) anchor->SetEnabled(enabled);
  if (auto* stretch = gameObject()->GetComponent<UIStretch>()) stretch->SetEnabled(enabled);
}

// Call it once per view: each call adds another set of handlers. They hold a handle instead of
// this, so a click that comes after the view is gone finds null and does nothing.
void FullScreenTextBoxView::GetUIComponents() {
  SetAnchorsEnabled(false);
  const Handle<FullScreenTextBoxView> self = ObjectMap::HandleOf(this);
  if (UIEventButton* cancel = CancelButton.Get()) {
    cancel->OnClickCallback.Add([self](UIEventButton* sender) {
      if (FullScreenTextBoxView* view = self.Get()) view->Cancel(sender);
    });
  }
  if (UIEventButton* submit = SubmitButton.Get()) {
    submit->OnClickCallback.Add([self](UIEventButton* sender) {
      if (FullScreenTextBoxView* view = self.Get()) view->Submit(sender);
    });
  }
  if (UIInput* input = Input.Get()) {
    input->onSubmit.push_back([self] {
      if (FullScreenTextBoxView* view = self.Get()) view->SubmitInput();
    });
  }
}

// The limit goes back to 0 here, so a caller that wants its own calls SetMaxStringLength
// afterwards.
void FullScreenTextBoxView::InitiWithDelegate(FullScreenTextBoxDelegate* delegate) {
  delegate_ = delegate;
  SetMaxStringLength(0);
  Setup();
}

void FullScreenTextBoxView::RaiseAboveOpener() {
  const Transform* parent = transform()->parent();
  if (!parent) return;
  // The screen that opened the box sits beside it (the caller placed the box next to it): every
  // panel of the box goes above the highest panel shown beside it, so the box takes its own taps.
  bool any = false;
  int highest = 0;
  for (Transform* sibling : parent->children()) {
    // Hidden neighbours don't count, nor does the box itself, whose own depth would otherwise push
    // it up for nothing.
    if (sibling == transform() || !sibling->gameObject()->activeInHierarchy()) continue;
    const int depth = UIUtilities::GetHighestPanelDepth(sibling);
    // The first depth found is taken as it is, not compared with the starting 0: a lone neighbour
    // at -5 gives -5.
    highest = any ? std::max(highest, depth) : depth;
    any = true;
  }
  if (!any) return;
  int lowest = 0;
  bool own = false;
  // The true takes in inactive panels too, so one that is shown later has been raised with the
  // rest.
  for (const UIPanel* panel : gameObject()->GetComponentsInChildren<UIPanel>(true)) {
    lowest = own ? std::min(lowest, panel->depth) : panel->depth;
    own = true;
  }
  // One amount for the whole box keeps the order among its panels. With a neighbour at 7 and own
  // panels at 0 and 2, the amount is 7 + 1 - 0 = 8, which brings them to 8 and 10. A box whose
  // lowest panel is already above 7 is left alone.
  if (own && lowest <= highest) UIUtilities::IncrementPanelDepths(this, highest + 1 - lowest);
}

void FullScreenTextBoxView::Setup() {
  SetAnchorsEnabled(true);
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  RaiseAboveOpener();
  GameObject* panelObject = ContentPanel.Get();
  Transform* panel = panelObject ? panelObject->transform() : nullptr;
  // With no panel there is nothing to slide, so the input is selected at once and sliding_ stays
  // false.
  if (!panel) {
    if (UIInput* input = Input.Get()) input->SetSelected(true);
    return;
  }
  const Vector3 place = panel->localPosition;
  const auto* widget = panel->gameObject()->GetComponent<UIWidget>();
  const float height = widget ? static_cast<float>(widget->height()) : 0.0f;
  // The panel jumps up by its own height and is then animated back to place. The prefab's panel
  // rests at y 120 and is 260 high, so it starts at 380. Without a widget the height is 0 and it
  // starts where it ends.
  panel->localPosition = {place.x, place.y + height, place.z};
  sliding_ = true;
  const Handle<FullScreenTextBoxView> self = ObjectMap::HandleOf(this);
  slide_ = UIView::AnimateWithDurationPosition(
      kSlideDuration, 0.0f, UITweenMethod::EaseOut, AnimateTransformArg(panel, place), [self](bool) {
        FullScreenTextBoxView* view = self.Get();
        // The player can answer while the panel still moves; selecting the input then would open
        // the keyboard for an entry that is over.
        if (!view || view->finished_) return;
        view->sliding_ = false;
        if (UIInput* input = view->Input.Get()) input->SetSelected(true);
      });
}

void FullScreenTextBoxView::SetText(const std::string& text) {
  if (UIInput* input = Input.Get()) input->SetValue(text);
}

// Besides filling in the number, limits what can be typed from now on; SetText leaves these
// settings as they are.
void FullScreenTextBoxView::SetInt(int32_t value) {
  UIInput* input = Input.Get();
  if (!input) return;
  input->SetValue(std::to_string(value));
  input->validation = UIInput::Validation::Integer;
  input->keyboardType = UIInput::KeyboardType::NumberPad;
}

void FullScreenTextBoxView::SetFloat(float value) {
  UIInput* input = Input.Get();
  if (!input) return;
  char text[48];
  // %g keeps six significant digits and drops trailing zeros: 2.50 is shown as "2.5" and 1234567
  // as "1.23457e+06".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  input->SetValue(text);
  input->validation = UIInput::Validation::Float;
  input->keyboardType = UIInput::KeyboardType::NumbersAndPunctuation;
}

void FullScreenTextBoxView::SetAutoCorrect(bool on) {
  if (UIInput* input = Input.Get()) input->autoCorrect = on;
}

// A negative length is stored as 0, and MaxStringLength then returns that 0, as it also does
// without an input.
void FullScreenTextBoxView::SetMaxStringLength(int32_t length) {
  if (UIInput* input = Input.Get()) input->characterLimit = length < 0 ? 0 : length;
}

int32_t FullScreenTextBoxView::MaxStringLength() const {
  const UIInput* input = Input.Get();
  return input ? input->characterLimit : 0;
}

void FullScreenTextBoxView::Submit(Component* /*sender*/) { Finish(true); }

void FullScreenTextBoxView::Cancel(Component* /*sender*/) { Finish(false); }

void FullScreenTextBoxView::Finish(bool entered) {
  // One answer per entry: the return key and a button in the same frame answer once.
  if (finished_) return;
  finished_ = true;
  // Without a delegate the text is not even read, but the box still closes and the bar comes back.
  if (FullScreenTextBoxDelegate* delegate = delegate_) {
    std::string text;
    if (UIInput* input = Input.Get()) {
      input->RemoveFocus();
      // The value, not the label: the label may show the caret or an empty-field text.
      text = UnsupportedCharacterUtil::Fix(input->value());
    }
    // Cleared before the call, so the view holds no pointer to a delegate that deletes itself
    // while answering. The local copy makes the call.
    delegate_ = nullptr;
    entered ? delegate->TextEntered(text) : delegate->TextCancelled(text);
  }
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(true);
  GameObject::Destroy(gameObject());
}

// Closes the keyboard also when the view goes without an answer, for example together with its
// parent, or when Finish had no delegate and left the focus alone.
void FullScreenTextBoxView::OnDestroy() {
  UIInput::CloseKeyboard();
  UIView::OnDestroy();
}

// ---- Registry -----------------------------------------------------------------------------------

namespace {

using namespace PrefabParts;

// Builds the prefab and fills the four handles that clones later remap.
void BuildFullScreenTextBox(GameObject& root) {
  root.AddComponent<UIPanel>();
  auto* view = root.AddComponent<FullScreenTextBoxView>();
  Blocker(root, "Dim", 0.6f);
  GameObject* panel = Child(root, FullScreenTextBoxView::kPanelName, {0.0f, 120.0f, 0.0f});
  panel->AddComponent<UIWidget>()->SetDimensions(kPanelWidth, kPanelHeight);
  view->ContentPanel = panel->handle();
  Sprite(*panel, "Background", "text_box_background", kPanelWidth, kPanelHeight, 1);
  GameObject* field = Child(*panel, FullScreenTextBoxView::kInputName, {0.0f, 40.0f, 0.0f});
  // The tap area is 840 wide in the 900 panel, 20 wider than the label's 820.
  field->AddComponent<BoxCollider>()->size = {kPanelWidth - 60.0f, 70.0f, 0.0f};
  auto* input = field->AddComponent<UIInput>();
  input->label = Label(*field, "Label", kPanelWidth - 80.0f, 60.0f, 3);
  view->Input = ObjectMap::HandleOf(input);
  view->CancelButton = ObjectMap::HandleOf(
      Button(*panel, FullScreenTextBoxView::kCancelName, "button_grey", 240.0f, 70.0f, 2, {-160.0f, -70.0f, 0.0f}, true));
  view->SubmitButton = ObjectMap::HandleOf(
      Button(*panel, FullScreenTextBoxView::kSubmitName, "button_green", 240.0f, 70.0f, 2, {160.0f, -70.0f, 0.0f}, true));
  LocalizeTitle(view->CancelButton.Get(), FullScreenTextBoxView::kCancelTitleKey);
  LocalizeTitle(view->SubmitButton.Get(), FullScreenTextBoxView::kSubmitTitleKey);
}

}  // namespace

void RegisterFullScreenTextBox() {
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // A second call changes nothing, and a row already held under this name stays.
  if (registry.IsRegistered(kFullScreenTextBoxClass)) return;
  registry.AddRow(std::string(kFullScreenTextBoxClass), kPrefabPath, BuildFullScreenTextBox);
}
