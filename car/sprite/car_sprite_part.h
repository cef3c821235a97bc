// The catalogue objects a car sprite fits, wrapped with what the car assembly needs of them:
// ids, category ids, bundle URL and version, scales, and whether their download reports
// progress. CarSpritePart wraps a body part (brakes included), CarSpriteWheel a wheel with the
// diameter chosen for a car, CarSpriteTire a tyre. A wrapper without its catalogue object
// answers 0 and empty texts. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CarPart;
class Tire;
class Wheel;

class CarSpritePart {
 public:
  CarSpritePart(std::shared_ptr<CarPart> part, bool reportProgress);

  std::shared_ptr<CarPart> carPart;
  bool reportProgress = false;

  int32_t id() const;
  int32_t partCategoryID() const;
  int32_t displayID() const;
  std::string material() const;
  // The bundle URL, from the part's catalogue rules.
  std::string URL() const;
  std::string assetLocalUrl() const;
  int32_t version() const;
  // The record's `size` and `wheel_size`.
  int32_t scale() const;
  int32_t wheelSize() const;
  // Comma-separated sub-part names, or CarSpriteTexts::NoneMarker.
  std::string disabledSubparts() const;
  // A new wrapper of the same part and flag.
  std::shared_ptr<CarSpritePart> Copy() const;
};

class CarSpriteWheel {
 public:
  CarSpriteWheel(std::shared_ptr<Wheel> wheel, int32_t wheelSize, int32_t carID,
                 bool reportProgress);

  std::shared_ptr<Wheel> wheel;
  bool reportProgress = false;
  // The diameter chosen for the car.
  int32_t wheelSize = 0;
  int32_t carID = 0;

  int32_t id() const;
  int32_t partCategoryID() const;
  std::string URL() const;
  std::string assetLocalUrl() const;
  int32_t version() const;
  // The asset scale in percent (100: the model's own size) of this wheel at this size on this
  // car, from the wheel-to-car library; 0, with an error logged there, for a size not offered.
  int32_t scale() const;
  std::shared_ptr<CarSpriteWheel> Copy() const;
};

class CarSpriteTire {
 public:
  CarSpriteTire(std::shared_ptr<Tire> tire, bool reportProgress);

  std::shared_ptr<Tire> tire;
  bool reportProgress = false;

  int32_t id() const;
  int32_t partCategoryID() const;
  std::string URL() const;
  std::string assetLocalUrl() const;
  int32_t version() const;
  std::shared_ptr<CarSpriteTire> Copy() const;
};
