/*
 * The base bridge loads nothing: it records each request as text and takes the scene of the last
 * load or reset as current at once. Clearing the queue adds a record too, but leaves the scene and
 * earlier records alone.
 */
#include "ui/screens/unity_scene_bridge.h"

namespace {
std::string Request(const char* what, UnityScene scene, const ISceneLoadConfig* config) {
  return std::string(what) + ":" + std::to_string(scene) + (config ? "+config" : "");
}
}  // namespace

void UnitySceneBridge::LoadUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  requests_.push_back(Request("load", scene, config));
  current_ = scene;
}

void UnitySceneBridge::ResetUnityScene(UnityScene scene, const ISceneLoadConfig* config) {
  requests_.push_back(Request("reset", scene, config));
  current_ = scene;
}

void UnitySceneBridge::ClearRequestQueue(bool all) {
  requests_.push_back(std::string("clear:") + (all ? "1" : "0"));
}

UnitySceneBridge*& UnitySceneBridge::Installed() {
  static UnitySceneBridge* bridge = nullptr;
  return bridge;
}

UnitySceneBridge& UnitySceneBridge::Default() {
  static UnitySceneBridge recording;
  return recording;
}

// Looked up on each call, so a reference kept across an installation still names the earlier
// bridge.
UnitySceneBridge& UnitySceneBridge::Get() {
  UnitySceneBridge* installed = Installed();
  return installed ? *installed : Default();
}
