/*
 * Reuses the environment step, keeping the placed object, and overrides Request only to move the
 * base request's position to z 2.5.
 */
#include "app/unity/steps/unity_load_garage_process.h"

#include <utility>

UnityLoadGarageProcess::UnityLoadGarageProcess(std::shared_ptr<UnityAsset> asset)
    : UnityLoadEnvironmentProcess("UnityLoadGarageProcess", std::move(asset), true) {}

AssetForScene UnityLoadGarageProcess::Request() const {
  AssetForScene request = UnityLoadEnvironmentProcess::Request();
  request.position = Vector3{0.0f, 0.0f, 2.5f};
  return request;
}
