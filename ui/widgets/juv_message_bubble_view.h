// The editable status-message bubble: a text field with a background that follows the text's
// size. A line break typed into it ends editing and reports the message to its delegate.
// Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class UIInput;
class UIWidget;
class JUVMessageBubbleView;

// The screen told when a message was entered.
class JUVMessageBubbleViewDelegate {
 public:
  virtual ~JUVMessageBubbleViewDelegate() = default;
  virtual void OnMessageBubbleViewUpdate(JUVMessageBubbleView* bubble) = 0;
};

class JUVMessageBubbleView : public UIView {
 public:
  COMPONENT_CLONE(JUVMessageBubbleView)
  static constexpr float kStretchPaddingX = -60.0f;
  static constexpr float kStretchPaddingY = -40.0f;

  Handle<UIInput> Input;
  Handle<UIWidget> BubbleBackground;
  // Not owned; the delegate clears it before it goes.
  JUVMessageBubbleViewDelegate* Delegate = nullptr;

  // The text with unsupported characters fixed (empty without an input).
  std::string get_Message() const;
  void set_Message(const std::string& message);
  // The input label's size (0 without one).
  int get_MinimumWidth() const;
  int get_MinimumHeight() const;
  bool get_IsEditable() const;
  // Disabling also deselects the input.
  void set_IsEditable(bool editable);

  void Awake() override;
  void OnDestroy() override;
  void OnTextChanged();
  void OnSubmit();
  void AttachStretch();
  void RemapReferences(const ObjectMap& map) override;

 private:
  bool trimming_ = false;
};
