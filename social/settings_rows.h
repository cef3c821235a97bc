// The account screen's settings rows: SettingObject describes a row, SettingsCell (made by class
// name) draws it as a slider, a switch, a button (a link or an action), a coupon field that
// redeems a code with the server, or the language picker; slider and switch changes go back
// through SettingsCellDelegate. SettingsFooterView shows the version line under the table.
// RegisterSettingsRows adds both views' registry rows and prefabs. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_value_widgets.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

// Data for one row, kept by shared pointer so that a cell can write changes back into it. Which of
// URL, Action, ButtonTitle and Value is filled decides how SetupWithSettingObject prepares the
// cell.
class SettingObject {
 public:
  // Numbering starts at 1, so 0 is not a kind.
  enum class SettingsCellType : int { Slider = 1, Switch = 2, Button = 3, CouponField = 4, LanguagePicker = 5 };
  using Callback = std::function<void()>;

  SettingObject(std::string title, SettingsCellType type, float value, std::string key);
  SettingObject(std::string title, SettingsCellType type, std::string buttonTitle, std::optional<std::string> url);
  SettingObject(std::string title, SettingsCellType type, std::string buttonTitle, Callback action);

  std::string Title;
  // Handed to the delegate with each change to tell which setting it belongs to.
  std::string Key;
  std::string ButtonTitle;
  // Unset and empty differ: a URL that is set but empty still takes the link branch in setup.
  std::optional<std::string> URL;
  Callback Action;
  SettingsCellType CellType = SettingsCellType::Button;
  // For a switch, 0 is off and anything else is on.
  float Value = 0.0f;
};

class SettingsCellDelegate {
 public:
  virtual ~SettingsCellDelegate() = default;
  // A switch sends 1 or 0, and a slider sends its current value.
  virtual void SettingValueChanged(const std::string& key, float value) = 0;
};

class SettingsCell : public UIView {
 public:
  COMPONENT_CLONE(SettingsCell)
  using Type = SettingObject::SettingsCellType;

  // Not owned. It must outlive the cell or be set to null first, because the change handlers call
  // it after a null check only.
  SettingsCellDelegate* Delegate = nullptr;

  void SetupWithSettingObject(std::shared_ptr<SettingObject> row);
  void SetupWithCellType(Type type, const std::string& title, float value, const std::string& key);
  void SetupWithCellType(Type type, const std::string& title, SettingObject::Callback action,
                         const std::string& buttonTitle);
  // The other two overloads store their value or action and then call this one.
  void SetupWithCellType(Type type, const std::string& title, const std::string& url,
                         const std::string& buttonTitle);
  void AddSubtitle(const std::string& subtitle, const std::string& url2, const std::string& button2Title);
  void SetupBasic() {}

  void SwitchStateChanged();
  void SliderValueChanged();
  void ButtonPressed();
  void Button2Pressed();
  void OnSubmit() { ButtonPressed(); }
  void SetSelectedLanguage();
  // Expects the whole reply with its "data" object inside; nullopt counts as no reward.
  void RedemptionDidSucceed(const std::optional<nlohmann::ordered_json>& reply);
  void RedemptionDidFail(const nlohmann::ordered_json& failure);

  void GetUIComponents() override;
  void OnDestroy() override;

  const std::shared_ptr<SettingObject>& Row() const { return row_; }
  JUVActivityView* ActivityView() const { return activity_.Get(); }

 private:
  void ConfirmLanguage(const std::string& language);
  void ShowCurrentLanguage();
  // When not empty, it takes priority over action_ on a press.
  std::string link_;
  std::string link2_;
  std::string key_;
  // The value from setup, used to place the slider or switch. Later changes go to row_, not here.
  float value_ = 0.0f;
  SettingObject::Callback action_;
  std::shared_ptr<SettingObject> row_;
  // Set while a redemption runs, and emptied by both reply handlers.
  Handle<JUVActivityView> activity_;
  Handle<UILabel> title_;
  Handle<UIToggle> switch_;
  // Index 0 is the knob and 1 the track. The base type lets one loop play a position tween and an
  // alpha tween.
  Handle<UITweener> switchTweens_[2];
  Handle<UISlider> slider_;
  Handle<UIEventButton> button_;
  Handle<UILabel> buttonTitle_;
  Handle<UIEventButton> button2_;
  Handle<UILabel> button2Title_;
  Handle<UILabel> subtitle_;
  Handle<UIInput> coupon_;
  Handle<GameObject> languageGroup_;
  Handle<UILabel> languageLabel_;
  Handle<UIPopupList> languagePopup_;
  Handle<UISprite> background_;
};

class SettingsFooterView : public UIView {
 public:
  COMPONENT_CLONE(SettingsFooterView)
  void Initialize() override;
  void GetUIComponents() override;
  UILabel* Label() const { return label_.Get(); }

 private:
  Handle<UILabel> label_;
};

// Call this before a cell, a footer or the reward view is first requested; further calls do
// nothing.
void RegisterSettingsRows();
