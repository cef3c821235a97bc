// The sound layer's service as start-up installs it: each missing streamed sound gets one
// VCUnityLoadingLoadSound step appended to the chain the loading manager is building. Outside
// the building of a chain no step is added. The player's volumes and the heard car are the
// service's that was installed before this one took the slot (the account screen's), so that
// the volumes the player set apply from the start. Main thread only.
#pragma once

#include "car/sound/sound_services.h"

class LoadingSoundServices : public SoundServices {
 public:
  // `before`: the service that answers the rest (none: the neutral answers).
  explicit LoadingSoundServices(SoundServices* before = nullptr) : before_(before) {}
  bool AddSoundDownloadStep(const std::string& name, std::function<void()> completion) override;
  double PlayerSoundVolume() override { return before_ ? before_->PlayerSoundVolume() : 1.0; }
  double PlayerMusicVolume() override { return before_ ? before_->PlayerMusicVolume() : 1.0; }
  Transform* HeardCarTransform() override { return before_ ? before_->HeardCarTransform() : nullptr; }

 private:
  SoundServices* before_;
};
