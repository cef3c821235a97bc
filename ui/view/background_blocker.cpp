/*
 * Finds or makes the single blocker and remembers it through a handle rather than an owning
 * pointer. When the handle no longer yields a blocker, the next call builds another.
 */
#include "ui/view/background_blocker.h"

#include "foundation/juv_log.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

namespace {
Handle<Component>& Instance() {
  static Handle<Component> instance;
  return instance;
}
}  // namespace

BackgroundBlocker* BackgroundBlocker::BGBlocker() {
  if (auto* existing = dynamic_cast<BackgroundBlocker*>(Instance().Get())) return existing;
  GameObject* object = UIUtilities::InstantiatePrefab(kPrefabPath);
  auto* blocker = object->GetComponent<BackgroundBlocker>();
  // A prefab without the component still works, as it is added here.
  if (!blocker) blocker = object->AddComponent<BackgroundBlocker>();
  Transform* root = NavigationCommander::SharedInstance().GetUIRoot();
  // A missing root and a missing child both end in the warning below.
  Transform* parent = root ? root->Find(kParentChildName) : nullptr;
  if (parent) {
    object->transform()->SetParent(parent);
  } else {
    JUVLog::Warning(std::string("BackgroundBlocker: the UI root's ") + kParentChildName +
                    " was not found; the blocker stays a root object");
  }
  Instance() = blocker->handle();
  return blocker;
}
