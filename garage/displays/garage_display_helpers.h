// What the garage's cell and main-view displays share: finding a cell's inner cell button (the
// first child of the view's cell container, else the view itself), telling an installer's
// notification from others, the address of an item picture, and the slide-in of a main view's
// columns (from off screen past their home, then home, once per showing). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "foundation/tree_node.h"
#include "model/car_performance_data.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine_business_extension.h"
#include "ui/widgets/ui_event_button.h"

class IInstaller;
class Transform;
class UILabel;
enum class PartState : int32_t;
class UISplitterView;
class UserCar;
class UserEngine;
class VCGarageUpgradePartMainViewBehavior;

namespace GarageDisplayHelpers {

// The view's cell button of that class: the component on the first child of the view's child
// named by the cell-container literal; without that child, the view's own component. None when
// there is no such component.
template <class Cell>
Cell* FindCellButton(GameObject* view);
Transform* CellButtonObject(GameObject* view);

// The component of that class on the object at the path below the root, or none.
template <class C>
C* Named(Transform* root, std::string_view path) {
  Transform* found = root ? root->Find(std::string(path)) : nullptr;
  return found ? found->gameObject()->template GetComponent<C>() : nullptr;
}
GameObject* NamedObject(Transform* root, std::string_view path);

// Routes the button's taps to OnButtonClicked of the node's current display when it is a Display
// (the earlier route, by its token, is removed first, so a button calls once).
template <class Display>
void WireTap(UIEventButton* button, UIEventButtonEvent::Token& token, const std::shared_ptr<ITreeNode>& node) {
  if (!button) return;
  button->OnClickCallback.Remove(token);
  const std::weak_ptr<ITreeNode> weak = node;
  token = button->OnClickCallback.Add([weak](UIEventButton* sender) {
    const auto n = weak.lock();
    if (auto* display = dynamic_cast<Display*>(n ? n->CurrentTreeNodeDisplay().get() : nullptr))
      display->OnButtonClicked(sender);
  });
}

// The car's figures with exactly these body and engine parts, its fitted forced-induction kit
// (or the kit given), tyre and wheel, with the dyno curve.
CarPerformanceData PreviewFigures(const UserCar& car, const BusinessExtension::CarPartMap& carParts,
                                  const BusinessExtension::EnginePartMap& engineParts,
                                  std::optional<int32_t> kitId = std::nullopt);

// Sets the label's text; nothing without a label.
void SetText(UILabel* label, const std::string& text);
// The figure row of that name below the main view's figures: its current and new value labels
// compared as the main-view helper does.
void FigureField(Transform* figures, std::string_view row, double current, double preview, PartState state,
                 bool higherIsWorse);
// The weight, horsepower (the preview's plus the engine model's dyno difference, against the
// engine's displayed figure) and torque rows of an engine main view.
void EngineFigureFields(Transform* figures, const UserEngine& engine, const CarPerformanceData& current,
                        const CarPerformanceData& preview, PartState state);
// The shift delay of the engine's fitted gearbox; 0, with a warning, without one.
double FittedShiftDelay(const UserEngine& engine);
// Shows the dyno graph with the engine's curve against the preview's.
void ShowDynoCurves(VCGarageUpgradePartMainViewBehavior& view, const UserEngine& engine,
                    const CarPerformanceData& preview);
// The status row of a part main view: the owned or installed text in those two states, hidden in
// any other.
void ShowOwnedOrInstalledRow(GameObject* statusRow, PartState state);

// The installer a purchase or installation notification carries, or null.
std::shared_ptr<IInstaller> InstallerOf(const NSNotification& notification);
bool IsInstallerNotification(const NSNotification& notification);

// The session's asset base address followed by the file name.
std::string AssetAddress(const std::string& fileName);

// The transforms of the splitter's first `count` child views (fewer when it has fewer).
std::vector<Transform*> SplitterColumns(UISplitterView* splitter, size_t count);
// Moves each column to its start y, animates it to its overshoot y (0.5 s, ease-in-out, scripts
// not re-enabled on completion), then to y 0 (0.3 s, ease-in-out); x and z are kept. The view's
// stretching and anchoring are off during the slide and on again at the end, where `done` runs.
void SlideInColumns(GameObject* view, const std::vector<Transform*>& columns,
                    const std::vector<float>& startY, const std::vector<float>& overshootY,
                    std::function<void()> done = nullptr);

// The part main view's three columns slide in from off screen (the first and third from below,
// the second from above), 50 past their home, then home. Nothing without a view.
void SlideInPartMainView(VCGarageUpgradePartMainViewBehavior* view);

}  // namespace GarageDisplayHelpers

template <class Cell>
Cell* GarageDisplayHelpers::FindCellButton(GameObject* view) {
  Transform* object = CellButtonObject(view);
  return object ? object->gameObject()->GetComponent<Cell>() : nullptr;
}
