/*
 * Runs in one pass without holding for completion: it reads the stored version, clears the cache
 * if that is outdated, then records the current version for later starts to compare with.
 */
#include "app/loading/vc_unity_loading_clear_asset_bundle_cache.h"

#include "app/loading/loading_texts.h"
#include "engine/caching.h"
#include "engine/player_prefs.h"
#include "foundation/juv_log.h"

void VCUnityLoadingClearAssetBundleCache::Process() {
  StepLabel(LoadingTexts::InitStepKey);
  const std::string key(LoadingTexts::ContentVersionKey);
  const float stored = PlayerPrefs::GetFloat(key, 0.0f);
  // A missing key reads as the 0 default, so the first test covers a device with nothing stored.
  if (stored == 0.0f || stored < LoadingTexts::CurrentContentVersion) {
    if (!Caching::CleanCache()) JUVLog::Warning("Loading: the asset-bundle cache was not fully cleared");
    PlayerPrefs::SetFloat(key, LoadingTexts::CurrentContentVersion);
  }
}
