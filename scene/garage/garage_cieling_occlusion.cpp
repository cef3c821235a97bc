/*
 * Waits for the environment-loaded notification, looks up the watched object and the ceiling, and
 * from then on compares the watched height with the threshold in every Update. Until both handles
 * are filled, Update does nothing.
 */
#include "scene/garage/garage_cieling_occlusion.h"

#include <string>

#include "car/assets/asset_manager.h"
#include "foundation/juv_log.h"
#include "scene/garage/garage_texts.h"

void GarageCielingOcclusion::Start() {
  NSNotificationCenter::DefaultCenter().AddObserver<&GarageCielingOcclusion::HandleEnvironmentLoaded>(
      this, EnvironmentLoadedNotification);
}

void GarageCielingOcclusion::HandleEnvironmentLoaded() {
  // Unsubscribing makes this a one-time lookup: later environment loads do not refresh the
  // handles.
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, EnvironmentLoadedNotification);
  GameObject* watched = GameObject::Find(std::string(GarageTexts::WatchedObjectName));
  watchedObject = watched ? watched->handle() : Handle<GameObject>();
  GameObject* ceiling = GameObject::Find(std::string(GarageTexts::CeilingObjectName));
  ceilingObject = ceiling ? ceiling->handle() : Handle<GameObject>();
  if (!ceiling) {
    JUVLog::Error(GarageTexts::CeilingMissingLog);
    return;
  }
  thresholdHeight = GarageTexts::CeilingThresholdHeight;
}

void GarageCielingOcclusion::Update() {
  GameObject* watched = watchedObject.Get();
  GameObject* ceiling = ceilingObject.Get();
  if (!watched || !ceiling) return;
  const float y = watched->transform()->position().y;
  // The activeSelf checks limit SetActive to real changes. At exactly the threshold neither test
  // holds, and the ceiling stays as it is.
  if (y > thresholdHeight && ceiling->activeSelf()) {
    ceiling->SetActive(false);
    return;
  }
  if (y < thresholdHeight && !ceiling->activeSelf()) ceiling->SetActive(true);
}
