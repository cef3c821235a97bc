/*
 * Shows a tyre node in three places: its cell, the status bar and the main view with the
 * comparison. All three resolve the node to its TireToCar row through TireRowOf and ask
 * UserDataManager for the tyre's state, so they branch on the same PartState values. Selecting a
 * cell puts its tyre on the displayed car as a preview, and hiding the selected cell puts the
 * fitted one back. The status bar sends purchases and installs to PartInstallationManager, whose
 * notifications bring the displays up to date.
 */
#include "garage/displays/tire_displays.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text_format.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_support.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/part_state.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/car_catalogue_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"

namespace D = GarageItemDisplays;
namespace UC = BusinessExtension::UserCarBusinessExtension;

namespace {

// Null for a missing node and for a node of another kind, so callers need a single test.
std::shared_ptr<TireToCar> TireRowOf(const std::shared_ptr<ITreeNode>& node) {
  const auto tire = std::dynamic_pointer_cast<VCGarageUpgradeTireTreeNode>(node);
  return tire ? tire->TireToCar() : nullptr;
}

// The state is looked up by the tyre's own ID, not by the ID of the row that links it to the car.
int TireState(const TireToCar& row, const UserCar& car) {
  return UserDataManager::SharedInstance().PartStateForTire(row.TireID(), car);
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------

void VCGarageUpgradeTireDisplay::UpdateDisplay() {
  const auto row = TireRowOf(Node());
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!row || !cell) return;
  // The marks are cleared before the car is checked, so without a car the cell shows none instead
  // of keeping old ones.
  cell->SetOwned(false);
  cell->SetInstalled(false);
  cell->SetInstalling(false);
  cell->SetLocked(false);
  cell->IsNewPart(false);
  if (!car) return;
  const int state = TireState(*row, *car);
  // Available here means not owned. The cell then shows the lock if the catalogue has no such tyre
  // or does not sell it, and the ownership marks stay off.
  if (state == static_cast<int>(PartState::Available)) {
    const auto tire = StaticDataManager::SharedInstance().TireByTireID(row->TireID());
    cell->SetLocked(!tire || !tire->IsPurchasable());
    return;
  }
  // Ownership and fitting are read from the car's own configuration. Without a configuration the
  // tyre counts as not owned, which also guards the use of config below.
  const auto& config = car->WheelAndTireConfiguration;
  const auto owned = config ? config->OwnedTireWithTireID(row->TireID()) : nullptr;
  cell->SetOwned(owned != nullptr);
  if (!owned) return;
  // At most one tyre ID matches, so an owned tyre that is not the fitted one keeps just its owned
  // mark.
  if (config->InstalledTireID == owned->TireID) {
    cell->SetInstalled(true);
    cell->SetInstalling(false);
    // The fitted tyre becomes the selection whenever its cell refreshes.
    D::SelectNode(Node());
  }
}

void VCGarageUpgradeTireDisplay::PrepareToBeShown() {
  // The subscription and first drawing come before the cell lookup, so a view without a cell
  // button still gets its updates but no tap, picture or name.
  D::ObserveInstallUpdates<&VCGarageUpgradeTireDisplay::UpdateNotification>(this);
  UpdateDisplay();
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!cell) return;
  GarageDisplayHelpers::WireTap<VCGarageUpgradeTireDisplay>(cell->gameObject()->GetComponent<UIEventButton>(), tapToken_, Node());
  if (const auto row = TireRowOf(Node())) {
    // The picture is named after the row's ID, not the tyre's: row 12 gives the prefix, "12" and
    // the suffix.
    const std::string file =
        std::string(GarageItemDisplayTexts::TirePicturePrefix) + std::to_string(row->ID()) + std::string(GarageItemDisplayTexts::ImageSuffix);
    D::DownloadPicture(D::PictureOf(cell->gameObject(), GarageItemDisplayTexts::CellPictureChildName), file, 1);
    D::SetBaseCellName(View(), row->ListingName());
  }
}

void VCGarageUpgradeTireDisplay::OnButtonClicked(UIEventButton* /*sender*/) { D::SelectNode(Node()); }

void VCGarageUpgradeTireDisplay::UpdateNotification(const NSNotification& notification) {
  // Notifications that carry no installer are ignored.
  if (GarageDisplayHelpers::InstallerOf(notification)) UpdateDisplay();
}

// Selecting fits the tyre on the displayed car for preview and changes nothing the player owns.
// Deselecting leaves it on, since the next selected cell puts its own tyre there;
// PrepareToBeHidden uses selected_ to know whether a preview has to be undone.
void VCGarageUpgradeTireDisplay::SetSelected(bool selected) {
  VCGarageUpgradeMainViewDisplay::SetSelected(selected);
  selected_ = selected;
  if (selected) {
    if (const auto row = TireRowOf(Node())) {
      // A tyre missing from the library leaves the car as it is; the cell background still
      // changes.
      if (const auto tire = StaticDataLibraryManager::SharedInstance().TireLibrary().GetTireByTireID(row->TireID()))
        UnityCommManager::SharedInstance().ChangeCarTire(tire, 0, true);
    }
  }
  if (auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View()))
    D::SetCellBackground(cell->gameObject(), selected);
}

void VCGarageUpgradeTireDisplay::PrepareToBeHidden() {
  VCGarageUpgradeMainViewDisplay::PrepareToBeHidden();
  // Comes before the view is destroyed, so no notification can reach UpdateDisplay for a cell that
  // is being taken down.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  GameObject* view = View();
  if (!view || !Node()) return;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // Only the selected cell restores the fitted tyre, so the others do not each repeat the change
  // when the whole bar is hidden.
  if (selected_ && car && car->WheelAndTireConfiguration) {
    // The preview ends: the fitted tyre goes back on.
    if (const auto fitted = StaticDataLibraryManager::SharedInstance().TireLibrary().GetTireByTireID(
            car->WheelAndTireConfiguration->InstalledTireID))
      UnityCommManager::SharedInstance().ChangeCarTire(fitted, 0, true, true);
  }
  // Comes last, as the early return above relies on the view; the tap token is then reset so that
  // the next showing wires its new button from scratch.
  D::DestroyView(*this);
  tapToken_ = 0;
}

// ---- Status bar --------------------------------------------------------------------------------

std::shared_ptr<TireToCar> VCGarageUpgradeTireStatusBarDisplay::Row() const { return TireRowOf(Node()); }

void VCGarageUpgradeTireStatusBarDisplay::PrepareToBeShown() {
  // Purchasing has a handler of its own because, unlike the install updates, it must not redraw: a
  // redraw would end the loading view in mid-request.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeTireStatusBarDisplay::PartPurchasingNotification>(
      this, D::PurchasingNotification());
  D::ObserveInstallUpdates<&VCGarageUpgradeTireStatusBarDisplay::UpdateNotification>(this);
  UpdateDisplay();
}

void VCGarageUpgradeTireStatusBarDisplay::PrepareToBeHidden() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void VCGarageUpgradeTireStatusBarDisplay::UpdateDisplay() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  if (!bar) return;
  // The bar is reset first, then an action is offered for two states only: owned and available. In
  // other states, or without a row or a car, it stays as the reset left it.
  const GarageStatusBarParts parts = D::ResetStatusBar(bar, this);
  const auto row = Row();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (row && car) {
    const int state = TireState(*row, *car);
    if (state == static_cast<int>(PartState::Owned)) {
      // An owned tyre shows a fixed price constant in place of the row's price, because the
      // purchase is already made.
      D::ShowAction(bar, parts, GarageItemDisplayTexts::InstallKey, GarageItemDisplayTexts::OwnedItemPrice, false);
    } else if (state == static_cast<int>(PartState::Available)) {
      // Offered even when the catalogue tyre is not for sale (its cell shows the lock).
      const bool gems = row->PointPrice() != 0;
      // A point price other than zero wins over the coin price: 15 points and 300 coins shows 15
      // in gems, 0 points and 300 coins shows 300 in coins.
      D::ShowAction(bar, parts, GarageItemDisplayTexts::BuyKey, gems ? row->PointPrice() : row->CoinPrice(), gems);
    }
  }
  D::ConfigureBreadcrumbs(bar, parts, std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node()));
}

// Reads the state again at the tap, so the action follows the model and not the title on the
// button. A tap during a request is dropped by the loading check.
void VCGarageUpgradeTireStatusBarDisplay::ActionButtonClicked() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  const auto row = Row();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!bar || !row || !car || GaragePurchaseFlow::IsLoading(bar)) return;
  // Turned on before any request goes out, so a second tap cannot send it twice.
  bar->ToggleBuyButtonLoadingView(true);
  const int state = TireState(*row, *car);
  // Installing asks for no confirmation. The loading view stays on until an installer notification
  // redraws the bar.
  if (state == static_cast<int>(PartState::Owned)) {
    if (const auto owned = UC::GetUserTireForTireIDOnUserCar(*car, row->TireID()))
      PartInstallationManager::SharedInstance().Install(owned->CreateInstallerForUserCar(car));
    return;
  }
  if (state != static_cast<int>(PartState::Available)) return;
  const bool gems = row->PointPrice() != 0;
  const auto tire = StaticDataManager::SharedInstance().TireByTireID(row->TireID());
  // The brand only serves the title: if the tyre or its brand is not found, the name is left empty
  // and the purchase can still go ahead.
  const auto brand = tire ? StaticDataLibraryManager::SharedInstance().BrandLibrary().GetBrandByBrandID(tire->BrandID())
                          : nullptr;
  const std::string title = FormatPlaceholders(Localization::Get(std::string(GarageItemDisplayTexts::BuyTitleKey)),
                                               {brand ? brand->BrandName() : std::string(), row->ListingName()});
  // The dialog quotes the price as it stands on the button. The last argument takes the loading
  // view off when the spending does not go ahead.
  D::ConfirmSpend(
      title, D::PriceOnButton(bar), row->PointPrice() > 0, GarageItemDisplayTexts::BuyConfirmKey,
      [row, gems] {
        // The car is looked up when the player confirms, not captured at the tap, so the tyre goes
        // to the car that is current then; without one nothing is bought.
        const auto buyer = VCGarageUpgradeBaseTreeNode::UserCar();
        const auto bought = row->CreateUserTire();
        if (buyer && bought)
          PartInstallationManager::SharedInstance().Purchase(gems ? 1 : 0, bought->CreateInstallerForUserCar(buyer));
      },
      D::LoadingOff(bar));
}

void VCGarageUpgradeTireStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  const auto row = Row();
  // Other tyres' events are skipped, so they neither redraw this bar nor end its loading view.
  if (row && D::IsAboutItem(notification, row->TireID())) UpdateDisplay();
}

void VCGarageUpgradeTireStatusBarDisplay::PartPurchasingNotification(const NSNotification& notification) {
  // Recognised, and nothing changes: the loading view stays on until the next refresh.
  const auto row = Row();
  (void)(row && D::IsAboutItem(notification, row->TireID()));
}

// ---- Main view -----------------------------------------------------------------------------------

namespace {

namespace H = GarageDisplayHelpers;

// The stage group text, group name and description of the catalogue tyre; nothing without one.
void ShowTireTexts(Transform* row, const std::shared_ptr<Tire>& tire) {
  if (!tire) return;
  using Helper = VCGarageUpgradeMainViewDisplayHelper;
  // Both stage texts derive from the same stage number, so group and name always belong together.
  H::SetText(H::Named<UILabel>(row, "StageGroupLabel"), Helper::PartStageToGroupString(tire->Stage()));
  H::SetText(H::Named<UILabel>(row, "StageGroupNameLabel"), Helper::PartStageToGroupNameString(tire->Stage()));
  H::SetText(H::Named<UILabel>(row, "BrandLabel"), tire->Description());
}

}  // namespace

void VCGarageUpgradeTireMainViewDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // Nodes of other kinds are dropped before the base class sees them, so the view keeps showing
  // the last tyre.
  if (std::dynamic_pointer_cast<VCGarageUpgradeTireTreeNode>(node))
    VCGarageUpgradeNodeMainViewDisplay::_displayTreeNode(node);
}

void VCGarageUpgradeTireMainViewDisplay::PrepareToBeShown() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  // The start of an installation is not observed here; the view redraws once a purchase or an
  // installation is done.
  for (const std::string_view name : {D::PurchasedNotification(), D::FinishedNotification()})
    center.AddObserver<&VCGarageUpgradeTireMainViewDisplay::UpdateNotification>(this, name);
  UpdateDisplay();
}

void VCGarageUpgradeTireMainViewDisplay::PrepareToBeHidden() { VCGarageUpgradeNodeMainViewDisplay::PrepareToBeHidden(); }

// Redraws whichever item the event is about, because fitting another tyre also changes the figures
// this one is compared with.
void VCGarageUpgradeTireMainViewDisplay::UpdateNotification(const NSNotification& /*notification*/) { UpdateDisplay(); }

void VCGarageUpgradeTireMainViewDisplay::UpdateDisplay() {
  const auto row = TireRowOf(Node());
  auto* view = ViewAs<VCGarageUpgradePartMainViewBehavior>();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // The fitted tyre is read from the configuration several times below, so without one the view is
  // left untouched.
  if (!row || !view || !car || !car->WheelAndTireConfiguration) return;
  const CarPerformanceData current = UC::CalculateCarValuesData(*car).value_or(CarPerformanceData{});
  // The car as it stands with this tyre, on its own wheel.
  const UserCarPerformanceCar performanceCar(*car);
  // Starts from what is fitted now and swaps the tyre alone, so any difference between the current
  // and preview figures comes from this tyre.
  BusinessExtension::PerformanceFitting fitting = performanceCar.FittedNow();
  fitting.TireID = row->TireID();
  const CarPerformanceData preview = UC::GetCarPerformanceDataWithCarParts(performanceCar, fitting, true);
  const auto state = static_cast<PartState>(TireState(*row, *car));
  // The state of the front tyre decides whether the fitted row is shown at the end.
  const auto frontState = static_cast<PartState>(
      UserDataManager::SharedInstance().PartStateForTire(car->WheelAndTireConfiguration->InstalledFrontTireID, *car));

  Transform* figures = view->transform()->Find("Splitter/Figures");
  GameObject* fittedRow = H::NamedObject(figures, "FittedRow");
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  ShowTireTexts(fittedRow ? fittedRow->transform() : nullptr,
                catalogue.TireByTireID(car->WheelAndTireConfiguration->InstalledTireID));
  ShowTireTexts(figures ? figures->Find("PreviewedRow") : nullptr, catalogue.TireByTireID(row->TireID()));
  // The first stat row compares grip.
  Transform* gripRow = figures ? figures->Find("Horsepower") : nullptr;
  const std::string gripTitle = Localization::Get(std::string(GarageItemDisplayTexts::GripTitleKey));
  // The row is shared with other part views and named for horsepower, so both of its titles are
  // overwritten to read as grip.
  H::SetText(H::Named<UILabel>(gripRow, "CurrentTitleLabel"), gripTitle);
  H::SetText(H::Named<UILabel>(gripRow, "NewTitleLabel"), gripTitle);
  const BusinessExtension::PerformanceTire tire{.TireID = row->TireID(),
                                                .GripIncrease = static_cast<int32_t>(row->GripIncrease())};
  // Grip is computed apart from the performance data used for weight: the car's present total
  // against the total with this row's tyre ID and grip increase.
  H::FigureField(figures, "Horsepower", UC::TotalGrip(performanceCar), UC::TotalGripWithTire(performanceCar, tire),
                 state, false);
  H::FigureField(figures, "Weight", current.Weight, preview.Weight, state, true);
  // Grip and weight are the only figures filled in here, so the dyno graph and the three lower
  // stats are switched off.
  view->ToggleDynoGraphActive(false, true);
  view->ToggleBottomThreeStats(false);
  // Shown only when the front tyre counts as installed; its texts were filled in above either way.
  if (fittedRow) fittedRow->SetActive(frontState == PartState::Installed);
  H::ShowOwnedOrInstalledRow(H::NamedObject(figures, "StatusRow"), state);
}
