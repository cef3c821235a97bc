/*
 * Answers questions about a car by combining the definition's own overrides with the catalogue. An
 * id of 0 means no override: the paint then comes from the custom fields and the wrap from the car
 * itself. Other ids are looked up in StaticDataManager on each call, so no result is stored here.
 */
#include "car/sprite/car_definition.h"

#include "car/sprite/car_sprite_part.h"
#include "foundation/juv_debug.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_color.h"
#include "model/car_color_business_extension.h"
#include "model/car_wrap.h"
#include "staticdata/static_data_manager.h"

namespace {
namespace CarURLs = BusinessExtension::CarBusinessExtension;
}  // namespace

CarDefinition::CarDefinition(std::shared_ptr<Car> c) : car(std::move(c)) {}

int32_t CarDefinition::carID() const {
  return car ? car->CarID() : 0;
}
std::string CarDefinition::assetUrl() const {
  return car ? CarURLs::UnityDownloadURL(*car) : std::string();
}
std::string CarDefinition::assetLocalUrl() const {
  return car ? CarURLs::UnityEmbeddedAssetURL(*car) : std::string();
}
int32_t CarDefinition::assetVersion() const {
  return car ? car->AssetVersion() : 0;
}
int32_t CarDefinition::defaultSidewallSize() const {
  return car ? car->DefaultSidewallSize() : 0;
}
int32_t CarDefinition::sidewallWheelSizeLimit() const {
  return car ? car->SidewallWheelSizeLimit() : 0;
}
std::string CarDefinition::driveType() const {
  return car ? car->DriveType() : std::string();
}

// HexColor and PaintMaterial branch on colourId in the same way, so colour and material come from
// the same source.
Color CarDefinition::HexColor() const {
  if (colourId == 0) return customColor;
  const auto color = StaticDataManager::SharedInstance().CarColorForCarColorID(colourId);
  if (!color) return Color{0.0f, 0.0f, 0.0f, 1.0f};
  return BusinessExtension::CarColorBusinessExtension::Color(*color);
}

std::string CarDefinition::PaintMaterial() const {
  if (colourId == 0) return paintMaterialName;
  const auto color = StaticDataManager::SharedInstance().CarColorForCarColorID(colourId);
  return color ? color->OverrideMaterial() : std::string();
}

int32_t CarDefinition::WrapID() const {
  if (wrapId != 0) return wrapId;
  return car ? car->WrapID() : 0;
}

// Goes through WrapID, so an override of 0 still finds the car's own wrap. The assertion separates
// an id unknown to the catalogue from a car that has no wrap.
std::shared_ptr<CarWrap> CarDefinition::GetWrap() const {
  const int32_t id = WrapID();
  if (id == 0) return nullptr;
  auto wrap = StaticDataManager::SharedInstance().CarWrapByCarWrapID(id);
  JUVDebug::Assert(wrap, "No catalogue wrap with id " + std::to_string(id));
  return wrap;
}

// The copy constructor carries over new fields by itself, but pointers stay shared: the car and
// the single parts are the same objects in both definitions. The wheel, tyre and brake are
// duplicated when present, so changing them in the copy leaves the original alone. A new pointer
// field that needs the same has to be added here.
std::shared_ptr<CarDefinition> CarDefinition::Copy() const {
  auto copy = std::make_shared<CarDefinition>(*this);
  if (wheel) copy->wheel = wheel->Copy();
  if (tire) copy->tire = tire->Copy();
  if (brake) copy->brake = brake->Copy();
  return copy;
}
