/*
 * Turns a request for a missing sound into a chain step; with no chain being built it returns
 * false, and the completion is dropped without being called.
 */
#include "app/loading/loading_sound_services.h"

#include "app/loading/juv_loading_manager.h"
#include "app/loading/vc_unity_loading_load_sound.h"

bool LoadingSoundServices::AddSoundDownloadStep(const std::string& name, std::function<void()> completion) {
  JUVLoadingManager& manager = JUVLoadingManager::SharedInstance();
  EmptyParentProcess* chain = manager.ChainBeingBuilt();
  if (!chain) return false;
  chain->AddChildProcess(std::make_shared<VCUnityLoadingLoadSound>(manager, name, std::move(completion)));
  return true;
}
