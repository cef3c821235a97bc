// The interface sounds as screens and widgets play them: the standard click and the forward and
// backward navigation sounds. The sound manager installs itself when it wakes; until one is
// installed the silent default answers. Main thread only.
#pragma once

#include "foundation/slot_installation.h"

class InterfaceSounds {
 public:
  virtual ~InterfaceSounds() = default;
  virtual void PlayInterfaceSound() {}
  virtual void PlayInterfaceSoundForwards() {}
  virtual void PlayInterfaceSoundBackwards() {}

  // The installed sounds, or the silent default.
  static InterfaceSounds& Get() {
    static InterfaceSounds silent;
    InterfaceSounds* installed = Installed();
    return installed ? *installed : silent;
  }
  // Installed until the token goes (then what was there before is back).
  [[nodiscard]] static SlotInstallation<InterfaceSounds> InstallScoped(InterfaceSounds& sounds) {
    return SlotInstallation<InterfaceSounds>(Installed(), sounds);
  }

 private:
  static InterfaceSounds*& Installed() {
    static InterfaceSounds* sounds = nullptr;
    return sounds;
  }
};
