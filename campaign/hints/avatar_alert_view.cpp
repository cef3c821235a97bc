/*
 * Fills and runs the popup in which a character speaks to the player: hints, the mechanic boost,
 * car registration and the misconduct report. The Init methods end in InitWithMode, which stores
 * texts, numbers and callbacks and then has InitializeUI write them into parts found by path under
 * the popup. Buttons lead to AlertViewSubmit, AlertViewCancel or AlertViewDestroy, and the first
 * two close the popup before running their callback. The closing paths share closed_, so only the
 * first of them takes effect. GetUIComponents hides the gem cost, so it has to run before an Init
 * method that shows it.
 */
#include "campaign/hints/avatar_alert_view.h"

#include <cmath>
#include <utility>

#include "campaign/campaign_screen_parts.h"
#include "campaign/hints/hints_texts.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "ui/alerts/alert_helpers.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using AlertHelpers::SetShown;

using CampaignScreenParts::Text;

bool IsHint(AvatarAlertViewMode mode) { return mode == AvatarAlertViewMode::Hint; }

std::string Whole(double value) {
  // llround has no defined result for NaN or infinity, so these become 0. Halves round away from
  // zero: 249.5 gives 250.
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::llround(value)));
}

// Digits grouped by thousands with commas (the fixed number format of the gem costs).
std::string Grouped(int32_t value) {
  // Widened to 64 bits before the sign is dropped, because the lowest int32_t has no positive
  // counterpart in 32 bits. The sign goes back on after grouping, so it is not counted as a digit.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  // Works from the right so that an insertion does not shift the positions still to come: 1234567
  // gets a comma at 4, then at 1, giving 1,234,567. Stopping before 0 keeps 123456 from starting
  // with a comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace

Transform* AvatarAlertView::Part(const char* path) const { return transform()->Find(path); }

// Gives null both for a missing part and for a part without the component, so callers test the
// result and leave out what the prefab lacks.
template <class T>
T* AvatarAlertView::At(const char* path) const {
  Transform* t = Part(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// ---- Set-up -----------------------------------------------------------------------------------

void AvatarAlertView::InitWithMode(AvatarAlertViewMode mode, int hintType, const std::string& message,
                                   const std::string& acceptTitle, const std::string& cancelTitle,
                                   Callback accept, Callback decline, double currentHP,
                                   double boostedHP, int32_t boostAmount, int32_t gemCost,
                                   AvatarAlertViewDelegate* delegate) {
  mode_ = mode;
  accept_ = std::move(accept);
  decline_ = std::move(decline);
  delegate_ = delegate;
  // Boost mode shows numbers in place of a text, so the message and both titles passed in are
  // ignored and the decline title is the localised one. Other modes ignore the four numbers.
  if (mode == AvatarAlertViewMode::MechanicBoost) {
    currentHP_ = currentHP;
    boostedHP_ = boostedHP;
    boostAmount_ = boostAmount;
    gemCost_ = gemCost;
    cancelTitle_ = Text(kDeclineKey);
  } else {
    message_ = message;
    acceptTitle_ = acceptTitle;
    cancelTitle_ = cancelTitle;
  }
  InitializeUI(hintType);
}

void AvatarAlertView::InitHintsModeWithHintType(int hintType, const std::string& message,
                                                const std::string& acceptTitle,
                                                const std::string& cancelTitle, Callback accept,
                                                Callback decline) {
  InitWithMode(AvatarAlertViewMode::Hint, hintType, message, acceptTitle, cancelTitle,
               std::move(accept), std::move(decline), 0, 0, 0, 0, nullptr);
}

void AvatarAlertView::InitHintsModeWithHintType(int hintType, const std::string& message,
                                                const std::string& acceptTitle,
                                                const std::string& cancelTitle, Callback accept,
                                                Callback decline, AvatarAlertViewMode mode) {
  InitWithMode(mode, hintType, message, acceptTitle, cancelTitle, std::move(accept),
               std::move(decline), 0, 0, 0, 0, nullptr);
}

void AvatarAlertView::InitHintsModeWithHintType(int hintType, const std::string& message,
                                                const std::string& acceptTitle,
                                                const std::string& cancelTitle,
                                                AvatarAlertViewDelegate* delegate) {
  InitWithMode(AvatarAlertViewMode::Hint, hintType, message, acceptTitle, cancelTitle, nullptr,
               nullptr, 0, 0, 0, 0, delegate);
}

void AvatarAlertView::InitMechanicBoostModeWithCurrentHP(double currentHP, double boostedHP,
                                                         int32_t boostAmount, int32_t gemCost,
                                                         Callback accept, Callback decline) {
  InitWithMode(AvatarAlertViewMode::MechanicBoost, 0, "", "", "", std::move(accept),
               std::move(decline), currentHP, boostedHP, boostAmount, gemCost, nullptr);
}

void AvatarAlertView::InitRegisterCar(int32_t gemCost, const std::string& message, Callback accept,
                                      Callback decline) {
  // Set before InitWithMode, which builds the popup at once and reads this cost there; its own
  // gemCost argument counts in boost mode only.
  registerGemCost_ = gemCost;
  InitWithMode(AvatarAlertViewMode::RegisterCar, 0, message, "", Text(kDeclineKey),
               std::move(accept), std::move(decline), 0, 0, 0, 0, nullptr);
}

void AvatarAlertView::InitMisconductReportModeWithInnappropriateNameCallback(Callback inappropriateName,
                                                                            Callback other) {
  // The two reasons travel as the accept and cancel pair: other is the accept side and the
  // inappropriate name the cancel side. InitializeUI puts titles and handlers on the report
  // buttons in the same pairing, so the two places must change together.
  InitWithMode(AvatarAlertViewMode::MisconductReport, 0, Text(kMisconductMessageKey),
               Text(kMisconductOtherKey), Text(kMisconductNameKey), std::move(other),
               std::move(inappropriateName), 0, 0, 0, 0, nullptr);
}

void AvatarAlertView::InitHint(int32_t hintType, const std::string& text, const std::string& button,
                               std::function<void()> onButton) {
  Callback accept;
  // An empty function is not wrapped: the lambda would count as a set callback, pass the test in
  // Finish and throw std::bad_function_call when run.
  if (onButton) accept = [onButton = std::move(onButton)](bool) { onButton(); };
  InitHintsModeWithHintType(hintType, text, button, "", std::move(accept), nullptr);
}

void AvatarAlertView::InitMisconductReport(std::function<void()> inappropriateName,
                                           std::function<void()> other) {
  const auto wrap = [](std::function<void()> action) -> Callback {
    if (!action) return nullptr;
    return [action = std::move(action)](bool) { action(); };
  };
  InitMisconductReportModeWithInnappropriateNameCallback(wrap(std::move(inappropriateName)),
                                                         wrap(std::move(other)));
}

void AvatarAlertView::InitReportResult(int32_t hintType, const std::string& text,
                                       const std::string& acceptTitle,
                                       const std::string& cancelTitle, int32_t popupMode,
                                       std::function<void()> onAccept) {
  Callback accept;
  if (onAccept) accept = [onAccept = std::move(onAccept)](bool) { onAccept(); };
  // popupMode has to be the numeric value of an AvatarAlertViewMode, since it is cast as it is.
  InitHintsModeWithHintType(hintType, text, acceptTitle, cancelTitle, std::move(accept), nullptr,
                            static_cast<AvatarAlertViewMode>(popupMode));
}

void AvatarAlertView::Wire(UIEventButton* button, void (AvatarAlertView::*handler)()) {
  if (!button) return;
  // Drops earlier listeners, so a second set-up does not make one tap run the handler twice. The
  // new listener keeps a handle and does nothing once the popup is gone.
  button->OnClickCallback.Clear();
  Handle<AvatarAlertView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self, handler](UIEventButton*) {
    if (AvatarAlertView* popup = self.Get()) (popup->*handler)();
  });
}

void AvatarAlertView::InitializeUI(int hintType) {
  NSNotificationCenter::DefaultCenter().AddObserver<&AvatarAlertView::NotifyHide>(
      this, HintsTexts::HidePopupsNotification);
  Transform* acceptGroup = Part(kAcceptGroupName);
  Transform* cancelGroup = Part(kCancelGroupName);
  const std::string accept = std::string(kAcceptGroupName) + "/";
  const std::string cancel = std::string(kCancelGroupName) + "/";
  auto* acceptButton = At<UIEventButton>((accept + kButtonName).c_str());
  auto* cancelButton = At<UIEventButton>((cancel + kButtonName).c_str());
  if (auto* label = At<UILabel>((accept + kSideLabelName).c_str())) label->SetText(acceptTitle_);
  // An empty cancel title means a popup with one button: the cancel group goes, and the accept
  // group moves to the middle and takes the one-button width.
  if (cancelTitle_.empty()) {
    SetShown(cancelGroup, false);
    if (acceptGroup && acceptButton) {
      const float y = acceptButton->transform()->localPosition.y;
      acceptGroup->localPosition = Vector3{0.0f, y - kOneButtonDrop, 0.0f};
      if (UISprite* background = acceptButton->backgroundSprite.Get()) {
        background->SetDimensions(kOneButtonWidth, static_cast<float>(background->height()));
        // The collider gets the same size as the background, or the tap area would no longer match
        // the picture.
        if (auto* collider = background->gameObject()->GetComponent<BoxCollider>()) {
          collider->size = {kOneButtonWidth, static_cast<float>(background->height()), 0.0f};
        }
      }
    }
  } else if (auto* label = At<UILabel>((cancel + kSideLabelName).c_str())) {
    label->SetText(cancelTitle_);
  }
  Wire(acceptButton, &AvatarAlertView::AlertViewSubmit);
  Wire(cancelButton, &AvatarAlertView::AlertViewCancel);
  SetShown(Part(kCloseGroupName), false);

  Transform* misconduct = Part(kMisconductGroupName);
  const bool report = mode_ == AvatarAlertViewMode::MisconductReport;
  // The report has its own pair of buttons and a close button, so the normal accept and cancel
  // groups are hidden whatever their titles.
  if (report) {
    Transform* close = Part(kCloseGroupName);
    SetShown(close, true);
    const std::string closePath = std::string(kCloseGroupName) + "/";
    if (auto* label = At<UILabel>((closePath + kSideLabelName).c_str())) label->SetText(Text(kCloseKey));
    auto* closeButton = At<UIEventButton>((closePath + kButtonName).c_str());
    if (closeButton && closeButton->backgroundSprite) {
      closeButton->backgroundSprite->SetSpriteName(kCloseBackground);
    }
    // Close ends the report with neither callback, unlike the two reason buttons.
    Wire(closeButton, &AvatarAlertView::AlertViewDestroy);
    SetShown(misconduct, true);
    SetShown(acceptGroup, false);
    SetShown(cancelGroup, false);
    const std::string group = std::string(kMisconductGroupName) + "/";
    auto* other = At<UIEventButton>((group + kReportOtherName).c_str());
    auto* name = At<UIEventButton>((group + kInappropriateNameName).c_str());
    if (other && other->titleLabel) other->titleLabel->SetText(acceptTitle_);
    if (name && name->titleLabel) name->titleLabel->SetText(cancelTitle_);
    Wire(other, &AvatarAlertView::AlertViewSubmit);
    Wire(name, &AvatarAlertView::AlertViewCancel);
    if (auto* decoration = At<UISprite>(kDecorationAName)) decoration->SetEnabled(false);
  } else {
    SetShown(misconduct, false);
  }
  if (acceptButton && acceptButton->backgroundSprite) {
    acceptButton->backgroundSprite->SetSpriteName(report ? kMisconductAcceptBackground : kAcceptBackground);
  }
  if (cancelButton && cancelButton->backgroundSprite) {
    cancelButton->backgroundSprite->SetSpriteName(report ? kMisconductCancelBackground : kCancelBackground);
  }
  if (auto* label = At<UILabel>(kMessageLabelName)) label->SetText(message_);

  auto* character = At<UISprite>(kCharacterName);
  auto* title = At<UILabel>(kTitleLabelName);
  // Hint type 1 and the boost use the second character; any other type falls back to the first.
  // The report still shows a character but puts its own title in place of the name.
  const bool second = mode_ == AvatarAlertViewMode::MechanicBoost || hintType == 1;
  if (character) character->SetSpriteName(second ? kSecondCharacterSprite : kFirstCharacterSprite);
  if (title) {
    title->SetText(report ? Text(kMisconductTitleKey)
                          : Text(second ? kSecondCharacterNameKey : kFirstCharacterNameKey));
  }
  if (character && DeviceTargetingUtil::DeviceHasLowMemory()) {
    character->SetDimensions(static_cast<float>(character->width() * 2),
                             static_cast<float>(character->height() * 2));
  }
  Transform* boost = Part(kBoostGroupName);
  if (mode_ == AvatarAlertViewMode::MechanicBoost) {
    SetupGemButton(gemCost_);
    const std::string group = std::string(kBoostGroupName) + "/";
    if (auto* label = At<UILabel>((group + kBoostAmountName).c_str())) {
      label->SetText(Localization::Get(kBoostTextKey) + " " + std::to_string(boostAmount_));
    }
    if (auto* label = At<UILabel>((group + kCurrentHPName).c_str())) label->SetText(Whole(currentHP_));
    if (auto* label = At<UILabel>((group + kBoostedHPName).c_str())) label->SetText(Whole(boostedHP_));
    if (auto* decoration = At<UISprite>(kDecorationAName)) decoration->SetEnabled(false);
    SetShown(boost, true);
  } else {
    SetShown(boost, false);
  }
  // Registration has its cost in a field of its own, because InitWithMode stores gemCost_ only in
  // boost mode.
  if (mode_ == AvatarAlertViewMode::RegisterCar) SetupRegisterGemButton(registerGemCost_);
  if (mode_ == AvatarAlertViewMode::Hint || mode_ == AvatarAlertViewMode::RegisterCar) {
    if (auto* decoration = At<UISprite>(kDecorationBName)) decoration->SetEnabled(false);
  }
}

// Replaces the accept button's side label with a caption and a price. The label is disabled and
// not emptied, so its text stays set.
void AvatarAlertView::ShowGemCost(const char* captionKey, int32_t cost) {
  const std::string group = std::string(kAcceptGroupName) + "/" + kGemCostGroupName;
  SetShown(Part(group.c_str()), true);
  if (auto* side = At<UILabel>((std::string(kAcceptGroupName) + "/" + kSideLabelName).c_str())) {
    side->SetEnabled(false);
  }
  if (auto* caption = At<UILabel>((group + "/" + kGemCaptionName).c_str())) {
    caption->SetText(Text(captionKey));
  }
  if (auto* label = At<UILabel>((group + "/" + kGemCostName).c_str())) {
    // A cost of 0 reads as the localised free text; 12500 reads as 12,500.
    label->SetText(cost == 0 ? Text(kFreeKey) : Grouped(cost));
  }
}

void AvatarAlertView::SetupGemButton(int32_t cost) { ShowGemCost(kGemButtonKey, cost); }
void AvatarAlertView::SetupRegisterGemButton(int32_t cost) { ShowGemCost(kRegisterGemButtonKey, cost); }

// ---- Showing and closing ----------------------------------------------------------------------

void AvatarAlertView::ShowWithAnimation(bool /*animated*/) { Show(); }

// The Init method has already filled the popup, so showing it only announces a hint; other modes
// do nothing here.
void AvatarAlertView::Show() {
  if (IsHint(mode_)) {
    NSNotificationCenter::DefaultCenter().PostNotification(HintsTexts::HintsWindowShownNotification);
  }
}

void AvatarAlertView::Hide() {
  if (closed_) return;
  // Set before the notification goes out, so an observer that tries to close this popup again
  // returns at the test above.
  closed_ = true;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (IsHint(mode_)) {
    NSNotificationCenter::DefaultCenter().PostNotification(HintsTexts::HintsWindowClosedNotification);
  }
  if (!gameObject()->destroyed()) GameObject::Destroy(gameObject());
}

// Answers the hide broadcast with the steps of Hide, except that the object is only deactivated.
// No callback runs, and as closed_ is set, a later tap or Hide does nothing.
void AvatarAlertView::NotifyHide() {
  if (closed_) return;
  closed_ = true;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (IsHint(mode_)) {
    NSNotificationCenter::DefaultCenter().PostNotification(HintsTexts::HintsWindowClosedNotification);
  }
  gameObject()->SetActive(false);
}

// The reference is to accept_ or decline_, members of the popup that Hide destroys, which is why a
// copy is taken first. A second tap stops at closed_, so one popup runs at most one callback.
void AvatarAlertView::Finish(const Callback& callback) {
  if (closed_) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  // The callback may open another popup; it runs after this one is gone.
  const Callback run = callback;
  Hide();
  // Both choices pass true; they are told apart by which callback runs.
  if (run) run(true);
}

void AvatarAlertView::AlertViewSubmit() { Finish(accept_); }
void AvatarAlertView::AlertViewCancel() { Finish(decline_); }

void AvatarAlertView::AlertViewDestroy() {
  if (closed_) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  Hide();
}

// Closes the popup through one of its buttons: cancel if it is active, otherwise accept. A popup
// with one button therefore runs its accept callback; in report mode both groups are hidden and
// nothing happens.
void AvatarAlertView::ClosePopup() {
  const auto activeButton = [this](const char* group) {
    auto* button = At<UIEventButton>((std::string(group) + "/" + kButtonName).c_str());
    return button && button->gameObject()->activeInHierarchy();
  };
  if (activeButton(kCancelGroupName)) {
    AlertViewCancel();
  } else if (activeButton(kAcceptGroupName)) {
    AlertViewSubmit();
  }
}

void AvatarAlertView::GetUIComponents() {
  UIUtilities::IncrementPanelDepths(this, NavigationCommander::SharedInstance().GetDepthToIncrementPopupPanel());
  // Off by default, as only the boost and the registration show a price; ShowGemCost turns it on.
  SetShown(Part((std::string(kAcceptGroupName) + "/" + kGemCostGroupName).c_str()), false);
  AbstractPopup::GetUIComponents();
}

void AvatarAlertView::RaisePanelsTo(int depth) { UIUtilities::SetPanelDepthRecursively(this, depth); }

void AvatarAlertView::OnDestroy() {
  // Covers a popup destroyed without Hide, for instance together with its parent; the notification
  // centre must not keep an observer that is gone.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  AbstractPopup::OnDestroy();
}
