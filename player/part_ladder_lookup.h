// Where the part states find a category's ladder: the catalogue parts of one category for a car
// (body parts) or for an engine (engine parts). The default asks the static data libraries; tests
// may install their own catalogue. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/model_services.h"

class IPart;

class PartLadderLookup {
 public:
  virtual ~PartLadderLookup() = default;
  virtual std::vector<std::shared_ptr<IPart>> EngineParts(int32_t categoryId, int32_t engineId);
  virtual std::vector<std::shared_ptr<IPart>> CarParts(int32_t categoryId, int32_t carId);
};

using PartLadder = ServiceSlot<PartLadderLookup>;
