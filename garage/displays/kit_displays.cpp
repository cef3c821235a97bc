/*
 * Draws a kit of the upgrade tree as a cell, a status bar and a main view, and starts its
 * purchase, installation or rush. Each redraw looks up the player's car and the kit owned on its
 * engine again instead of keeping them, so an UpdateDisplay can be repeated at any moment. Taps on
 * the status bar go through a confirmation where something is spent, then to
 * PartInstallationManager; the install notifications observed here bring the displays up to date
 * afterwards. The main view takes its preview from KitParts, which picks the engine parts that
 * stand for the kit.
 */
#include "garage/displays/kit_displays.h"

#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/error_platform.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/text_format.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/garage_item_display_support.h"
#include "garage/displays/garage_item_display_texts.h"
#include "garage/garage_screen_parts.h"
#include "garage/install/base_installer.h"
#include "garage/part_state.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/garage_text_link.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/kit.h"
#include "model/owned_object_lookups.h"
#include "model/part_category.h"
#include "model/user_car.h"
#include "model/user_engine.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "staticdata/part_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/video_ads_screen_keys.h"
#include "ui/widgets/ui_utilities.h"

namespace D = GarageItemDisplays;
namespace EngineX = BusinessExtension::UserEngineBusinessExtension;
namespace UC = BusinessExtension::UserCarBusinessExtension;

// KitParts sorts the catalogue by the first of these keys and relies on the front entry being the
// lowest stage, so the build stops if the two spellings drift apart.
static_assert(GarageItemDisplayTexts::StageSortKey == EnginePartStaticDataLibrary::StageSortKey);

namespace {

using GarageScreenParts::kTick;

// A null node and a node of another kind both give null, so callers need a single check on the
// kit.
std::shared_ptr<Kit> KitOfNode(const std::shared_ptr<ITreeNode>& node) {
  const auto kit = std::dynamic_pointer_cast<VCGarageUpgradeKitTreeNode>(node);
  return kit ? kit->Kit() : nullptr;
}

}  // namespace

// The kit is looked up through the car's engine, so a missing car or engine reads the same as a
// kit that is not owned.
std::shared_ptr<UserKit> GarageKitDisplays::OwnedKit(const Kit& kit) {
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  const auto engine = car ? car->UserEngine : nullptr;
  return engine ? EngineX::OwnedKitWithKitID(*engine, kit.KitID()) : nullptr;
}

// ---- Cell ---------------------------------------------------------------------------------------

void VCGarageUpgradeKitDisplay::UpdateDisplay() {
  // Runs on showing and again on install notifications, so it must also take back marks that an
  // earlier run set.
  const auto kit = KitOfNode(Node());
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!kit || !cell) return;
  // Cleared before ownership is looked at; the installing mark comes back below only while the
  // timer of this kit runs.
  cell->IsNewPart(false);
  cell->SetInstalling(false);
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // With no current car the kit is shown as unlocked, since there is nothing to test it against.
  cell->SetLocked(car && UserDataManager::SharedInstance().PartStateForKit(*kit, *car) ==
                             static_cast<int>(PartState::Locked));
  // Without an owned kit the owned and fitted marks stay as they are.
  const auto owned = GarageKitDisplays::OwnedKit(*kit);
  if (!owned) return;
  cell->SetOwned(true);
  // Installed is already true while the installation timer runs, so it does not mean fitted by
  // itself. Installed with IsInstalling gives the installing mark and SetInstalled(false);
  // Installed without it gives the fitted mark; an owned kit with Installed false gets neither.
  const bool installing = owned->Installed && owned->IsInstalling();
  cell->SetInstalled(owned->Installed && !installing);
  auto& center = NSNotificationCenter::DefaultCenter();
  if (installing) {
    cell->SetInstalling(true);
    // Written here as well as in UpdateTimer, so the countdown is right at once instead of from
    // the next tick on.
    if (UILabel* timer = cell->statusLabel.Get())
      timer->SetText(GameTimer::ConvertTimeToString(owned->RemainingInstallTime()));
    center.AddObserver<&VCGarageUpgradeKitDisplay::UpdateTimer>(this, kTick);
  } else {
    // An owned kit that is not installing needs no countdown, so the tick is dropped, whether the
    // kit is fitted or just waiting to be installed.
    center.RemoveObserver(this, kTick);
  }
}

void VCGarageUpgradeKitDisplay::UpdateTimer(const NSNotification& /*notification*/) {
  // Touches only the countdown text and looks everything up again, so a tick that finds no kit, no
  // cell or no label does nothing. Ending the countdown is left to UpdateNotification and
  // UpdateDisplay.
  const auto kit = KitOfNode(Node());
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  const auto owned = kit ? GarageKitDisplays::OwnedKit(*kit) : nullptr;
  UILabel* timer = cell ? cell->statusLabel.Get() : nullptr;
  if (owned && timer) timer->SetText(GameTimer::ConvertTimeToString(owned->RemainingInstallTime()));
}

void VCGarageUpgradeKitDisplay::UpdateNotification(const NSNotification& notification) {
  // Only the presence of the extra info is tested, not which item it is about: a notification for
  // another item redraws this cell too.
  if (!notification.ExtraInfo.has_value()) return;
  // The tick goes before the redraw, because UpdateDisplay registers it again when this kit is
  // still installing, as when the finished item was a different one. In the opposite order that
  // registration would be lost and the countdown would stand still.
  if (notification.Name == D::FinishedNotification()) NSNotificationCenter::DefaultCenter().RemoveObserver(this, kTick);
  UpdateDisplay();
}

void VCGarageUpgradeKitDisplay::PrepareToBeShown() {
  UpdateDisplay();
  D::ObserveInstallUpdates<&VCGarageUpgradeKitDisplay::UpdateNotification>(this);
  // Registered on top of the shared install updates, so a cancelled installation also redraws the
  // cell.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeKitDisplay::UpdateNotification>(
      this, D::CancelledNotification());
  auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View());
  if (!cell) return;
  // The registration's token is held in tapToken_, which goes back to 0 when the cell is hidden
  // and its view destroyed.
  GarageDisplayHelpers::WireTap<VCGarageUpgradeKitDisplay>(cell->gameObject()->GetComponent<UIEventButton>(), tapToken_, Node());
  // The kit's picture and name (a node of another kind keeps the factory's caption).
  const auto node = std::dynamic_pointer_cast<VCGarageUpgradeKitTreeNode>(Node());
  // An empty listable tests false, which keeps the dereference below from running for a node of
  // another kind. For a listing with id 12 the picture file is the prefix, "12" and the suffix;
  // the image version goes along with the request.
  if (const GarageListable listable = node ? node->ListableItem() : GarageListable{}) {
    const IListable& listing = *listable.Listing;
    const std::string file = std::string(GarageItemDisplayTexts::KitImagePrefix) + std::to_string(listing.ListingID()) +
                             std::string(GarageItemDisplayTexts::KitImageSuffix);
    D::DownloadPicture(D::PictureOf(cell->gameObject(), GarageItemDisplayTexts::CellPictureChildName), file,
                       listing.ListingImageVersion());
    D::SetBaseCellName(View(), listing.ListingName());
  }
}

void VCGarageUpgradeKitDisplay::SetSelected(bool selected) {
  VCGarageUpgradeMainViewDisplay::SetSelected(selected);
  if (auto* cell = GarageDisplayHelpers::FindCellButton<VCGarageUpgradeKitCellButton>(View())) {
    // The background belongs to the nested base cell when there is one, otherwise to the cell
    // object itself.
    auto* base = cell->baseCell.Get();
    D::SetCellBackground(base ? base->gameObject() : cell->gameObject(), selected);
  }
}

void VCGarageUpgradeKitDisplay::OnButtonClicked(UIEventButton* /*sender*/) { D::SelectNode(Node()); }

void VCGarageUpgradeKitDisplay::PrepareToBeHidden() {
  VCGarageUpgradeMainViewDisplay::PrepareToBeHidden();
  // Without a name this drops every registration of the display, the tick included, before the
  // view they draw into is destroyed.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  D::DestroyView(*this);
  tapToken_ = 0;
}

// ---- Status bar --------------------------------------------------------------------------------

std::shared_ptr<Kit> VCGarageUpgradeKitStatusBarDisplay::KitOf() const { return KitOfNode(Node()); }

void VCGarageUpgradeKitStatusBarDisplay::PrepareToBeShown() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCGarageUpgradeKitStatusBarDisplay::KitPurchasingNotification>(this, D::PurchasingNotification());
  D::ObserveInstallUpdates<&VCGarageUpgradeKitStatusBarDisplay::UpdateNotification>(this);
  UpdateDisplay();
}

void VCGarageUpgradeKitStatusBarDisplay::PrepareToBeHidden() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void VCGarageUpgradeKitStatusBarDisplay::UpdateDisplay() {
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  if (!bar) return;
  // The bar is reset first and each state below adds only what it needs. A fitted kit matches none
  // of the branches, so its bar stays as the reset leaves it, with no action offered.
  const GarageStatusBarParts parts = D::ResetStatusBar(bar, this);
  if (const auto kit = KitOf()) {
    const auto owned = GarageKitDisplays::OwnedKit(*kit);
    if (!owned) {
      // A non-zero gem price wins over the cash price. With PointPrice 30 and CoinPrice 5000 the
      // button shows 30 with the gem icon; with PointPrice 0 it shows 5000 with the cash icon.
      const bool gems = kit->PointPrice() != 0;
      D::ShowAction(bar, parts, GarageItemDisplayTexts::BuyKey, gems ? kit->PointPrice() : kit->CoinPrice(), gems);
    } else if (!owned->Installed) {
      D::ShowAction(bar, parts, GarageItemDisplayTexts::InstallKey, owned->InstallTimeCost(), true);
    } else if (owned->IsInstalling()) {
      // Reached only with Installed true and the timer running. This is the one state that also
      // offers the reduce-time button and the installing text.
      D::ShowAction(bar, parts, GarageItemDisplayTexts::FinishNowKey, owned->InstallTimeCost(), true);
      UIUtilities::SetActive(bar->reduceTimeButton.Get() ? bar->reduceTimeButton.Get()->gameObject() : nullptr, true);
      if (parts.statusLabel) {
        parts.statusLabel->SetText(Localization::Get(std::string(GarageItemDisplayTexts::InstallingKey)));
        UIUtilities::SetActive(parts.statusLabel->gameObject(), true);
      }
      if (parts.breadcrumbs) UIUtilities::SetActive(parts.breadcrumbs->gameObject(), false);
    }
  }
  D::ConfigureBreadcrumbs(bar, parts, std::dynamic_pointer_cast<VCGarageUpgradeBaseTreeNode>(Node()));
}

void VCGarageUpgradeKitStatusBarDisplay::ActionButtonClicked() {
  // Takes the branches in the same order as UpdateDisplay but reads the ownership anew, so the tap
  // acts on the kit's state now and not on the one last drawn.
  auto* bar = ViewAs<VCGarageUpgradePartStatusBarBehavior>();
  const auto kit = KitOf();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // Has to be tested before the loading view is switched on below; that view is what makes a
  // second tap end here.
  if (!bar || !kit || !car || GaragePurchaseFlow::IsLoading(bar)) return;
  bar->ToggleBuyButtonLoadingView(true);
  // Handed to both confirmations as their cancel action, so that backing out makes the button
  // usable again.
  const std::function<void()> cancel = D::LoadingOff(bar);
  const auto owned = GarageKitDisplays::OwnedKit(*kit);
  if (!owned) {
    const bool gems = kit->PointPrice() != 0;
    const std::string title = FormatPlaceholders(Localization::Get(std::string(GarageItemDisplayTexts::KitBuyTitleKey)), {kit->Name()});
    // The confirmation runs after this method has returned, so its callback captures the id and
    // the currency by value instead of pointing at locals or at the bar.
    const int32_t kitId = kit->KitID();
    D::ConfirmSpend(
        title, D::PriceOnButton(bar), kit->PointPrice() > 0, GarageItemDisplayTexts::BuyConfirmKey,
        [kitId, gems] {
          // The car is fetched when the player confirms, not when the alert opens; with no car at
          // that moment nothing is bought.
          const auto buyer = VCGarageUpgradeBaseTreeNode::UserCar();
          if (!buyer) return;
          // The player has no UserKit yet, so one is made from the id alone to supply the
          // installer that the purchase needs.
          const auto bought = std::make_shared<UserKit>(kitId);
          // The first argument is the currency: 1 for a gem price, 0 for a cash price.
          PartInstallationManager::SharedInstance().Purchase(gems ? 1 : 0, bought->CreateInstallerForUserCar(buyer));
        },
        cancel);
    return;
  }
  // An owned kit is already paid for, so it goes to installation without a confirmation.
  if (!owned->Installed) {
    PartInstallationManager::SharedInstance().Install(owned->CreateInstallerForUserCar(car));
    return;
  }
  if (!owned->IsInstalling()) return;
  // Made now from the car and the kit, so that the callback needs to hold just a string and not
  // the owned kit.
  const std::string id = BaseInstaller::GenerateInstallationIDFromUserInstallableOnUserCar(*car, *owned);
  // A rush is paid in gems whatever currency the kit was bought with. The amount is worked out
  // from InstallTimeCost at the tap, while the purchase above repeats the text on the button.
  D::ConfirmSpend(
      Localization::Get(std::string(GarageItemDisplayTexts::RushTitleKey)), GaragePurchaseFlow::PriceText(owned->InstallTimeCost()), true,
      GarageItemDisplayTexts::RushConfirmKey,
      [id] {
        if (const auto rushed = VCGarageUpgradeBaseTreeNode::UserCar())
          PartInstallationManager::SharedInstance().RushInstall(rushed, id);
      },
      cancel);
}

void VCGarageUpgradeKitStatusBarDisplay::ReduceTimeButtonClicked() {
  InterfaceSounds::Get().PlayInterfaceSound();
  const auto kit = KitOf();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // The click sound has been played by now, even if nothing opens. A kit id of -1 is turned away
  // like a missing kit, before it can reach the video screen's data.
  if (!kit || !car || kit->KitID() == -1) return;
  NavigationCommander::SharedInstance().LoadControllerWithClassName(
      VideoAdsScreenKeys::ClassName,
      VideoAdsScreenKeys::TimerReductionData(car->UserCarID, kit->KitID(), VideoPayoutType::KitTime, true, false));
}

void VCGarageUpgradeKitStatusBarDisplay::UpdateNotification(const NSNotification& notification) {
  const auto kit = KitOf();
  // Unlike the cell, the bar redraws only for notifications about its own kit; news of other items
  // leaves it as it is, including a loading view that is on.
  if (kit && D::IsAboutItem(notification, kit->KitID())) UpdateDisplay();
}

// ---- Main view -----------------------------------------------------------------------------------

namespace {

namespace H = GarageDisplayHelpers;

// The first of the engine's kits with that id, or null.
std::shared_ptr<UserKit> FirstUserKitOfID(const UserEngine& engine, int32_t kitId) {
  // The list may hold null entries, which are skipped.
  for (const auto& k : engine.UserKits)
    if (k && k->KitID == kitId) return k;
  return nullptr;
}

// The rows carry the same stage labels that a part's main view fills. A kit has no stage, so both
// are blanked and the name goes into the brand label; an empty name blanks that too.
void ShowKitLabels(Transform* row, const std::string& name) {
  H::SetText(H::Named<UILabel>(row, "StageGroupLabel"), "");
  H::SetText(H::Named<UILabel>(row, "StageGroupNameLabel"), "");
  H::SetText(H::Named<UILabel>(row, "BrandLabel"), name);
}

}  // namespace

// Categories that yield no part are left out, so the result can be shorter than the kit's category
// list, but it holds no null entry. No engine or no category list gives an empty result.
std::vector<std::shared_ptr<EnginePart>> GarageKitDisplays::KitParts(const Kit& kit, const UserCar& car) {
  std::vector<std::shared_ptr<EnginePart>> parts;
  const auto engine = car.UserEngine;
  if (!engine) return parts;
  const auto owned = FirstUserKitOfID(*engine, kit.KitID());
  const auto categories = StaticDataManager::SharedInstance().PartCategoriesForKit(&kit);
  if (!categories) return parts;
  const EnginePartStaticDataLibrary& library = StaticDataLibraryManager::SharedInstance().EnginePartLibrary();
  for (const auto& category : *categories) {
    if (!category) continue;
    const int32_t id = category->PartCategoryID();
    if (owned) {
      // Counts only the rows marked as fitted for a kit, so a part fitted in the category on its
      // own does not stand in for the kit's.
      const auto fitted = EngineX::PartsForPartCategoryIDWhere(
          *engine, id, [](const UserEnginePart& row) { return row.InstalledForKit; });
      // Any other count is reported but does not stop the preview: with 0 rows the category adds
      // nothing, with 2 the first is used and the breadcrumb carries "2", the category id and the
      // car id.
      if (fitted.size() != 1)
        ErrorPlatform::SharedInstance().AddBreadCrumb(FormatPlaceholders(
            std::string(GarageItemDisplayTexts::KitPartsBreadcrumb), {std::to_string(fitted.size()), std::to_string(id), std::to_string(car.CarID)}));
      if (!fitted.empty())
        if (auto part = fitted.front()->EnginePart()) parts.push_back(std::move(part));
    } else {
      const auto catalogue = library.GetEnginePartsBelongingToPartCategoryIDNumber(
          id, engine->EngineID, std::string(GarageItemDisplayTexts::StageSortKey), true);
      // The catalogue is sorted by stage, so the front is the lowest. Three parts in the category
      // give the first of them; a category with a single part is left out.
      if (catalogue.size() > 1 && catalogue.front()) parts.push_back(catalogue.front());
    }
  }
  return parts;
}

void VCGarageUpgradeKitMainViewDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // A node of another kind is not passed on to the base, so it never becomes this view's node.
  if (std::dynamic_pointer_cast<VCGarageUpgradeKitTreeNode>(node))
    VCGarageUpgradeSlidingMainViewDisplay::_displayTreeNode(node);
}

void VCGarageUpgradeKitMainViewDisplay::PrepareToBeShown() {
  // The figures compare against what is fitted, so the end of an installation is the event that
  // calls for a redraw.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeKitMainViewDisplay::UpdateNotification>(
      this, D::FinishedNotification());
  UpdateDisplay();
}

void VCGarageUpgradeKitMainViewDisplay::UpdateNotification(const NSNotification& /*notification*/) { UpdateDisplay(); }

void VCGarageUpgradeKitMainViewDisplay::UpdateDisplay() {
  const auto kit = KitOfNode(Node());
  auto* view = ViewAs<VCGarageUpgradePartMainViewBehavior>();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  const auto engine = car ? car->UserEngine : nullptr;
  if (!kit || !view || !car || !engine) return;
  // When the figures cannot be calculated, the view goes on with default ones instead of staying
  // undrawn.
  const CarPerformanceData current = UC::CalculateCarValuesData(*car).value_or(CarPerformanceData{});
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForKit(*kit, *car));
  view->ToggleBottomThreeStats(true);
  const auto owned = FirstUserKitOfID(*engine, kit->KitID());
  const std::vector<std::shared_ptr<EnginePart>> kitParts = GarageKitDisplays::KitParts(*kit, *car);

  Transform* figures = view->transform()->Find("Splitter/Figures");
  GameObject* fittedRow = H::NamedObject(figures, "FittedRow");
  // This row names the kit the player owns and is hidden without one; the previewed row further
  // down names the node's kit in either case.
  const auto ownedKit = owned ? BusinessExtension::UserKitBusinessExtension::Kit(*owned) : nullptr;
  ShowKitLabels(fittedRow ? fittedRow->transform() : nullptr, ownedKit ? ownedKit->ListingName() : "");
  if (fittedRow) fittedRow->SetActive(owned != nullptr);

  // The map starts with the engine's own parts and then takes the kit's, and the preview is
  // computed from the result. The order matters: a preview made before the update would show the
  // engine without the kit.
  BusinessExtension::EnginePartMap engineParts = EngineX::EnginePartsDictionary(*engine);
  EngineX::UpdateEnginePartsDictionaryWithNewEngineParts(*engine, kitParts, engineParts, kit.get());
  // The car's other parts go in as they stand, since KitParts yields engine parts only.
  const CarPerformanceData preview =
      H::PreviewFigures(*car, UC::CarPartsDictionary(car.get()), engineParts, kit->KitID());
  JUVLog::Warning(std::string(GarageItemDisplayTexts::KitStateWarning) + std::to_string(static_cast<int>(state)));

  H::ShowOwnedOrInstalledRow(H::NamedObject(figures, "StatusRow"), state);
  ShowKitLabels(figures ? figures->Find("PreviewedRow") : nullptr, kit->ListingName());

  H::EngineFigureFields(figures, *engine, current, preview, state);
  const double shift = H::FittedShiftDelay(*engine);
  H::FigureField(figures, "ShiftDelay", shift, shift, state, true);
  // The stress function takes candidates of the general part type, so each engine part is upcast.
  // The row then sets the engine's present stress against its total with all the kit's parts.
  std::vector<EngineX::StressCandidate> candidates;
  for (const auto& part : kitParts) candidates.emplace_back(std::static_pointer_cast<IPart>(part));
  H::FigureField(figures, "Stress", EngineX::Stress(*engine), EngineX::TotalStressWithParts(*engine, candidates),
                 state, true);
  H::ShowDynoCurves(*view, *engine, preview);
}
