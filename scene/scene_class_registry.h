// The class-name registry of the scene layer: the camera operators and scene directions that
// engine-bridge steps make by name, the scene layouts a scene names, and the component types that
// scene code adds to objects by type name. A name chooses a class only through a registered row; an
// unknown name makes nothing. Names are exact (case counts). The scene's own classes are entered
// when the registry is first used; other folders may add theirs at start-up. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"

class AbstractCamOperator;
class AbstractSceneDirection;
class AbstractSceneLayout;
class CarSprite;

class SceneClassRegistry {
 public:
  using CamOperatorFactory = std::function<std::shared_ptr<AbstractCamOperator>()>;
  using SceneDirectionFactory = std::function<std::shared_ptr<AbstractSceneDirection>()>;
  using ComponentFactory = std::function<Component*(GameObject&)>;
  // A layout does its work when it is made, with the scene's two cars.
  using SceneLayoutFactory =
      std::function<std::shared_ptr<AbstractSceneLayout>(CarSprite* car0, CarSprite* car1)>;

  static SceneClassRegistry& SharedInstance();

  // An empty name, a null factory or a name already taken is refused with an error (false).
  bool RegisterCamOperator(const std::string& className, CamOperatorFactory make);
  // A concrete operator under its kClassName.
  template <class T>
  bool RegisterCamOperator() {
    return RegisterCamOperator(std::string(T::kClassName), [] {
      return std::shared_ptr<AbstractCamOperator>(std::make_shared<T>());
    });
  }
  // A new operator of the class, or null (with a warning) when no row has that name.
  std::shared_ptr<AbstractCamOperator> MakeCamOperator(std::string_view className) const;
  bool IsCamOperatorRegistered(std::string_view className) const;
  // In name order.
  std::vector<std::string> CamOperatorNames() const;

  bool RegisterSceneDirection(const std::string& className, SceneDirectionFactory make);
  template <class T>
  bool RegisterSceneDirection() {
    return RegisterSceneDirection(std::string(T::kClassName), [] {
      return std::shared_ptr<AbstractSceneDirection>(std::make_shared<T>());
    });
  }
  // A new direction of the class, or null (with a warning) when no row has that name.
  std::shared_ptr<AbstractSceneDirection> MakeSceneDirection(std::string_view className) const;
  bool IsSceneDirectionRegistered(std::string_view className) const;

  bool RegisterSceneLayout(const std::string& className, SceneLayoutFactory make);
  template <class T>
  bool RegisterSceneLayout() {
    return RegisterSceneLayout(std::string(T::kClassName), [](CarSprite* car0, CarSprite* car1) {
      return std::shared_ptr<AbstractSceneLayout>(std::make_shared<T>(car0, car1));
    });
  }
  // A new layout of the class made with the two cars (so it has laid the scene out), or null
  // (with a warning) when no layout row has that name.
  std::shared_ptr<AbstractSceneLayout> MakeSceneLayout(std::string_view className, CarSprite* car0,
                                                       CarSprite* car1) const;
  bool IsSceneLayoutRegistered(std::string_view className) const;

  bool RegisterComponent(const std::string& typeName, ComponentFactory add);
  template <class T>
  bool RegisterComponent(const std::string& typeName) {
    return RegisterComponent(
        typeName, [](GameObject& object) -> Component* { return object.AddComponent<T>(); });
  }
  // Adds a component of the registered type to the object; null (with an error) when the type
  // is not registered.
  Component* AddComponent(GameObject& object, std::string_view typeName) const;
  bool IsComponentRegistered(std::string_view typeName) const;

 private:
  SceneClassRegistry();
  std::map<std::string, CamOperatorFactory, std::less<>> operators_;
  std::map<std::string, SceneDirectionFactory, std::less<>> directions_;
  std::map<std::string, SceneLayoutFactory, std::less<>> layouts_;
  std::map<std::string, ComponentFactory, std::less<>> components_;
};

// Enters the scene layer's own operators, directions, layouts and component types
// (scene_classes.cpp).
void RegisterSceneClasses(SceneClassRegistry& registry);
