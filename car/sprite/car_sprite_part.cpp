/*
 * Answers questions about a fitted part by asking its catalogue record at the time of the call, so
 * the wrappers hold little beyond the record, the progress flag and, for a wheel, its size and
 * car. The three classes share no base but use the same names for URL, version and reportProgress,
 * which lets the swap templates start and recognise a download for any of them.
 */
#include "car/sprite/car_sprite_part.h"

#include "model/car_part.h"
#include "model/model_math.h"
#include "model/part_business_extensions.h"
#include "model/tire.h"
#include "model/wheel.h"
#include "staticdata/static_data_library_manager.h"

namespace {

namespace PartURLs = BusinessExtension::CarPartBusinessExtension;
namespace WheelURLs = BusinessExtension::WheelBusinessExtension;
namespace TireURLs = BusinessExtension::TireBusinessExtension;

// The records keep the category of wheels and tyres in 64 bits; the ids are 32-bit.
int32_t CategoryID(int64_t id) {
  // The helper takes a double, which holds whole numbers exactly up to 2^53, so an id that fits 32
  // bits arrives unchanged.
  return ModelMath::TruncateToInt32(static_cast<double>(id));
}

}  // namespace

CarSpritePart::CarSpritePart(std::shared_ptr<CarPart> part, bool report)
    : carPart(std::move(part)), reportProgress(report) {}

int32_t CarSpritePart::id() const {
  return carPart ? carPart->PartID() : 0;
}
int32_t CarSpritePart::partCategoryID() const {
  return carPart ? carPart->PartCategoryID() : 0;
}
// Brake objects are named from this id and not from id(), and a later rescale finds them by that
// name.
int32_t CarSpritePart::displayID() const {
  return carPart ? carPart->DisplayID() : 0;
}
std::string CarSpritePart::material() const {
  return carPart ? carPart->Material() : std::string();
}
std::string CarSpritePart::URL() const {
  return carPart ? PartURLs::UnityDownloadURL(*carPart) : std::string();
}
std::string CarSpritePart::assetLocalUrl() const {
  return carPart ? PartURLs::UnityEmbeddedAssetURL(*carPart) : std::string();
}
// A finished download is matched on this number as well as on the URL.
int32_t CarSpritePart::version() const {
  return carPart ? carPart->AssetVersion() : 0;
}
int32_t CarSpritePart::scale() const {
  return carPart ? carPart->Size() : 0;
}
int32_t CarSpritePart::wheelSize() const {
  return carPart ? carPart->WheelSize() : 0;
}
std::string CarSpritePart::disabledSubparts() const {
  return carPart ? carPart->DisabledSubparts() : std::string();
}
// The copy shares the catalogue record and has its own progress flag.
std::shared_ptr<CarSpritePart> CarSpritePart::Copy() const {
  return std::make_shared<CarSpritePart>(carPart, reportProgress);
}

CarSpriteWheel::CarSpriteWheel(std::shared_ptr<Wheel> w, int32_t size, int32_t car, bool report)
    : wheel(std::move(w)), reportProgress(report), wheelSize(size), carID(car) {}

int32_t CarSpriteWheel::id() const {
  return wheel ? wheel->WheelID() : 0;
}
int32_t CarSpriteWheel::partCategoryID() const {
  return wheel ? CategoryID(wheel->PartCategoryID()) : 0;
}
std::string CarSpriteWheel::URL() const {
  return wheel ? WheelURLs::UnityDownloadURL(*wheel) : std::string();
}
std::string CarSpriteWheel::assetLocalUrl() const {
  return wheel ? WheelURLs::UnityEmbeddedAssetURL(*wheel) : std::string();
}
int32_t CarSpriteWheel::version() const {
  return wheel ? wheel->AssetVersion() : 0;
}
// Looked up anew on each call, since it depends on wheel, car and size together. The swap code
// divides the result by 100, so 110 becomes a factor of 1.1. Without a wheel the library is asked
// for id 0.
int32_t CarSpriteWheel::scale() const {
  return StaticDataLibraryManager::SharedInstance().WheelToCarLibrary().GetWheelAssetScale(
      id(), carID, wheelSize);
}
// Size and car go along, because the copy's scale would otherwise be looked up for a different
// fitting.
std::shared_ptr<CarSpriteWheel> CarSpriteWheel::Copy() const {
  return std::make_shared<CarSpriteWheel>(wheel, wheelSize, carID, reportProgress);
}

CarSpriteTire::CarSpriteTire(std::shared_ptr<Tire> t, bool report)
    : tire(std::move(t)), reportProgress(report) {}

int32_t CarSpriteTire::id() const {
  return tire ? tire->TireID() : 0;
}
int32_t CarSpriteTire::partCategoryID() const {
  return tire ? CategoryID(tire->PartCategoryID()) : 0;
}
std::string CarSpriteTire::URL() const {
  return tire ? TireURLs::UnityDownloadURL(*tire) : std::string();
}
std::string CarSpriteTire::assetLocalUrl() const {
  return tire ? TireURLs::UnityEmbeddedAssetURL(*tire) : std::string();
}
int32_t CarSpriteTire::version() const {
  return tire ? tire->AssetVersion() : 0;
}
std::shared_ptr<CarSpriteTire> CarSpriteTire::Copy() const {
  return std::make_shared<CarSpriteTire>(tire, reportProgress);
}
