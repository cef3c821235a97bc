// JUVDebugOption: the row of one debug menu entry. It shows the entry's name and, refreshed every
// frame, its value text; a switch's row is green when on and dark when off and flips the switch
// when tapped; a text, integer or decimal row opens the full-screen text entry and hands the
// confirmed text to the entry's setter (numbers converted first: text that is not wholly a number
// of the entry's type leaves the value as it was). A folder row is light with grey text and
// reacts to nothing. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/color.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/full_screen_text_box.h"
#include "ui/widgets/ui_event_button.h"

class JUVDebugMenuItem;
class UILabel;
class UISprite;

class JUVDebugOption : public UIView, public FullScreenTextBoxDelegate {
 public:
  COMPONENT_CLONE(JUVDebugOption)
  JUVDebugOption() = default;
  JUVDebugOption(const JUVDebugOption& other) : UIView(other), FullScreenTextBoxDelegate(other) {}

  static constexpr Color OnColor{0.0f, 0.4f, 0.0f, 0.7f};
  static constexpr Color OffColor{0.0f, 0.0f, 0.0f, 0.6f};
  static constexpr Color FolderBackgroundColor{1.0f, 1.0f, 1.0f, 0.8f};
  static constexpr Color FolderTextColor{0.4f, 0.4f, 0.4f, 1.0f};
  // The engine's standard grey: the name of a row that is off.
  static constexpr Color OffTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  // The popup draws above everything.
  static constexpr int kPopupDepth = 10000;
  static constexpr int kMaxTextLength = 100;
  // The popup goes under this ancestor of the row.
  static constexpr int kPopupAncestor = 4;

  void ViewDidLoad() override {}
  void GetUIComponents() override;

  void Init(std::shared_ptr<JUVDebugMenuItem> entry);
  void SetState(bool on);
  void OnToggleBool(UIEventButton* sender);
  void OnEditString(UIEventButton* sender);

  void TextEntered(const std::string& text) override;
  void TextCancelled(const std::string& /*text*/) override { textBox_ = {}; }

  void Update() override;
  void OnDestroy() override;

  Handle<UIEventButton> button;
  Handle<UISprite> background;
  Handle<UILabel> nameLabel;
  Handle<UILabel> valueLabel;
  std::shared_ptr<JUVDebugMenuItem> item;
  bool lastBoolValue = false;

  // The text entry this row opened and that has not gone yet, or null.
  UIView* OpenTextBox() const { return textBox_.Get(); }

 private:
  void Listen(void (JUVDebugOption::*handler)(UIEventButton*));
  UIEventButtonEvent::Token click_ = 0;
  Handle<UIView> textBox_;
};
