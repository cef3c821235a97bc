// CarDefinition: what a car sprite shows and how: the catalogue car, the parts on its body, the
// wheel, tyre and brakes to fit, the paint, the wrap and the load options. The car assembly keeps
// it while the car is shown and replaces fields of it when parts change; a sprite copying another
// sprite's car duplicates it with Copy. A definition without a car answers 0 and empty texts.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/color.h"

class Car;
class CarSpritePart;
class CarSpriteTire;
class CarSpriteWheel;
class CarWrap;

class CarDefinition {
 public:
  explicit CarDefinition(std::shared_ptr<Car> car);

  // Name of the instantiated car body (the loading steps pass CarSpriteTexts::CarObjectName).
  std::string instanceName;
  std::vector<std::shared_ptr<CarSpritePart>> parts;
  // The material set the car's materials are built from (a key of the material cache).
  std::string carMaterial;
  // NoneMarker and NoReflectionMode keep the shared cube map off the car.
  std::string cubemapMode;
  std::shared_ptr<CarSpriteWheel> wheel;
  std::shared_ptr<CarSpriteTire> tire;
  // Part category 75.
  std::shared_ptr<CarSpritePart> brake;
  std::shared_ptr<Car> car;
  // The engine request id of the load, carried for the loading steps.
  int32_t requestId = 0;
  // A catalogue colour id; 0 paints with customColor and paintMaterialName.
  int32_t colourId = 0;
  Color customColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::string paintMaterialName;
  // 0: the car's catalogue wrap.
  int32_t wrapId = 0;
  // Suspension drop in millimetres and springiness of the installed category-21 part; 0 without.
  double rideHeightDrop = 0.0;
  double springiness = 0.0;
  bool groundCar = true;
  bool reportProgress = false;
  bool racing = false;
  // -1: the car layer.
  int32_t renderLayer = -1;

  int32_t carID() const;
  // The car body's bundle URL.
  std::string assetUrl() const;
  std::string assetLocalUrl() const;
  int32_t assetVersion() const;
  int32_t defaultSidewallSize() const;
  int32_t sidewallWheelSizeLimit() const;
  std::string driveType() const;

  // customColor when colourId is 0; else the catalogue colour of that id, or opaque black when
  // the catalogue has none.
  Color HexColor() const;
  // paintMaterialName when colourId is 0; else the colour's override material, or empty.
  std::string PaintMaterial() const;
  // wrapId, or the car's catalogue wrap when it is 0.
  int32_t WrapID() const;
  // None for wrap 0; else the catalogue wrap, with an assertion naming the id when it is missing.
  std::shared_ptr<CarWrap> GetWrap() const;

  // Every field carried over; a new part list of the same parts, and copies of the wheel, tyre
  // and brake.
  std::shared_ptr<CarDefinition> Copy() const;
};
