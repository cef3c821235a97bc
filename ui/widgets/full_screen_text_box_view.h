// FullScreenTextBoxView: the game's one-line text entry. Its content panel slides in from one
// panel height above its place, the keyboard opens on the input once the slide has finished, and
// submitting (the button or the keyboard's return key) or cancelling reports the input's value,
// with unsupported characters removed, to the delegate once, shows the top bar again and destroys
// the view. RegisterFullScreenTextBox adds its registry row (made by class name, not a link
// target). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/full_screen_text_box.h"

class UIAnimation;
class UIEventButton;
class UIInput;

class FullScreenTextBoxView : public UIView, public FullScreenTextBox {
 public:
  COMPONENT_CLONE(FullScreenTextBoxView)
  static constexpr float kSlideDuration = 0.35f;
  static constexpr const char* kPanelName = "Panel";
  static constexpr const char* kInputName = "Input";
  static constexpr const char* kSubmitName = "SubmitButton";
  static constexpr const char* kCancelName = "CancelButton";

  FullScreenTextBoxView() = default;
  FullScreenTextBoxView(const FullScreenTextBoxView& other);

  // Set on the prefab.
  Handle<GameObject> ContentPanel;
  Handle<UIInput> Input;
  Handle<UIEventButton> CancelButton;
  Handle<UIEventButton> SubmitButton;

  void Initialize() override {}
  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
  void OnDestroy() override;

  void InitiWithDelegate(FullScreenTextBoxDelegate* delegate) override;
  void SetDelegate(FullScreenTextBoxDelegate* delegate) override { delegate_ = delegate; }
  void SetText(const std::string& text) override;
  void SetInt(int32_t value) override;
  void SetFloat(float value) override;
  void SetAutoCorrect(bool on);
  void SetMaxStringLength(int32_t length) override;
  int32_t MaxStringLength() const;

  void Submit(Component* sender);
  void Cancel(Component* sender);
  void SubmitInput() { Submit(nullptr); }
  void Cancel() { Cancel(nullptr); }

  FullScreenTextBoxDelegate* Delegate() const { return delegate_; }
  // The slide-in is still running (the keyboard is not open yet).
  bool IsSliding() const { return sliding_; }

 private:
  void Setup();
  // Puts the box's panels above those of the screens beside it (the one that opened it).
  void RaiseAboveOpener();
  void SetAnchorsEnabled(bool enabled);
  void Finish(bool entered);

  FullScreenTextBoxDelegate* delegate_ = nullptr;
  std::shared_ptr<UIAnimation> slide_;
  bool sliding_ = false;
  bool finished_ = false;
};

void RegisterFullScreenTextBox();
