// The user-interface root the screen stack finds (its camera and menu root), with the user
// interface's own screens and the alert views registered, for tests of app/ that open screens
// and alerts.
#pragma once

#include "engine/game_object.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "ui/alerts/alert_prefabs.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace apptest {

inline void MakeScreenStackRoot() {
  const auto child = [](GameObject* parent, const char* name) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object;
  };
  GameObject* root = GameObject::Create(NavigationCommander::kUIRootName);
  root->AddComponent<UIRoot>()->manualHeight = 720;
  child(root, NavigationCommander::kCameraChildName)->AddComponent<UICamera>();
  child(root, NavigationCommander::kMenuRootChildName);
  RegisterUserInterfaceScreens();
  RegisterAlertViews();
  NavigationCommander::SharedInstance().FindRoot();
}

}  // namespace apptest
