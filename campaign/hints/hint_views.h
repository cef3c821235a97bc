// The feature-hint table (HintsManagerFB with its HintFB entries) and its views, the hints' own
// alert (HintsAlertView) and the licence gem view. No flow shows a feature hint or makes the
// alert: ShowHints shows nothing, so no hint is ever current. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class UIEventButton;
class UILabel;

struct HintFB {
  enum class HintPrefabType : int32_t { MessageWithIcon = 0, RaceControls = 1, Third = 2 };
  int32_t trigger = 0;  // HintsManagerFB::HintTriggers
  std::string text;  // a localisation key, read when the hint shows
  std::string icon;
  HintPrefabType prefabType = HintPrefabType::MessageWithIcon;
};

class HintsManagerFB {
 public:
  using HintTriggers = int32_t;
  static HintsManagerFB& SharedInstance();
  // A fresh table, without the ids the log-in reply lists as viewed.
  HintsManagerFB();

  // Tells the server the hint was read and drops it from the table.
  void MarkHintAsViewed(int32_t id);
  void ShowHints(HintTriggers /*trigger*/) {}
  void ShowHints(HintTriggers /*trigger*/, Transform* /*parent*/) {}
  void CloseHint(HintTriggers trigger);

  const std::map<int32_t, HintFB>& Table() const { return table_; }
  // The hint shown (never set by any flow) and its view.
  int32_t currentId = 0;
  GameObject* currentView = nullptr;

 private:
  std::map<int32_t, HintFB> table_;
};

class HintIconMessageView : public UIView {
 public:
  COMPONENT_CLONE(HintIconMessageView)
  static constexpr const char* kLabelName = "Label";
  static constexpr const char* kIconName = "Icon";
  static constexpr const char* kLowMemorySuffix = "_low";
  void ConfigureForHint(const std::string& text, const std::string& icon);
};

class HintRaceControlsView : public UIView {
 public:
  COMPONENT_CLONE(HintRaceControlsView)
  static constexpr const char* kShowAgainButtonName = "ShowAgainButton";
  static constexpr const char* kCheckMarkName = "CheckMark";
  void Start() override;
  void OnShowAgainButton();
  bool IsChecked() const;
};

class HintMessageView : public UIView {
 public:
  COMPONENT_CLONE(HintMessageView)
  static constexpr const char* kCloseButtonName = "CloseButton";
  static constexpr const char* kIconMessagePrefab = "UI/Screens/Campaign/HintIconMessageView";
  static constexpr const char* kRaceControlsPrefab = "UI/Screens/Campaign/HintRaceControlsView";
  // The trigger its close button closes.
  static constexpr int32_t kCloseTrigger = 6;
  void Start() override;
  void ConfigureViewWithHint(const HintFB& hint);
  void OnCloseButton();
};

class HintsAlertView : public NotificationObserver {
 public:
  static constexpr const char* kPrefabPath = "UI/Screens/Campaign/HintsAlertView";
  static constexpr const char* kPanelName = "Panel";
  static constexpr const char* kMessageName = "Message";
  static constexpr const char* kOkName = "OK";
  static constexpr const char* kCancelName = "Cancel";
  static constexpr const char* kTitleName = "Title";
  static constexpr const char* kButtonLabelName = "Label";

  HintsAlertView(const std::string& message, const std::string& okTitle, std::function<void()> ok);
  HintsAlertView(const std::string& message, const std::string& okTitle,
                 const std::string& cancelTitle, std::function<void()> ok,
                 std::function<void()> cancel);
  ~HintsAlertView() override;

  void InitializeUI();
  void Show();
  void Hide();
  void ShowWithAnimation(bool /*animated*/) { Show(); }
  void HideWithAnimation(bool /*animated*/) { Hide(); }
  void AlertViewSubmit();
  void AlertViewCancel();

  Handle<UILabel> labelMsg, labelTitle;
  Handle<UIEventButton> buttonOK, buttonCancel;
  GameObject* view = nullptr;
  GameObject* window = nullptr;

 private:
  std::string message_, okTitle_, cancelTitle_;
  std::function<void()> ok_, cancel_;
};

class LicenseCollectGemsView : public UIView {
 public:
  COMPONENT_CLONE(LicenseCollectGemsView)
  void Show() override;
  void Hide() override;
  void ShowWithAnimation(bool /*animated*/) { Show(); }
  void HidewithAnimation(bool /*animated*/) {}
  void Collect() {}
  void TextEntered(const std::string& /*text*/) {}
  void TextCancelled() {}
  GameObject* View = nullptr;
};
