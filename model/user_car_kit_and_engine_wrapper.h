// UserCarKitAndEngineWrapper: the owned rows of one car that the car rules collect for a part
// category (body parts, kits, engine kits, engine parts), listed and counted by the garage's
// category views. A plain bundle of four lists.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/user_kit.h"
#include "model/user_part.h"

class UserCarKitAndEngineWrapper {
 public:
  std::vector<std::shared_ptr<UserCarPart>> userCarParts;
  std::vector<std::shared_ptr<UserKit>> userKit;
  std::vector<std::shared_ptr<UserKit>> engineKit;
  std::vector<std::shared_ptr<UserEnginePart>> userEngineparts;

  // The body parts, then the engine parts; kits are not included.
  std::vector<std::shared_ptr<UserPart>> UserParts() const {
    std::vector<std::shared_ptr<UserPart>> parts;
    parts.reserve(userCarParts.size() + userEngineparts.size());
    parts.insert(parts.end(), userCarParts.begin(), userCarParts.end());
    parts.insert(parts.end(), userEngineparts.begin(), userEngineparts.end());
    return parts;
  }
  std::size_t TotalPartsInWrapper() const {
    return userCarParts.size() + userKit.size() + engineKit.size() + userEngineparts.size();
  }
};
