/*
 * Holds the values of three widgets and reports their changes. Taps, drags and code all end in a
 * widget's Set, which drops an equal value, stores a new one and only then runs the handlers, so
 * they read the new value. The pop-up list builds its rows as game objects on opening and destroys
 * them on closing.
 */
#include "engine/ui/ui_value_widgets.h"

#include <algorithm>
#include <cstdio>

#include "engine/dump_format.h"
#include "engine/physics.h"

namespace {

// One slot per widget type, so a toggle handler that sets a slider leaves the current toggle as it
// was.
template <class T>
T*& Current() {
  static T* current = nullptr;
  return current;
}

// Runs the handlers with `widget` as the current one (restoring the earlier one after).
template <class T>
void RunHandlers(T* widget, const std::vector<std::function<void()>>& handlers) {
  T* before = Current<T>();
  Current<T>() = widget;
  // Iterating over a copy lets a handler add to or clear onChange while the loop runs.
  const auto copy = handlers;
  for (const auto& handler : copy) {
    if (handler) handler();
  }
  Current<T>() = before;
}

}  // namespace

void UIToggle::Set(bool value) {
  if (value == value_) return;
  value_ = value;
  RunHandlers(this, onChange);
}

UIToggle* UIToggle::current() { return Current<UIToggle>(); }

std::string UIToggle::DumpState() const { return value_ ? "on" : "off"; }

void UISlider::Set(float value) {
  // Clamping comes before the comparison, so dragging further at an end (1.0 + 0.2 gives 1.0
  // again) runs no handlers.
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == value_) return;
  value_ = value;
  RunHandlers(this, onChange);
}

UISlider* UISlider::current() { return Current<UISlider>(); }

void UISlider::OnDrag(Vector2 delta) {
  // With width 200 and value 0.25, a drag of 50 gives 0.5; a width of zero or less ignores drags.
  if (width > 0.0f) Set(value_ + delta.x / width);
}

std::string UISlider::DumpState() const {
  char text[32];
  std::snprintf(text, sizeof text, "value=%.3f", value_);
  return text;
}

void UIPopupList::Set(const std::string& value) {
  if (value == value_) return;
  value_ = value;
  RunHandlers(this, onChange);
}

UIPopupList* UIPopupList::current() { return Current<UIPopupList>(); }

void UIPopupList::Open() {
  if (open_) return;
  open_ = true;
  GameObject* list = GameObject::Create(kListName);
  list->transform()->SetParent(transform(), false);
  list_ = list->handle();
  float y = -kRowHeight;
  for (const std::string& item : items) {
    GameObject* row = GameObject::Create(item);
    row->transform()->SetParent(list->transform(), false);
    row->transform()->localPosition = {0.0f, y, 0.0f};
    row->AddComponent<BoxCollider>()->size = {rowWidth, kRowHeight, 0.0f};
    // The row's callback holds a handle and its own copy of the item, so it depends neither on the
    // popup's lifetime nor on later edits to items.
    Handle<UIPopupList> self = ObjectMap::HandleOf(this);
    UIEventListener::Get(row)->onClick = [self, item](GameObject*) {
      UIPopupList* popup = self.Get();
      if (!popup || !popup->open_) return;
      // Chosen while open: the handlers see the list open, as a player's choice.
      popup->Set(item);
      // Does nothing if a handler has already closed the list.
      popup->Close();
    };
    y -= kRowHeight;
  }
}

void UIPopupList::Close() {
  if (!open_) return;
  open_ = false;
  if (GameObject* list = list_.Get()) GameObject::Destroy(list);
  list_ = {};
}

void UIPopupList::OnClick() {
  if (open_) {
    Close();
  } else {
    Open();
  }
}

std::string UIPopupList::DumpState() const {
  return "value=" + DumpFormat::Quoted(value_) + (open_ ? " open" : "");
}
