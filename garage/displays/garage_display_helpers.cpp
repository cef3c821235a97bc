/*
 * Gathers the steps the garage displays share: looking up named widgets, computing a car's preview
 * figures and writing them into stat rows, and animating a main view's columns. For the figures,
 * PreviewFigures builds a hypothetical fitting and has the performance rules rate it; the result
 * then goes to EngineFigureFields and ShowDynoCurves, which set it against the engine's present
 * values. For the slide, SlideInPartMainView collects columns through SplitterColumns and hands
 * them to SlideInColumns, which chains two tweens. The functions keep no state of their own, and a
 * missing view or widget mostly turns a call into a no-op.
 */
#include "garage/displays/garage_display_helpers.h"

#include <any>
#include <string>

#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "garage/displays/garage_display_texts.h"
#include "garage/displays/part_display_texts.h"
#include "garage/part_state.h"
#include "garage/screen/dyno_graph.h"
#include "garage/screen/upgrade_main_views.h"
#include "garage/screen/upgrade_view_texts.h"
#include "garage/screen/vc_garage_upgrade_main_view_display_helper.h"
#include "model/car_part.h"
#include "model/engine.h"
#include "model/engine_part.h"
#include "model/user_car.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_part.h"
#include "model/user_kit.h"
#include "model/installer_interfaces.h"
#include "player/session_data_manager.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_animation.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_utilities.h"

namespace GarageDisplayHelpers {

// There are three outcomes: no container gives the view's own transform, a filled container gives
// its first child, and an empty container gives null rather than the view itself. FindCellButton
// therefore finds nothing until the inner cell has been parented in.
Transform* CellButtonObject(GameObject* view) {
  if (!view) return nullptr;
  Transform* root = view->transform();
  Transform* container = root->Find(std::string(GarageDisplayTexts::CellContainerName));
  if (!container) return root;
  return container->childCount() > 0 ? container->GetChild(0) : nullptr;
}

GameObject* NamedObject(Transform* root, std::string_view path) {
  Transform* found = root ? root->Find(std::string(path)) : nullptr;
  return found ? found->gameObject() : nullptr;
}

CarPerformanceData PreviewFigures(const UserCar& car, const BusinessExtension::CarPartMap& carParts,
                                  const BusinessExtension::EnginePartMap& engineParts,
                                  std::optional<int32_t> kitId) {
  const UserCarPerformanceCar performanceCar(car);
  // Starting from what is fitted now keeps every field not overwritten below, such as the tyre and
  // the wheel.
  BusinessExtension::PerformanceFitting fitting = performanceCar.FittedNow();
  // Both part maps are emptied before filling, so a category absent from the argument, or present
  // with a null row, counts as having no part. Without the clear, the part now fitted in that
  // category would still be rated.
  fitting.CarParts.clear();
  for (const auto& [category, row] : carParts)
    if (row) fitting.CarParts[category] = row->PartID();
  fitting.EngineParts.clear();
  for (const auto& [category, row] : engineParts)
    if (row) fitting.EngineParts[category] = row->PartID();
  // A kit id from the caller wins over the engine's installed kit. With neither, the KitID that
  // came from FittedNow stays as it was.
  if (kitId) {
    fitting.KitID = kitId;
  } else if (car.UserEngine) {
    if (const auto kit = BusinessExtension::UserEngineBusinessExtension::InstalledForcedInductionKit(*car.UserEngine))
      fitting.KitID = kit->KitID;
  }
  return BusinessExtension::UserCarBusinessExtension::GetCarPerformanceDataWithCarParts(performanceCar, fitting,
                                                                                        true);
}

void SetText(UILabel* label, const std::string& text) {
  if (label) label->SetText(text);
}

void FigureField(Transform* figures, std::string_view row, double current, double preview, PartState state,
                 bool higherIsWorse) {
  Transform* r = figures ? figures->Find(std::string(row)) : nullptr;
  VCGarageUpgradeMainViewDisplayHelper::ConfigurePartDisplayField(
      current, preview, state, Named<UILabel>(r, "CurrentLabel"), Named<UILabel>(r, "NewLabel"), higherIsWorse);
}

// Only the weight row takes its present value from `current`; horsepower and torque come from the
// engine itself. The weight row alone passes higherIsWorse as true, since a lighter car is the
// better one.
void EngineFigureFields(Transform* figures, const UserEngine& engine, const CarPerformanceData& current,
                        const CarPerformanceData& preview, PartState state) {
  namespace EngineX = BusinessExtension::UserEngineBusinessExtension;
  const auto model = EngineX::Engine(engine);
  // Added to the preview only, because DisplayHP is the figure it is compared with. With a
  // difference of 12, a preview of 300 hp is shown as 312. An engine without a model adds 0.
  const double hpDiff = model ? static_cast<double>(model->DynoHPDiff()) : 0.0;
  FigureField(figures, "Weight", current.Weight, preview.Weight, state, true);
  FigureField(figures, "Horsepower", EngineX::DisplayHP(engine), preview.Horsepower + hpDiff, state, false);
  FigureField(figures, "Torque", engine.Torque, preview.Torque, state, false);
}

double FittedShiftDelay(const UserEngine& engine) {
  const auto transmission = BusinessExtension::UserEngineBusinessExtension::InstalledTransmission(engine);
  const auto gearbox = transmission ? transmission->EnginePart() : nullptr;
  // The warning covers two cases: no transmission installed, and an installed transmission whose
  // EnginePart gives no row.
  if (!gearbox) JUVLog::Warning(std::string(PartDisplayTexts::NoTransmissionWarning));
  return gearbox ? gearbox->ShiftDelay() : 0.0;
}

// The graph area is switched on even when the graph handle is empty; only the filling is skipped
// then. An engine without a stored curve passes an empty one, so the preview's curve is still
// handed over.
void ShowDynoCurves(VCGarageUpgradePartMainViewBehavior& view, const UserEngine& engine,
                    const CarPerformanceData& preview) {
  view.ToggleDynoGraphActive(true);
  if (DynoGraph* graph = view.dynoGraph.Get())
    graph->PopulateDynoGraphData(engine.DynoArrayTransient().value_or(std::vector<double>{}), preview.DynoArray);
}

void ShowOwnedOrInstalledRow(GameObject* statusRow, PartState state) {
  if (!statusRow) return;
  // The label is written only for the two shown states and before the row is activated. In any
  // other state the old text stays in the hidden row and is replaced at the next showing.
  const bool shown = state == PartState::Owned || state == PartState::Installed;
  if (shown)
    SetText(Named<UILabel>(statusRow->transform(), "Label"),
            Localization::Get(std::string(state == PartState::Owned ? UpgradeViewTexts::OwnedKey
                                                                     : UpgradeViewTexts::InstalledKey)));
  statusRow->SetActive(shown);
}

// The pointer form of any_cast yields null on a type mismatch instead of throwing, so
// notifications with other payloads can be passed in. The match is on the exact type: a sender
// must store a shared_ptr<IInstaller>, as a shared_ptr to a derived class would not be recognised.
std::shared_ptr<IInstaller> InstallerOf(const NSNotification& notification) {
  if (const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&notification.ExtraInfo)) return *job;
  return nullptr;
}

bool IsInstallerNotification(const NSNotification& notification) {
  return InstallerOf(notification) != nullptr;
}

// Nothing is inserted between the two strings, so any separating slash has to be part of one of
// them.
std::string AssetAddress(const std::string& fileName) {
  return SessionDataManager::SharedInstance().assetBaseURLString + fileName;
}

// Null children are skipped without counting towards `count`. With children A, null, B, C and a
// count of 3 the result is A, B, C, so an index here may differ from the index in childViews.
std::vector<Transform*> SplitterColumns(UISplitterView* splitter, size_t count) {
  std::vector<Transform*> columns;
  if (!splitter) return columns;
  for (const auto& child : splitter->childViews) {
    if (columns.size() >= count) break;
    if (child) columns.push_back(child->transform());
  }
  return columns;
}

namespace {

// Pairs columns and heights by index and stops at the shorter list, so three columns with two
// heights give two targets. x and z are read from the column at the time of the call.
std::vector<AnimateTransformArg> Targets(const std::vector<Transform*>& columns, const std::vector<float>& ys) {
  std::vector<AnimateTransformArg> targets;
  for (size_t i = 0; i < columns.size() && i < ys.size(); ++i) {
    Vector3 p = columns[i]->localPosition;
    p.y = ys[i];
    targets.emplace_back(columns[i], p);
  }
  return targets;
}

}  // namespace

// The second tween is started from the first one's completion, and the layout is restored in the
// second one's. The columns must not be null, as they are dereferenced unchecked.
void SlideInColumns(GameObject* view, const std::vector<Transform*>& columns, const std::vector<float>& startY,
                    const std::vector<float>& overshootY, std::function<void()> done) {
  // This early return also skips `done`, so a caller can't count on it running when there is no
  // view or no column.
  if (!view || columns.empty()) return;
  // Stretching and anchoring also position widgets, so they are held off while the tweens own the
  // columns' positions.
  UIUtilities::DisableStretch(view);
  UIUtilities::DisableAnchors(view);
  for (size_t i = 0; i < columns.size() && i < startY.size(); ++i) {
    Vector3 p = columns[i]->localPosition;
    p.y = startY[i];
    columns[i]->localPosition = p;
  }
  // The callbacks run after this call has returned, when the view or a column may already be
  // destroyed. They therefore hold handles and resolve them on use, where raw pointers could
  // dangle.
  const Handle<GameObject> viewHandle = ObjectMap::HandleOf(view);
  std::vector<Handle<GameObject>> handles;
  for (Transform* column : columns) handles.push_back(ObjectMap::HandleOf(column->gameObject()));
  const auto overshoot = Targets(columns, overshootY);
  auto first = UIView::AnimateWithDurationPositions(
      0.5f, 0.0f, UITweenMethod::EaseInOut, overshoot,
      [viewHandle, handles, done = std::move(done)](bool) {
        // Columns destroyed during the first leg are dropped, and the list of zeros is sized to
        // the survivors so that each still gets a home target.
        std::vector<Transform*> alive;
        for (const auto& h : handles)
          if (GameObject* o = h.Get()) alive.push_back(o->transform());
        const auto home = Targets(alive, std::vector<float>(alive.size(), 0.0f));
        UIView::AnimateWithDurationPositions(
            0.3f, 0.0f, UITweenMethod::EaseInOut, home, [viewHandle, handles, done](bool) {
              if (GameObject* v = viewHandle.Get()) {
                UIUtilities::EnableStretch(v);
                UIUtilities::EnableAnchors(v);
              }
              // Writes y 0 once more after the tween and after anchoring is back on, so the
              // resting height is exactly home whatever those left behind.
              for (const auto& h : handles) {
                if (GameObject* o = h.Get()) {
                  Transform* t = o->transform();
                  Vector3 p = t->localPosition;
                  p.y = 0.0f;
                  t->localPosition = p;
                }
              }
              // Runs even if the view or its columns are gone by now, so `done` must check
              // whatever objects it uses.
              if (done) done();
            });
      });
  if (first) first->SetReEnableScriptsOnComplete(false);
}

void SlideInPartMainView(VCGarageUpgradePartMainViewBehavior* view) {
  if (!view) return;
  const std::vector<Transform*> columns = SplitterColumns(view->splitter.Get(), 3);
  // On a screen 1080 high, half is 540: the first column starts at -540, passes home to 50 and
  // settles at 0, while the second goes from 540 to -50 to 0. Each overshoot has the opposite sign
  // to its start, which is what carries the column past home. With fewer than three columns the
  // surplus values are ignored.
  const float half = NavigationCommander::SharedInstance().GetScreenDimensions().y / 2.0f;
  SlideInColumns(view->gameObject(), columns, {-half, half, -half}, {50.0f, -50.0f, 50.0f});
}

}  // namespace GarageDisplayHelpers
