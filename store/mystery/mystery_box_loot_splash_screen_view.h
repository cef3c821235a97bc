// The splash picture of a crate's loading screen, square at its width; its closed notification is
// posted when it is closed and again when it is destroyed. Opened by class name. Main thread only.
#pragma once

#include <cstdint>

#include "engine/game_object.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UITexture;

class MysteryBoxLootSplashScreenView : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(MysteryBoxLootSplashScreenView)
  // Set in the prefab.
  Handle<UIEventButton> CloseButton;
  Handle<UITexture> SplashTexture;

  void GetUIComponents() override;
  // The splash picture is a Texture2D among the data's objects; without one the widget is left.
  void LoadWithData(const NavigationData& data) override;
  void OnClose(Component* sender);
  using JUVBaseModalController::OnClose;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  uint64_t closeToken_ = 0;
};
