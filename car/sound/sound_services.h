// What the sound layer needs of the game above it: the player's two volume settings, a loading
// step that downloads a missing streamed sound, and the car whose engine is heard. The defaults
// answer neutrally (full volumes, no step added, no car); start-up installs the real one through
// ServiceSlot<SoundServices>, tests install doubles. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "model/model_services.h"

class Transform;

class SoundServices {
 public:
  virtual ~SoundServices() = default;
  // The player's effects and music volume settings, 0..1.
  virtual double PlayerSoundVolume() { return 1.0; }
  virtual double PlayerMusicVolume() { return 1.0; }
  // Adds a step that downloads the streamed sound of that name as a child of the loading
  // manager's running process, calling the completion when it is done. False: no step added.
  virtual bool AddSoundDownloadStep(const std::string& /*name*/,
                                    std::function<void()> /*completion*/) {
    return false;
  }
  // The car slot that carries the heard engine (the second car of the scene); null for none,
  // which leaves the engine player on a root object.
  virtual Transform* HeardCarTransform() { return nullptr; }
};
