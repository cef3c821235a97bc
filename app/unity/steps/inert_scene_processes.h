// Two steps of the scene family that no chain makes: they keep their arguments and complete as
// soon as they are started. Main thread only.
#pragma once

#include <any>
#include <utility>

#include "app/abstract_process.h"
#include "ui/screens/screen_types.h"

class DeleteNSManagedObjectProcess : public AbstractProcess {
 public:
  DeleteNSManagedObjectProcess(std::any object, std::any context)
      : object(std::move(object)), context(std::move(context)) {}
  std::any object;
  std::any context;

 protected:
  void Process() override {}
};

class UnityResetSceneProcess : public AbstractProcess {
 public:
  explicit UnityResetSceneProcess(UnityScene scene) : scene(scene) {}
  UnityScene scene;

 protected:
  void Process() override {}
};
