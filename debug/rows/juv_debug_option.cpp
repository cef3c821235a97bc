/*
 * Binds one menu entry to a row of widgets. Init picks the row's look and tap handler from the
 * entry's exact type; a tap then either flips a switch through its setter or opens the text entry
 * with this row as its delegate. The confirmed text comes back through TextEntered, is converted
 * if the entry is a number, and goes to the setter. The row keeps no value apart from the last
 * switch state it painted: Update asks the entry again each frame, so changes made elsewhere show
 * up too. GetUIComponents has to run before Init, which uses the handles it fills.
 */
#include "debug/rows/juv_debug_option.h"

#include <charconv>
#include <typeinfo>

#include "debug/debug_texts.h"
#include "debug/menu/juv_debug_menu_item.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/navigation_commander.h"

namespace {

namespace T = DebugTexts;

// Matches the exact type only: an entry of a class derived from Entry gives null, as does a null
// item.
template <class Entry>
Entry* Exactly(JUVDebugMenuItem* item) {
  return item && typeid(*item) == typeid(Entry) ? static_cast<Entry*>(item) : nullptr;
}

// The whole text as a number of the type, or none.
template <class Number>
std::optional<Number> Parse(const std::string& text) {
  // from_chars skips no spaces and takes no leading plus, so " 5" and "+5" give none, as does
  // empty text. For an integer "12" gives 12, "1.5" stops at the point and is refused, and
  // 3000000000 is out of range.
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

template <class Number, class Entry>
void SetParsed(Entry& entry, const std::string& text, const char* kind) {
  const std::optional<Number> value = Parse<Number>(text);
  if (!value) {
    JUVLog::Warning("JUVDebugOption: \"" + text + "\" is not " + kind + "; " + entry.Name +
                    " stays as it was");
    return;
  }
  // An entry without a setter accepts the number and drops it.
  if (entry.Setter) entry.Setter(*value);
}

}  // namespace

void JUVDebugOption::GetUIComponents() {
  const Transform* root = transform();
  // The sprite and the button sit on the same child, so the whole background is the tap area.
  background = ComponentAtPath<UISprite>(root, T::OptionBackground);
  button = ComponentAtPath<UIEventButton>(root, T::OptionBackground);
  nameLabel = ComponentAtPath<UILabel>(root, T::OptionNameLabel);
  valueLabel = ComponentAtPath<UILabel>(root, T::OptionValueLabel);
}

// Needs item to be set, since the warning reads its name. The token is kept in click_ so that a
// later Init can remove this listener.
void JUVDebugOption::Listen(void (JUVDebugOption::*handler)(UIEventButton*)) {
  UIEventButton* tappable = button.Get();
  if (!tappable) {
    JUVLog::Warning("JUVDebugOption: the row has no button; " + item->Name + " cannot be tapped");
    return;
  }
  // The callback holds a handle instead of this, so a tap that arrives after the row is gone finds
  // null and does nothing.
  Handle<JUVDebugOption> self = ObjectMap::HandleOf(this);
  click_ = tappable->OnClickCallback.Add([self, handler](UIEventButton* sender) {
    if (JUVDebugOption* row = self.Get()) (row->*handler)(sender);
  });
}

void JUVDebugOption::Init(std::shared_ptr<JUVDebugMenuItem> entry) {
  // A row can be bound again: the old listener goes first, or one tap would run the handlers of
  // both bindings. A token of 0 means none is registered.
  if (UIEventButton* tappable = button.Get(); tappable && click_ != 0) tappable->OnClickCallback.Remove(click_);
  click_ = 0;
  item = std::move(entry);
  if (!item) {
    JUVLog::Warning("JUVDebugOption.Init: no entry; the row shows nothing");
    return;
  }
  if (UILabel* label = nameLabel.Get()) label->SetText(item->Name);
  JUVDebugMenuItem* bound = item.get();
  if (Exactly<JUVDebugMenuFolder>(bound)) {
    if (UISprite* sprite = background.Get()) sprite->color = FolderBackgroundColor;
    if (UILabel* label = nameLabel.Get()) label->color = FolderTextColor;
    // Returns before Listen, which is what keeps a folder row from reacting to taps.
    return;
  }
  if (auto* entry = Exactly<JUVDebugMenuBoolItem>(bound)) {
    // A switch without a getter has no state to show or flip, so it gets no listener. A missing
    // setter is checked only at the tap.
    if (!entry->Getter) return;
    SetState(entry->Getter());
    Listen(&JUVDebugOption::OnToggleBool);
    return;
  }
  // A text without a setter is for display only. Numbers get the listener even without one.
  if (auto* entry = Exactly<JUVDebugMenuStringItem>(bound); entry && !entry->Setter) return;
  Listen(&JUVDebugOption::OnEditString);
  // Entries edited as text have no on state and use the off colours.
  SetState(false);
}

void JUVDebugOption::SetState(bool on) {
  if (UILabel* label = nameLabel.Get()) label->color = on ? Color::white() : OffTextColor;
  if (UISprite* sprite = background.Get()) sprite->color = on ? OnColor : OffColor;
}

void JUVDebugOption::OnToggleBool(UIEventButton* /*sender*/) {
  auto* entry = Exactly<JUVDebugMenuBoolItem>(item.get());
  if (!entry || !entry->Getter || !entry->Setter) return;
  // Nothing is repainted here. Update sees the getter's new value and recolours the row, so a
  // setter that ignores the change leaves the row as it was.
  entry->Setter(!entry->Getter());
}

void JUVDebugOption::OnEditString(UIEventButton* /*sender*/) {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(
      std::string(kFullScreenTextBoxClass));
  auto* box = dynamic_cast<FullScreenTextBox*>(view);
  if (!box) {
    JUVLog::Warning("JUVDebugOption: no text entry could be made; " + item->Name +
                    " cannot be edited");
    // A view of another class was still created, so it is destroyed here instead of being left in
    // the scene.
    if (view) GameObject::Destroy(view->gameObject());
    return;
  }
  if (auto* panel = view->gameObject()->GetComponent<UIPanel>()) panel->depth = kPopupDepth;

  Transform* above = transform();
  int climbed = 0;
  // Climbs four parents, or fewer when the hierarchy ends sooner. A row with two ancestors stops
  // at climbed = 2, warns and uses the topmost; a row with none leaves the popup where it was
  // made.
  while (climbed < kPopupAncestor && above->parent()) {
    above = above->parent();
    ++climbed;
  }
  if (climbed < kPopupAncestor) {
    JUVLog::Warning("JUVDebugOption: the row has " + std::to_string(climbed) +
                    " ancestors; the text entry goes under the topmost");
  }
  if (climbed > 0) {
    view->transform()->SetParent(above, false);
    view->transform()->localPosition = Vector3::zero();
  }
  // Remembered so that OnDestroy can detach this row from a popup that is still open.
  textBox_ = ObjectMap::HandleOf(view);

  box->InitiWithDelegate(this);
  box->SetMaxStringLength(kMaxTextLength);
  JUVDebugMenuItem* bound = item.get();
  // The popup starts with the entry's current value; without a getter nothing is filled in.
  if (auto* entry = Exactly<JUVDebugMenuStringItem>(bound)) {
    if (entry->Getter) box->SetText(entry->Getter());
  } else if (auto* entry = Exactly<JUVDebugMenuFloatItem>(bound)) {
    if (entry->Getter) box->SetFloat(entry->Getter());
  } else if (auto* entry = Exactly<JUVDebugMenuIntItem>(bound)) {
    if (entry->Getter) box->SetInt(entry->Getter());
  }
}

void JUVDebugOption::TextEntered(const std::string& text) {
  // The popup has answered, so the row lets go of it before the setter runs.
  textBox_ = {};
  JUVDebugMenuItem* bound = item.get();
  if (auto* entry = Exactly<JUVDebugMenuStringItem>(bound)) {
    if (entry->Setter) entry->Setter(text);
  } else if (auto* entry = Exactly<JUVDebugMenuFloatItem>(bound)) {
    SetParsed<float>(*entry, text, "a decimal number");
  } else if (auto* entry = Exactly<JUVDebugMenuIntItem>(bound)) {
    SetParsed<int32_t>(*entry, text, "a 32-bit integer");
  }
}

void JUVDebugOption::Update() {
  if (!item) return;
  if (auto* entry = Exactly<JUVDebugMenuBoolItem>(item.get()); entry && entry->Getter) {
    const bool value = entry->Getter();
    // Colours are set only when the state changes, while the value text below is set every frame.
    if (value != lastBoolValue) {
      lastBoolValue = value;
      SetState(value);
    }
  }
  // An entry without a label callback clears the text, so nothing remains from an earlier binding.
  if (UILabel* label = valueLabel.Get())
    label->SetText(item->LabelCallback ? item->LabelCallback() : std::string());
}

void JUVDebugOption::OnDestroy() {
  // An entry still open must not answer a row that is gone.
  if (auto* open = dynamic_cast<FullScreenTextBox*>(textBox_.Get())) open->SetDelegate(nullptr);
}
