// What the bundle downloads tell the engine bridge above them: a bundle URL that is now
// available in the cache. The default does nothing; start-up installs the bridge's own through
// ServiceSlot<AssetServices>, tests install recording ones. Main thread only.
#pragma once

#include <string>

#include "model/model_services.h"

class AssetServices {
 public:
  virtual ~AssetServices() = default;
  // The engine bridge's record of available bundle URLs.
  virtual void UIMIndividualAssetDownloadSuccess(const std::string& /*url*/) {}
};
