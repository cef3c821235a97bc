/*
 * Shows one wheel row of the tree through three displays that meet on the tree node. The cell
 * marks the row and passes size changes on to the main view. The main view keeps the chosen
 * diameter, previews it on the car and then has the status bar prepare itself again. The status
 * bar stores no size: it reads it back through the node whenever it evaluates the row or starts an
 * install or purchase, so the field must be set before the bar is refreshed. Install notifications
 * lead back into the UpdateDisplay methods.
 */
#include "garage/displays/wheel_displays.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_support.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/part_state.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/wheel.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/car_catalogue_libraries.h"
#include "staticdata/kit_wheel_tire_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/display/image_views.h"

namespace D = GarageItemDisplays;
namespace UC = BusinessExtension::UserCarBusinessExtension;

namespace {

// Gives null for a node of another kind, so the callers' single null check covers both a foreign
// node and an absent row.
std::shared_ptr<WheelToCar> WheelRowOf(const std::shared_ptr<ITreeNode>& node) {
  const auto wheel = std::dynamic_pointer_cast<VCGarageUpgradeWheelTreeNode>(node);
  return wheel ? wheel->Wheel() : nullptr;
}

// No diameter is passed here, unlike in the status bar, which asks about the size chosen in the
// main view.
int State(const WheelToCar& row, const UserCar& car) {
  return UserDataManager::SharedInstance().PartStateForWheel(row.WheelID(), car);
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------

void VCGarageUpgradeWheelDisplay::UpdateDisplay() {
  const auto row = WheelRowOf(Node());
  VCGarageUpgradeKitCellButton* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!row || !cell) return;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // The marks are cleared first because this runs again after install notifications; the branches
  // below only set what applies. Without a car the cell stays unmarked.
  cell->IsNewPart(false);
  cell->SetOwned(false);
  cell->SetInstalled(false);
  cell->SetInstalling(false);
  cell->SetLocked(false);
  if (!car) return;
  const int state = State(*row, *car);
  // Fetched ahead of the branches because both the lock and the new mark need it. The new mark
  // compares strictly: with an end date of 1000 the wheel is new at time 999 and no longer at
  // 1000, and a date of 0 or less means no mark.
  const auto wheel = row->Wheel();
  // An available wheel that can be bought gets no mark at all; only one without a catalogue wheel
  // or not for sale is locked.
  if (state == static_cast<int>(PartState::Available)) {
    if (!wheel || !wheel->IsPurchasable()) cell->SetLocked(true);
  } else {
    const auto owned = car->WheelAndTireConfiguration
                           ? car->WheelAndTireConfiguration->OwnedWheelsWithWheelID(row->WheelID())
                           : nullptr;
    // The owned and fitted marks need an ownership record on the car as well as the state. With a
    // record, the state Installed sets both marks, while any other state reaching this branch sets
    // only the owned one.
    if (owned) {
      cell->SetOwned(true);
      cell->SetInstalled(state == static_cast<int>(PartState::Installed));
      cell->SetInstalling(false);
      // Runs on each refresh that finds the wheel fitted, so the selection also moves here when an
      // install ends, not just when the cell first appears.
      if (cell->Installed()) D::SelectNode(Node());
    }
  }
  // A missing catalogue wheel shows no new mark.
  if (wheel && wheel->NewUntilDate() > 0)
    cell->IsNewPart(GameTimer::SharedInstance().GetTime() < static_cast<double>(wheel->NewUntilDate()));
}

void VCGarageUpgradeWheelDisplay::PrepareToBeShown() {
  D::ObserveInstallUpdates<&VCGarageUpgradeWheelDisplay::UpdateNotification>(this);
  UpdateDisplay();
  VCGarageUpgradeKitCellButton* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!cell) return;
  GarageDisplayHelpers::WireTap<VCGarageUpgradeWheelDisplay>(cell->gameObject()->GetComponent<UIEventButton>(), tapToken_, Node());
  if (const auto row = WheelRowOf(Node())) {
    // The picture's name comes from the wheel's id alone: wheel 42 gives the prefix, "42" and the
    // suffix.
    const std::string file =
        std::string(GarageItemDisplayTexts::WheelPicturePrefix) + std::to_string(row->WheelID()) + std::string(GarageItemDisplayTexts::ImageSuffix);
    D::DownloadPicture(D::PictureOf(cell->gameObject(), GarageItemDisplayTexts::CellPictureChildName), file, 1);
    D::SetBaseCellName(View(), row->ListingName());
  }
}

void VCGarageUpgradeWheelDisplay::UpdateNotification(const NSNotification& notification) {
  const auto job = GarageDisplayHelpers::InstallerOf(notification);
  const auto object = job ? job->UserInstallableObject() : nullptr;
  // Reacts to a job for any wheel, not just this row's, since fitting another wheel can take the
  // fitted mark away from this one.
  if (object && dynamic_cast<const UserWheel*>(object.get())) UpdateDisplay();
}

void VCGarageUpgradeWheelDisplay::OnButtonClicked(UIEventButton* /*sender*/) { D::SelectNode(Node()); }

void VCGarageUpgradeWheelDisplay::SetSelected(bool selected) {
  VCGarageUpgradeMainViewDisplay::SetSelected(selected);
  if (VCGarageUpgradeKitCellButton* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View())) D::SetCellBackground(cell->gameObject(), selected);
}

void VCGarageUpgradeWheelDisplay::MainViewSizeDidChange(int width, int height, bool animated) {
  if (auto* main = dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(MainViewDisplay().get()))
    main->UpdateSize(width, height, animated);
}

void VCGarageUpgradeWheelDisplay::PrepareToBeHidden() {
  VCGarageUpgradeMainViewDisplay::PrepareToBeHidden();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  D::DestroyView(*this);
  // The token belongs to a button of the view just destroyed, so it is forgotten with it. Destroy
  // also leads here, so this can run again after a normal hide.
  tapToken_ = 0;
}

// ---- Main view: the diameters ---------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradeWheelTreeNode> VCGarageUpgradeWheelMainViewDisplay::WheelNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradeWheelTreeNode>(Node());
}

void VCGarageUpgradeWheelMainViewDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  if (std::dynamic_pointer_cast<VCGarageUpgradeWheelTreeNode>(node)) GarageNodeViewDisplay::_displayTreeNode(node);
}

void VCGarageUpgradeWheelMainViewDisplay::PrepareToBeShown() {
  // The handler ignores the notification's content and runs UpdateDisplay, so a finished install
  // of any kind puts the choice back to the first diameter.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeWheelMainViewDisplay::UpdateNotification>(
      this, D::FinishedNotification());
  UpdateDisplay();
}

void VCGarageUpgradeWheelMainViewDisplay::UpdateDisplay() {
  const auto row = WheelRowOf(Node());
  auto* view = ViewAs<VCGarageWheelMainViewBehavior>();
  if (!row || !view) return;
  const std::vector<int32_t> sizes = WheelToCarStaticDataLibrary::GetWheelSizes(*row);
  // The callback holds the node weakly and looks up the main view when a size is tapped. Capturing
  // this display instead would leave a dangling pointer if the view outlived it; here such a tap
  // finds null and does nothing.
  view->SetUpWithWheelSizes(sizes, [node = std::weak_ptr<ITreeNode>(Node())](int32_t size) {
    const auto held = std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(node.lock());
    if (auto* main = dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(held ? held->MainViewDisplay.get() : nullptr))
      main->OnWheelSizeSelected(size);
  });
  // Must come before the selection below. If 17 was chosen and is again the first size,
  // OnWheelSizeSelected would otherwise see no change and return without a preview or a status bar
  // refresh. With no sizes the value stays -1.
  selectedDiameter_ = -1;
  if (sizes.empty()) return;
  OnWheelSizeSelected(sizes.front());
}

void VCGarageUpgradeWheelMainViewDisplay::OnWheelSizeSelected(int diameter) {
  // Tapping the current size again sends no second preview and leaves the request queue alone.
  if (diameter == selectedDiameter_) return;
  // Stored before anything else happens, because the status bar refreshed at the end reads the
  // size back from this field.
  selectedDiameter_ = diameter;
  if (auto* view = ViewAs<VCGarageWheelMainViewBehavior>()) view->OnWheelSizeSlected(diameter);
  const auto node = WheelNode();
  const auto row = node ? node->Wheel() : nullptr;
  if (row) {
    if (const auto wheel = row->Wheel()) {
      UnityCommManager& unity = UnityCommManager::SharedInstance();
      // The queue is cleared before the new preview goes in, as earlier size previews are
      // superseded by this one.
      unity.ClearRequestQueue(false);
      unity.ChangeCarWheel(wheel, diameter, row->CarID(), 0, true);
    } else {
      JUVLog::Warning("Garage wheel " + std::to_string(row->WheelID()) +
                      ": no catalogue wheel, nothing to preview");
    }
  }
  // Done even when there was nothing to preview, so that the bar's button matches the newly chosen
  // size.
  if (node && node->StatusBarDisplay) node->StatusBarDisplay->PrepareToBeShown();
}

void VCGarageUpgradeWheelMainViewDisplay::UpdateSize(int width, int height, bool animated) {
  if (auto* view = ViewAs<VCGarageWheelMainViewBehavior>())
    view->UpdateSize(static_cast<float>(width), static_cast<float>(height), animated);
}

void VCGarageUpgradeWheelMainViewDisplay::PrepareToBeHidden() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  const auto node = WheelNode();
  if (selectedDiameter_ == -1 || !node || !node->Selected()) return;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!car) return;
  // Also guards against a second run: if Destroy follows the hide, the check above sees -1 and the
  // fitted wheel is not requested twice.
  selectedDiameter_ = -1;
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  unity.ClearRequestQueue(false);
  const auto fitted = car->WheelAndTireConfiguration ? car->WheelAndTireConfiguration->InstalledWheels : nullptr;
  if (!fitted) return;
  // The car's record holds only the fitted wheel's id and size, while the preview call wants the
  // catalogue wheel, hence the lookup through the row. If 19 was previewed and 17 is fitted, 17 is
  // sent.
  const auto row = StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetWheelToCarByWheelIDAndCarID(
      fitted->WheelID, car->CarID);
  const auto wheel = row ? row->Wheel() : nullptr;
  if (wheel) unity.ChangeCarWheel(wheel, fitted->Diameter, row->CarID(), 0, true, true);
}

// ---- Status bar --------------------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradeWheelTreeNode> VCGarageUpgradeWheelStatusBarDisplay::WheelNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradeWheelTreeNode>(Node());
}

// Callers pass -1 on as it is, so it stands both for a missing main view and for no size chosen
// yet.
int VCGarageUpgradeWheelStatusBarDisplay::SelectedDiameter() const {
  const auto node = WheelNode();
  auto* main = node ? dynamic_cast<VCGarageUpgradeWheelMainViewDisplay*>(node->MainViewDisplay.get()) : nullptr;
  return main ? main->GetSelectedWheelSize() : -1;
}

void VCGarageUpgradeWheelStatusBarDisplay::PrepareToBeShown() {
  D::ObserveInstallUpdates<&VCGarageUpgradeWheelStatusBarDisplay::UpdateNotification>(this);
  UpdateDisplay();
}

void VCGarageUpgradeWheelStatusBarDisplay::PrepareToBeHidden() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void VCGarageUpgradeWheelStatusBarDisplay::UpdateDisplay() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  if (!bar) return;
  // The reset comes first, so a case that shows no action below, such as a fitted wheel or one not
  // for sale, ends up without a leftover button.
  const GarageStatusBarParts parts = D::ResetStatusBar(bar, this);
  const auto node = WheelNode();
  const auto row = node ? node->Wheel() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (row && car) {
    const int state = UserDataManager::SharedInstance().PartStateForWheel(row->WheelID(), *car, SelectedDiameter());
    // Three outcomes: an owned wheel offers the install, a fitted one offers nothing, and every
    // other state offers the purchase if the catalogue wheel is for sale.
    if (state == static_cast<int>(PartState::Owned)) {
      D::ShowAction(bar, parts, GarageItemDisplayTexts::InstallKey, GarageItemDisplayTexts::OwnedItemPrice, true);
    } else if (state != static_cast<int>(PartState::Installed)) {
      const auto wheel = row->Wheel();
      if (wheel && wheel->IsPurchasable()) {
        // A point price other than zero takes precedence over the coin price: 5 points and 2000
        // coins show 5 gems, while 0 points and 2000 coins show 2000 coins.
        const bool gems = row->PointPrice() != 0;
        D::ShowAction(bar, parts, GarageItemDisplayTexts::BuyKey, gems ? row->PointPrice() : row->CoinPrice(), gems);
      }
    }
  }
  D::ConfigureBreadcrumbs(bar, parts, node);
}

void VCGarageUpgradeWheelStatusBarDisplay::ActionButtonClicked() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  const auto node = WheelNode();
  const auto row = node ? node->Wheel() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // The loading view doubles as the lock against repeated taps: it is switched on right below, and
  // while it shows, another tap ends here.
  if (!bar || !row || !car || GaragePurchaseFlow::IsLoading(bar)) return;
  bar->ToggleBuyButtonLoadingView(true);
  const int diameter = SelectedDiameter();
  // Looked up with the chosen diameter. A record found here is fitted without a confirmation;
  // otherwise the tap continues to the purchase.
  const auto owned = UC::GetUserWheelForWheelOnUserCar(*car, *row, diameter);
  if (owned) {
    // A wheel fitted for a kit is left as it is (and the loading view on).
    if (!owned->InstalledForKit) PartInstallationManager::SharedInstance().Install(owned->CreateInstallerForUserCar(car));
    return;
  }
  const bool gems = row->PointPrice() != 0;
  const auto wheel = row->Wheel();
  const auto brand = wheel ? StaticDataLibraryManager::SharedInstance().BrandLibrary().GetBrandByBrandID(wheel->BrandID())
                           : nullptr;
  // The placeholders are filled in order, brand name first and listing name second; without a
  // brand the first is empty.
  const std::string title = FormatPlaceholders(Localization::Get(std::string(GarageItemDisplayTexts::BuyTitleKey)),
                                               {brand ? brand->BrandName() : std::string(), row->ListingName()});
  // The answer comes later, so the row, size and currency are captured by value: the purchase uses
  // what was chosen at the tap even if the selection has changed since.
  D::ConfirmSpend(
      title, D::PriceOnButton(bar), row->PointPrice() > 0, GarageItemDisplayTexts::BuyConfirmKey,
      [row, diameter, gems] {
        // The car is fetched again when the player confirms, not kept from the tap; without one,
        // nothing is bought.
        const auto buyer = VCGarageUpgradeBaseTreeNode::UserCar();
        const auto bought = WheelToCar::CreateUserWheel(*row);
        if (!buyer || !bought) return;
        // The new wheel is made from the row, which covers several sizes, so the chosen one has to
        // be set before its installer is created.
        bought->Diameter = static_cast<int16_t>(diameter);
        // The first argument is the currency: 1 for gems, 0 for coins.
        PartInstallationManager::SharedInstance().Purchase(gems ? 1 : 0, bought->CreateInstallerForUserCar(buyer));
      },
      D::LoadingOff(bar));
}

void VCGarageUpgradeWheelStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  // Any install job refreshes the bar, whatever its item, unlike the cell, which reacts to wheels
  // only.
  if (GarageDisplayHelpers::InstallerOf(notification)) UpdateDisplay();
}
