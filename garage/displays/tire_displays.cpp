#include "garage/displays/tire_displays.h"

#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/text_format.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_support.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/part_state.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/tire.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/wheel_and_tire_configuration.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/car_catalogue_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"

namespace D = GarageItemDisplays;
namespace T = GarageItemDisplayTexts;
namespace UC = BusinessExtension::UserCarBusinessExtension;

namespace {

std::shared_ptr<TireToCar> RowOf(const std::shared_ptr<ITreeNode>& node) {
  const auto tire = std::dynamic_pointer_cast<VCGarageUpgradeTireTreeNode>(node);
  return tire ? tire->TireToCar() : nullptr;
}

int TireState(const TireToCar& row, const UserCar& car) {
  return UserDataManager::SharedInstance().PartStateForTire(row.TireID(), car);
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------

void VCGarageUpgradeTireDisplay::UpdateDisplay() {
  const auto row = RowOf(Node());
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!row || !cell) return;
  cell->SetOwned(false);
  cell->SetInstalled(false);
  cell->SetInstalling(false);
  cell->SetLocked(false);
  cell->IsNewPart(false);
  if (!car) return;
  const int state = TireState(*row, *car);
  if (state == static_cast<int>(PartState::Available)) {
    const auto tire = StaticDataManager::SharedInstance().TireByTireID(row->TireID());
    cell->SetLocked(!tire || !tire->IsPurchasable());
    return;
  }
  const auto& config = car->WheelAndTireConfiguration;
  const auto owned = config ? config->OwnedTireWithTireID(row->TireID()) : nullptr;
  cell->SetOwned(owned != nullptr);
  if (!owned) return;
  if (config->InstalledTireID == owned->TireID) {
    cell->SetInstalled(true);
    cell->SetInstalling(false);
    // The fitted tyre becomes the selection whenever its cell refreshes.
    D::SelectNode(Node());
  }
}

void VCGarageUpgradeTireDisplay::PrepareToBeShown() {
  D::ObserveInstallUpdates<&VCGarageUpgradeTireDisplay::UpdateNotification>(this);
  UpdateDisplay();
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!cell) return;
  D::RouteTap<VCGarageUpgradeTireDisplay>(cell->gameObject()->GetComponent<UIEventButton>(), tapToken_, Node());
  if (const auto row = RowOf(Node())) {
    const std::string file =
        std::string(T::TirePicturePrefix) + std::to_string(row->ID()) + std::string(T::ImageSuffix);
    D::DownloadPicture(D::PictureOf(cell->gameObject(), T::CellPictureChildName), file, 1);
    D::SetBaseCellName(View(), row->ListingName());
  }
}

void VCGarageUpgradeTireDisplay::OnButtonClicked(UIEventButton* /*sender*/) { D::SelectNode(Node()); }

void VCGarageUpgradeTireDisplay::UpdateNotification(const NSNotification& notification) {
  if (GarageDisplayHelpers::InstallerOf(notification)) UpdateDisplay();
}

void VCGarageUpgradeTireDisplay::SetSelected(bool selected) {
  VCGarageUpgradeMainViewDisplay::SetSelected(selected);
  selected_ = selected;
  if (selected) {
    if (const auto row = RowOf(Node())) {
      if (const auto tire = StaticDataLibraryManager::SharedInstance().TireLibrary().GetTireByTireID(row->TireID()))
        UnityCommManager::SharedInstance().ChangeCarTire(tire, 0, true);
    }
  }
  if (auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View()))
    D::SetCellBackground(cell->gameObject(), selected);
}

void VCGarageUpgradeTireDisplay::PrepareToBeHidden() {
  VCGarageUpgradeMainViewDisplay::PrepareToBeHidden();
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  GameObject* view = View();
  if (!view || !Node()) return;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (selected_ && car && car->WheelAndTireConfiguration) {
    // The preview ends: the fitted tyre goes back on.
    if (const auto fitted = StaticDataLibraryManager::SharedInstance().TireLibrary().GetTireByTireID(
            car->WheelAndTireConfiguration->InstalledTireID))
      UnityCommManager::SharedInstance().ChangeCarTire(fitted, 0, true, true);
  }
  D::DestroyView(*this);
  tapToken_ = 0;
}

// ---- Status bar --------------------------------------------------------------------------------

std::shared_ptr<TireToCar> VCGarageUpgradeTireStatusBarDisplay::Row() const { return RowOf(Node()); }

void VCGarageUpgradeTireStatusBarDisplay::PrepareToBeShown() {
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
  const GarageStatusBarParts parts = D::ResetStatusBar(bar, this);
  const auto row = Row();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (row && car) {
    const int state = TireState(*row, *car);
    if (state == static_cast<int>(PartState::Owned)) {
      D::ShowAction(bar, parts, T::InstallKey, T::OwnedItemPrice, false);
    } else if (state == static_cast<int>(PartState::Available)) {
      // Offered even when the catalogue tyre is not for sale (its cell shows the lock).
      const bool gems = row->PointPrice() != 0;
      D::ShowAction(bar, parts, T::BuyKey, gems ? row->PointPrice() : row->CoinPrice(), gems);
    }
  }
  D::ConfigureBreadcrumbs(bar, parts, std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node()));
}

void VCGarageUpgradeTireStatusBarDisplay::ActionButtonClicked() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  const auto row = Row();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!bar || !row || !car || GaragePurchaseFlow::IsLoading(bar)) return;
  bar->ToggleBuyButtonLoadingView(true);
  const int state = TireState(*row, *car);
  if (state == static_cast<int>(PartState::Owned)) {
    if (const auto owned = UC::GetUserTireForTireIDOnUserCar(*car, row->TireID()))
      PartInstallationManager::SharedInstance().Install(owned->CreateInstallerForUserCar(car));
    return;
  }
  if (state != static_cast<int>(PartState::Available)) return;
  const bool gems = row->PointPrice() != 0;
  const auto tire = StaticDataManager::SharedInstance().TireByTireID(row->TireID());
  const auto brand = tire ? StaticDataLibraryManager::SharedInstance().BrandLibrary().GetBrandByBrandID(tire->BrandID())
                          : nullptr;
  const std::string title = FormatPlaceholders(Localization::Get(std::string(T::BuyTitleKey)),
                                               {brand ? brand->BrandName() : std::string(), row->ListingName()});
  D::ConfirmSpend(
      title, D::PriceOnButton(bar), row->PointPrice() > 0, T::BuyConfirmKey,
      [row, gems] {
        const auto buyer = VCGarageUpgradeBaseTreeNode::UserCar();
        const auto bought = row->CreateUserTire();
        if (buyer && bought)
          PartInstallationManager::SharedInstance().Purchase(gems ? 1 : 0, bought->CreateInstallerForUserCar(buyer));
      },
      D::LoadingOff(bar));
}

void VCGarageUpgradeTireStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  const auto row = Row();
  if (row && D::IsAboutItem(notification, row->TireID())) UpdateDisplay();
}

void VCGarageUpgradeTireStatusBarDisplay::PartPurchasingNotification(const NSNotification& notification) {
  // Recognised, and nothing changes: the loading view stays on until the next refresh.
  const auto row = Row();
  (void)(row && D::IsAboutItem(notification, row->TireID()));
}
