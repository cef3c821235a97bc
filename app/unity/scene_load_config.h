// A scene load configuration as the engine bridge uses it: besides the scene it names (the
// screen stack's ISceneLoadConfig), it builds the chains of a load and of a reset of that scene.
// A configuration keeps only its own arguments and builds a new chain on every call, reading the
// bridge's state at that moment. Main thread only.
#pragma once

#include <memory>

#include "app/abstract_process.h"
#include "ui/screens/unity_scene_bridge.h"

class SceneLoadConfig : public ISceneLoadConfig {
 public:
  virtual std::shared_ptr<EmptyParentProcess> LoadSceneProcess() const = 0;
  virtual std::shared_ptr<EmptyParentProcess> ResetSceneProcess() const = 0;
};
