// The toolkit's value widgets: a switch (UIToggle), a slider (UISlider) and a pop-up list
// (UIPopupList). Each runs its change handlers when its value changes, by a person (taps and
// drags through the UI camera) or by code; `current` names the widget whose handlers run.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"

// A switch: a tap flips it.
class UIToggle : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UIToggle)
  std::vector<std::function<void()>> onChange;

  bool value() const { return value_; }
  // Runs the handlers when the value changes.
  void Set(bool value);
  static UIToggle* current();

  void OnClick() override { Set(!value_); }
  std::string DumpState() const override;

 private:
  bool value_ = false;
};

// A slider from 0 to 1 across `width` UI units: a drag moves it by the drag's share of the width.
class UISlider : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UISlider)
  float width = 200.0f;
  std::vector<std::function<void()>> onChange;

  float value() const { return value_; }
  // Clamped to [0, 1]; runs the handlers when the value changes.
  void Set(float value);
  static UISlider* current();

  void OnDrag(Vector2 delta) override;
  std::string DumpState() const override;

 private:
  float value_ = 0.0f;
};

// A pop-up list: a tap opens it, showing one tappable row per item below the list (children of
// a "Drop-down List" object, each named after its item); a tap on a row chooses it and closes
// the list, a second tap on the list closes it unchanged.
class UIPopupList : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UIPopupList)
  static constexpr const char* kListName = "Drop-down List";
  static constexpr float kRowHeight = 40.0f;
  std::vector<std::string> items;
  float rowWidth = 200.0f;
  std::vector<std::function<void()>> onChange;

  const std::string& value() const { return value_; }
  // Runs the handlers when the value changes (open or not).
  void Set(const std::string& value);
  bool isOpen() const { return open_; }
  void Open();
  void Close();
  static UIPopupList* current();

  void OnClick() override;
  void OnDestroy() override {
    open_ = false;
    list_ = {};
  }
  std::string DumpState() const override;

 private:
  std::string value_;
  bool open_ = false;
  Handle<GameObject> list_;
};
