/*
 * Drives a button's sprites and label from a table with one entry per control state, and passes
 * input events to subscribers. Initialize fills the table once; setters edit an entry through
 * EditState, which redraws if that state is showing. Press, release, enable and disable choose the
 * state, and ApplyStateToButton copies its entry to the widgets. Unset colours, empty sprite names
 * and missing titles mean "leave the widget as it is", so an entry need only hold what differs.
 */
#include "ui/widgets/ui_event_button.h"

#include <algorithm>

#include "engine/dump_format.h"
#include "engine/physics.h"
#include "engine/ui/ngui_tools.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "ui/widgets/ui_utilities.h"

namespace {

UIControlState StateAt(int v) { return static_cast<UIControlState>(v); }

// An unset colour stays unset, since darkening the marker would turn it into a real colour that
// then gets applied. Alpha is put back from the normal colour, so a selected button is darker but
// no more transparent.
Color Darkened(Color normal) {
  if (normal == UIEventButton::kUnsetColor) return normal;
  Color c = normal * UIEventButton::kSelectedDarkening;
  c.a = normal.a;
  return c;
}

}  // namespace

// ---- UIEventButtonEvent ----------------------------------------------------------------------

UIEventButtonEvent::Token UIEventButtonEvent::Add(UIEventButtonCallback callback) {
  // An empty callback is refused with token 0, because calling an empty std::function in Invoke
  // would throw.
  if (!callback) return 0;
  subscribers_.emplace_back(++next_, std::move(callback));
  return next_;
}

void UIEventButtonEvent::Remove(Token token) {
  std::erase_if(subscribers_, [token](const auto& s) { return s.first == token; });
}

void UIEventButtonEvent::Invoke(UIEventButton* button) const {
  // The loop runs over a copy, so a callback may add or remove subscribers without breaking the
  // iteration. One removed during the round is still called in it, and one added waits for the
  // next event.
  const auto subscribers = subscribers_;
  for (const auto& [token, callback] : subscribers) callback(button);
}

// ---- States ----------------------------------------------------------------------------------

UIEventButton::UIEventButtonState::UIEventButtonState()
    : titleColor(kUnsetColor), titleShadowColor(kUnsetColor), imageColor(kUnsetColor),
      backgroundColor(kUnsetColor) {}

UIEventButton::UIEventButtonState::UIEventButtonState(std::optional<std::string> title, std::string image,
                                                      std::string background)
    : UIEventButtonState() {
  this->title = std::move(title);
  this->image = std::move(image);
  this->background = std::move(background);
}

// The shadow colour has no parameter here and stays unset, so applying such a state leaves the
// label's effect colour alone.
UIEventButton::UIEventButtonState::UIEventButtonState(std::optional<std::string> title, Color titleColor,
                                                      std::string image, Color imageColor,
                                                      std::string background, Color backgroundColor)
    : UIEventButtonState(std::move(title), std::move(image), std::move(background)) {
  this->titleColor = titleColor;
  this->imageColor = imageColor;
  this->backgroundColor = backgroundColor;
}

// ---- Button ----------------------------------------------------------------------------------

UIEventButton::UIEventButton(const UIEventButton& other)
    : Component(other),
      UIEventHandler(other),
      titleLabel(other.titleLabel),
      backgroundSprite(other.backgroundSprite),
      imageSprite(other.imageSprite),
      hoverAware(other.hoverAware),
      oneEventPerFrame(other.oneEventPerFrame),
      allowMultiTouch(other.allowMultiTouch),
      ContextData(other.ContextData) {}

BoxCollider* UIEventButton::boxCollider() const { return boxCollider_.Get(); }

void UIEventButton::RemapReferences(const ObjectMap& map) {
  titleLabel = map.Map(titleLabel);
  backgroundSprite = map.Map(backgroundSprite);
  imageSprite = map.Map(imageSprite);
}

// Runs its work once, from whichever comes first: awake or an accessor that goes through Entry.
// The copy constructor takes over neither the state table nor the collider handle, so a copied
// button builds its own here.
void UIEventButton::Initialize() {
  if (initialised_) return;
  // Set before the work starts, so a nested call returns at once.
  initialised_ = true;
  GameObject* o = gameObject();
  BoxCollider* box = o ? o->GetComponent<BoxCollider>() : nullptr;
  // Touches are found by ray cast against colliders, so a button without one could not be hit.
  if (o && !box) {
    NGUITools::AddWidgetCollider(o);
    box = o->GetComponent<BoxCollider>();
  }
  boxCollider_ = ObjectMap::HandleOf(box);
  if (o && !o->GetComponent<Rigidbody>()) {
    auto* body = o->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body neither falls nor gets pushed by the physics step.
    body->useGravity = false;
    body->isKinematic = true;
  }
  for (int v = 0; v < kUIControlStateCount; ++v) {
    const UIControlState state = StateAt(v);
    // Entries that already exist are kept; the rest are added, so each state in the range has one
    // afterwards.
    if (states_.count(state)) continue;
    UIEventButtonState entry;
    if (state == UIControlState::Normal) {
      // The normal colours are read from the sprites at this moment. A colour written straight to
      // a sprite later is not noticed and is replaced the next time Normal is applied.
      if (UISprite* s = backgroundSprite.Get()) entry.backgroundColor = s->color;
      if (UISprite* s = imageSprite.Get()) entry.imageColor = s->color;
    }
    states_.emplace(state, std::move(entry));
  }
  const UIEventButtonState& normal = states_[UIControlState::Normal];
  UIEventButtonState& selected = states_[UIControlState::Selected];
  // Selected gets its look from the normal image and background colours; the title colour is not
  // darkened.
  selected.imageColor = Darkened(normal.imageColor);
  selected.backgroundColor = Darkened(normal.backgroundColor);
}

UIEventButton::UIEventButtonState* UIEventButton::Lookup(UIControlState state) {
  auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

// Initialising first lets getters and setters work before the button has awoken. Null is returned,
// after a warning naming the operation, for a state that has no entry, such as an integer cast
// from outside the range.
UIEventButton::UIEventButtonState* UIEventButton::Entry(UIControlState state, const char* operation) {
  Initialize();
  UIEventButtonState* entry = Lookup(state);
  if (!entry) {
    JUVLog::Warning(std::string("UIEventButton.") + operation + ": no control state " +
                    std::to_string(static_cast<int>(state)));
  }
  return entry;
}

template <class Edit>
void UIEventButton::EditState(UIControlState state, const char* operation, bool reapply, Edit edit) {
  UIEventButtonState* entry = Entry(state, operation);
  if (!entry) return;
  edit(*entry);
  // Editing a state that is not showing only stores the value: a Selected title set while the
  // button is Normal appears at the next press.
  if (reapply && state == controlState_) ApplyStateToButton(controlState_);
}

void UIEventButton::SetTitle(std::optional<std::string> title, UIControlState state) {
  // The awake step, not Initialize: a subclass's own awake runs too.
  if (states_.empty()) Awake();
  EditState(state, "SetTitle", true, [&](UIEventButtonState& e) { e.title = std::move(title); });
}

// Goes through the single-state setter, so every entry is updated but the widgets are redrawn just
// for the state now showing.
void UIEventButton::SetTitleForAllStates(const std::optional<std::string>& title) {
  for (int v = 0; v < kUIControlStateCount; ++v) SetTitle(title, StateAt(v));
}

void UIEventButton::SetTitleColor(Color color, UIControlState state) {
  EditState(state, "SetTitleColor", true, [&](UIEventButtonState& e) { e.titleColor = color; });
}

void UIEventButton::SetTitleColorForAllStates(Color color) {
  for (int v = 0; v < kUIControlStateCount; ++v) SetTitleColor(color, StateAt(v));
}

void UIEventButton::SetTitleShadowColor(Color color, UIControlState state) {
  EditState(state, "SetTitleShadowColor", true, [&](UIEventButtonState& e) { e.titleShadowColor = color; });
}

// An empty name does not clear the sprite; ApplyStateToButton skips it and the previous image
// stays.
void UIEventButton::SetImage(const std::string& image, UIControlState state) {
  EditState(state, "SetImage", true, [&](UIEventButtonState& e) { e.image = image; });
}

void UIEventButton::SetImageForAllStates(const std::string& image) {
  for (int v = 0; v < kUIControlStateCount; ++v) SetImage(image, StateAt(v));
}

void UIEventButton::SetImageColorForState(Color color, UIControlState state) {
  EditState(state, "SetImageColorForState", true, [&](UIEventButtonState& e) { e.imageColor = color; });
}

void UIEventButton::SetBackgroundImage(const std::string& background, UIControlState state) {
  EditState(state, "SetBackgroundImage", true, [&](UIEventButtonState& e) { e.background = background; });
}

void UIEventButton::SetBackgroundImageForAllStates(const std::string& background) {
  for (int v = 0; v < kUIControlStateCount; ++v) SetBackgroundImage(background, StateAt(v));
}

void UIEventButton::SetBackgroundColorForState(Color color, UIControlState state) {
  EditState(state, "SetBackgroundColorForState", true,
            [&](UIEventButtonState& e) { e.backgroundColor = color; });
}

void UIEventButton::SetBackgroundColorForAllStates(Color color) {
  for (int v = 0; v < kUIControlStateCount; ++v) SetBackgroundColorForState(color, StateAt(v));
}

void UIEventButton::SetButtonColorForState(Color color, UIControlState state) {
  // Passing false stores the three colours without a redraw, even for the current state; they show
  // when a state is next applied. The shadow colour is left out.
  EditState(state, "SetButtonColorForState", false, [&](UIEventButtonState& e) {
    e.titleColor = color;
    e.imageColor = color;
    e.backgroundColor = color;
  });
}

// Like the getters below, this can initialise the button, which is why it is not const. An unknown
// state yields the same "nothing set" value as an entry that was never filled, so the two can be
// told apart only by the warning.
std::optional<std::string> UIEventButton::TitleForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "TitleForState");
  return e ? e->title : std::nullopt;
}
Color UIEventButton::TitleColorForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "TitleColorForState");
  return e ? e->titleColor : kUnsetColor;
}
Color UIEventButton::TitleShadowColorFirState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "TitleShadowColorFirState");
  return e ? e->titleShadowColor : kUnsetColor;
}
std::string UIEventButton::ImageForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "ImageForState");
  return e ? e->image : std::string();
}
Color UIEventButton::ImageColorForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "ImageColorForState");
  return e ? e->imageColor : kUnsetColor;
}
std::string UIEventButton::BackgroundImageForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "BackgroundImageForState");
  return e ? e->background : std::string();
}
Color UIEventButton::BackgroundColorForState(UIControlState state) {
  const UIEventButtonState* e = Entry(state, "BackgroundColorForState");
  return e ? e->backgroundColor : kUnsetColor;
}
std::optional<std::string> UIEventButton::CurrenTitle() { return TitleForState(controlState_); }
Color UIEventButton::CurrenTitleColor() { return TitleColorForState(controlState_); }
Color UIEventButton::CurrentTitleShadowColor() { return TitleShadowColorFirState(controlState_); }
std::string UIEventButton::CurrentImage() { return ImageForState(controlState_); }
// Returns the current state's background colour; its sprite name comes from
// BackgroundImageForState.
Color UIEventButton::CurrentBackgroundImage() { return BackgroundColorForState(controlState_); }

// ---- Applying a state ------------------------------------------------------------------------

bool UIEventButton::ColorApplies(Color color, Color UIEventButtonState::*field,
                                 UIControlState previous) const {
  // An unset colour never reaches a widget. When leaving Disabled, a colour is applied only if
  // Disabled had one of its own for that field, since otherwise there is nothing to undo. For
  // example, if Disabled sets an image colour but no title colour, enabling the button restores
  // the image colour and leaves the label's colour as it is.
  if (color == kUnsetColor) return false;
  if (previous != UIControlState::Disabled) return true;
  auto disabled = states_.find(UIControlState::Disabled);
  return disabled != states_.end() && disabled->second.*field != kUnsetColor;
}

void UIEventButton::ApplyStateToButton(UIControlState state) {
  // Before initialisation even the state is not recorded, so an early disable leaves controlState_
  // unchanged.
  if (!initialised_) return;
  // Kept before controlState_ is overwritten, because ColorApplies needs to know whether the
  // button is leaving Disabled.
  const UIControlState previous = controlState_;
  controlState_ = state;
  const UIEventButtonState* entry = Lookup(state);
  if (!entry) return;
  using S = UIEventButtonState;
  if (UISprite* image = imageSprite.Get()) {
    // The name comparison skips the sprite change, and the resizing that goes with it, when the
    // image is already showing.
    if (!entry->image.empty() && entry->image != image->spriteName()) {
      // Low-memory atlases are at half resolution, so their pixel-perfect size is doubled.
      UIUtilities::ChangeSpriteName(image, entry->image, true, DeviceTargetingUtil::DeviceHasLowMemory());
    }
    if (ColorApplies(entry->imageColor, &S::imageColor, previous)) image->color = entry->imageColor;
  }
  if (UISprite* background = backgroundSprite.Get()) {
    if (!entry->background.empty() && entry->background != background->spriteName()) {
      UIUtilities::ChangeSpriteName(background, entry->background);
    }
    if (ColorApplies(entry->backgroundColor, &S::backgroundColor, previous)) {
      background->color = entry->backgroundColor;
    }
  }
  if (UILabel* label = titleLabel.Get()) {
    // A missing title keeps the label's text, while a title that is present but empty clears it.
    if (entry->title && *entry->title != label->text()) label->SetText(*entry->title);
    if (ColorApplies(entry->titleColor, &S::titleColor, previous)) label->color = entry->titleColor;
    if (ColorApplies(entry->titleShadowColor, &S::titleShadowColor, previous)) {
      label->effectColor = entry->titleShadowColor;
    }
  }
}

void UIEventButton::SetSelected(bool selected) {
  ApplyStateToButton(selected ? UIControlState::Selected : UIControlState::Normal);
}

// ---- Events ----------------------------------------------------------------------------------

bool UIEventButton::IsValidTouch() const { return allowMultiTouch || UICamera::touchCount() <= 1; }

void UIEventButton::MakeCall(const UIEventButtonEvent& callback) {
  // An event without subscribers returns before the flag is raised, so it does not count as this
  // frame's event.
  if (callback.empty()) return;
  // Raised before the callbacks run, so it is already set if one of them triggers another event on
  // this button.
  if (oneEventPerFrame) eventFiredThisFrame_ = true;
  callback.Invoke(this);
}

void UIEventButton::ClearAllButtonEvents() {
  // Invoke works on its own copy, so clearing from inside a callback does not stop the round in
  // progress.
  for (UIEventButtonEvent* e : {&OnClickCallback, &OnMouseOverCallback, &OnMouseOutCallback,
                                &OnPressCallback, &OnReleaseCallback, &OnDoubleClickCallback}) {
    e->Clear();
  }
}

void UIEventButton::OnPress(bool pressed) {
  if (!enabled()) return;
  if (pressed) {
    // A refused press never reaches Selected, so its release below is ignored too and press and
    // release callbacks stay paired.
    if (!CanReact() || !IsValidTouch()) return;
    MakeCall(OnPressCallback);
    ApplyStateToButton(UIControlState::Selected);
  } else if (controlState_ == UIControlState::Selected) {
    // The callback runs before the state changes, so a subscriber that asks for the current title
    // or image still gets the selected one.
    MakeCall(OnReleaseCallback);
    ApplyStateToButton(UIControlState::Normal);
  }
}

void UIEventButton::OnClick() {
  // Without allowMultiTouch, a click made while two touches are down is dropped. The look does not
  // change here, since OnPress has already handled it.
  if (IsValidTouch() && enabled() && !OnClickCallback.empty() && CanReact()) MakeCall(OnClickCallback);
}

void UIEventButton::OnDoubleClick() {
  if (IsValidTouch() && enabled() && !OnDoubleClickCallback.empty() && CanReact()) {
    MakeCall(OnDoubleClickCallback);
  }
}

void UIEventButton::OnEnable() {
  // A hover-aware button takes its look from whether the pointer is on it now, since it may have
  // arrived while the button was disabled; others go back to Normal.
  if (initialised_ && hoverAware) {
    OnHover(UICamera::IsHighlighted(gameObject()));
  } else if (initialised_) {
    ApplyStateToButton(UIControlState::Normal);
  }
  // The collider is looked up on the object because this can run before Initialize has filled
  // boxCollider_.
  if (BoxCollider* box = gameObject()->GetComponent<BoxCollider>(); box && !box->enabled()) {
    box->SetEnabled(true);
  }
}

void UIEventButton::OnDisable() {
  ApplyStateToButton(UIControlState::Disabled);
  // With its collider off, the button is no longer hit and touches reach whatever lies behind it.
  if (BoxCollider* box = gameObject()->GetComponent<BoxCollider>(); box && box->enabled()) {
    box->SetEnabled(false);
  }
}

// ---- Alpha -----------------------------------------------------------------------------------

void UIEventButton::SetAlpha(float alpha) {
  // Alpha is given to the widgets and not to the state table, so a state colour applied later
  // brings its own alpha back.
  if (UISprite* s = imageSprite.Get()) UIUtilities::SetAlpha(static_cast<UIWidget*>(s), alpha);
  if (UISprite* s = backgroundSprite.Get()) UIUtilities::SetAlpha(static_cast<UIWidget*>(s), alpha);
  if (UILabel* l = titleLabel.Get()) UIUtilities::SetAlpha(static_cast<UIWidget*>(l), alpha);
}

// Builds one argument per widget that exists, up to three, and starts no animation itself; a
// button without widgets gives an empty list.
std::vector<AnimateAlphaArg> UIEventButton::GetAnimateButtonArgs(float alpha) {
  std::vector<AnimateAlphaArg> args;
  if (UISprite* s = imageSprite.Get()) args.emplace_back(s->transform(), alpha);
  if (UISprite* s = backgroundSprite.Get()) args.emplace_back(s->transform(), alpha);
  if (UILabel* l = titleLabel.Get()) args.emplace_back(l->transform(), alpha);
  return args;
}

std::string UIEventButton::DumpState() const {
  // The state is written as its number and flags are added only when set, as in "state=1
  // multiTouch".
  std::string s = "state=" + std::to_string(static_cast<int>(controlState_));
  if (oneEventPerFrame) s += " onePerFrame";
  if (allowMultiTouch) s += " multiTouch";
  return s;
}

UIEventButton* LocalizeTitle(UIEventButton* button, const char* key) {
  // A null key must be caught here, because building a string_view from a null pointer is
  // undefined.
  return key ? LocalizeTitle(button, std::string_view(key)) : button;
}

UIEventButton* LocalizeTitle(UIEventButton* button, std::string_view key) {
  // A null button is passed back unchanged, so calls can be chained without a check.
  if (button) LocalizeLabel(button->titleLabel.Get(), std::string(key));
  return button;
}

