/*
 * Turns state flags into visible marks on the garage cells. A setter stores its flag and calls the
 * matching Updated method, which touches just that flag's marks. In kit and part cells the owned,
 * installed and installing states share one badge, so the text written last is the one seen.
 * Setting owned, installed, installing and then locked lets each later state override the earlier
 * ones.
 */
#include "garage/screen/upgrade_cell_buttons.h"

#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "ui/display/image_views.h"
#include "foundation/game_timer.h"
#include "garage/screen/upgrade_view_texts.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using UIUtilities::SetActive;

void SetSprite(const Handle<UISprite>& sprite, std::string_view name) {
  UIUtilities::ChangeSpriteName(sprite.Get(), std::string(name));
}

// Shows the badge with the text.
void ShowBadge(const Handle<GameObject>& badge, const Handle<UILabel>& label,
               const std::string& text) {
  // The badge appears even when its label is missing; just the text is then left out.
  SetActive(badge, true);
  if (UILabel* l = label.Get()) l->SetText(text);
}

// Looked up at each call and not kept, so a refresh shows what Localization returns at that
// moment.
std::string OwnedText() { return Localization::Get(std::string(UpgradeViewTexts::OwnedKey)); }
std::string InstalledText() { return Localization::Get(std::string(UpgradeViewTexts::InstalledKey)); }

std::string Flags(bool owned, bool installed, bool installing, bool locked) {
  // The leading std::string makes each + a string concatenation, and the brackets are needed
  // because ?: binds more loosely than +.
  return std::string("owned=") + (owned ? "1" : "0") + " installed=" + (installed ? "1" : "0") +
         " installing=" + (installing ? "1" : "0") + " locked=" + (locked ? "1" : "0");
}

}  // namespace

// ---- Brand cell -------------------------------------------------------------------------------

void VCGarageUpgradeBrandCellButton::SetSelected(bool selected) {
  SetSprite(background, selected ? UpgradeViewTexts::SelectedCellSprite : UpgradeViewTexts::UnselectedCellSprite);
}

void VCGarageUpgradeBrandCellButton::HasNewPart(bool on) { SetActive(newMarker, on); }

// Each widget handle needs its line here; one left out would not be mapped to the copy's own
// widget.
void VCGarageUpgradeBrandCellButton::RemapReferences(const ObjectMap& map) {
  background = map.Map(background);
  newMarker = map.Map(newMarker);
}

// ---- Kit cell ---------------------------------------------------------------------------------

void VCGarageUpgradeKitCellButton::SetOwned(bool owned) {
  owned_ = owned;
  OwnedUpdated();
}

void VCGarageUpgradeKitCellButton::SetInstalled(bool installed) {
  installed_ = installed;
  InstalledUpdated();
}

void VCGarageUpgradeKitCellButton::SetInstalling(bool installing) {
  installing_ = installing;
  InstallingUpdated();
}

void VCGarageUpgradeKitCellButton::SetLocked(bool locked) {
  locked_ = locked;
  LockedUpdated();
}

void VCGarageUpgradeKitCellButton::IsNewPart(bool on) { SetActive(newMarker, on); }

// Clears the badge before looking at the flag, so it also wipes an installed or installing text.
// SetInstalled(true) followed by SetOwned(true) ends with the owned text; the reverse order ends
// with the installed one.
void VCGarageUpgradeKitCellButton::OwnedUpdated() {
  SetActive(statusBadge, false);
  if (owned_) ShowBadge(statusBadge, statusLabel, OwnedText());
}

void VCGarageUpgradeKitCellButton::InstalledUpdated() {
  if (installed_) {
    // Replaces the owned text, since both use the same badge and label.
    ShowBadge(statusBadge, statusLabel, InstalledText());
  } else if (!owned_) {
    // Reached when the cell is neither installed nor owned. An owned cell keeps its badge, so
    // owned = 1 and then installed = 0 still reads as owned.
    SetActive(statusBadge, false);
  }
}

void VCGarageUpgradeKitCellButton::InstallingUpdated() {
  if (installing_) {
    SetActive(installingIcon, true);
    // The display writes the countdown; until then the badge reads a zero time.
    ShowBadge(statusBadge, statusLabel, GameTimer::ConvertTimeToString(0, true));
  } else {
    // Hides the icon alone. The badge is left as it is, so an owned or installed text written just
    // before stays visible.
    SetActive(installingIcon, false);
  }
}

// In the kit cell no other setter touches the overlay, so the lock may be set at any point in the
// order.
void VCGarageUpgradeKitCellButton::LockedUpdated() { SetActive(lockOverlay, locked_); }

void VCGarageUpgradeKitCellButton::RemapReferences(const ObjectMap& map) {
  statusBadge = map.Map(statusBadge);
  statusLabel = map.Map(statusLabel);
  lockOverlay = map.Map(lockOverlay);
  newMarker = map.Map(newMarker);
  installingIcon = map.Map(installingIcon);
  baseCell = map.Map(baseCell);
}

// An owned and installed kit reads "owned=1 installed=1 installing=0 locked=0".
std::string VCGarageUpgradeKitCellButton::DumpState() const {
  return Flags(owned_, installed_, installing_, locked_);
}

// ---- Part cell --------------------------------------------------------------------------------

void VCGarageUpgradePartCellButton::SetLockType(PartCellLockType type) {
  lockType_ = type;
  LockTypeUpdated();
}

void VCGarageUpgradePartCellButton::SetOwned(bool owned) {
  owned_ = owned;
  OwnedUpdated();
}

void VCGarageUpgradePartCellButton::SetInstalled(bool installed) {
  installed_ = installed;
  InstalledUpdated();
}

void VCGarageUpgradePartCellButton::SetInstalling(bool installing) {
  installing_ = installing;
  InstallingUpdated();
}

// Belongs after the other state setters: SetOwned hides the overlay each time, and
// SetInstalled(false) and SetInstalling(false) hide it on a cell that is not owned. None of them
// changes locked_.
void VCGarageUpgradePartCellButton::SetLocked(bool locked) {
  locked_ = locked;
  LockedUpdated();
}

void VCGarageUpgradePartCellButton::HasNewPart(bool on) { SetActive(newMarker, on); }

void VCGarageUpgradePartCellButton::SetHighlighted(bool on) { SetActive(highlight, on); }

// A joined group of three parts takes Left, Center and Right in turn; a cell outside a group takes
// None, which shares its sprite with a selected cell.
void VCGarageUpgradePartCellButton::LockTypeUpdated() {
  switch (lockType_) {
    case PartCellLockType::None:
      SetSprite(background, UpgradeViewTexts::SelectedCellSprite);
      break;
    case PartCellLockType::Left:
      SetSprite(background, UpgradeViewTexts::GroupEdgeCellSprite);
      break;
    case PartCellLockType::Right:
      // Both ends of a group use one edge sprite; the horizontal flip makes it the right end.
      SetSprite(background, UpgradeViewTexts::GroupEdgeCellSprite);
      // The mirror stays when the cell later takes another type.
      if (UISprite* sprite = background.Get()) sprite->flip = UISpriteFlip::Horizontally;
      break;
    case PartCellLockType::Center:
      SetSprite(background, UpgradeViewTexts::GroupCenterCellSprite);
      break;
  }
}

// Starts from a bare cell: overlay and badge go first, then the owned text returns if the flag is
// set. Unlike the kit cell, this also removes the lock overlay.
void VCGarageUpgradePartCellButton::OwnedUpdated() {
  SetActive(lockOverlay, false);
  SetActive(statusBadge, false);
  if (owned_) ShowBadge(statusBadge, statusLabel, OwnedText());
}

void VCGarageUpgradePartCellButton::InstalledUpdated() {
  if (installed_) {
    // Changes the badge alone; an overlay already shown stays.
    ShowBadge(statusBadge, statusLabel, InstalledText());
  } else if (!owned_) {
    SetActive(lockOverlay, false);
    SetActive(statusBadge, false);
  }
}

// Shows a fixed text where the kit cell shows a time and an icon. Turning the flag off tests
// owned_ alone: an owned cell keeps the badge written before, and a cell that is not owned loses
// badge and overlay.
void VCGarageUpgradePartCellButton::InstallingUpdated() {
  if (installing_) {
    ShowBadge(statusBadge, statusLabel, std::string(UpgradeViewTexts::InstallingText));
  } else if (!owned_) {
    SetActive(lockOverlay, false);
    SetActive(statusBadge, false);
  }
}

void VCGarageUpgradePartCellButton::LockedUpdated() { SetActive(lockOverlay, locked_); }

void VCGarageUpgradePartCellButton::RemapReferences(const ObjectMap& map) {
  highlight = map.Map(highlight);
  lockOverlay = map.Map(lockOverlay);
  background = map.Map(background);
  statusBadge = map.Map(statusBadge);
  statusLabel = map.Map(statusLabel);
  newMarker = map.Map(newMarker);
  baseCell = map.Map(baseCell);
}

// The lock type is written as its number, so an owned right end begins "lockType=2 owned=1".
std::string VCGarageUpgradePartCellButton::DumpState() const {
  return "lockType=" + std::to_string(static_cast<int>(lockType_)) + " " +
         Flags(owned_, installed_, installing_, locked_);
}

// ---- Root category and category cell ----------------------------------------------------------

void VCGarageUpgradeRootPartCategoryButton::SetHighlighted(bool on) { SetActive(highlight, on); }

void VCGarageUpgradePartCategoryCellBehavior::SetHasNewParts(bool on) {
  hasNewParts_ = on;
  UpdateHasNewParts();
}

void VCGarageUpgradePartCategoryCellBehavior::UpdateHasNewParts() {
  SetActive(newPartsBadge, hasNewParts_);
}

// Sets both marks in either direction, so the same cell can become a front view and be turned
// back.
void VCGarageUpgradePartCategoryCellBehavior::DisplayAsFrontView(bool front) {
  SetSprite(background, front ? UpgradeViewTexts::SelectedCellSprite : UpgradeViewTexts::CategoryCellSprite);
  SetActive(hiddenInFrontView, !front);
}

void VCGarageUpgradePartCategoryCellBehavior::RemapReferences(const ObjectMap& map) {
  background = map.Map(background);
  hiddenInFrontView = map.Map(hiddenInFrontView);
  newPartsBadge = map.Map(newPartsBadge);
}

void VCGarageUpgradeRootPartCategoryButton::RemapReferences(const ObjectMap& map) {
  highlight = map.Map(highlight);
  nameLabel = map.Map(nameLabel);
  image = map.Map(image);
  resizableWidget = map.Map(resizableWidget);
}

void VCGarageUpgradePartBaseCellButton::RemapReferences(const ObjectMap& map) {
  nameLabel = map.Map(nameLabel);
  background = map.Map(background);
  cellSize = map.Map(cellSize);
}
