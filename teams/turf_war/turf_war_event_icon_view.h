// TurfWarEventIconView: the downloaded picture of a turf-war city, a leg's logo or the racer
// showdown, shown by the world map's cells and side panel and by the prize popup. Each setter
// hides the current picture, shows the loading indicator and asks the image cache for the named
// picture under the asset base address (version 0); the indicator goes when it arrives. Main
// thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/display/image_views.h"

class TurfWarEventIconView : public DownloadableImageView {
 public:
  COMPONENT_CLONE(TurfWarEventIconView)
  Handle<GameObject> loadingIndicator;
  // The size the cells give the downloaded picture.
  float downloadedWidth = 0;
  float downloadedHeight = 0;

  void SetTurfWarEventIcon(int32_t logoID);
  void SetTurfWarCityIcon(int32_t campaignOrder);
  // A name that is not a plain file name (separators, "..", a scheme, NUL) asks for nothing.
  void SetTurfWarCityIcon(const std::string& name);
  void SetRacerShowdownIcon();
  void OnImageDownloadComplete(ImageCacheData& data) override;
  void RemapReferences(const ObjectMap& map) override;

  // The picture names by kind, for this device.
  static std::string EventIconName(int32_t logoID);
  static std::string CityIconName(int32_t campaignOrder);
  static std::string RacerShowdownIconName();

 private:
  void Download(const std::string& name);
};
