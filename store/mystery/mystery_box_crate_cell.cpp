/*
 * Fills one recyclable list cell from a box and keeps its token count current. Configuring stores
 * the box and the tap callback, then sets the name, picture, token badge and sale badge. After
 * that, a user-data notification refreshes just the token count, and a tap hands the stored box
 * back to the callback. The sale countdown and the notification registration outlive a single
 * configuration and end in OnDestroy.
 */
#include "store/mystery/mystery_box_crate_cell.h"

#include "engine/localization.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_label.h"
#include "foundation/text_format.h"
#include "player/player_store_texts.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_token_count_view.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"

void MysteryBoxCrateCell::Start() {
  if (UIEventButton* button = CellButton.Get()) {
    // Captures a handle instead of this, so a click that comes after the cell is gone resolves to
    // null and does nothing.
    button->OnClickCallback.Add([self = ObjectMap::HandleOf(this)](UIEventButton*) {
      if (MysteryBoxCrateCell* cell = self.Get()) cell->OnCellSelected();
    });
  }
}

void MysteryBoxCrateCell::OnDestroy() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  saleCountdown_.EndCountdown();
}

// The copy constructor takes the source's prefab handles as they are; this passes each through the
// map. The box, callback and token badge are not copied, so a clone starts unconfigured.
void MysteryBoxCrateCell::RemapReferences(const ObjectMap& map) {
  Component::RemapReferences(map);
  NameLabel = map.Map(NameLabel);
  CrateImage = map.Map(CrateImage);
  CellButton = map.Map(CellButton);
  SaleBadge = map.Map(SaleBadge);
  SaleLabel = map.Map(SaleLabel);
  TokenBadgeParent = map.Map(TokenBadgeParent);
}

MysteryBoxTokenCountView* MysteryBoxCrateCell::TokenBadge() const {
  return dynamic_cast<MysteryBoxTokenCountView*>(tokenBadge_.Get());
}

void MysteryBoxCrateCell::ConfigureCellWithMysteryBox(std::shared_ptr<MysteryBox> box, Selected onSelected) {
  box_ = std::move(box);
  onSelected_ = std::move(onSelected);
  if (!box_) return;
  if (UILabel* name = NameLabel.Get()) name->SetText(box_->Name);
  if (MysteryBoxImageView* image = CrateImage.Get()) image->LoadImage(box_->ListingImageFileName(), box_->ImageVersion, nullptr);
  // The badge is created once and reused when the cell is recycled; without this check each
  // configuration would add another under the same parent.
  if (!TokenBadge()) {
    GameObject* parent = TokenBadgeParent.Get();
    MysteryBoxTokenCountView* badge = parent ? MysteryBoxHelper::AddTokenViewToParent(*parent) : nullptr;
    tokenBadge_ = badge ? badge->handle() : Handle<Component>();
  }
  MysteryBoxHelper::UpdateMysteryBoxTokenCountView(TokenBadge(), box_->NumberTokens());

  const int32_t discount = box_->DiscountPercent();
  GameObject* sale = SaleBadge.Get();
  if (discount < 1) {
    if (sale) sale->SetActive(false);
  } else {
    if (UILabel* label = SaleLabel.Get()) {
      label->SetText(FormatPlaceholders(Localization::Get(std::string(MysteryBoxTexts::CrateSaleKey)), {std::to_string(discount)}));
    }
    if (sale) sale->SetActive(true);
    if (box_->SaleEndDate() > 0) {
      // A recycled cell may still be counting down for its former box, so that countdown ends
      // before the new one starts.
      saleCountdown_.EndCountdown();
      // The countdown holds the box weakly and so does not keep it alive; once the box is gone it
      // reports 0 seconds remaining.
      const std::weak_ptr<MysteryBox> shown = box_;
      saleCountdown_.StartCountdown(
          [shown] {
            const auto counted = shown.lock();
            return counted ? counted->TimeRemainingInSale() : 0;
          },
          [badge = SaleBadge] {
            if (GameObject* gone = badge.Get()) gone->SetActive(false);
          });
    }
  }
  NSNotificationCenter::DefaultCenter().AddObserver<&MysteryBoxCrateCell::OnPropertyChanged>(
      this, PlayerStoreTexts::UserDataChangedNotification);
}

void MysteryBoxCrateCell::OnPropertyChanged(const NSNotification& notification) {
  if (!box_ || !MysteryBoxHelper::WereTokensUpdatedBasedOnNotification(notification)) return;
  MysteryBoxHelper::UpdateMysteryBoxTokenCountView(TokenBadge(), box_->NumberTokens());
}

void MysteryBoxCrateCell::SetCellSelected(bool selected) {
  if (UIEventButton* button = CellButton.Get()) {
    button->SetBackgroundColorForAllStates(selected ? Color{1.0f, 1.0f, 1.0f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 0.004f});
  }
}

void MysteryBoxCrateCell::OnCellSelected() {
  if (onSelected_) onSelected_(box_);
}
