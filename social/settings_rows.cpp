/*
 * Fills a settings cell from a row description and carries the user's input on to the delegate, a
 * link, an action, the coupon request or the language change. GetUIComponents has to run first,
 * because setup works through the part handles it resolves. The setup overloads all end in the one
 * that takes a url, which shows the controls of the kind. A coupon is redeemed asynchronously:
 * ButtonPressed shows a spinner and sends the code, and one of the two Redemption methods closes
 * the spinner again. Callbacks hold a handle to the cell, so a late call finds nothing once the
 * cell is gone.
 */
#include "social/settings_rows.h"

#include "api/vc_web_requests.h"
#include "app/loading/juv_loading_manager.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_value_widgets.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/torvik_constants.h"
#include "foundation/utilities.h"
#include "model/user.h"
#include "net/juv_network_constants.h"
#include "player/user_data_manager.h"
#include "social/juv_language_selection.h"
#include "social/language_texts.h"
#include "social/settings_texts.h"
#include "social/social_screen_parts.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/common_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Json = nlohmann::ordered_json;

// Channels run from 0 to 1, so a red of 0.627 is about 160 of 255.
constexpr Color kErrorTitleColor{0.627f, 0.0f, 0.0f, 1.0f};
constexpr Color kGemsColor{0.306f, 0.722f, 0.863f, 1.0f};
constexpr Color kCashColor{0.0f, 0.596f, 0.196f, 1.0f};

using SocialScreenParts::Text;

// Switches the part's whole object, not just the component. An empty handle is ignored, so a
// prefab without that part can still be set up.
template <class H>
void SetPartShown(const H& part, bool shown) {
  if (auto* component = part.Get()) component->gameObject()->SetActive(shown);
}

// The result can be null, and each caller checks it before use.
JUVAlertView* NewAlert() {
  return NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
}

// An alert with one OK button and a dark red title.
void ShowErrorAlert(const std::string& title, const std::string& message, bool animated) {
  JUVAlertView* alert = NewAlert();
  if (!alert) return;
  alert->InitWithTitle(title, message, Text(CommonTexts::kOkKey), std::string(), nullptr, nullptr);
  alert->SetTextTitleColor(kErrorTitleColor);
  alert->ShowWithAnimation(animated);
}

// A value that is not an object, a missing key and an entry that is not a string all give nullopt,
// which leaves the fallback to the caller.
std::optional<std::string> StringEntry(const Json& dictionary, std::string_view key) {
  if (!dictionary.is_object()) return std::nullopt;
  const auto it = dictionary.find(std::string(key));
  if (it == dictionary.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A fraction is cut toward zero, so 12.9 gives 12. A number sent as text, such as "12", gives
// nullopt.
std::optional<int64_t> IntegerEntry(const Json& dictionary, std::string_view key) {
  const auto it = dictionary.find(std::string(key));
  if (it == dictionary.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
  return std::nullopt;
}

// Works on the text the label already holds, so fill the label first and call this once per text;
// a second call would adjust the adjusted string again.
void SwitchToRightToLeft(UILabel* label) {
  if (!label) return;
  label->SetFont(Localization::GetSystemFont());
  label->alignment = UILabelAlignment::Right;
  label->SetText(Localization::GetAdjustedRTLString(label->text()));
}

}  // namespace

// ---- SettingObject -----------------------------------------------------------------------------

SettingObject::SettingObject(std::string title, SettingsCellType type, float value, std::string key)
    : Title(std::move(title)), Key(std::move(key)), CellType(type), Value(value) {}

// Without a url this leaves both URL and Action unset, which is what a coupon row needs for its
// button to redeem the code.
SettingObject::SettingObject(std::string title, SettingsCellType type, std::string buttonTitle,
                             std::optional<std::string> url)
    : Title(std::move(title)), ButtonTitle(std::move(buttonTitle)), URL(std::move(url)), CellType(type) {}

SettingObject::SettingObject(std::string title, SettingsCellType type, std::string buttonTitle, Callback action)
    : Title(std::move(title)), ButtonTitle(std::move(buttonTitle)), Action(std::move(action)), CellType(type) {}

// ---- SettingsCell ------------------------------------------------------------------------------

void SettingsCell::GetUIComponents() {
  // Later code asks each handle with Get() before use, so a part that is absent is skipped.
  const Transform* root = transform();
  title_ = ComponentAtPath<UILabel>(root, SettingsTexts::TitleLabel);
  switch_ = ComponentAtPath<UIToggle>(root, SettingsTexts::Switch);
  switchTweens_[0] = ComponentAtPath<UITweener>(root, SettingsTexts::SwitchKnob);
  switchTweens_[1] = ComponentAtPath<UITweener>(root, SettingsTexts::SwitchTrack);
  slider_ = ComponentAtPath<UISlider>(root, SettingsTexts::Slider);
  button_ = ComponentAtPath<UIEventButton>(root, SettingsTexts::Button);
  buttonTitle_ = ComponentAtPath<UILabel>(root, SettingsTexts::ButtonTitle);
  button2_ = ComponentAtPath<UIEventButton>(root, SettingsTexts::Button2);
  button2Title_ = ComponentAtPath<UILabel>(root, SettingsTexts::Button2Title);
  subtitle_ = ComponentAtPath<UILabel>(root, SettingsTexts::SubtitleLabel);
  coupon_ = ComponentAtPath<UIInput>(root, SettingsTexts::CouponInput);
  // The group is kept as a plain object rather than a component, so it is found through the
  // transform, and a missing group becomes an empty handle.
  const Transform* group = root->Find(SettingsTexts::LanguageGroup);
  languageGroup_ = group ? group->gameObject()->handle() : Handle<GameObject>{};
  languageLabel_ = ComponentAtPath<UILabel>(root, SettingsTexts::LanguageLabel);
  languagePopup_ = ComponentAtPath<UIPopupList>(root, SettingsTexts::LanguagePopup);
  background_ = ComponentAtPath<UISprite>(root, SettingsTexts::Background);

  // The child widgets own these callbacks, so they capture a handle that can be checked, not the
  // raw pointer.
  Handle<SettingsCell> self = ObjectMap::HandleOf(this);
  // The inner lambda takes any arguments and drops them, which lets one wrapper serve both the
  // button clicks and the input's submit event.
  auto call = [self](void (SettingsCell::*handler)()) {
    return [self, handler](auto&&...) {
      if (SettingsCell* cell = self.Get()) (cell->*handler)();
    };
  };
  if (UIEventButton* button = button_.Get()) button->OnClickCallback.Add(call(&SettingsCell::ButtonPressed));
  if (UIEventButton* button = button2_.Get()) button->OnClickCallback.Add(call(&SettingsCell::Button2Pressed));
  // push_back does not look for an earlier entry, so a second run of this method on the same cell
  // would make one submit act twice.
  if (UIInput* input = coupon_.Get()) input->onSubmit.push_back(call(&SettingsCell::OnSubmit));
}

void SettingsCell::OnDestroy() {
  // The call is static, so it does not depend on coupon_ still pointing to a live input.
  UIInput::CloseKeyboard();
  UIView::OnDestroy();
}

void SettingsCell::SetupWithSettingObject(std::shared_ptr<SettingObject> row) {
  // The row is shared, and the change handlers write the new value back into it, so a later setup
  // from the same row starts with the current value. A null row is stored too, but the cell's
  // parts stay as they were.
  row_ = std::move(row);
  if (!row_) return;
  // The order decides which data counts: a URL wins over an action, and the value is used when
  // there is no URL, action or button title. A switch row made with 1.0 and a key reaches the last
  // branch; a language row with a button title takes the middle one with an empty action.
  if (row_->URL) {
    SetupWithCellType(row_->CellType, row_->Title, *row_->URL, row_->ButtonTitle);
  } else if (row_->Action || !row_->ButtonTitle.empty()) {
    // A row with a button but no action of its own (the coupon field's Redeem) keeps its title.
    SetupWithCellType(row_->CellType, row_->Title, row_->Action, row_->ButtonTitle);
  } else {
    SetupWithCellType(row_->CellType, row_->Title, row_->Value, row_->Key);
  }
}

void SettingsCell::SetupWithCellType(Type type, const std::string& title, float value, const std::string& key) {
  // Stored before the forward call, because the slider and switch cases of the shared overload
  // read value_.
  value_ = value;
  key_ = key;
  SetupWithCellType(type, title, std::string(), std::string());
}

void SettingsCell::SetupWithCellType(Type type, const std::string& title, SettingObject::Callback action,
                                     const std::string& buttonTitle) {
  // The empty url passed on leaves link_ empty for a button, so ButtonPressed gets past the link
  // and runs this action.
  action_ = std::move(action);
  SetupWithCellType(type, title, std::string(), buttonTitle);
}

void SettingsCell::SetupWithCellType(Type type, const std::string& title, const std::string& url,
                                     const std::string& buttonTitle) {
  if (UILabel* label = title_.Get()) label->SetText(title);
  // Hidden for every kind at first; the coupon case alone shows it again.
  SetPartShown(coupon_, false);
  auto setButtonTitle = [&] {
    if (UILabel* label = buttonTitle_.Get()) label->SetText(buttonTitle);
  };
  // Hides the subtitle, the second button and whichever of the three controls the kind does not
  // use.
  auto hideOthers = [&](bool hideSlider, bool hideButton, bool hideSwitch) {
    if (hideSlider) SetPartShown(slider_, false);
    if (hideButton) SetPartShown(button_, false);
    if (hideSwitch) SetPartShown(switch_, false);
    // Hides the second button's whole group. Setup therefore undoes an earlier AddSubtitle, which
    // has to be called after it.
    if (UIEventButton* button2 = button2_.Get()) button2->transform()->parent()->gameObject()->SetActive(false);
    SetPartShown(subtitle_, false);
  };
  switch (type) {
    case Type::Slider:
      SetPartShown(slider_, true);
      hideOthers(false, true, true);
      if (UISlider* slider = slider_.Get()) {
        // The old callback is removed before Set, so that placing the stored value is not reported
        // to the delegate as a change by the user. The switch and the language list follow the
        // same order.
        slider->onChange.clear();
        slider->Set(value_);
        slider->onChange = {[self = ObjectMap::HandleOf(this)] {
          if (SettingsCell* cell = self.Get()) cell->SliderValueChanged();
        }};
      }
      break;
    case Type::Switch:
      SetPartShown(switch_, true);
      hideOthers(true, true, false);
      if (UIToggle* toggle = switch_.Get()) {
        toggle->onChange.clear();
        // Any value other than 0 counts as on.
        toggle->Set(value_ != 0.0f);
        toggle->onChange = {[self = ObjectMap::HandleOf(this)] {
          if (SettingsCell* cell = self.Get()) cell->SwitchStateChanged();
        }};
      }
      break;
    case Type::Button:
      SetPartShown(button_, true);
      setButtonTitle();
      hideOthers(true, false, true);
      // Assigned even when the url is empty, which drops the link of an earlier row.
      link_ = url;
      // A coupon row makes the title transparent, so a cell that becomes a button row needs it
      // made visible again.
      if (UILabel* label = title_.Get()) label->SetAlpha(1.0f);
      break;
    case Type::CouponField:
      SetPartShown(button_, true);
      setButtonTitle();
      SetPartShown(coupon_, true);
      hideOthers(true, false, true);
      if (UILabel* label = title_.Get()) label->SetAlpha(0.0f);
      // With no link and no action, a press of the button goes on to redeem the code.
      link_.clear();
      break;
    case Type::LanguagePicker: {
      if (GameObject* group = languageGroup_.Get()) group->SetActive(true);
      // For this kind the button title is the caption of the language, since both buttons are
      // hidden.
      if (UILabel* label = languageLabel_.Get()) label->SetText(buttonTitle);
      hideOthers(true, true, true);
      if (UIPopupList* popup = languagePopup_.Get()) {
        popup->onChange.clear();
        popup->items.clear();
        // The list holds display-name keys, not language codes; SetSelectedLanguage maps the
        // choice back to a code.
        for (const auto& [language, displayName] : TorvikConstants::Languages()) popup->items.push_back(displayName);
        const auto current = TorvikConstants::Languages().find(
            JUVLanguageSelection::SharedInstance().GetCurrentPlayerPrefLanguage());
        // A stored preference that is not in the table selects nothing here.
        if (current != TorvikConstants::Languages().end()) popup->Set(current->second);
        popup->onChange = {[self = ObjectMap::HandleOf(this)] {
          if (SettingsCell* cell = self.Get()) cell->SetSelectedLanguage();
        }};
      }
      break;
    }
  }
}

// Call this after the setup methods, because they hide the subtitle and the second button.
void SettingsCell::AddSubtitle(const std::string& subtitle, const std::string& url2, const std::string& button2Title) {
  if (UILabel* label = subtitle_.Get()) {
    label->gameObject()->SetActive(true);
    label->SetText(subtitle);
  }
  link2_ = url2;
  if (UIEventButton* button = button2_.Get()) {
    button->transform()->parent()->gameObject()->SetActive(true);
    // The button is activated as well as its group, since showing the group alone would not bring
    // back a button that was itself switched off.
    button->gameObject()->SetActive(true);
  }
  if (UILabel* label = button2Title_.Get()) label->SetText(button2Title);
  if (UISprite* sprite = background_.Get()) {
    // The width stays, and the height becomes 240, twice the prefab's 120, to take in the second
    // line at y -70.
    sprite->SetDimensions(static_cast<float>(sprite->width()), SettingsTexts::SubtitleBackgroundHeight);
  }
}

void SettingsCell::SwitchStateChanged() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const bool on = switch_.Get() && switch_.Get()->value();
  // On is reported as 1 and off as 0, the same coding that setup reads. Without a delegate the row
  // keeps its old value, while the tweens below still play.
  if (Delegate) {
    Delegate->SettingValueChanged(key_, on ? 1.0f : 0.0f);
    if (row_) row_->Value = on ? 1.0f : 0.0f;
  }
  for (const auto& tween : switchTweens_) {
    // Plays toward the tween's end values for on and back to its start values for off.
    if (UITweener* t = tween.Get()) t->Play(on);
  }
}

void SettingsCell::SliderValueChanged() {
  const float value = slider_.Get() ? slider_.Get()->value() : 0.0f;
  if (Delegate) Delegate->SettingValueChanged(key_, value);
  // Stored with or without a delegate, so the row follows the slider.
  if (row_) row_->Value = value;
}

// Serves link, action and coupon rows, tried in that order. The coupon part is reached only when
// link_ and action_ are both empty, and OnSubmit comes through here too.
void SettingsCell::ButtonPressed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!link_.empty()) {
    Application::OpenURL(link_);
    return;
  }
  if (action_) {
    action_();
    return;
  }
  UIInput* input = coupon_.Get();
  if (!input) return;
  input->RemoveFocus();
  std::string code = input->value();
  const size_t begin = code.find_first_not_of(" \t\r\n");
  // For two spaces, "AB12" and a newline, begin is 2 and the last kept character is at 5, so
  // substr(2, 4) gives "AB12". Input of nothing but white space has no begin and becomes empty.
  code = begin == std::string::npos ? std::string() : code.substr(begin, code.find_last_not_of(" \t\r\n") - begin + 1);
  code = UnsupportedCharacterUtil::Fix(code);
  // Tested after trimming and Fix, so a field with only spaces gets the alert and sends no
  // request.
  if (code.empty()) {
    ShowErrorAlert(Text(SettingsTexts::CouponErrorTitle), Text(SettingsTexts::CouponEmptyMessage), true);
    return;
  }
  // The spinner is shown and stored before the request starts, so that the reply handlers find it
  // however soon they run. If it cannot be made, the code is still sent.
  if (auto* spinner = NavigationCommander::SharedInstance().UIViewFromClassName<JUVActivityView>(
          NavigationCommander::kActivityViewClassName)) {
    spinner->InitWithTitle(Text(SettingsTexts::CouponRedeeming), std::string());
    spinner->ShowWithAnimation(true);
    activity_ = ObjectMap::HandleOf(spinner);
  }
  Handle<SettingsCell> self = ObjectMap::HandleOf(this);
  VCWebRequests::RedeemCoupon(
      code,
      [self](const Json& reply) {
        if (SettingsCell* cell = self.Get()) {
          // A reply that is not an object is passed on as nullopt, which the handler treats as a
          // reply without a reward.
          cell->RedemptionDidSucceed(reply.is_object() ? std::optional<Json>(reply) : std::nullopt);
        }
      },
      [self](const Error& error) {
        SettingsCell* cell = self.Get();
        if (!cell) return;
        const int32_t code = error.IntValue();
        std::string title;
        std::string message;
        // Codes 300 to 303 map to messages 0 to 3: 302 picks index 2, the one for a redeemed
        // coupon. A code such as 304 gets the general text. The 4 must match the length of
        // CouponCodeMessages.
        if (code >= SettingsTexts::CouponFirstCode && code < SettingsTexts::CouponFirstCode + 4) {
          title = Text(SettingsTexts::CouponErrorTitle);
          message = Text(SettingsTexts::CouponCodeMessages[code - SettingsTexts::CouponFirstCode]);
        } else {
          title = Text(SettingsTexts::GeneralErrorTitle);
          message = Text(SettingsTexts::CouponFailedMessage);
        }
        cell->RedemptionDidFail(Json{{std::string(SettingsTexts::TitleKey), title}, {std::string(SettingsTexts::MessageKey), message}});
      });
}

void SettingsCell::RedemptionDidSucceed(const std::optional<Json>& reply) {
  if (UIInput* input = coupon_.Get()) {
    input->RemoveFocus();
    // The field is emptied even if the checks below find no reward in the reply.
    input->SetValue("");
  }
  auto hideSpinner = [this] {
    if (JUVActivityView* spinner = activity_.Get()) spinner->HideWithAnimation(false);
    // Resetting the handle makes ActivityView() return null once the request is over.
    activity_ = {};
  };
  // Each check ends the steps with one error line and no reward.
  const Json* data = nullptr;
  if (reply && reply->is_object()) {
    const auto it = reply->find(std::string(SettingsTexts::DataKey));
    if (it != reply->end() && it->is_object()) data = &*it;
  }
  const std::optional<int64_t> coins = data ? IntegerEntry(*data, SettingsTexts::CoinsKey) : std::nullopt;
  // Coins come first, and gems are read only when coins are missing or 0. With coins 100 and gems
  // 5 the player gets 100 coins; with coins 0 and gems 5 the player gets 5 gems.
  const bool cash = coins && *coins != 0;
  const std::optional<int64_t> gems = data && !cash ? IntegerEntry(*data, SettingsTexts::GemsKey) : std::nullopt;
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  // For gems the test is whether the entry exists, not its size. A signed-in user is needed
  // because the balance is changed on that object.
  if (!data || (!cash && !gems) || !user) {
    JUVLog::Error(SettingsTexts::NoRewardError);
    hideSpinner();
    return;
  }
  const auto amount = static_cast<int32_t>(cash ? *coins : *gems);
  if (cash) {
    // The reply holds an amount to add, not a new total.
    user->SetCoins(user->Coins() + amount);
  } else {
    user->SetPoints(user->Points() + amount);
  }
  // Stays null if the prefab cannot be made; the success alert is then shown with a null reward
  // view.
  UIView* reward = nullptr;
  if (GameObject* view = UIUtilities::InstantiatePrefab(std::string(SettingsTexts::RewardPrefab))) {
    view->transform()->SetParent(transform(), false);
    view->transform()->localPosition = Vector3::zero();
    view->transform()->localScale = Vector3::one();
    reward = view->GetComponent<UIView>();
    const Transform* root = view->transform();
    if (UISprite* sprite = FindComponentAtPath<UISprite>(root, SettingsTexts::RewardCurrencySprite)) {
      sprite->SetSpriteName(std::string(cash ? SettingsTexts::CashSprite : SettingsTexts::GemsSprite));
    }
    if (UILabel* label = FindComponentAtPath<UILabel>(root, SettingsTexts::RewardAmountLabel)) {
      label->SetText(UtilityFunctions::FormatNumber(amount));
      label->color = cash ? kCashColor : kGemsColor;
    }
    // Removes the glow of the currency that was not won: a gems reward destroys CashOnly.
    if (Transform* other = view->transform()->Find(cash ? SettingsTexts::RewardGemsOnly : SettingsTexts::RewardCashOnly)) {
      GameObject::Destroy(other->gameObject());
    }
  }
  // The spinner goes before the alert comes up, so the two are not shown together.
  hideSpinner();
  if (JUVAlertView* alert = NewAlert()) {
    alert->InitWithBragMessage(Text(SettingsTexts::CouponSuccessMessage), Text(SettingsTexts::CouponSuccessTitle), reward, nullptr);
    alert->Show();
  }
}

void SettingsCell::RedemptionDidFail(const Json& failure) {
  if (JUVActivityView* spinner = activity_.Get()) spinner->HideWithAnimation(false);
  activity_ = {};
  // A missing title or message becomes an empty text, so the alert still appears.
  ShowErrorAlert(StringEntry(failure, SettingsTexts::TitleKey).value_or(""), StringEntry(failure, SettingsTexts::MessageKey).value_or(""),
                 false);
}

void SettingsCell::Button2Pressed() {
  InterfaceSounds::Get().PlayInterfaceSound();
  if (!link2_.empty()) Application::OpenURL(link2_);
}

void SettingsCell::SetSelectedLanguage() {
  UIPopupList* popup = languagePopup_.Get();
  UILabel* label = languageLabel_.Get();
  // An open list marks a choice by the user. ShowCurrentLanguage calls Set with the callback
  // attached, and without this test cancelling could ask for confirmation again.
  if (!popup || !popup->isOpen() || !label) return;
  label->SetText(Localization::Get(popup->value()));
  for (const auto& [language, displayName] : TorvikConstants::Languages()) {
    // The label now holds the translated name, so each table entry is translated the same way for
    // the comparison. The first match wins, and no match asks nothing.
    if (Localization::Get(displayName) == label->text()) {
      ConfirmLanguage(language);
      return;
    }
  }
}

void SettingsCell::ConfirmLanguage(const std::string& language) {
  JUVAlertView* alert = NewAlert();
  if (!alert) return;
  // at() throws for an unknown code, so the language must be a key of this table; the caller takes
  // it from there.
  const std::string& displayKey = TorvikConstants::Languages().at(language);
  Handle<SettingsCell> self = ObjectMap::HandleOf(this);
  // The display key is put into the format before the lookup, so each language needs its own
  // title, message and confirm entries. A key X looks up SETTINGS_LANGUAGE_TITLE_X.
  alert->InitWithTitle(
      Localization::Get(FormatPlaceholders(SettingsTexts::LanguageTitleFormat, {displayKey})),
      Localization::Get(FormatPlaceholders(SettingsTexts::LanguageMessageFormat, {displayKey})),
      Localization::Get(FormatPlaceholders(SettingsTexts::LanguageConfirmFormat, {displayKey})), Text(CommonTexts::kCancelKey),
      [language](bool) {
        // The preference is stored before the reload, so that the restarted app can read the new
        // language.
        JUVLanguageSelection::SharedInstance().SetPlayerPrefLanguage(language);
        JUVLoadingManager::SharedInstance().ReloadApp();
      },
      [self](bool) {
        // SetSelectedLanguage has already written the new name into the label, so cancelling has
        // to put the current one back.
        if (SettingsCell* cell = self.Get()) cell->ShowCurrentLanguage();
      });
  // Applies when the chosen language is the right-to-left one and the app is still running in
  // another.
  if (language == LanguageTexts::RightToLeftLanguage && Localization::Language() != language) {
    SwitchToRightToLeft(alert->TitleLabel.Get());
    SwitchToRightToLeft(alert->MessageLabel.Get());
    SwitchToRightToLeft(alert->SubmitLabel.Get());
    if (UILabel* message = alert->MessageLabel.Get()) {
      // The height is taken from the printed size only now, because the new font and text can
      // change how the message wraps.
      message->SetDimensions(static_cast<float>(message->width()), message->printedSize().y);
    }
  }
  alert->ShowWithAnimation(true);
}

void SettingsCell::ShowCurrentLanguage() {
  const auto current =
      TorvikConstants::Languages().find(JUVLanguageSelection::SharedInstance().GetCurrentPlayerPrefLanguage());
  // Without a table entry for the preference, the label and the list stay as they are.
  if (current == TorvikConstants::Languages().end()) return;
  // The label takes the translated name, while the list takes the raw key, matching the items put
  // in at setup.
  if (UILabel* label = languageLabel_.Get()) label->SetText(Localization::Get(current->second));
  if (UIPopupList* popup = languagePopup_.Get()) popup->Set(current->second);
}

// ---- SettingsFooterView ------------------------------------------------------------------------

void SettingsFooterView::GetUIComponents() { label_ = ComponentAtPath<UILabel>(transform(), SettingsTexts::FooterLabel); }

void SettingsFooterView::Initialize() {
  if (UILabel* label = label_.Get()) {
    // The label must have been resolved by GetUIComponents. The client version fills the first
    // placeholder of the format and the game's name the second.
    label->SetText(FormatPlaceholders(
        Text(SettingsTexts::FooterFormat),
        {Settings::GetString(JUVNetworkConstants::ClientVersionSetting, JUVNetworkConstants::DefaultClientVersion),
         std::string(SettingsTexts::FooterGameName)}));
  }
}
