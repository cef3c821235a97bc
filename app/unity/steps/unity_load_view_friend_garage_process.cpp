/*
 * Reuses the environment step and changes just the request it sends.
 */
#include "app/unity/steps/unity_load_view_friend_garage_process.h"

#include <utility>

#include "app/unity/steps/scene_step_texts.h"
#include "engine/layer_mask.h"

UnityLoadViewFriendGarageProcess::UnityLoadViewFriendGarageProcess(
    std::shared_ptr<UnityAsset> asset, Vector3 position)
    : UnityLoadEnvironmentProcess("UnityLoadViewFriendGarageProcess", std::move(asset), false),
      position(position) {}

AssetForScene UnityLoadViewFriendGarageProcess::Request() const {
  // Starting from the base request keeps whatever the base fills in; only three fields are
  // replaced.
  AssetForScene request = UnityLoadEnvironmentProcess::Request();
  // The visit-garage view expects this same name, which a static_assert in
  // unity_bridge_install.cpp enforces.
  request.objectName = std::string(SceneStepTexts::FriendGarageObjectName);
  request.position = position;
  // An unnamed layer answers -1: the bundle keeps its own layers.
  request.layer = LayerMask::NameToLayer(std::string(SceneStepTexts::FriendGarageLayerName));
  return request;
}
