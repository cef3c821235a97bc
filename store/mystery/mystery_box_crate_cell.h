// MysteryBoxCrateCell: one box in the crate screen's scrolling list: its name, crate picture, the
// sale badge with its countdown and the token badge; tapping it selects the box. A recycled cell
// is configured again and stays registered once for the player's value changes. Main thread
// only.
#pragma once

#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "ui/display/display_helpers.h"

class MysteryBox;
class MysteryBoxImageView;
class MysteryBoxTokenCountView;
class UIEventButton;
class UILabel;

class MysteryBoxCrateCell : public Component, public NotificationObserver {
 public:
  COMPONENT_CLONE(MysteryBoxCrateCell)
  using Selected = std::function<void(const std::shared_ptr<MysteryBox>&)>;
  MysteryBoxCrateCell() = default;
  MysteryBoxCrateCell(const MysteryBoxCrateCell& other)
      : Component(other), NotificationObserver(), NameLabel(other.NameLabel), CrateImage(other.CrateImage),
        CellButton(other.CellButton), SaleBadge(other.SaleBadge), SaleLabel(other.SaleLabel),
        TokenBadgeParent(other.TokenBadgeParent) {}

  // Set in the prefab.
  Handle<UILabel> NameLabel;
  Handle<MysteryBoxImageView> CrateImage;
  Handle<UIEventButton> CellButton;
  Handle<GameObject> SaleBadge;
  Handle<UILabel> SaleLabel;
  Handle<GameObject> TokenBadgeParent;

  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  void ConfigureCellWithMysteryBox(std::shared_ptr<MysteryBox> box, Selected onSelected);
  // White when selected, all but invisible otherwise.
  void SetCellSelected(bool selected);
  const std::shared_ptr<MysteryBox>& GetConfigureMysteryBox() const { return box_; }
  void OnPropertyChanged(const NSNotification& notification);
  void OnCellSelected();
  MysteryBoxTokenCountView* TokenBadge() const;

 private:
  std::shared_ptr<MysteryBox> box_;
  Selected onSelected_;
  Handle<Component> tokenBadge_;
  CountdownHelper saleCountdown_;
};
