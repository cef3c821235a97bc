// The bodies of the garage's two conversion-kit alerts, made by class name by the bold alert:
// the install body shows the kit's picture (the low-memory or the normal one, by the device's
// memory class); the uninstall body shows its prefab as it is. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class UITexture;

class ConversionKitInstallView : public UIView {
 public:
  COMPONENT_CLONE(ConversionKitInstallView)
  Handle<UITexture> kitTexture;

  // The picture's resource path for the device.
  static std::string KitTexturePath();
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override { kitTexture = map.Map(kitTexture); }
};

class PartUninstallView : public UIView {
 public:
  COMPONENT_CLONE(PartUninstallView)
  void InitWithPartCategory(int32_t /*category*/) {}
};
