// UIInput: a text field. Selecting it (a tap, through the UI camera's selection) starts editing;
// while selected it takes the text typed each frame in its update: code points are checked by the
// validation and the optional hook and kept within the character limit (counted in code points);
// Backspace removes the one before the caret; a line break submits (the submit handlers run) and
// ends editing; Escape cancels, restoring the value from before editing. The caret is data only.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"

class UILabel;

class UIInput : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UIInput)
  enum class Validation : int { None = 0, Integer = 1, Float = 2, Alphanumeric = 3, Username = 4, Name = 5 };
  enum class KeyboardType : int { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5, NamePhonePad = 6, EmailAddress = 7 };

  UILabel* label = nullptr;
  // Shown in the label while the value is empty and the field is not selected.
  std::string defaultText;
  // 0: no limit.
  int characterLimit = 0;
  Validation validation = Validation::None;
  KeyboardType keyboardType = KeyboardType::Default;
  bool autoCorrect = true;
  // Called for each typed code point after the validation: return the code point to insert
  // (possibly changed) or 0 to refuse it.
  std::function<char32_t(const std::string& text, size_t caret, char32_t c)> onValidate;
  std::vector<std::function<void()>> onSubmit;
  std::vector<std::function<void()>> onChange;

  const std::string& value() const { return value_; }
  // Sets the text (cut to the limit, malformed UTF-8 dropped with a warning); the caret goes to the end.
  void SetValue(const std::string& text);
  // Code points before the caret.
  size_t caretPosition() const { return caret_; }
  void SetCaretPosition(size_t position);
  bool isSelected() const { return selected_; }
  void SetSelected(bool selected);
  void RemoveFocus() { SetSelected(false); }
  void Submit();
  void Cancel();

  // The field whose submit handlers are running, or null.
  static UIInput* current();
  // Closes any on-screen keyboard; counted, nothing to close headless.
  static void CloseKeyboard();
  static int keyboardCloses();

  void OnSelect(bool selected) override;
  void Start() override { UpdateLabel(); }
  void Update() override;
  void RemapReferences(const ObjectMap& map) override { label = map.Map(label); }
  std::string DumpState() const override;

 private:
  void Insert(const std::u32string& typed);
  void EraseBeforeCaret();
  void UpdateLabel();
  void Changed();
  std::string value_;
  std::string before_;
  size_t caret_ = 0;
  bool selected_ = false;
};
