// UnityLoadSceneProcess: replaces the engine scene and holds until the new scene's controller
// posts UnitySceneLoadedNotification; a cube map filed for the scene is asked for first and not
// waited for. Abort only stops listening. Main thread only.
#pragma once

#include <string>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"
#include "ui/screens/screen_types.h"

class UnityLoadSceneProcess : public AbstractProcess, public NotificationObserver {
 public:
  explicit UnityLoadSceneProcess(UnityScene scene);
  ~UnityLoadSceneProcess() override;

  void Abort() override;
  void UnityCallBackSuccess();

  // UnityHelper::UnitySceneToString of the scene.
  std::string sceneName;

 protected:
  void Process() override;
};
