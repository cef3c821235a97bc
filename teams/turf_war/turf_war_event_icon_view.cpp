/*
 * Builds a picture name from an id or a given city name and has it downloaded. Every setter that
 * accepts its input ends in Download, which swaps the old picture for the loading indicator;
 * OnImageDownloadComplete hides the indicator and lets the base class finish.
 */
#include "teams/turf_war/turf_war_event_icon_view.h"

#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "player/session_data_manager.h"
#include "teams/turf_war/turf_war_map_texts.h"
#include "teams/turf_war/turf_war_text_helpers.h"

namespace {

// Chooses between the two sets of picture names, so the same id leads to a different file on a
// low-memory device.
const char* ByMemory(const char* normal, const char* lowMemory) {
  return DeviceTargetingUtil::DeviceHasLowMemory() ? lowMemory : normal;
}

using TurfWarTextHelpers::IsPlainFileName;

}  // namespace

std::string TurfWarEventIconView::EventIconName(int32_t logoID) {
  return ByMemory(TurfWarMapTexts::kLegLogoPrefix, TurfWarMapTexts::kLowMemoryLegLogoPrefix) + std::to_string(logoID) + TurfWarMapTexts::kIconSuffix;
}

std::string TurfWarEventIconView::CityIconName(int32_t campaignOrder) {
  return ByMemory(TurfWarMapTexts::kCityPrefix, TurfWarMapTexts::kLowMemoryCityPrefix) + std::to_string(campaignOrder) + TurfWarMapTexts::kIconSuffix;
}

std::string TurfWarEventIconView::RacerShowdownIconName() {
  return ByMemory(TurfWarMapTexts::kRacerShowdownName, TurfWarMapTexts::kLowMemoryRacerShowdownName);
}

void TurfWarEventIconView::SetTurfWarEventIcon(int32_t logoID) { Download(EventIconName(logoID)); }
void TurfWarEventIconView::SetTurfWarCityIcon(int32_t campaignOrder) { Download(CityIconName(campaignOrder)); }
void TurfWarEventIconView::SetRacerShowdownIcon() { Download(RacerShowdownIconName()); }

void TurfWarEventIconView::SetTurfWarCityIcon(const std::string& name) {
  // Checked before the name becomes part of an address; the other setters build theirs from
  // constants and numbers. A refused name also hides the current picture, so the previous city's
  // is not taken for this one.
  if (!IsPlainFileName(name)) {
    JUVLog::Warning("TurfWarEventIconView: the city picture name \"" + name + "\" is not a plain file name; no picture");
    if (UITexture* widget = texture.Get()) widget->SetEnabled(false);
    return;
  }
  Download(ByMemory(TurfWarMapTexts::kNamedCityPrefix, TurfWarMapTexts::kLowMemoryNamedCityPrefix) + name);
}

void TurfWarEventIconView::Download(const std::string& name) {
  if (UITexture* widget = texture.Get()) widget->SetEnabled(false);
  if (GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(true);
  // The full name, prefix included, serves both as the image's name and as the end of its address.
  DownloadImage(name, SessionDataManager::SharedInstance().assetBaseURLString + name, 0);
}

void TurfWarEventIconView::OnImageDownloadComplete(ImageCacheData& data) {
  // A failed download leaves the indicator showing, as the download itself leaves it.
  if (GameObject* indicator = loadingIndicator.Get(); indicator && data.texture) indicator->SetActive(false);
  // Runs for a failed download too, since only the indicator depends on the texture.
  DownloadableImageView::OnImageDownloadComplete(data);
}

// The base class maps the handles it owns; only the indicator is added here. The two sizes are
// plain values and need no mapping.
void TurfWarEventIconView::RemapReferences(const ObjectMap& map) {
  DownloadableImageView::RemapReferences(map);
  loadingIndicator = map.Map(loadingIndicator);
}
