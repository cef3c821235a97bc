// UnityLoadViewFriendGarageProcess: loads the friend-garage environment bundle at a position. Not
// built yet: the step keeps its arguments, logs and completes (PlaceholderStep). Main thread only.
#pragma once

#include <memory>
#include <utility>

#include "app/unity/steps/placeholder_step.h"
#include "engine/math.h"

class UnityAsset;

class UnityLoadViewFriendGarageProcess : public PlaceholderStep {
 public:
  UnityLoadViewFriendGarageProcess(std::shared_ptr<UnityAsset> asset, Vector3 position)
      : PlaceholderStep("UnityLoadViewFriendGarageProcess"),
        asset(std::move(asset)),
        position(position) {}

  std::shared_ptr<UnityAsset> asset;
  Vector3 position;
};
