/*
 * Draws a part of the upgrade tree as a cell and as a main view, and runs the slide-in for the
 * sliding main views. The cell derives its marks from the part's state on the player's current
 * car, redraws on install notifications and rewrites its countdown on the one-second tick while
 * the part installs. Showing a cell can also move the tree's selection to it, when its part is the
 * fitted or installing one. The main view compares the car's present figures with a preview
 * computed from part maps built for that redraw. The slide-in is started by a size update and
 * guarded by a flag that hiding clears.
 */
#include "garage/displays/part_displays.h"

#include <cmath>
#include <string>
#include <vector>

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
#include "garage/screen/dyno_graph.h"
#include "garage/screen/upgrade_cell_buttons.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"
#include "garage/tree/vc_garage_upgrade_tree_nodes.h"
#include "model/brand.h"
#include "model/car_part.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/owned_object_lookups.h"
#include "model/part_business_extensions.h"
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
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_utilities.h"

namespace H = GarageDisplayHelpers;
using H::Named;
using H::NamedObject;
using H::SetText;
namespace CarX = BusinessExtension::UserCarBusinessExtension;
namespace EngineX = BusinessExtension::UserEngineBusinessExtension;
using PIM = PartInstallationManager;

namespace {

using GarageScreenParts::kTick;

// A date of 0 or less means the part is not marked as new. The end itself is excluded: with
// newUntil 1000 the part is new at 999.5 and no longer at 1000.
bool IsNew(int64_t newUntil) {
  return newUntil > 0 && GameTimer::SharedInstance().GetTime() < static_cast<double>(newUntil);
}

}  // namespace

// ---- Cell --------------------------------------------------------------------------------------

std::shared_ptr<VCGarageUpgradePartTreeNode> VCGarageUpgradePartDisplay::PartNode() const {
  return std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(Node());
}

VCGarageUpgradePartCellButton* VCGarageUpgradePartDisplay::CellButton() const {
  return H::FindCellButton<VCGarageUpgradePartCellButton>(View());
}

void VCGarageUpgradePartDisplay::UpdateDisplay() {
  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  VCGarageUpgradePartCellButton* cell = CellButton();
  if (!View() || !part || !cell) return;
  // All marks are cleared first because the cell is redrawn many times and the paths below return
  // early; each path then only switches on what applies.
  cell->SetOwned(false);
  cell->SetInstalled(false);
  cell->SetInstalling(false);
  cell->SetLocked(false);
  // Only engine parts carry a new-until date, so a part of another kind casts to null and gets no
  // marker.
  const auto engine = std::dynamic_pointer_cast<EnginePart>(part);
  cell->HasNewPart(engine && IsNew(engine->IsNewUntilDate()));
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // Without a car the cell keeps cleared marks, and only the new-part marker is meaningful.
  if (!car) return;
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForPart(*part, *car));
  const auto installing = CarX::InstallingPartForPartCategoryID(*car, part->PartCategoryID());
  // While one part of a category installs, the others in it are locked, owned or not. With part 7
  // installing, the cell of part 8 in the same category stops here, while the cell of part 7 goes
  // on to show its own installation.
  if (state == PartState::Locked || (installing && installing->PartID != part->PartID())) {
    cell->SetLocked(true);
    return;
  }
  if (const auto owned = CarX::GetUserPartForPartOnUserCar(car.get(), part.get())) {
    cell->SetOwned(true);
    // Installed is also true while the timer runs, so the fitted mark needs both tests and never
    // appears together with the installing mark.
    cell->SetInstalled(owned->Installed && !owned->IsInstalling());
    if (owned->IsInstalling()) {
      cell->SetInstalling(true);
      // The tick is needed only while this part installs; the label's text is left to UpdateTimer.
      NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradePartDisplay::UpdateTimer>(this, kTick);
    }
  } else if (!part->IsPurchasable()) {
    // A part that is neither owned nor for sale cannot be obtained here, so it looks locked even
    // though its state is not.
    cell->SetLocked(true);
  }
}

void VCGarageUpgradePartDisplay::UpdateTimer(const NSNotification& /*notification*/) {
  const auto node = PartNode();
  const auto part = node ? node->Part() : nullptr;
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  VCGarageUpgradePartCellButton* cell = CellButton();
  if (!part || !car || !cell) return;
  const auto owned = CarX::GetUserPartForPartOnUserCar(car.get(), part.get());
  // The part may no longer be on the car when a tick arrives; the label then keeps its last text.
  if (!owned) return;
  if (UILabel* label = cell->statusLabel.Get())
    label->SetText(GameTimer::ConvertTimeToString(owned->RemainingInstallTime(), true));
}

void VCGarageUpgradePartDisplay::UpdateNotification(const NSNotification& notification) {
  // The part the notification is about is not checked, on purpose for the redraw's sake: an
  // installation that starts or ends changes the lock of the other cells in its category too.
  if (!H::IsInstallerNotification(notification) &&
      notification.Name != PIM::PartInstallationCancelledNotification)
    return;
  // Dropped before the redraw, which registers the tick again if this cell's part is still
  // installing. The reverse order would stop a countdown that is still needed.
  if (notification.Name == PIM::PartInstallationFinishedNotification)
    NSNotificationCenter::DefaultCenter().RemoveObserver(this, kTick);
  UpdateDisplay();
}

void VCGarageUpgradePartDisplay::PrepareToBeShown() {
  NSNotificationCenter& center = NSNotificationCenter::DefaultCenter();
  for (const char* name : {PIM::PartInstallationPurchasedNotification, PIM::PartInstallationStartedNotification,
                           PIM::PartInstallationFinishedNotification, PIM::PartInstallationCancelledNotification})
    center.AddObserver<&VCGarageUpgradePartDisplay::UpdateNotification>(this, name);
  UpdateDisplay();
  const auto node = PartNode();
  if (VCGarageUpgradePartCellButton* cell = CellButton()) {
    if (auto* button = cell->gameObject()->GetComponent<UIEventButton>()) {
      H::WireTap<VCGarageUpgradePartDisplay>(button, tapToken_, node);
      if (UISprite* background = button->backgroundSprite.Get())
        background->SetSpriteName(std::string(PartDisplayTexts::CellBackgroundSprite));
    }
    // Cleared before the selection change at the end of this method, so a highlight that the
    // change brings about is not wiped again.
    cell->SetHighlighted(false);
  }
  const auto part = node ? node->Part() : nullptr;
  if (!part) return;
  auto* base = H::FindCellButton<VCGarageUpgradePartCellButton>(View());
  GameObject* marker = nullptr;
  if (base && base->baseCell) marker = NamedObject(base->baseCell->transform(), PartDisplayTexts::StageMarkerName);
  // Stage 0 shows a localised name and hides the stage marker; any other stage shows its bare
  // number with the marker, so stage 3 reads "3".
  if (part->Stage() == 0) {
    SetPartName(Localization::Get(std::string(PartDisplayTexts::StageZeroNameKey)));
    if (marker) marker->SetActive(false);
  } else {
    SetPartName(std::to_string(part->Stage()));
    if (marker) marker->SetActive(true);
  }
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  // The node is known to be set here, since a part was obtained from it above.
  if (!car || !node->Tree()) return;
  const auto installing = CarX::InstallingPartForPartCategoryID(*car, part->PartCategoryID());
  // Opening a category thus starts on the part that is fitted or being installed. It comes last,
  // when the cell is drawn, named and wired, because changing the selection can call back into the
  // displays.
  if ((installing && installing->PartID == part->PartID()) || CarX::OwnsPartAndInstalled(*car, *part))
    node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradePartDisplay::SetPartName(const std::string& name) {
  // The name is kept in the display so that UpdatePartName can write it again without asking the
  // node for its part.
  partName_ = name;
  UpdatePartName();
}

void VCGarageUpgradePartDisplay::UpdatePartName() {
  VCGarageUpgradePartCellButton* cell = CellButton();
  auto* button = cell ? cell->gameObject()->GetComponent<UIEventButton>() : nullptr;
  if (!button) return;
  button->SetTitle(partName_, UIControlState::Normal);
  // The whole text is compared, not its length: "STOCK PART" is set in size 25, while "3" or a
  // long name with other wording gets 40.
  if (UILabel* title = button->titleLabel.Get())
    title->SetFontSize(partName_ == PartDisplayTexts::LongNameText ? PartDisplayTexts::LongNameFontSize : PartDisplayTexts::NameFontSize);
}

void VCGarageUpgradePartDisplay::SetSelected(bool selected) {
  VCGarageUpgradeItemCellDisplay::SetSelected(selected);
  if (VCGarageUpgradePartCellButton* cell = View() ? CellButton() : nullptr) cell->SetHighlighted(selected);
}

void VCGarageUpgradePartDisplay::OnButtonClicked(UIEventButton* /*sender*/) {
  const auto node = Node();
  if (node && node->Tree()) node->Tree()->ChangeSelectedTreeNode(node, true);
}

void VCGarageUpgradePartDisplay::PrepareToBeHidden() {
  VCGarageUpgradeItemCellDisplay::PrepareToBeHidden();
  // Removes every registration by this display, the tick included, before the cell is destroyed.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  if (GameObject* view = View()) {
    GameObject::Destroy(view);
    // With the view set to null, later calls that test View() stop early instead of reaching the
    // destroyed object.
    SetView(static_cast<GameObject*>(nullptr));
  }
}

// ---- Main view -------------------------------------------------------------------------------------

void VCGarageUpgradePartMainViewDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // Nodes of other kinds are dropped here, so the base class is handed part nodes only.
  if (std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(node))
    VCGarageUpgradeSlidingMainViewDisplay::_displayTreeNode(node);
}

void VCGarageUpgradePartMainViewDisplay::PrepareToBeShown() {
  NSNotificationCenter::DefaultCenter().AddObserver<&VCGarageUpgradePartMainViewDisplay::UpdateNotification>(
      this, PIM::PartInstallationFinishedNotification);
  UpdateDisplay();
}

void VCGarageUpgradePartMainViewDisplay::UpdateNotification(const NSNotification& /*notification*/) {
  UpdateDisplay();
}

std::string VCGarageUpgradePartMainViewDisplay::BrandDisplayName(const IPart& part) {
  // A missing brand and a brand with an empty name are treated alike: the part's name stands
  // alone, without a leading space. Brand "A" with part "B" gives "A B".
  const auto brand = BusinessExtension::PartBusinessExtension::Brand(part);
  const std::string name = brand ? brand->BrandName() : std::string();
  if (name.empty()) return part.Name();
  return name + std::string(PartDisplayTexts::BrandSeparator) + part.Name();
}

namespace {

// A null part blanks all three labels, which clears what an earlier part left in the row.
void ShowPartLabels(Transform* row, const IPart* part) {
  using Helper = VCGarageUpgradeMainViewDisplayHelper;
  SetText(Named<UILabel>(row, "StageGroupLabel"), part ? Helper::PartStageToGroupString(part->Stage()) : "");
  SetText(Named<UILabel>(row, "StageGroupNameLabel"),
          part ? Helper::PartStageToGroupNameString(part->Stage()) : "");
  SetText(Named<UILabel>(row, "BrandLabel"),
          part ? VCGarageUpgradePartMainViewDisplay::BrandDisplayName(*part) : "");
}

}  // namespace

void VCGarageUpgradePartMainViewDisplay::UpdateDisplay() {
  const auto node = std::dynamic_pointer_cast<VCGarageUpgradePartTreeNode>(Node());
  const auto part = node ? node->Part() : nullptr;
  auto* view = ViewAs<VCGarageUpgradePartMainViewBehavior>();
  const auto car = VCGarageUpgradeBaseTreeNode::UserCar();
  const auto engine = car ? car->UserEngine : nullptr;
  // Nothing is drawn unless the part, the view, the car and its engine are all there; the view
  // then keeps its previous content.
  if (!part || !view || !car || !engine) return;
  // A failed calculation falls back to default figures, so the rest of the view is still filled.
  const CarPerformanceData current = CarX::CalculateCarValuesData(*car).value_or(CarPerformanceData{});
  const auto state = static_cast<PartState>(UserDataManager::SharedInstance().PartStateForPart(*part, *car));
  view->ToggleBottomThreeStats(true);
  // The car with this part in its category.
  BusinessExtension::EnginePartMap engineParts = EngineX::EnginePartsDictionary(*engine);
  const auto enginePart = std::dynamic_pointer_cast<EnginePart>(part);
  // Puts the engine part into the map before the preview is computed from it. The null stands
  // where the kit view passes its kit; a part of another kind leaves the map as the engine has it.
  if (enginePart) EngineX::UpdateEnginePartsDictionaryWithNewEngineParts(*engine, {enginePart}, engineParts, nullptr);
  const BusinessExtension::CarPartMap carParts = CarX::CarPartsDictionary(car.get());
  const CarPerformanceData preview = H::PreviewFigures(*car, carParts, engineParts);
  JUVLog::Warning(std::string(PartDisplayTexts::StateWarning) + std::to_string(static_cast<int>(state)));

  Transform* root = view->transform();
  Transform* figures = root->Find("Splitter/Figures");
  H::ShowOwnedOrInstalledRow(NamedObject(figures, "StatusRow"), state);
  ShowPartLabels(figures ? figures->Find("PreviewedRow") : nullptr, part.get());
  GameObject* fittedRow = NamedObject(figures, "FittedRow");
  // Looks up the part fitted in the same category, the one the previewed part would replace, so
  // that both rows can be read side by side.
  const auto fitted = EngineX::InstalledPartForPartCategoryID(*engine, part->PartCategoryID());
  const auto fittedPart = fitted ? fitted->EnginePart() : nullptr;
  if (fittedPart) {
    ShowPartLabels(fittedRow ? fittedRow->transform() : nullptr, fittedPart.get());
    if (fittedRow) fittedRow->SetActive(true);
  } else {
    JUVLog::Warning(std::string(PartDisplayTexts::NoFittedPartWarning) + std::to_string(part->PartCategoryID()));
    ShowPartLabels(fittedRow ? fittedRow->transform() : nullptr, nullptr);
    // The row is hidden as well as blanked; the branch above switches it on again once a part is
    // fitted.
    if (fittedRow) fittedRow->SetActive(false);
  }

  H::EngineFigureFields(figures, *engine, current, preview, state);
  const double fittedShift = H::FittedShiftDelay(*engine);
  // Shift delay depends on the transmission alone. An engine part of category 64 brings its own
  // delay; for any other part the fitted delay is passed on both sides, so the row shows no
  // change.
  const double newShift =
      (enginePart && part->PartCategoryID() == PartDisplayTexts::TransmissionCategory) ? enginePart->ShiftDelay() : fittedShift;
  H::FigureField(figures, "ShiftDelay", fittedShift, newShift, state, true);
  // The previewed part is the only candidate, so the second figure is the engine's total stress
  // with just this part added to the reckoning.
  H::FigureField(figures, "Stress", EngineX::Stress(*engine),
        EngineX::TotalStressWithParts(*engine, {EngineX::StressCandidate(std::static_pointer_cast<IPart>(part))}),
        state, true);
  if (enginePart) {
    H::ShowDynoCurves(*view, *engine, preview);
  } else {
    // The curves are drawn for engine parts only; the graph is switched off here so that curves of
    // an earlier part do not stay on screen.
    view->ToggleDynoGraphActive(false);
  }
}

// ---- Sliding main views ----------------------------------------------------------------------------

void VCGarageUpgradeSlidingMainViewDisplay::PrepareToBeHidden() {
  VCGarageUpgradeNodeMainViewDisplay::PrepareToBeHidden();
  // Lets the next showing slide in again; without it the columns would slide only the first time.
  animatedIn_ = false;
}

void VCGarageUpgradeSlidingMainViewDisplay::UpdateSize(int width, int height, bool animated) {
  // The base handles the new size first, and the slide starts after that.
  VCGarageUpgradeNodeMainViewDisplay::UpdateSize(width, height, animated);
  AnimateInViews();
}

void VCGarageUpgradeSlidingMainViewDisplay::AnimateInViews() {
  // Sizes can be updated several times during one showing, and only the first update may start the
  // slide. The flag is set before the slide begins, so a size update arriving during it does not
  // start another.
  if (animatedIn_) return;
  animatedIn_ = true;
  H::SlideInPartMainView(ViewAs<VCGarageUpgradePartMainViewBehavior>());
}
