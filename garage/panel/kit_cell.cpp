#include "garage/panel/kit_cell.h"

#include <cmath>

#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "garage/garage_screen_parts.h"
#include "garage/panel/panel_texts.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_utilities.h"

using namespace PanelCells;

namespace {

using GarageScreenParts::Installing;

void Fade(const AlphaList& alphas) {
  UIView::AnimateWithDurationAlphas(PanelTiming::kAppearSeconds, 0.0f, UITweenMethod::Linear,
                                    alphas, nullptr);
}

Vector3 Position(UIReceiver receiver) {
  Transform* t = receiver.transform();
  return t ? t->localPosition : Vector3{};
}

void AddPosition(PositionList& positions, UIReceiver receiver, Vector3 at) {
  if (Transform* t = receiver.transform()) positions.emplace_back(t, at);
}

}  // namespace

// ---- KitCell -------------------------------------------------------------------------------

void KitCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  backgroundSprite = Find<UISprite>(T::kBackground);
  nameLabel = Find<UIWidget>(T::kName);
  iconTexture = Find<UITexture>(T::kIcon);
  priceWidgets[0] = Find<UIWidget>(T::kPriceA);
  priceWidgets[1] = Find<UIWidget>(T::kPriceB);
  detailLabel = Find<UIWidget>(T::kDetail);
  installCaption = Find<UILabel>(T::kInstallCaption);
  installTimeLabel = Find<UILabel>(T::kInstallTime);
  installExtra = Find<UIWidget>(T::kInstallExtra);
  installWidget = Find<UIWidget>(T::kInstallWidget);
  buyButton = Find<UIEventButton>(T::kBuyButton);
  installButton = Find<UIEventButton>(T::kInstallButton);
  hurryUpButton = Find<JUVActionPriceButton>(T::kHurryUpButton);
  watchButton = Find<UIEventButton>(T::kWatchButton);
  videoRewardLabel = Find<UILabel>(T::kVideoReward);
  openMarker = Find<UIWidget>(T::kOpenMarker);
  cellButton = Find<UIEventButton>(T::kCellButton);

  SetObjectActive(installWidget, false);
  SetObjectActive(installExtra, false);
  iconStartPosition = Position(iconTexture);
  nameStartPosition = Position(nameLabel);
  detailStartPosition = Position(detailLabel);
  AddActionButton(buyButton.Get(), &KitCell::BuyButtonTapped);
  AddActionButton(hurryUpButton.Get(), &KitCell::HurryUpButtonTapped);
  AddActionButton(installButton.Get(), &KitCell::InstallButtonTapped);
  AddActionButton(watchButton.Get(), &KitCell::WatchButtonTapped);
  if (UIEventButton* b = cellButton.Get()) b->OnClickCallback.Add(TapCallback());
}

void KitCell::set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) {
  ExpanderViewCell::set_VideoAdRewardInst(std::move(reward));
  UpdateVideoReward();
}

void KitCell::UpdateVideoReward() {
  ShowVideoReward(videoRewardLabel.Get());
}

void KitCell::SetIconImage(const std::string& name, int /*id*/) {
  LoadIcon(iconTexture.Get(), name);
}

void KitCell::SetInstallTime(double seconds, const std::string& timeText, int rushCost) {
  installSeconds = seconds;
  UISprite* background = backgroundSprite.Get();
  if (!Installing(seconds)) {
    SetObjectActive(hurryUpButton, false);
    SetObjectActive(watchButton, false);
    SetObjectActive(videoRewardLabel, false);
    Enable(installTimeLabel, false);
    Enable(installCaption, false);
    Enable(installWidget, false);
    SetObjectActive(installExtra, false);
    if (background) background->SetSpriteName(IdleBackground(ChildrenAreExpanded));
    LayoutSubviews();
    return;
  }
  JUVActionPriceButton* hurry = hurryUpButton.Get();
  const bool appearing = !(hurry && hurry->enabled());
  if (appearing) {
    if (hurry) hurry->SetAlpha(0.0f);
    if (UIEventButton* w = watchButton.Get()) w->SetAlpha(0.0f);
    UIUtilities::SetAlpha(videoRewardLabel.Get(), 0.0f);
    UIUtilities::SetAlpha(installTimeLabel.Get(), 0.0f);
    UIUtilities::SetAlpha(installCaption.Get(), 0.0f);
    UIUtilities::SetAlpha(installWidget.Get(), 0.0f);
    SetObjectActive(installExtra, false);
  }
  if (background) background->SetSpriteName(std::string(PanelTexts::kInstallingSprite));
  SetObjectActive(hurryUpButton, true);
  SetObjectActive(watchButton, true);
  SetObjectActive(videoRewardLabel, true);
  Enable(installTimeLabel, true);
  Enable(installCaption, true);
  Enable(installWidget, true);
  SetObjectActive(installExtra, false);
  if (UILabel* l = installTimeLabel.Get()) l->SetText(timeText);
  if (UILabel* price = PriceLabel(hurry)) price->SetText(RushText(rushCost));
  if (appearing) {
    AlphaList alphas;
    AddAlpha(alphas, videoRewardLabel, 1.0f);
    AddAlpha(alphas, installWidget, 1.0f);
    AddAlpha(alphas, installTimeLabel, 1.0f);
    AddAlpha(alphas, installCaption, 1.0f);
    AddAlpha(alphas, installExtra, 0.0f);
    AddButton(alphas, hurry, 1.0f, std::nullopt);
    AddButton(alphas, watchButton.Get(), 1.0f, std::nullopt);
    Fade(alphas);
  }
  UpdateVideoReward();
  LayoutSubviews();
}

float KitCell::OpeningShift() const {
  return UIUtilities::GetRelativeSize(iconTexture).x / 2.0f +
         UIUtilities::GetRelativeSize(openMarker).x;
}

void KitCell::AddCommonTargets(AlphaList& alphas) {
  for (UIEventButton* b : {buyButton.Get(), installButton.Get(),
                           static_cast<UIEventButton*>(hurryUpButton.Get()), watchButton.Get()}) {
    AddButton(alphas, b, 0.0f, false);
  }
  AddAlpha(alphas, videoRewardLabel, 0.0f);
  AddAlpha(alphas, priceWidgets[0], 0.0f);
  AddAlpha(alphas, priceWidgets[1], 0.0f);
}

void KitCell::AdjustForExpansion() {
  const float shift = OpeningShift();
  PositionList positions;
  AddPosition(positions, iconTexture, iconStartPosition + Vector3{shift, 0.0f, 0.0f});
  AddPosition(positions, nameLabel, nameStartPosition + Vector3{shift, 0.0f, 0.0f});
  AddPosition(positions, detailLabel, detailStartPosition + Vector3{shift, 0.0f, 0.0f});
  AlphaList alphas;
  AddAlpha(alphas, openMarker, 1.0f);
  AddAlpha(alphas, nameLabel, 1.0f);
  AddCommonTargets(alphas);
  switch (CurrentPartState) {
    case PartState::Available:
      AddButton(alphas, buyButton.Get(), 1.0f, true);
      break;
    case PartState::Owned:
      AddButton(alphas, installButton.Get(), 1.0f, true);
      break;
    case PartState::Installing:
      AddButton(alphas, hurryUpButton.Get(), 1.0f, true);
      AddButton(alphas, watchButton.Get(), 1.0f, true);
      AddAlpha(alphas, videoRewardLabel, 1.0f);
      AddAlpha(alphas, installWidget, 1.0f);
      AddAlpha(alphas, installExtra, 1.0f);
      break;
    default:
      break;
  }
  Run(alphas, positions, true);
}

void KitCell::AdjustForCollapse(bool animated) {
  PositionList positions;
  AddPosition(positions, iconTexture, iconStartPosition);
  AddPosition(positions, nameLabel, nameStartPosition);
  AddPosition(positions, detailLabel, detailStartPosition);
  AlphaList alphas;
  AddAlpha(alphas, openMarker, 0.0f);
  AddCommonTargets(alphas);
  switch (CurrentPartState) {
    case PartState::Available:
      AddAlpha(alphas, priceWidgets[0], 1.0f);
      AddAlpha(alphas, priceWidgets[1], 1.0f);
      break;
    case PartState::Installing:
      AddAlpha(alphas, installWidget, 1.0f);
      AddAlpha(alphas, installExtra, 1.0f);
      AddButton(alphas, hurryUpButton.Get(), 1.0f, true);
      AddButton(alphas, watchButton.Get(), 1.0f, true);
      AddAlpha(alphas, videoRewardLabel, 1.0f);
      break;
    default:
      break;
  }
  Run(alphas, positions, animated);
}

// ---- PartCategoryCell ----------------------------------------------------------------------

void PartCategoryCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  backgroundSprite = Find<UISprite>(T::kBackground);
  iconTexture = Find<UITexture>(T::kIcon);
  installSprite = Find<UISprite>(T::kInstallSprite);
  installBadge = Find<UISprite>(T::kInstallBadge);
  titleLabel = Find<UILabel>(T::kTitle);
  subtitleLabel = Find<UILabel>(T::kSubtitle);
  installCaption = Find<UILabel>(T::kInstallCaption);
  installTimeLabel = Find<UILabel>(T::kInstallTime);
  videoRewardLabel = Find<UILabel>(T::kVideoReward);
  hurryUpButton = Find<JUVActionPriceButton>(T::kHurryUpButton);
  watchVideoButton = Find<JUVActionPriceButton>(T::kWatchButton);
  openSprites[0] = Find<UISprite>(T::kOpenA);
  openSprites[1] = Find<UISprite>(T::kOpenB);
  cellButton = ObjectMap::HandleOf(gameObject()->GetComponent<UIEventButton>());
  if (UIEventButton* b = cellButton.Get()) b->OnClickCallback.Add(TapCallback());
  if (UIEventButton* b = hurryUpButton.Get())
    b->OnClickCallback.Add(Bind(&PartCategoryCell::HurryUpButtonTapped));
  if (UIEventButton* b = watchVideoButton.Get()) {
    b->OnClickCallback.Add(Bind(&PartCategoryCell::WatchVideoButtonTapped));
  }
  DisabledLook(hurryUpButton.Get());
  DisabledLook(watchVideoButton.Get());
  SetInstallTime(0.0, "", 0);
}

void PartCategoryCell::LayoutSubviews() {
  if (!LayoutChildren()) return;
  SetObjectActive(openSprites[0], true);
  SetObjectActive(openSprites[1], true);
}

void PartCategoryCell::CellFinishedClosing() {
  ExpanderViewCell::CellFinishedClosing();
  SetObjectActive(openSprites[0], false);
  SetObjectActive(openSprites[1], false);
}

void PartCategoryCell::SetIconImage(const std::string& name, int /*id*/) {
  LoadIcon(iconTexture.Get(), name);
}

void PartCategoryCell::set_VideoAdRewardInst(std::shared_ptr<VideoAdReward> reward) {
  ExpanderViewCell::set_VideoAdRewardInst(std::move(reward));
  UpdateVideoReward();
}

void PartCategoryCell::UpdateVideoReward() {
  ShowVideoReward(videoRewardLabel.Get());
}

void PartCategoryCell::SetInstallTime(double seconds, const std::string& timeText, int rushCost) {
  installSeconds = seconds;
  UISprite* background = backgroundSprite.Get();
  const auto hideAll = [this] {
    for (UIReceiver r :
         {UIReceiver(hurryUpButton), UIReceiver(watchVideoButton), UIReceiver(installTimeLabel),
          UIReceiver(videoRewardLabel), UIReceiver(installCaption), UIReceiver(installBadge),
          UIReceiver(installSprite)}) {
      SetObjectActive(r, false);
    }
  };
  if (!Installing(seconds)) {
    hideAll();
    if (background) background->SetSpriteName(IdleBackground(ChildrenAreExpanded));
    return;
  }
  const bool appearing = !ObjectActive(hurryUpButton);
  if (appearing) hideAll();
  if (background) background->SetSpriteName(std::string(PanelTexts::kInstallingSprite));
  for (UIReceiver r :
       {UIReceiver(hurryUpButton), UIReceiver(installBadge), UIReceiver(installSprite),
        UIReceiver(installTimeLabel), UIReceiver(installCaption)}) {
    SetObjectActive(r, true);
  }
  if (UILabel* l = installTimeLabel.Get()) l->SetText(timeText);
  if (JUVActionPriceButton* hurry = hurryUpButton.Get()) {
    const Vector3 p = hurry->transform()->localPosition;
    // A negative cost is laid out as a free rush.
    const bool rush = rushCost > 0;
    if (UILabel* price = PriceLabel(hurry))
      price->SetText(rush ? std::to_string(rushCost) : RushText(0));
    if (rush) {
      SetObjectActive(videoRewardLabel, true);
      SetObjectActive(watchVideoButton, true);
    }
    hurry->transform()->localPosition = {p.x, rush ? kRushButtonY : kFreeRushButtonY, p.z};
  }
  if (appearing && !ChildrenAreExpanded) {
    AlphaList alphas;
    for (UIReceiver r :
         {UIReceiver(installBadge), UIReceiver(installTimeLabel), UIReceiver(videoRewardLabel),
          UIReceiver(installCaption), UIReceiver(installSprite)}) {
      AddAlpha(alphas, r, 1.0f);
    }
    AddButton(alphas, hurryUpButton.Get(), 1.0f, std::nullopt);
    AddButton(alphas, watchVideoButton.Get(), 1.0f, std::nullopt);
    Fade(alphas);
  }
  UpdateVideoReward();
}

void PartCategoryCell::AddInstallGroup(AlphaList& alphas, float alpha, bool enabled) {
  AddButton(alphas, hurryUpButton.Get(), alpha, enabled);
  AddButton(alphas, watchVideoButton.Get(), alpha, enabled);
  for (UIReceiver r :
       {UIReceiver(installCaption), UIReceiver(installTimeLabel), UIReceiver(videoRewardLabel),
        UIReceiver(installBadge), UIReceiver(installSprite)}) {
    AddAlpha(alphas, r, alpha);
  }
}

void PartCategoryCell::AdjustForExpansion() {
  AlphaList alphas;
  AddInstallGroup(alphas, 0.0f, false);
  Run(alphas, {}, true);
}

void PartCategoryCell::AdjustForCollapse(bool animated) {
  AlphaList alphas;
  AddInstallGroup(alphas, 1.0f, true);
  Run(alphas, {}, animated);
}

void PartCategoryCell::HurryUpButtonTapped(Component* sender) {
  if (ExpandDelegate)
    ExpandDelegate->ButtonTappedOnExpanderViewCell(dynamic_cast<UIEventButton*>(sender), this);
}

void PartCategoryCell::WatchVideoButtonTapped(Component* sender) {
  if (ExpandDelegate)
    ExpandDelegate->ButtonTappedOnExpanderViewCell(dynamic_cast<UIEventButton*>(sender), this);
}

// ---- PaintCell -----------------------------------------------------------------------------

void PaintCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  collapsedWidget = Find<UIWidget>(T::kCollapsed);
  openWidgets[0] = Find<UIWidget>(T::kOpenA);
  openWidgets[1] = Find<UIWidget>(T::kOpenB);
  buyButton = Find<UIEventButton>(T::kBuyButton);
  fadedWidgets[0] = Find<UIWidget>(T::kFadedA);
  fadedWidgets[1] = Find<UIWidget>(T::kFadedB);
  cellButton = Find<UIEventButton>(T::kCellButton);
  if (UIEventButton* b = buyButton.Get())
    b->OnReleaseCallback.Add(Bind(&PaintCell::BuyButtonTapped));
  if (UIEventButton* b = cellButton.Get()) b->OnClickCallback.Add(TapCallback());
}

void PaintCell::AdjustForExpansion() {
  AlphaList alphas;
  AddAlpha(alphas, collapsedWidget, 0.0f);
  AddAlpha(alphas, openWidgets[0], 1.0f);
  AddAlpha(alphas, openWidgets[1], 1.0f);
  const int state = static_cast<int>(CurrentPartState);
  if (state >= 0 && state <= 3) {
    const bool available = CurrentPartState == PartState::Available;
    AddButton(alphas, buyButton.Get(), available ? 1.0f : 0.0f, available);
    AddAlpha(alphas, fadedWidgets[0], 0.0f);
    AddAlpha(alphas, fadedWidgets[1], 0.0f);
  }
  Run(alphas, {}, true);
}

void PaintCell::AdjustForCollapse(bool animated) {
  AlphaList alphas;
  AddAlpha(alphas, collapsedWidget, 1.0f);
  AddAlpha(alphas, openWidgets[0], 0.0f);
  AddAlpha(alphas, openWidgets[1], 0.0f);
  const int state = static_cast<int>(CurrentPartState);
  if (state >= 0 && state <= 3) {
    AddButton(alphas, buyButton.Get(), 0.0f, false);
    AddAlpha(alphas, fadedWidgets[0], 0.0f);
    AddAlpha(alphas, fadedWidgets[1], 0.0f);
  }
  Run(alphas, {}, animated);
}
