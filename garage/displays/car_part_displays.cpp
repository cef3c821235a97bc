/*
 * Presents a car part in two places: a cell with its owned, installing, locked and new marks, and
 * a main view that sets the car's present figures beside those with the part fitted. Each
 * UpdateDisplay reads the node, the user's car and the part's state afresh, so the notifications
 * serve only as a signal to refresh. Selecting a cell previews its part on the car, and hiding a
 * cell that is still selected puts the fitted part back. Observers are added in PrepareToBeShown,
 * and for the tick in the cell's UpdateDisplay, and PrepareToBeHidden removes them.
 */
#include "garage/displays/car_part_displays.h"

#include <string>
#include <vector>

#include "app/unity/unity_comm_manager.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/single_selection_tree.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "garage/displays/garage_display_helpers.h"
#include "garage/displays/part_display_texts.h"
#include "garage/garage_screen_parts.h"
#include "garage/part_state.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/engine.h"
#include "model/owned_object_lookups.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "model/user_kit.h"
#include "model/user_part.h"
#include "player/part_installation_manager.h"
#include "player/user_data_manager.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_splitter_view.h"

namespace H = GarageDisplayHelpers;
using H::Named;
using H::NamedObject;
namespace CarX = BusinessExtension::UserCarBusinessExtension;
namespace EngineX = BusinessExtension::UserEngineBusinessExtension;
using PIM = PartInstallationManager;

namespace {

using GarageScreenParts::kTick;

// These categories are shown by stage and not by single part. PictureFileName and StageText both
// ask here, so a category added to this test changes its picture and its stage text together.
bool IsStagePicture(int32_t categoryId) { return categoryId == 21 || categoryId == 94; }

}  // namespace

// ---- Cell --------------------------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradeCarPartTreeNode> VCGarageUpgradeCarPartDisplay::CarPartNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradeCarPartTreeNode>(Node());
}

VCGarageUpgradeKitCellButton* VCGarageUpgradeCarPartDisplay::CellButton() const {
  return H::FindCellButton<VCGarageUpgradeKitCellButton>(View());
}

std::string VCGarageUpgradeCarPartDisplay::PictureFileName(int32_t categoryId, int32_t stage, int32_t carId,
                                                           int32_t partId) {
  // A stage picture is shared by all cars: category 21 at stage 3 gives the prefix, 21, the
  // separator, 3 and the suffix, and the car and part IDs are not used. Other categories have a
  // picture for each car and part.
  if (IsStagePicture(categoryId))
    return std::string(PartDisplayTexts::StagePicturePrefix) + std::to_string(categoryId) + std::string(PartDisplayTexts::StageSeparator) +
           std::to_string(stage) + std::string(PartDisplayTexts::ImageSuffix);
  return std::string(PartDisplayTexts::CarPicturePrefix) + std::to_string(carId) + std::string(PartDisplayTexts::PartSeparator) +
         std::to_string(partId) + std::string(PartDisplayTexts::ImageSuffix);
}

void VCGarageUpgradeCarPartDisplay::UpdateDisplay() {
  const auto node = CarPartNode();
  const auto part = node ? node->CarPart() : nullptr;
  if (!part) return;
  VCGarageUpgradeKitCellButton* cell = CellButton();
  if (!cell) return;
  // Cleared before the car is looked up, so a cell that is refreshed without a car, or for a part
  // no longer owned, does not keep marks from an earlier state.
  cell->SetOwned(false);
  cell->SetInstalled(false);
  cell->SetInstalling(false);
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (!car) return;
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForPart(*part, *car));
  cell->SetLocked(state == PartState::Locked);
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  if (const auto owned = CarX::OwnedPartWithPartID(*car, part->PartID())) {
    cell->SetOwned(true);
    // The Installed flag alone is not enough: while the installation still runs, the cell shows
    // the installing mark and the remaining time, not the installed mark.
    cell->SetInstalled(owned->Installed && !owned->IsInstalling());
    if (owned->IsInstalling()) {
      cell->SetInstalling(true);
      if (UILabel* label = cell->statusLabel.Get())
        label->SetText(GameTimer::ConvertTimeToString(owned->RemainingInstallTime()));
      // The tick is wanted only while there is a countdown to show. The refresh that finds the
      // owned part's installation done drops it again in the other branch.
      center.AddObserver<&VCGarageUpgradeCarPartDisplay::UpdateTimer>(this, kTick);
    } else {
      center.RemoveObserver(this, kTick);
    }
  }
  // A date of 0 or less means the part is never marked new. Otherwise the mark ends exactly at the
  // date: with 1000 it is on at 999 and off at 1000.
  cell->IsNewPart(part->IsNewUntilDate > 0 &&
                  GameTimer::SharedInstance().GetTime() < static_cast<double>(part->IsNewUntilDate));
}

// Runs on each tick and rewrites only the countdown text. The marks stay as they are until an
// installation notification brings a full UpdateDisplay.
void VCGarageUpgradeCarPartDisplay::UpdateTimer(const NSNotification& /*notification*/) {
  const auto node = CarPartNode();
  const auto part = node ? node->CarPart() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  VCGarageUpgradeKitCellButton* cell = CellButton();
  if (!part || !car || !cell) return;
  if (const auto owned = CarX::OwnedPartWithPartID(*car, part->PartID()))
    if (UILabel* label = cell->statusLabel.Get())
      label->SetText(GameTimer::ConvertTimeToString(owned->RemainingInstallTime()));
}

void VCGarageUpgradeCarPartDisplay::UpdateNotification(const NSNotification& notification) {
  if (H::IsInstallerNotification(notification) || notification.Name == PIM::PartInstallationCancelledNotification)
    UpdateDisplay();
}

void VCGarageUpgradeCarPartDisplay::PrepareToBeShown() {
  // Comes first so that the marks and a running countdown are right before the tap, the picture
  // and the name are set up.
  UpdateDisplay();
  const auto node = CarPartNode();
  VCGarageUpgradeKitCellButton* cell = CellButton();
  auto* button = cell ? cell->gameObject()->GetComponent<UIEventButton>() : nullptr;
  H::WireTap<VCGarageUpgradeCarPartDisplay>(button, tapToken_, node);
  const auto part = node ? node->CarPart() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  if (part && cell) {
    const std::string file = PictureFileName(part->PartCategoryID(), part->Stage(), car ? car->CarID : 0, part->PartID());
    if (auto* picture = Named<DownloadableImageView>(cell->transform(), PartDisplayTexts::PictureName))
      picture->DownloadImage(file, H::AssetAddress(file), part->ImgVersion());
    if (auto* base = ViewAs<VCGarageUpgradePartBaseCellButton>())
      if (UILabel* name = base->nameLabel.Get()) name->SetText(part->ListingName());
  }
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  for (const char* name : {PIM::PartInstallationPurchasedNotification, PIM::PartInstallationStartedNotification,
                           PIM::PartInstallationFinishedNotification, PIM::PartInstallationCancelledNotification})
    center.AddObserver<&VCGarageUpgradeCarPartDisplay::UpdateNotification>(this, name);
  // A part is only found through a node, so a non-null part means the node is there as well.
  if (!part || !car || !node->Tree()) return;
  const auto owned = CarX::OwnedPartWithPartID(*car, part->PartID());
  // The part fitted on the car selects its own node as its cell is shown, so the selection starts
  // at what the car wears. One still being installed does not. It is the last step, so the cell is
  // filled, wired and observing before the selection changes.
  if (owned && owned->Installed && !owned->IsInstalling()) node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradeCarPartDisplay::OnButtonClicked(UIEventButton* /*sender*/) {
  const auto node = Node();
  if (node && node->Tree()) node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradeCarPartDisplay::SetSelected(bool selected) {
  VCGarageUpgradeItemCellDisplay::SetSelected(selected);
  const auto node = CarPartNode();
  // Stands before the view check: the preview on the car does not need a cell, only the background
  // sprite below does.
  if (selected) {
    if (const auto part = node ? node->CarPart() : nullptr) UnityCommManager::SharedInstance().ChangeCarPart(part, 0, true);
  }
  if (!View()) return;
  VCGarageUpgradeKitCellButton* cell = CellButton();
  auto* button = cell ? cell->gameObject()->GetComponent<UIEventButton>() : nullptr;
  if (UISprite* background = button ? button->backgroundSprite.Get() : nullptr)
    background->SetSpriteName(
        std::string(selected ? UpgradeViewTexts::SelectedCellSprite : UpgradeViewTexts::UnselectedCellSprite));
}

void VCGarageUpgradeCarPartDisplay::PrepareToBeHidden() {
  VCGarageUpgradeItemCellDisplay::PrepareToBeHidden();
  const auto node = CarPartNode();
  const auto part = node ? node->CarPart() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // Only the cell still selected restores the fitted part, since it is its preview that the car
  // shows. If every hidden cell did so, it would only repeat the same change.
  if (node && node->Selected() && part && car) {
    if (const auto fitted = CarX::InstalledPartForPartCategoryID(*car, part->PartCategoryID()))
      if (const auto fittedPart = fitted->CarPart()) UnityCommManager::SharedInstance().ChangeCarPart(fittedPart, 0, true, true);
  }
  // Drops the four installation notices and the tick in one call, before the view they would
  // update is destroyed.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (GameObject* view = View()) {
    GameObject::Destroy(view);
    // Later calls to View() must find null and not the destroyed object; UpdateDisplay and
    // SetSelected rely on that to return early. The cast selects the GameObject form of SetView.
    SetView(static_cast<GameObject*>(nullptr));
  }
}

void VCGarageUpgradeCarPartDisplay::MainViewSizeDidChange(int width, int height, bool animated) {
  // A main view display that is absent or of another type is left alone.
  if (auto* main = dynamic_cast<VCGarageUpgradeCarPartMainViewDisplay*>(MainViewDisplay().get()))
    main->UpdateSize(width, height, animated);
}

// ---- Main view -------------------------------------------------------------------------------------

void VCGarageUpgradeCarPartMainViewDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // Other kinds of node are not passed on to the base class, so they do not replace the part on
  // display.
  if (std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(node)) GarageNodeViewDisplay::_displayTreeNode(node);
}

void VCGarageUpgradeCarPartMainViewDisplay::PrepareToBeShown() {
  // Only the end of an installation is observed here; the countdown belongs to the cell.
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradeCarPartMainViewDisplay::UpdateNotification>(
      this, PIM::PartInstallationFinishedNotification);
  UpdateDisplay();
}

void VCGarageUpgradeCarPartMainViewDisplay::PrepareToBeHidden() {
  // Lets the columns slide in again at the next showing; AnimateInViews does it once for each
  // showing.
  animatedIn_ = false;
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void VCGarageUpgradeCarPartMainViewDisplay::UpdateNotification(const NSNotification& /*notification*/) {
  UpdateDisplay();
}

std::string VCGarageUpgradeCarPartMainViewDisplay::PartStageToGroupString(int stage) {
  // Stages 1 to 5 have a group. PartStageToGroupNameString also accepts 0, so a part at stage 0
  // gets a name but an empty group.
  if (stage < 1 || stage > 5) return "";
  return VCGarageUpgradeMainViewDisplayHelper::PartStageToGroupString(stage);
}

std::string VCGarageUpgradeCarPartMainViewDisplay::PartStageToGroupNameString(int stage) {
  if (stage < 0 || stage > 5) return "";
  return VCGarageUpgradeMainViewDisplayHelper::PartStageToGroupNameString(stage);
}

namespace {

std::string StageText(const CarPart& part) {
  // Empty for categories not shown by stage. For the others, stage 2 gives its group name, the
  // separator and its group, while stage 0 ends after the separator.
  if (!IsStagePicture(part.PartCategoryID())) return "";
  using V = VCGarageUpgradeCarPartMainViewDisplay;
  return V::PartStageToGroupNameString(part.Stage()) + std::string(PartDisplayTexts::GroupSeparator) +
         V::PartStageToGroupString(part.Stage());
}

using H::SetText;

}  // namespace

void VCGarageUpgradeCarPartMainViewDisplay::UpdateDisplay() {
  const auto node = std::dynamic_pointer_cast<VCGarageUpgradeCarPartTreeNode>(Node());
  const auto part = node ? node->CarPart() : nullptr;
  auto* view = ViewAs<VCGarageUpgradeCarPartMainViewBehavior>();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  const auto engine = car ? car->UserEngine : nullptr;
  // The engine is required even for a car part, because the horsepower row and the preview are
  // worked out from the engine's parts too.
  if (!part || !view || !car || !engine) return;
  const CarPerformanceData current = CarX::CalculateCarValuesData(*car).value_or(CarPerformanceData{});
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForPart(*part, *car));
  // The preview is built from a dictionary of the car's parts made for this call: the shown part
  // is put in, the engine parts stay as they are, and PreviewFigures works from both. The part
  // must go in before that call, or the two columns would show the same car.
  BusinessExtension::CarPartMap carParts = CarX::CarPartsDictionary(car.get());
  CarX::UpdateCarPartsdictionaryWithNewCarParts(*car, {part}, carParts);
  const BusinessExtension::EnginePartMap engineParts = EngineX::EnginePartsDictionary(*engine);
  const CarPerformanceData preview = H::PreviewFigures(*car, carParts, engineParts);
  JUVLog::Warning(std::string(PartDisplayTexts::StateWarning) + std::to_string(static_cast<int>(state)));

  Transform* root = view->transform();
  Transform* figures = root->Find("Splitter/Figures");
  Transform* description = root->Find("Splitter/Description");
  if (GameObject* status = NamedObject(description, "StatusRow")) {
    // Owned and Installed are the only states with a text here. In any other state the row is
    // hidden and its label is left untouched.
    const bool shown = state == PartState::Owned || state == PartState::Installed;
    if (shown)
      SetText(Named<UILabel>(status->transform(), "Label"),
              Localization::Get(std::string(state == PartState::Owned ? UpgradeViewTexts::OwnedKey
                                                                       : UpgradeViewTexts::InstalledKey)));
    status->SetActive(shown);
  }
  SetText(Named<UILabel>(description, "StageLabel"), StageText(*part));
  GameObject* fittedRow = NamedObject(description, "FittedRow");
  const auto fitted = CarX::InstalledPartForPartCategoryID(*car, part->PartCategoryID());
  const auto fittedPart = fitted ? fitted->CarPart() : nullptr;
  if (fittedPart) {
    if (fittedRow) {
      SetText(Named<UILabel>(fittedRow->transform(), "StageLabel"), StageText(*fittedPart));
      fittedRow->SetActive(true);
    }
  } else {
    JUVLog::Warning(std::string(PartDisplayTexts::NoFittedPartWarning) + std::to_string(part->PartCategoryID()));
    if (fittedRow) {
      // Emptied as well as hidden, so that the stage of a part fitted earlier cannot show up again
      // with the row.
      SetText(Named<UILabel>(fittedRow->transform(), "StageLabel"), "");
      fittedRow->SetActive(false);
    }
  }
  // Fills one row: the present value, the value with the part, and whether a rise counts as worse.
  // The part's state goes along, so the helper can treat rows differently by state.
  const auto field = [&](std::string_view row, double now, double with, bool higherIsWorse) {
    Transform* r = figures ? figures->Find(std::string(row)) : nullptr;
    VCGarageUpgradeMainViewDisplayHelper::ConfigurePartDisplayField(
        now, with, state, Named<UILabel>(r, "CurrentLabel"), Named<UILabel>(r, "NewLabel"), higherIsWorse);
  };
  const auto model = EngineX::Engine(*engine);
  // The present horsepower comes from DisplayHP, the other is calculated, so the engine model's
  // dyno difference is added to the calculated side: 300 with a difference of 12 is shown as 312.
  // Without a model it adds 0.
  const double hpDiff = model ? static_cast<double>(model->DynoHPDiff()) : 0.0;
  // The last argument is true for weight alone: going from 1500 to 1480 is a gain, whereas for
  // horsepower a lower figure is a loss.
  field("Weight", current.Weight, preview.Weight, true);
  field("Horsepower", EngineX::DisplayHP(*engine), preview.Horsepower + hpDiff, false);
}

void VCGarageUpgradeCarPartMainViewDisplay::UpdateSize(int width, int height, bool animated) {
  if (auto* view = ViewAs<VCGarageUpgradeCarPartMainViewBehavior>())
    view->UpdateSize(static_cast<float>(width), static_cast<float>(height), animated);
  // Follows the resize, so the columns start to slide at their new size. Later size changes in the
  // same showing resize without sliding again, because animatedIn_ is set by then.
  AnimateInViews();
}

void VCGarageUpgradeCarPartMainViewDisplay::AnimateInViews() {
  if (animatedIn_) return;
  animatedIn_ = true;
  auto* view = ViewAs<VCGarageUpgradeCarPartMainViewBehavior>();
  if (!view) return;
  const std::vector<Transform*> halves = H::SplitterColumns(view->splitter.Get(), 2);
  // Half the screen's height, passed as a negative offset for both columns: a height of 768 gives
  // -384 for each. It is read at the time of the slide, so it fits the current screen.
  const float half = NavigationCommander::SharedInstance().GetScreenDimensions().y / 2.0f;
  H::SlideInColumns(view->gameObject(), halves, {-half, -half}, {50.0f, 50.0f});
}
