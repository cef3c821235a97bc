// Start-up step 5: brings the player's language file up to date. It downloads the file when
// the server's localisation version is known and differs from the stored one, or while the
// server's valid-through date lies ahead; a success stores the version and loads the language,
// a failure shows the step failure alert. The language, its stored version and the loading of
// its file are the language selection's (LoadingSlots); without them the stored version reads
// as 0 and nothing is stored or loaded. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/loading/loading_step.h"

class VCUnityLoadingLocalizationProcess : public LoadingStep {
 public:
  using LoadingStep::LoadingStep;
  void LocalizationFileCheck();
  void UnityLocalizationSuccess();
  void UnityLocalizationFailure();

 protected:
  void Process() override;

 private:
  std::string language_;
  int32_t localVersion_ = 0;
  int32_t serverVersion_ = -1;
};
