/*
 * Drives one part row through three kinds of change: the lock flag, the install countdown and
 * opening or closing. GetUIComponents must run first, because the other methods work on the
 * handles and tap tokens it stores. SetInstallTime keeps the remaining seconds that SetupLayout
 * later checks, and the two expansion methods choose what to show from CurrentPartState. Those two
 * build a list of alpha targets, first the shared ones from RowTargets and then the ones for the
 * state, and hand it to Run. Null handles are checked before a widget is dereferenced here.
 */
#include "garage/panel/part_cell.h"

#include <cmath>

#include "engine/math.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "garage/garage_screen_parts.h"
#include "garage/panel/panel_texts.h"
#include "model/extra_login_info.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_utilities.h"

using namespace PanelCells;

namespace {

using GarageScreenParts::Text;

using GarageScreenParts::Installing;

}  // namespace

// Leaves the row in its closed, unlocked form: the open part is transparent and the install extras
// are off. The row-wide button starts with the ordinary tap, and its token is kept because
// set_IsLocked swaps that listener later. The listener on lockedButton is never swapped, so its
// token is not kept.
void PartCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  backgroundSprite = Find<UISprite>(T::kBackground);
  collapsedWidget = Find<UIWidget>(T::kCollapsed);
  nameLabel = Find<UILabel>(T::kName);
  iconTexture = Find<UITexture>(T::kIcon);
  priceWidgets[0] = Find<UIWidget>(T::kPriceA);
  priceWidgets[1] = Find<UIWidget>(T::kPriceB);
  clampSpacer = FindTransform(T::kClampSpacer);
  installCaption = Find<UILabel>(T::kInstallCaption);
  installTimeLabel = Find<UILabel>(T::kInstallTime);
  videoRewardLabel = Find<UILabel>(T::kVideoReward);
  installWidget = Find<UIWidget>(T::kInstallWidget);
  openInstallWidget = Find<UIWidget>(T::kOpenInstallWidget);
  openInstallLabel = Find<UILabel>(T::kOpenInstallLabel);
  lockIcon = Find<UIWidget>(T::kLockIcon);
  lockedButton = Find<UIEventButton>(T::kLockedButton);
  buyButton = Find<UIEventButton>(T::kBuyButton);
  installButton = Find<UIEventButton>(T::kInstallButton);
  hurryUpButton = Find<JUVActionPriceButton>(T::kHurryUpButton);
  watchButton = Find<JUVActionPriceButton>(T::kWatchButton);
  openWidget = Find<UIWidget>(T::kOpenWidget);
  cellButton = Find<UIEventButton>(T::kCellButton);

  Enable(openInstallLabel, false);
  Enable(openInstallWidget, false);
  if (JUVActionPriceButton* watch = watchButton.Get()) {
    if (UILabel* caption = watch->titleLabel.Get()) caption->SetText(Text(T::kWatchCaptionKey));
  }
  if (UILabel* video = videoRewardLabel.Get()) video->SetText(Text(T::kVideoCoversAllKey));
  UIUtilities::SetAlpha(openWidget.Get(), 0.0f);
  if (UIEventButton* b = cellButton.Get()) cellTapToken_ = b->OnClickCallback.Add(TapCallback());
  if (UIEventButton* b = lockedButton.Get()) b->OnClickCallback.Add(Bind(&PartCell::LockedTapped));
  AddActionButton(buyButton.Get(), &PartCell::BuyButtonTapped);
  AddActionButton(hurryUpButton.Get(), &PartCell::HurryUpButtonTapped);
  AddActionButton(watchButton.Get(), &PartCell::WatchButtonTapped);
  AddActionButton(installButton.Get(), &PartCell::InstallButtonTapped);
}

// The row-wide button carries either the ordinary tap or the locked alert, not both. Both stored
// tokens are removed and zeroed before one listener is added, so repeated calls with the same
// value do not pile up listeners.
void PartCell::set_IsLocked(bool locked) {
  ExpanderViewCell::set_IsLocked(locked);
  SetObjectActive(lockedButton, locked);
  // The icon follows the button's real active state, read back after the line above, rather than
  // the argument.
  Enable(lockIcon, ObjectActive(lockedButton));
  UIEventButton* button = cellButton.Get();
  if (!button) return;
  button->OnClickCallback.Remove(cellTapToken_);
  button->OnClickCallback.Remove(lockedTapToken_);
  cellTapToken_ = lockedTapToken_ = 0;
  if (locked) {
    lockedTapToken_ = button->OnClickCallback.Add(Bind(&PartCell::LockedTapped));
  } else {
    cellTapToken_ = button->OnClickCallback.Add(TapCallback());
  }
}

// The base class must take the reward before the label is refreshed; the other order would draw
// the label from the previous reward.
void PartCell::set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) {
  ExpanderViewCell::set_VideoAdRewardInst(std::move(reward));
  UpdateVideoReward();
}

void PartCell::UpdateVideoReward() {
  ShowVideoReward(videoRewardLabel.Get());
}

void PartCell::SetIconImage(const std::string& name, int /*id*/) {
  LoadIcon(iconTexture.Get(), name);
}

// Stages below 3 name the stage before them: stage 2 puts 1 into the text. From stage 3 on, the
// general text without a number is used.
std::string PartCell::LockedMessage(int stage) {
  if (stage < 3)
    return FormatPlaceholders(Text(PanelTexts::kLockedStageKey), {std::to_string(stage - 1)});
  return Text(PanelTexts::kLockedKey);
}

// Reached from lockedButton and, while the row is locked, from the row-wide button too. If no
// alert can be made, the tap is logged and dropped. The alert gets a null delegate, so this cell
// hears nothing back from it.
void PartCell::LockedTapped(Component* /*sender*/) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("PartCell.LockedTapped: the alert view cannot be made");
    return;
  }
  alert->InitWithTitle("", LockedMessage(Stage), Text(PanelTexts::kConfirmKey), "",
                       static_cast<JUVAlertViewDelegate*>(nullptr));
  alert->ShowWithAnimation(true);
}

void PartCell::HurryUpButtonTapped(Component* sender) {
  Enable(watchButton, true);
  ExpanderViewCell::HurryUpButtonTapped(sender);
}

// Clears the install widgets unless an installation is really running. Both tests are needed:
// leftover seconds with another state, or the Installing state without time left, still fall
// through to the clearing.
void PartCell::SetupLayout() {
  if (Installing(installSeconds) && CurrentPartState == PartState::Installing) return;
  SetObjectActive(hurryUpButton, false);
  SetObjectActive(watchButton, false);
  Enable(installTimeLabel, false);
  if (UILabel* l = installTimeLabel.Get()) l->SetText("");
  Enable(installCaption, false);
  Enable(openInstallLabel, false);
  Enable(openInstallWidget, false);
}

// Keeps the name from running under the hurry-up button. With the label at x 100, the button at x
// 400, a spacer 20 wide and padding 15, the room is 300 - 20 - 15 = 265. A name needing 280 is
// clamped to 265, while one needing 200 goes back to free sizing if it was clamped before. Only x
// positions count, so moving the button vertically does not affect the result.
void PartCell::ClampSubHeaderLabel() {
  UILabel* label = nameLabel.Get();
  JUVActionPriceButton* hurry = hurryUpButton.Get();
  if (!label || !hurry) return;
  const int room =
      Mathf::ToIntClamped(hurry->transform()->localPosition.x - label->transform()->localPosition.x) -
      Mathf::ToIntClamped(UIUtilities::GetRelativeSize(clampSpacer).x) - clampPadding;
  const int needed = Mathf::ToIntClamped(UIUtilities::GetLabelRelativeSize(label).x);
  if (needed > room) {
    label->SetOverflow(UILabelOverflow::ClampContent);
    label->SetWidth(static_cast<float>(room));
  } else if (label->overflow() == UILabelOverflow::ClampContent) {
    label->SetOverflow(UILabelOverflow::ResizeFreely);
  }
}

// Serves both the running countdown and its end. The seconds are stored before anything else
// because SetupLayout reads them to decide whether it may clear the row. A value that Installing
// rejects hides the install widgets, restores the idle background for the current open or closed
// state and returns early.
void PartCell::SetInstallTime(double seconds, const std::string& timeText, int rushCost) {
  installSeconds = seconds;
  UISprite* background = backgroundSprite.Get();
  if (!Installing(seconds)) {
    SetObjectActive(videoRewardLabel, false);
    SetObjectActive(watchButton, false);
    SetObjectActive(hurryUpButton, false);
    Enable(installTimeLabel, false);
    if (UILabel* l = installTimeLabel.Get()) l->SetText("");
    Enable(installCaption, false);
    Enable(installWidget, false);
    SetObjectActive(openInstallWidget, false);
    ClampSubHeaderLabel();
    if (background) background->SetSpriteName(IdleBackground(ChildrenAreExpanded));
    LayoutSubviews();
    return;
  }
  JUVActionPriceButton* hurry = hurryUpButton.Get();
  // Must be read before the hurry-up button is activated below. It is true only on the first
  // update of an installation, so later ticks change the text without restarting the fade.
  const bool appearing = !ObjectActive(hurryUpButton);
  if (background) background->SetSpriteName(std::string(PanelTexts::kInstallingSprite));
  SetObjectActive(hurryUpButton, true);
  Enable(openInstallLabel, ChildrenAreExpanded);
  SetObjectActive(openInstallWidget, ChildrenAreExpanded);
  Enable(installTimeLabel, true);
  Enable(installCaption, true);
  if (UILabel* l = installTimeLabel.Get()) l->SetText(timeText);
  // Everything that fades in starts from zero, otherwise it would flash at full strength before
  // the animation. The open install widget is switched off again here, overriding the activation
  // above for this first update.
  if (appearing) {
    UIUtilities::SetAlpha(videoRewardLabel.Get(), 0.0f);
    if (JUVActionPriceButton* w = watchButton.Get()) w->SetAlpha(0.0f);
    if (hurry) hurry->SetAlpha(0.0f);
    UIUtilities::SetAlpha(openInstallLabel.Get(), 0.0f);
    UIUtilities::SetAlpha(installTimeLabel.Get(), 0.0f);
    UIUtilities::SetAlpha(installCaption.Get(), 0.0f);
    SetObjectActive(openInstallWidget, false);
    ClampSubHeaderLabel();
  }
  if (UILabel* label = nameLabel.Get()) {
    // Length is counted in code points, so the cut cannot split a multi-byte character. A name of
    // 50 stays whole; one of 51 keeps its first 47 and gets the ellipsis.
    const std::u32string name = DecodeUtf8(label->text());
    if (name.size() > kNameLimit) {
      label->SetText(EncodeUtf8(name.substr(0, kNameKept)) + std::string(UIUtilities::kEllipsis));
    }
  }
  if (hurry) {
    const Vector3 p = hurry->transform()->localPosition;
    if (UILabel* price = PriceLabel(hurry)) price->SetText(RushText(rushCost));
    // A cost of 0 hides the video offer and its label, and the hurry-up button moves to -55. Any
    // other cost shows them and puts the button at -27. Its x and z are kept.
    const bool rush = rushCost != 0;
    SetObjectActive(watchButton, rush);
    SetObjectActive(videoRewardLabel, rush);
    hurry->transform()->localPosition = {p.x, rush ? kRushButtonY : kFreeRushButtonY, p.z};
  }
  if (appearing) {
    AlphaList alphas;
    AddAlpha(alphas, videoRewardLabel, 1.0f);
    AddAlpha(alphas, openInstallLabel, 1.0f);
    AddAlpha(alphas, installTimeLabel, 1.0f);
    AddAlpha(alphas, installCaption, 1.0f);
    AddAlpha(alphas, openInstallWidget, 0.0f);
    AddButton(alphas, watchButton.Get(), 1.0f, std::nullopt);
    AddButton(alphas, hurry, 1.0f, std::nullopt);
    UIView::AnimateWithDurationAlphas(PanelTiming::kAppearSeconds, 0.0f, UITweenMethod::Linear,
                                      alphas, nullptr);
  }
  UpdateVideoReward();
  LayoutSubviews();
}

// Meant to run after RowTargets, which has already listed both action buttons with alpha 0 and
// false. The entries added here come later in the list, and the Enable calls switch the buttons on
// whatever was asked for before.
void PartCell::AddInstallingTargets(AlphaList& alphas) {
  AddButton(alphas, hurryUpButton.Get(), 1.0f, std::nullopt);
  AddButton(alphas, watchButton.Get(), 1.0f, std::nullopt);
  AddAlpha(alphas, installWidget, 1.0f);
  AddAlpha(alphas, openInstallWidget, 1.0f);
  AddAlpha(alphas, installCaption, 1.0f);
  AddAlpha(alphas, installTimeLabel, 1.0f);
  AddAlpha(alphas, videoRewardLabel, 1.0f);
  // Open or closed, a running installation takes rush and video taps.
  Enable(hurryUpButton, true);
  Enable(watchButton, true);
}

// Builds the base that both directions start from, with every action button and price faded out.
// Callers append the exceptions for the current state, so an available row opening holds 0 for the
// buy button first and 1 after it. Keep that order when adding a state.
PanelCells::AlphaList PartCell::RowTargets(bool open) {
  AlphaList alphas;
  AddAlpha(alphas, collapsedWidget, open ? 0.0f : 1.0f);
  AddAlpha(alphas, iconTexture, open ? 1.0f : 0.0f);
  AddAlpha(alphas, openWidget, open ? 1.0f : 0.0f);
  for (UIEventButton* b :
       {buyButton.Get(), installButton.Get(), static_cast<UIEventButton*>(hurryUpButton.Get()),
        static_cast<UIEventButton*>(watchButton.Get())}) {
    AddButton(alphas, b, 0.0f, false);
  }
  AddAlpha(alphas, priceWidgets[0], 0.0f);
  AddAlpha(alphas, priceWidgets[1], 0.0f);
  return alphas;
}

void PartCell::AdjustForExpansion() {
  AlphaList alphas = RowTargets(true);
  SetObjectActive(lockedButton, false);
  // States without a case keep the base targets, so no action button appears.
  // OwnedCategoryInstalling is shown just like Locked.
  switch (CurrentPartState) {
    case PartState::Available:
      AddButton(alphas, buyButton.Get(), 1.0f, true);
      break;
    case PartState::Owned:
      AddButton(alphas, installButton.Get(), 1.0f, true);
      break;
    case PartState::Installing:
      AddInstallingTargets(alphas);
      break;
    case PartState::Locked:
    case PartState::OwnedCategoryInstalling:
      AddAlpha(alphas, lockIcon, 1.0f);
      AddButton(alphas, lockedButton.Get(), 1.0f, std::nullopt);
      break;
    default:
      break;
  }
  // Tests the button's enabled flag, not its active state, which was cleared above. Without a
  // button the icon is hidden.
  SetObjectActive(lockIcon, lockedButton && lockedButton->enabled());
  Run(alphas, {}, true);
}

// Unlike opening, which always animates, closing leaves that to the caller. An Available row gets
// its prices back, while an Owned row falls to the default and shows neither price nor button.
void PartCell::AdjustForCollapse(bool animated) {
  AlphaList alphas = RowTargets(false);
  switch (CurrentPartState) {
    case PartState::Available:
      AddAlpha(alphas, priceWidgets[0], 1.0f);
      AddAlpha(alphas, priceWidgets[1], 1.0f);
      break;
    case PartState::Installing:
      AddInstallingTargets(alphas);
      break;
    case PartState::Locked:
    case PartState::OwnedCategoryInstalling:
      AddButton(alphas, lockedButton.Get(), 1.0f, std::nullopt);
      break;
    default:
      break;
  }
  SetObjectActive(lockIcon, lockedButton && lockedButton->enabled());
  Run(alphas, {}, animated);
}
