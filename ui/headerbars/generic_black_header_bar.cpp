/*
 * Drives a title bar whose parts are found by child name and held as handles, so a missing part
 * turns the calls that need it into no-ops. GetUIComponents has to run before the setters and
 * callbacks have any effect. Update watches the search field's focus and starts the opening or
 * closing animation when it changes; both work from the closed measurements taken at the first
 * opening. Submitting a text drops the focus and passes the text to SearchDelegate. The builder at
 * the end creates the child tree under the names the lookup expects.
 */
#include "ui/headerbars/generic_black_header_bar.h"

#include <vector>

#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/utilities.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/widgets/ui_utilities.h"

namespace {

// Passes null through, so that ComponentAt ends in an empty handle when a child is missing.
Transform* FindUnder(const Transform* under, const std::string& path) { return under ? under->Find(path) : nullptr; }

template <class T>
Handle<T> ComponentAt(const Transform* under, const std::string& path) {
  Transform* t = FindUnder(under, path);
  return t ? ObjectMap::HandleOf(t->gameObject()->GetComponent<T>()) : Handle<T>();
}

// The containers have no handles of their own: each is the parent of its button or input. If the
// button wasn't found, its container counts as absent too.
GameObject* ParentObject(const Component* component) {
  Transform* parent = component ? component->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

Transform* TransformOf(const Component* component) { return component ? component->transform() : nullptr; }

}  // namespace

void GenericBlackHeaderBar::Awake() {
  // GetUIComponents may have been called before Awake. A second run would add another submit
  // handler to the search input, and each submitted text would then be handled twice.
  if (!loaded_) GetUIComponents();
}

GameObject* GenericBlackHeaderBar::BackContainer() const { return ParentObject(BackButton.Get()); }
GameObject* GenericBlackHeaderBar::CloseContainer() const { return ParentObject(CloseButton.Get()); }
GameObject* GenericBlackHeaderBar::SearchContainer() const { return ParentObject(SearchInput.Get()); }

void GenericBlackHeaderBar::MoveX(Transform* transform, float amount) {
  if (transform) transform->localPosition.x += amount;
}

void GenericBlackHeaderBar::GetUIComponents() {
  const std::string title = std::string(kTitleGroupName) + "/";
  const std::string search = std::string(kSearchGroupName) + "/";
  TitleLabel = ComponentAt<UILabel>(transform(), title + kTitleLabelName);
  SubtitleLabel = ComponentAt<UILabel>(transform(), title + kSubtitleLabelName);
  // From here on a handle that is already set is kept, so a part assigned beforehand wins over the
  // lookup by name. The two labels above are looked up on every call.
  if (!BackButton) {
    BackButton = ComponentAt<UIEventButton>(transform(), title + kBackContainerName + "/" + kBackButtonName);
  }
  if (!DimPanel) DimPanel = ComponentAt<UIPanel>(transform(), kDimPanelName);
  // Remembers the resting depth: opening the search raises the panel from this value and closing
  // puts it back.
  if (UIPanel* dim = DimPanel.Get()) DimPanelDepth = dim->depth;
  if (GameObject* back = BackContainer()) {
    // The width is the distance set_ShowBackButton moves the title. Hiding the container here
    // doesn't move the title, so the title's initial position is the one that belongs to a hidden
    // back button.
    backContainerSize_ = UIUtilities::GetRelativeSize(back);
    UIUtilities::SetActive(back, false);
  }
  if (!CloseButton) {
    CloseButton = ComponentAt<UIEventButton>(transform(), search + kCloseContainerName + "/" + kCloseButtonName);
  }
  if (!SearchInput) {
    SearchInput = ComponentAt<UIInput>(transform(), search + kSearchContainerName + "/" + kSearchInputName);
  }
  if (UIInput* input = SearchInput.Get()) {
    input->defaultText = Localization::Get(SearchPlaceholderTextKey);
    // The background sprite sits on the input's own object, not on a child.
    SearchBackground = ObjectMap::HandleOf(input->gameObject()->GetComponent<UISprite>());
    input->onSubmit.push_back([this] { OnTextSubmitted(); });
  }
  loaded_ = true;
}

// ---- Properties --------------------------------------------------------------------------------

void GenericBlackHeaderBar::set_ShowBackButton(bool show) {
  GameObject* back = BackContainer();
  // The early return keeps the title's shift balanced, since MoveX adds to the current position.
  // With a width of 90, showing twice moves the title by 90 once, and hiding brings it back to
  // where it was.
  if (!back || back->activeSelf() == show) return;
  UIUtilities::SetActive(back, show);
  MoveX(TransformOf(TitleLabel.Get()), show ? backContainerSize_.x : -backContainerSize_.x);
}

bool GenericBlackHeaderBar::get_ShowBackButton() const {
  GameObject* back = BackContainer();
  return back && back->activeSelf();
}

void GenericBlackHeaderBar::set_ShowCloseButton(bool show) {
  GameObject* close = CloseContainer();
  if (close && close->activeSelf() != show) UIUtilities::SetActive(close, show);
}

bool GenericBlackHeaderBar::get_ShowCloseButton() const {
  GameObject* close = CloseContainer();
  return close && close->activeSelf();
}

void GenericBlackHeaderBar::set_ShowSearchBox(bool show) { UIUtilities::SetActive(SearchContainer(), show); }

bool GenericBlackHeaderBar::get_ShowSearchBox() const {
  GameObject* search = SearchContainer();
  return search && search->activeSelf();
}

void GenericBlackHeaderBar::set_SubtitleString(const std::string& text) {
  if (UILabel* label = SubtitleLabel.Get()) label->SetText(text);
}

std::string GenericBlackHeaderBar::get_SubtitleString() const {
  UILabel* label = SubtitleLabel.Get();
  return label ? label->text() : std::string();
}

void GenericBlackHeaderBar::set_TitleString(const std::string& text) {
  if (UILabel* label = TitleLabel.Get()) label->SetText(text);
}

std::string GenericBlackHeaderBar::get_TitleString() const {
  UILabel* label = TitleLabel.Get();
  return label ? label->text() : std::string();
}

void GenericBlackHeaderBar::Initialize(const std::string& title, const std::string& subtitle, bool showBack,
                                       bool showSearch) {
  // The setters drop their value silently while the handles are empty, so the components have to
  // be loaded before this call. The close button is left as it is.
  set_TitleString(title);
  set_SubtitleString(subtitle);
  set_ShowBackButton(showBack);
  set_ShowSearchBox(showSearch);
}

void GenericBlackHeaderBar::SetUserInteractionEnabled(bool enabled) {
  for (UIEventButton* button : {BackButton.Get(), CloseButton.Get()}) {
    // Switches the colliders, while SetButtonsEnabled switches the buttons themselves; the two are
    // independent, and the search animations change only the latter.
    if (BoxCollider* collider = button ? button->boxCollider() : nullptr) collider->SetEnabled(enabled);
  }
}

bool GenericBlackHeaderBar::UserInteractionEnabled() const {
  UIEventButton* button = BackButton.Get();
  // One button answers for both, since SetUserInteractionEnabled sets them together. The close
  // button is asked only if there is no back button, and without a collider the answer is false.
  if (!button) button = CloseButton.Get();
  BoxCollider* collider = button ? button->boxCollider() : nullptr;
  return collider && collider->enabled();
}

void GenericBlackHeaderBar::SetBackButtonCallback(UIEventButtonCallback callback) {
  // Without a button the callback is discarded, not kept for later, so set it after the components
  // have loaded.
  if (UIEventButton* button = BackButton.Get()) button->OnClickCallback.Add(std::move(callback));
}

void GenericBlackHeaderBar::SetCloseButtonCallback(UIEventButtonCallback callback) {
  if (UIEventButton* button = CloseButton.Get()) button->OnClickCallback.Add(std::move(callback));
}

// ---- Search ------------------------------------------------------------------------------------

void GenericBlackHeaderBar::Update() {
  UIInput* input = SearchInput.Get();
  if (!input) return;
  const bool selected = input->isSelected();
  // Acts only on a change of focus. Frames reading false, true, true, false start the opening at
  // the second and the closing at the fourth.
  if (selected == wasSelected_) return;
  wasSelected_ = selected;
  if (selected) {
    TextFieldDidBeginEditing();
  } else {
    TextFieldDidFinishEditing();
  }
}

void GenericBlackHeaderBar::SetButtonsEnabled(bool enabled) {
  for (UIEventButton* button : {BackButton.Get(), CloseButton.Get()}) {
    if (button) button->SetEnabled(enabled);
  }
}

void GenericBlackHeaderBar::TextFieldDidBeginEditing() {
  UIInput* input = SearchInput.Get();
  UILabel* text = input ? input->label : nullptr;
  UISprite* background = SearchBackground.Get();
  // A negative width means not measured yet. The closed state is measured once only, because at a
  // later opening the field may still be shrinking and would give sizes from the middle of an
  // animation.
  if (closedBackgroundSize_.x < 0.0f && text && background) {
    closedBackgroundSize_ = UIUtilities::GetRelativeSize(background);
    closedTextPosition_ = text->transform()->localPosition;
    const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
    const int openWidth = Mathf::ToIntClamped(screenWidth * kOpenWidthShare);
    // On a screen 1280 wide the open width is 998 (0.78 of it). A closed background of 300 then
    // grows by 698, and the text starts 698 further left.
    const float delta = static_cast<float>(openWidth) - closedBackgroundSize_.x;
    openBackgroundSize_ = {closedBackgroundSize_.x + delta, closedBackgroundSize_.y};
    openTextPosition_ = {closedTextPosition_.x - delta, closedTextPosition_.y, closedTextPosition_.z};
    closedTextWidth_ = text->width();
    // Keeps the difference between background and text: with 300 and 280 closed, the open text is
    // 998 + 280 - 300 = 978 wide, still 20 less than the background.
    openTextWidth_ = Mathf::ToIntClamped(static_cast<float>(openWidth + text->width()) - closedBackgroundSize_.x);
  }
  if (UIPanel* dim = DimPanel.Get()) {
    // The alpha is cleared before the panel is activated, so it fades in from nothing. The depth
    // is counted from the saved value, so repeated openings don't add up.
    dim->alpha = 0.0f;
    dim->depth = DimPanelDepth + kDimDepthRaise;
    UIUtilities::SetActive(dim, true);
    UIView::AnimateWithDurationAlpha(kEditSeconds, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(dim->transform(), kDimAlpha),
                                     nullptr);
  }
  // Still negative when the label or the background was missing above. The dim panel has already
  // started to fade in by then.
  if (closedBackgroundSize_.x < 0.0f) return;  // nothing to widen
  // The text width changes at once; only the position, the background and the title's alphas are
  // animated.
  text->SetWidth(static_cast<float>(openTextWidth_));
  const std::vector<AnimateAlphaArg> alphas = {AnimateAlphaArg(TransformOf(TitleLabel.Get()), 0.0f),
                                               AnimateAlphaArg(TransformOf(SubtitleLabel.Get()), 0.0f)};
  const std::vector<AnimateTransformArg> positions = {AnimateTransformArg(text->transform(), openTextPosition_)};
  const std::vector<AnimateTransformArg> scales = {
      AnimateTransformArg(background->transform(), Vector3{openBackgroundSize_.x, openBackgroundSize_.y, 1.0f})};
  // The completion call may come after the bar is gone, so it checks this handle before it touches
  // any member.
  Handle<GameObject> self = gameObject()->handle();
  UIView::AnimateWithDurations(kEditSeconds, 0.0f, UITweenMethod::Linear, alphas, positions, scales, {},
                               [this, self](bool) {
                                 if (self) SetButtonsEnabled(false);
                               });
}

void GenericBlackHeaderBar::TextFieldDidFinishEditing() {
  UIInput* input = SearchInput.Get();
  UILabel* text = input ? input->label : nullptr;
  UISprite* background = SearchBackground.Get();
  Handle<GameObject> self = gameObject()->handle();
  // Without an earlier measured opening there is nothing to restore, and only the dim panel is
  // handled.
  if (closedBackgroundSize_.x >= 0.0f && text && background) {
    text->SetWidth(static_cast<float>(closedTextWidth_));
    const std::vector<AnimateAlphaArg> alphas = {AnimateAlphaArg(TransformOf(TitleLabel.Get()), 1.0f),
                                                 AnimateAlphaArg(TransformOf(SubtitleLabel.Get()), 1.0f)};
    const std::vector<AnimateTransformArg> positions = {AnimateTransformArg(text->transform(), closedTextPosition_)};
    const std::vector<AnimateTransformArg> scales = {AnimateTransformArg(
        background->transform(), Vector3{closedBackgroundSize_.x, closedBackgroundSize_.y, 1.0f})};
    UIView::AnimateWithDurations(kEditSeconds, 0.0f, UITweenMethod::Linear, alphas, positions, scales, {},
                                 [this, self](bool) {
                                   // The buttons come back only when the field has finished
                                   // shrinking, the counterpart of the opening, which disables
                                   // them at its end.
                                   if (self) SetButtonsEnabled(true);
                                 });
  }
  if (UIPanel* dim = DimPanel.Get()) {
    dim->depth = DimPanelDepth;
    // The completion call needs only the panel, so it holds the panel's handle and not the bar.
    // The panel is deactivated after the fade; doing it earlier would cut the fade off.
    Handle<UIPanel> dimHandle = DimPanel;
    UIView::AnimateWithDurationAlpha(kEditSeconds, 0.0f, UITweenMethod::Linear, AnimateAlphaArg(dim->transform(), 0.0f),
                                     [dimHandle](bool) {
                                       if (UIPanel* d = dimHandle.Get()) UIUtilities::SetActive(d, false);
                                     });
  }
}

void GenericBlackHeaderBar::OnTextSubmitted() {
  // Losing the focus is what lets the next Update start the closing animation; the search itself
  // runs right away.
  if (UIInput* input = SearchInput.Get()) input->RemoveFocus();
  SearchForString();
}

void GenericBlackHeaderBar::SearchForString() {
  UIInput* input = SearchInput.Get();
  // The flag stops a delegate that calls back into SearchForString from starting a second search
  // inside the first.
  if (!SearchDelegate || searching_ || !input) return;
  searching_ = true;
  std::string text = UnsupportedCharacterUtil::Fix(input->value());
  // A value equal to the placeholder counts as no entry. The delegate is still called, with an
  // empty text.
  if (text == input->defaultText) text.clear();
  SearchDelegate->SearchWithString(text);
  // Written after the delegate returns, so the bar must still exist at that point.
  searching_ = false;
}

// A static call that doesn't ask whether this bar's field had the focus.
void GenericBlackHeaderBar::OnDestroy() { UIInput::CloseKeyboard(); }

// Returns the object without a bar component; that is added afterwards, because the lookup needs
// the children in place. No dim panel is built, so unless one is assigned or added under its name,
// the dimming steps are skipped.
GameObject* BuildGenericBlackHeaderBarParts(GameObject& parent) {
  using Bar = GenericBlackHeaderBar;
  using namespace PrefabParts;
  GameObject* o = Child(parent, "HeaderBar", {0.0f, 300.0f, 0.0f});
  GameObject* title = Child(*o, Bar::kTitleGroupName);
  Label(*title, Bar::kTitleLabelName, 500.0f, 50.0f, 10);
  Label(*title, Bar::kSubtitleLabelName, 500.0f, 30.0f, 10, {0.0f, -35.0f, 0.0f});
  // The button needs a container of its own, since showing and hiding act on the button's parent.
  // Placed straight under the title group, it would hide the title as well.
  GameObject* back = Child(*title, Bar::kBackContainerName, {-560.0f, 0.0f, 0.0f});
  Button(*back, Bar::kBackButtonName, "results_button", 90.0f, 80.0f, 6, {}, true);
  GameObject* search = Child(*o, Bar::kSearchGroupName);
  GameObject* close = Child(*search, Bar::kCloseContainerName, {590.0f, 0.0f, 0.0f});
  Button(*close, Bar::kCloseButtonName, "results_button", 90.0f, 80.0f, 6, {}, true);
  GameObject* field = Child(*search, Bar::kSearchContainerName, {300.0f, 0.0f, 0.0f});
  GameObject* input = Child(*field, Bar::kSearchInputName);
  // The same size as the sprite below, so the whole visible field takes touches.
  input->AddComponent<BoxCollider>()->size = {300.0f, 60.0f, 0.0f};
  auto* background = input->AddComponent<UISprite>();
  background->SetDimensions(300.0f, 60.0f);
  background->depth = 10;
  auto* box = input->AddComponent<UIInput>();
  // The editing methods reach the text through this member; if it stayed null, the field would
  // never widen.
  box->label = Label(*input, "Label", 280.0f, 50.0f, 11);
  return o;
}
