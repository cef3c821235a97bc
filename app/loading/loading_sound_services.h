// The sound layer's service as start-up installs it: each missing streamed sound gets one
// VCUnityLoadingLoadSound step appended to the chain the loading manager is building. Outside
// the building of a chain no step is added. Main thread only.
#pragma once

#include "car/sound/sound_services.h"

class LoadingSoundServices : public SoundServices {
 public:
  bool AddSoundDownloadStep(const std::string& name, std::function<void()> completion) override;
};
