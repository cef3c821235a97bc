// What the garage's cell and main-view displays share: finding a cell's inner cell button (the
// first child of the view's cell container, else the view itself), telling an installer's
// notification from others, the address of an item picture, and the slide-in of a main view's
// columns (from off screen past their home, then home, once per showing). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/notification_center.h"

class IInstaller;
class Transform;
class UISplitterView;

namespace GarageDisplayHelpers {

// The view's cell button of that class: the component on the first child of the view's child
// named by the cell-container literal; without that child, the view's own component. None when
// there is no such component.
template <class Cell>
Cell* FindCellButton(GameObject* view);
Transform* CellButtonObject(GameObject* view);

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

}  // namespace GarageDisplayHelpers

template <class Cell>
Cell* GarageDisplayHelpers::FindCellButton(GameObject* view) {
  Transform* object = CellButtonObject(view);
  return object ? object->gameObject()->GetComponent<Cell>() : nullptr;
}
