/*
 * Keeps one map from name to factory for each kind of class, so a name must be unique only within
 * its kind. Registration goes through AddRow(), which guards the maps; making an object by name
 * looks up the row and calls its factory, so each request runs the factory anew. The constructor
 * fills in the scene layer's own rows, which are therefore present before any caller can add or
 * look up one.
 */
#include "scene/scene_class_registry.h"

#include <utility>

#include "foundation/juv_log.h"
#include "scene/camera/abstract_cam_operator.h"
#include "scene/direction/abstract_scene_direction.h"
#include "scene/layout/scene_layouts.h"

namespace {

// The row's factory called with the arguments: null with a warning for an unknown name, with an
// error when the factory makes nothing.
template <class Rows, class... Args>
auto MakeFromRow(const Rows& rows, std::string_view className, const char* what, Args... args)
    -> decltype(rows.begin()->second(args...)) {
  // The maps compare with std::less<>, so a string_view is looked up without building a
  // std::string.
  const auto it = rows.find(className);
  if (it == rows.end()) {
    JUVLog::Warning(std::string("SceneClassRegistry: no ") + what + " named " +
                    std::string(className));
    return nullptr;
  }
  auto made = it->second(args...);
  if (!made)
    JUVLog::Error("SceneClassRegistry: the factory of " + std::string(className) + " made nothing");
  return made;
}

// Adds one row; an empty name, a null factory or a name in use is refused with an error.
template <class Rows, class Factory>
bool AddRow(Rows& rows, const std::string& name, Factory factory, const char* what) {
  // An empty std::function tests false here; once stored, it would throw when called.
  if (name.empty() || !factory) {
    JUVLog::Error(std::string("SceneClassRegistry: a ") + what + " needs a name and a factory");
    return false;
  }
  // emplace() leaves an existing row untouched, so the first registration of a name wins and the
  // later factory is dropped.
  if (!rows.emplace(name, std::move(factory)).second) {
    JUVLog::Error(std::string("SceneClassRegistry: the ") + what + " " + name +
                  " is already registered");
    return false;
  }
  return true;
}

}  // namespace

SceneClassRegistry& SceneClassRegistry::SharedInstance() {
  // Built on the first call, which also runs RegisterSceneClasses(). Code reached from there must
  // use the reference it is given: calling SharedInstance() again before the static is complete is
  // undefined behaviour.
  static SceneClassRegistry registry;
  return registry;
}

SceneClassRegistry::SceneClassRegistry() {
  RegisterSceneClasses(*this);
}

bool SceneClassRegistry::RegisterCamOperator(const std::string& className,
                                             CamOperatorFactory make) {
  return AddRow(operators_, className, std::move(make), "camera operator");
}

std::shared_ptr<AbstractCamOperator> SceneClassRegistry::MakeCamOperator(
    std::string_view className) const {
  return MakeFromRow(operators_, className, "camera operator");
}

bool SceneClassRegistry::IsCamOperatorRegistered(std::string_view className) const {
  return operators_.find(className) != operators_.end();
}

std::vector<std::string> SceneClassRegistry::CamOperatorNames() const {
  std::vector<std::string> names;
  names.reserve(operators_.size());
  // The map iterates in key order, which gives the sorted result without a separate sort.
  for (const auto& [name, make] : operators_) names.push_back(name);
  return names;
}

bool SceneClassRegistry::RegisterSceneDirection(const std::string& className,
                                                SceneDirectionFactory make) {
  return AddRow(directions_, className, std::move(make), "scene direction");
}

std::shared_ptr<AbstractSceneDirection> SceneClassRegistry::MakeSceneDirection(
    std::string_view className) const {
  return MakeFromRow(directions_, className, "scene direction");
}

bool SceneClassRegistry::IsSceneDirectionRegistered(std::string_view className) const {
  return directions_.find(className) != directions_.end();
}

bool SceneClassRegistry::RegisterSceneLayout(const std::string& className,
                                             SceneLayoutFactory make) {
  return AddRow(layouts_, className, std::move(make), "scene layout");
}

std::shared_ptr<AbstractSceneLayout> SceneClassRegistry::MakeSceneLayout(std::string_view className,
                                                                         CarSprite* car0,
                                                                         CarSprite* car1) const {
  // The two car pointers go to the factory as they are, null included; coping with an absent car
  // is left to the layout.
  return MakeFromRow(layouts_, className, "scene layout", car0, car1);
}

bool SceneClassRegistry::IsSceneLayoutRegistered(std::string_view className) const {
  return layouts_.find(className) != layouts_.end();
}

bool SceneClassRegistry::RegisterComponent(const std::string& typeName, ComponentFactory add) {
  return AddRow(components_, typeName, std::move(add), "component type");
}

Component* SceneClassRegistry::AddComponent(GameObject& object, std::string_view typeName) const {
  // MakeFromRow() would not serve here: it takes its arguments by value and so would try to copy
  // the object. An unknown type is also logged as an error, not as a warning, and the factory's
  // result is returned unchecked.
  const auto it = components_.find(typeName);
  if (it == components_.end()) {
    JUVLog::Error("SceneClassRegistry: no component type named " + std::string(typeName));
    return nullptr;
  }
  return it->second(object);
}

bool SceneClassRegistry::IsComponentRegistered(std::string_view typeName) const {
  return components_.find(typeName) != components_.end();
}
