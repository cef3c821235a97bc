/*
 * Drives three kinds of panel row, whose widgets are found by GetUIComponents and kept as handles
 * that are checked for null at use. A tyre or wheel row fetches its image through a cache callback
 * and, as it opens or closes, slides widgets sideways and fades in the button its state calls for.
 * A brand row shows its logo and toggles two extra views. The preview row creates its size buttons
 * on expansion and destroys them on collapse. A size tap there sets a lock, subscribes to the swap
 * notification and hands the tap to the delegate; EnableSizeButtons undoes the lock and the
 * subscription.
 */
#include "garage/panel/tire_wheel_cell.h"

#include <cstdio>

#include "car/sprite/car_sprite_notifications.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "garage/panel/panel_texts.h"
#include "player/session_data_manager.h"
#include "ui/widgets/ui_utilities.h"

using namespace PanelCells;

// ---- TireWheelCell -------------------------------------------------------------------------

void TireWheelCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  iconTexture = Find<UITexture>(T::kIcon);
  shiftingWidgets[0] = Find<UIWidget>(T::kShiftingA);
  shiftingWidgets[1] = Find<UIWidget>(T::kShiftingB);
  priceWidgets[0] = Find<UIWidget>(T::kPriceA);
  priceWidgets[1] = Find<UIWidget>(T::kPriceB);
  buyButton = Find<UIEventButton>(T::kBuyButton);
  hurryUpButton = Find<UIEventButton>(T::kHurryUpButton);
  installButton = Find<UIEventButton>(T::kInstallButton);
  openMarker = Find<UIWidget>(T::kOpenMarker);
  cellButton = Find<UIEventButton>(T::kCellButton);
  loadingIndicator = ObjectMap::HandleOf(FindChild(T::kLoading));
  AddActionButton(buyButton.Get(), &TireWheelCell::BuyButtonTapped);
  AddActionButton(hurryUpButton.Get(), &TireWheelCell::HurryUpButtonTapped);
  AddActionButton(installButton.Get(), &TireWheelCell::InstallButtonTapped);
  if (UIEventButton* b = cellButton.Get()) b->OnClickCallback.Add(TapCallback());
}

// Asks for an image at most once per name and never replaces one already shown. After
// ParentCollapsed has cleared the texture, the same name is still refused here, so the reload
// comes from ParentExpanded.
void TireWheelCell::SetIconImage(const std::string& name, int version) {
  UITexture* icon = iconTexture.Get();
  if (!icon || icon->gameObject()->name() == name || icon->mainTexture) return;
  // The object's name marks the request in flight.
  icon->gameObject()->SetName(name);
  RequestImage(name, version);
}

void TireWheelCell::RequestImage(const std::string& name, int version) {
  // The callback captures a handle instead of this, so an answer that arrives after the cell is
  // gone does nothing.
  Handle<TireWheelCell> self = ObjectMap::HandleOf(this);
  // A second request overwrites the delegate of the first, and since the cache holds it only
  // weakly, the earlier answer no longer has a receiver.
  imageDone_ = std::make_shared<ImageCacheManager::GetImageDone>(
      [self](ImageCacheManager::ImageCacheData& data) {
        if (TireWheelCell* cell = self.Get())
          cell->ImageLoaded(ImageCacheManager::Instance(), data);
      });
  ImageCacheManager::Instance().GetImage(
      name, version, SessionDataManager::SharedInstance().assetBaseURLString + name, imageDone_,
      kImageCacheMode, false);
}

void TireWheelCell::ImageLoaded(ImageCacheManager& /*manager*/,
                                ImageCacheManager::ImageCacheData& data) {
  if (!data.texture) return;  // the loading indicator stays
  SetObjectActive(loadingIndicator, false);
  UIUtilities::ChangeTexture(iconTexture.Get(), data.texture);
}

void TireWheelCell::ParentExpanded() {
  UITexture* icon = iconTexture.Get();
  // A texture still in place needs no new request; a row without an image name has nothing to
  // load.
  if (iconImageName.empty() || !icon || icon->mainTexture) return;
  RequestImage(iconImageName, 0);
}

void TireWheelCell::ParentCollapsed() {
  // Without a name ParentExpanded could not load the image again, so such a row keeps its texture.
  if (iconImageName.empty()) return;
  UIUtilities::ClearUITexture(iconTexture.Get());
}

float TireWheelCell::OpeningShift() const {
  // With an image 80 wide and a marker 20 wide the shift is 80 / 2 + 20 = 60.
  return UIUtilities::GetRelativeSize(iconTexture).x / 2.0f +
         UIUtilities::GetRelativeSize(openMarker).x;
}

void TireWheelCell::AdjustForExpansion() {
  ExpanderViewCell::AdjustForExpansion();
  Adjust(true, true);
}

void TireWheelCell::AdjustForCollapse(bool animated) {
  ExpanderViewCell::AdjustForCollapse(animated);
  Adjust(false, animated);
}

void TireWheelCell::Adjust(bool opening, bool animated) {
  // The move is relative to the current position, not to a stored one: a shift of 60 takes x from
  // 10 to 70 on opening and back to 10 on closing. Openings and closings must therefore alternate,
  // with the same widget sizes, or the widgets drift.
  const float shift = opening ? OpeningShift() : -OpeningShift();
  PositionList positions;
  for (UIReceiver r :
       {UIReceiver(iconTexture), UIReceiver(shiftingWidgets[0]), UIReceiver(shiftingWidgets[1])}) {
    if (Transform* t = r.transform()) {
      const Vector3 p = t->localPosition;
      positions.emplace_back(t, Vector3{p.x + shift, p.y, p.z});
    }
  }
  AlphaList alphas;
  AddAlpha(alphas, openMarker, opening ? 1.0f : 0.0f);
  const int state = static_cast<int>(CurrentPartState);
  // Other states, such as Locked (5), leave the buttons and prices as they are; the row still
  // slides and fades its marker.
  if (state >= 0 && state <= 3) {
    // The one button the state shows: on opening buy, install or hurry-up; on closing only a
    // running installation keeps its hurry-up button.
    UIEventButton* shown = nullptr;
    if (opening) {
      // Indexed by the state's number, so the order must follow PartState: 0 buy, 1 install, 2
      // hurry-up, 3 (Installed) no button.
      UIEventButton* byState[] = {buyButton.Get(), installButton.Get(), hurryUpButton.Get(),
                                  nullptr};
      shown = byState[state];
    } else if (CurrentPartState == PartState::Installing) {
      shown = hurryUpButton.Get();
    }
    for (UIEventButton* b : {buyButton.Get(), installButton.Get(), hurryUpButton.Get()}) {
      if (b) AddButton(alphas, b, b == shown ? 1.0f : 0.0f, b == shown);
    }
    // Prices show only on a closed row whose item is Available; on an open one the buy button
    // takes over.
    const float prices = !opening && CurrentPartState == PartState::Available ? 1.0f : 0.0f;
    AddAlpha(alphas, priceWidgets[0], prices);
    AddAlpha(alphas, priceWidgets[1], prices);
  }
  Run(alphas, positions, animated);
}

// ---- WheelBrandCell ------------------------------------------------------------------------

void WheelBrandCell::GetUIComponents() {
  ExpanderViewCell::GetUIComponents();
  namespace T = PanelTexts;
  brandImageView = Find<WheelBrandImageView>(T::kBrandImage);
  openViews[0] = Find<UIView>(T::kOpenA);
  openViews[1] = Find<UIView>(T::kOpenB);
  cellButton = ObjectMap::HandleOf(gameObject()->GetComponent<UIEventButton>());
  if (UIEventButton* b = cellButton.Get()) b->OnClickCallback.Add(TapCallback());
}

void WheelBrandCell::ShowOpenViews(bool shown) {
  for (const Handle<UIView>& view : openViews) SetObjectActive(view, shown);
}

void WheelBrandCell::LayoutSubviews() {
  // The views appear once LayoutChildren returns true and are hidden in CellFinishedClosing, so
  // they remain visible while the row is still closing.
  if (LayoutChildren()) ShowOpenViews(true);
}

void WheelBrandCell::CellFinishedClosing() {
  ExpanderViewCell::CellFinishedClosing();
  ShowOpenViews(false);
}

void WheelBrandCell::SetIconImage(const std::string& name, int version) {
  WheelBrandImageView* view = brandImageView.Get();
  if (!view) return;
  UITexture* logo = view->texture.Get();
  // Only a logo with a texture blocks the call; a shown logo stays even if the new name differs.
  if (logo && logo->mainTexture) return;
  view->SetWheelBrand(name, version);
}

// ---- WheelPreviewCell ----------------------------------------------------------------------

WheelPreviewCell::WheelPreviewCell(const WheelPreviewCell& other)
    : PerformanceDetailCell(other), NotificationObserver(other) {
  // A copy starts with no buttons and unlocked.
  CurrentWheelSizeButtons.clear();
  // A copied lock would make the new cell ignore size taps until EnableSizeButtons ran on it.
  sizeButtonsLocked_ = false;
}

WheelPreviewCell::~WheelPreviewCell() = default;

void WheelPreviewCell::Initialize() {
  AddUnityTap();
  // Forgets the handles without destroying their objects; ClearAllSizeButtons is the one that
  // destroys.
  CurrentWheelSizeButtons.clear();
}

void WheelPreviewCell::GetUIComponents() {
  namespace T = PanelTexts;
  sizeTable = Find<UITable>(T::kSizeTable);
  Handle<WheelPreviewCell> self = ObjectMap::HandleOf(this);
  if (UITable* table = sizeTable.Get()) {
    table->onReposition = {[self] {
      if (WheelPreviewCell* cell = self.Get()) cell->OnTableRepositioned();
    }};
  }
  sizePanel = ObjectMap::HandleOf(gameObject()->GetComponent<UIPanel>());
  tapButton = ObjectMap::HandleOf(gameObject()->GetComponent<UIEventButton>());
  installedIcon = Find<UIView>(T::kInstalledIcon);
  installedLabel = Find<UILabel>(T::kInstalledLabel);
}

std::vector<UIEventButton*> WheelPreviewCell::WheelSizeButtons() const {
  std::vector<UIEventButton*> buttons;
  // Skips buttons that no longer exist, so a position in the result need not match one in
  // CurrentWheelSizeButtons.
  for (const Handle<UIEventButton>& b : CurrentWheelSizeButtons) {
    if (UIEventButton* button = b.Get()) buttons.push_back(button);
  }
  return buttons;
}

namespace {

void TintBackground(UIEventButton* button) {
  if (UISprite* s = button ? button->backgroundSprite.Get() : nullptr) s->color = Color::white();
}

void SetCollider(UIEventButton* button, bool enabled) {
  if (BoxCollider* box = button ? button->boxCollider() : nullptr) box->SetEnabled(enabled);
}

}  // namespace

void WheelPreviewCell::LayoutWheelSizeButtons() {
  // Removes the buttons of an earlier layout first, so repeated calls do not pile up duplicates.
  ClearAllSizeButtons();
  UITable* table = sizeTable.Get();
  for (size_t i = 0; i < CurrentWheelSizes.size(); ++i) {
    char name[32];
    // Zero padding makes the names sort as text in index order: with two digits 02 comes before
    // 10, while a bare 2 would come after it.
    std::snprintf(name, sizeof name, "%0*zu", PanelTexts::kSizeNameDigits, i);
    GameObject* made = UIUtilities::InstantiatePrefab(
        std::string(PanelTexts::kWheelSizeButtonPrefab), name,
        table ? table->transform() : transform(), Vector3{}, Vector3::one());
    UIEventButton* button = made ? made->GetComponent<UIEventButton>() : nullptr;
    if (!button) {
      JUVLog::Error("WheelPreviewCell: the size button prefab has no button");
      // An instance without a button is not in the list, so ClearAllSizeButtons would never remove
      // it.
      if (made) GameObject::Destroy(made);
      continue;
    }
    button->SetTitle(std::to_string(CurrentWheelSizes[i]) + std::string(PanelTexts::kSizeSuffix),
                     UIControlState::Normal);
    button->SetBackgroundImage(std::string(PanelTexts::kSizeSprite), UIControlState::Normal);
    button->SetBackgroundImage(std::string(PanelTexts::kSelectedSizeSprite),
                               UIControlState::Selected);
    TintBackground(button);
    button->SetTitleColor(kSizeTitleColor, UIControlState::Normal);
    button->OnClickCallback.Add(Bind(&WheelPreviewCell::WheelSizeButtonSelected));
    CurrentWheelSizeButtons.push_back(ObjectMap::HandleOf(button));
  }
  if (UIEventButton* first =
          CurrentWheelSizeButtons.empty() ? nullptr : CurrentWheelSizeButtons.front().Get()) {
    first->SetSelected(true);
    TintBackground(first);
  }
  // Ends any lock left from the previous set of buttons and makes the new ones tappable.
  EnableSizeButtons();
}

void WheelPreviewCell::ClearAllSizeButtons() {
  for (const Handle<UIEventButton>& b : CurrentWheelSizeButtons) {
    if (UIEventButton* button = b.Get()) GameObject::Destroy(button->gameObject());
  }
  CurrentWheelSizeButtons.clear();
}

void WheelPreviewCell::WheelSizeButtonSelected(Component* sender) {
  if (sizeButtonsLocked_) return;
  auto* chosen = dynamic_cast<UIEventButton*>(sender);
  if (!chosen) {
    // Checked before locking: a wrong sender must not leave the sizes locked with no swap coming.
    JUVLog::Error(
        "WheelPreviewCell.WheelSizeButtonSelected: the sender is not a button; nothing changes");
    return;
  }
  UIUtilities::SetAlpha(sizePanel.Get(), kLockedAlpha);
  sizeButtonsLocked_ = true;
  // Subscribed before the delegate hears of the tap, so a swap reported during that call is not
  // missed.
  NSNotificationCenter::DefaultCenter().AddObserver<&WheelPreviewCell::EnableSizeButtons>(
      this, WheelSwappedNotification);
  // Walks the handle list itself so that the index counts vanished buttons too: tapping the second
  // of three gives 1. It stays -1 if the sender is not in the list.
  int position = -1;
  for (size_t i = 0; i < CurrentWheelSizeButtons.size(); ++i) {
    UIEventButton* button = CurrentWheelSizeButtons[i].Get();
    if (!button) continue;
    button->SetSelected(false);
    SetCollider(button, false);
    if (button == chosen) position = static_cast<int>(i);
  }
  chosen->SetSelected(true);
  TintBackground(chosen);
  SetSelectedWheelSizeIndex(position);
  // Comes last because the delegate may read the new index or cause the swap at once. If the
  // unlock ran before the loop above, the loop would switch the colliders off again with nothing
  // left to restore them.
  if (ExpandDelegate) ExpandDelegate->ButtonTappedOnExpanderViewCell(chosen, this);
}

// Runs on the swap notification, after a layout and on collapse. Dropping the subscription here
// makes it last for one swap; the next tap subscribes again.
void WheelPreviewCell::EnableSizeButtons() {
  UIUtilities::SetAlpha(sizePanel.Get(), 1.0f);
  sizeButtonsLocked_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, WheelSwappedNotification);
  for (UIEventButton* button : WheelSizeButtons()) SetCollider(button, true);
}

void WheelPreviewCell::AdjustForExpansion() {
  ExpanderViewCell::AdjustForExpansion();
  // The buttons must exist before the table arranges them; its reposition callback then centres
  // the table.
  LayoutWheelSizeButtons();
  if (UITable* table = sizeTable.Get()) table->Reposition();
}

void WheelPreviewCell::AdjustForCollapse(bool animated) {
  ExpanderViewCell::AdjustForCollapse(animated);
  ClearAllSizeButtons();
  // With the buttons gone, this resets the panel's alpha, the lock and the subscription, so a row
  // closed in mid-swap does not reopen locked.
  EnableSizeButtons();
}

void WheelPreviewCell::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void WheelPreviewCell::OnTableRepositioned() {
  if (UITable* table = sizeTable.Get()) UIUtilities::CenterObject(table->transform(), true, false);
}

UILabel* WheelPreviewCell::InstalledLabel() {
  UILabel* label = installedLabel.Get();
  // The caption is looked up on each call, not kept from an earlier one.
  if (label) label->SetText(Localization::Get(std::string(PanelTexts::kInstalledCaptionKey)));
  return label;
}
