// The cells of the upgrade screen's side bar and bottom bar: brand, kit, part, paint and base
// cells, the root category tab and the category cell and header. Each holds its prefab's
// widgets and turns a few state flags into marks (badges, overlays, backgrounds); every flag's
// setter refreshes only its own marks, at once, so the final look follows the order in which a
// display sets them. What the cells show is decided by their displays. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class DownloadableImageView;
class UILabel;
class UISprite;
class UIWidget;
class VCGarageUpgradePartBaseCellButton;

class VCGarageUpgradeBrandCellButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradeBrandCellButton)
  Handle<UISprite> background;
  Handle<GameObject> newMarker;

  void SetSelected(bool selected);
  void HasNewPart(bool on);
  void RemapReferences(const ObjectMap& map) override;
};

class VCGarageUpgradeKitCellButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradeKitCellButton)
  Handle<GameObject> statusBadge;
  Handle<UILabel> statusLabel;
  Handle<GameObject> lockOverlay;
  Handle<GameObject> newMarker;
  Handle<GameObject> installingIcon;
  // The part base cell this cell sits in, when it sits in one.
  Handle<VCGarageUpgradePartBaseCellButton> baseCell;

  bool Owned() const { return owned_; }
  void SetOwned(bool owned);
  bool Installed() const { return installed_; }
  void SetInstalled(bool installed);
  bool Installing() const { return installing_; }
  void SetInstalling(bool installing);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  void IsNewPart(bool on);

  void OwnedUpdated();
  void InstalledUpdated();
  void InstallingUpdated();
  void LockedUpdated();
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

 private:
  bool owned_ = false;
  bool installed_ = false;
  bool installing_ = false;
  bool locked_ = false;
};

class VCGarageUpgradePartCellButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartCellButton)
  // Where the cell sits in a joined group of alternative parts.
  enum class PartCellLockType : int { None = 0, Left = 1, Right = 2, Center = 3 };

  Handle<UISprite> highlight;
  Handle<GameObject> lockOverlay;
  Handle<UISprite> background;
  Handle<GameObject> statusBadge;
  Handle<UILabel> statusLabel;
  Handle<GameObject> newMarker;
  // The part base cell this cell sits in, when it sits in one.
  Handle<VCGarageUpgradePartBaseCellButton> baseCell;

  PartCellLockType LockType() const { return lockType_; }
  void SetLockType(PartCellLockType type);
  bool Owned() const { return owned_; }
  void SetOwned(bool owned);
  bool Installed() const { return installed_; }
  void SetInstalled(bool installed);
  bool Installing() const { return installing_; }
  void SetInstalling(bool installing);
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  void HasNewPart(bool on);
  void SetHighlighted(bool on);

  // The background of a lock type; a value outside the four types changes nothing.
  void LockTypeUpdated();
  void OwnedUpdated();
  void InstalledUpdated();
  void InstallingUpdated();
  void LockedUpdated();
  void RemapReferences(const ObjectMap& map) override;
  std::string DumpState() const override;

 private:
  PartCellLockType lockType_ = PartCellLockType::None;
  bool owned_ = false;
  bool installed_ = false;
  bool installing_ = false;
  bool locked_ = false;
};
using PartCellLockType = VCGarageUpgradePartCellButton::PartCellLockType;

class VCGarageUpgradeRootPartCategoryButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradeRootPartCategoryButton)
  Handle<GameObject> highlight;
  // The category's name, hidden while the side bar is collapsed.
  Handle<UILabel> nameLabel;
  // The category's icon.
  Handle<DownloadableImageView> image;
  // The widget that follows the side bar's width.
  Handle<UIWidget> resizableWidget;

  void SetHighlighted(bool on);
  void RemapReferences(const ObjectMap& map) override;
};

// A paint swatch cell; its display fills it.
class VCGarageUpgradePaintCellButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradePaintCellButton)
};

// The outer cell around a kit or part cell (in its cell container); its display fills it.
class VCGarageUpgradePartBaseCellButton : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartBaseCellButton)
  Handle<UILabel> nameLabel;
  // Spans the inner cells; a pro-parts group widens it to all of them.
  Handle<UIWidget> background;
  // As wide as one inner cell.
  Handle<UIWidget> cellSize;
  void RemapReferences(const ObjectMap& map) override;
};

class VCGarageUpgradePartCategoryCellBehavior : public UIView {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartCategoryCellBehavior)
  Handle<UISprite> background;
  Handle<GameObject> hiddenInFrontView;
  Handle<GameObject> newPartsBadge;

  bool HasNewParts() const { return hasNewParts_; }
  void SetHasNewParts(bool on);
  void UpdateHasNewParts();
  // The front view stands before the category's cells in the bottom bar.
  void DisplayAsFrontView(bool front);
  void RemapReferences(const ObjectMap& map) override;

 private:
  bool hasNewParts_ = false;
};

// The head of an opened category; its display fills it.
class VCGarageUpgradePartCategoryHeaderBehavior : public Component {
 public:
  COMPONENT_CLONE(VCGarageUpgradePartCategoryHeaderBehavior)
};
