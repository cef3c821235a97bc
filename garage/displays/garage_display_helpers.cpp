#include "garage/displays/garage_display_helpers.h"

#include <any>
#include <string>

#include "garage/displays/garage_display_texts.h"
#include "model/car_part.h"
#include "model/engine_part.h"
#include "model/user_car.h"
#include "model/user_car_performance_car.h"
#include "model/user_car_performance_rules.h"
#include "model/user_engine.h"
#include "model/user_kit.h"
#include "model/installer_interfaces.h"
#include "player/session_data_manager.h"
#include "ui/view/ui_animation.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_splitter_view.h"
#include "ui/widgets/ui_utilities.h"

namespace GarageDisplayHelpers {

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
                                  const BusinessExtension::EnginePartMap& engineParts) {
  const UserCarPerformanceCar performanceCar(car);
  BusinessExtension::PerformanceFitting fitting = performanceCar.FittedNow();
  fitting.CarParts.clear();
  for (const auto& [category, row] : carParts)
    if (row) fitting.CarParts[category] = row->PartID();
  fitting.EngineParts.clear();
  for (const auto& [category, row] : engineParts)
    if (row) fitting.EngineParts[category] = row->PartID();
  if (car.UserEngine)
    if (const auto kit = BusinessExtension::UserEngineBusinessExtension::InstalledForcedInductionKit(*car.UserEngine))
      fitting.KitID = kit->KitID;
  return BusinessExtension::UserCarBusinessExtension::GetCarPerformanceDataWithCarParts(performanceCar, fitting,
                                                                                        true);
}

std::shared_ptr<IInstaller> InstallerOf(const NSNotification& notification) {
  if (const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&notification.ExtraInfo)) return *job;
  return nullptr;
}

bool IsInstallerNotification(const NSNotification& notification) {
  return InstallerOf(notification) != nullptr;
}

std::string AssetAddress(const std::string& fileName) {
  return SessionDataManager::SharedInstance().assetBaseURLString + fileName;
}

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

void SlideInColumns(GameObject* view, const std::vector<Transform*>& columns, const std::vector<float>& startY,
                    const std::vector<float>& overshootY, std::function<void()> done) {
  if (!view || columns.empty()) return;
  UIUtilities::DisableStretch(view);
  UIUtilities::DisableAnchors(view);
  for (size_t i = 0; i < columns.size() && i < startY.size(); ++i) {
    Vector3 p = columns[i]->localPosition;
    p.y = startY[i];
    columns[i]->localPosition = p;
  }
  const Handle<GameObject> viewHandle = ObjectMap::HandleOf(view);
  std::vector<Handle<GameObject>> handles;
  for (Transform* column : columns) handles.push_back(ObjectMap::HandleOf(column->gameObject()));
  const auto overshoot = Targets(columns, overshootY);
  auto first = UIView::AnimateWithDurationPositions(
      0.5f, 0.0f, UITweenMethod::EaseInOut, overshoot,
      [viewHandle, handles, done = std::move(done)](bool) {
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
              for (const auto& h : handles) {
                if (GameObject* o = h.Get()) {
                  Transform* t = o->transform();
                  Vector3 p = t->localPosition;
                  p.y = 0.0f;
                  t->localPosition = p;
                }
              }
              if (done) done();
            });
      });
  if (first) first->SetReEnableScriptsOnComplete(false);
}

}  // namespace GarageDisplayHelpers
