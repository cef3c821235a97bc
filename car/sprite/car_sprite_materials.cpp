// Materials, paint, parts and wrap of a car sprite: the car's own copies of its material set,
// painted; the part objects shown and their disabled sub-parts hidden; the scene's cube map; the
// wrap image from the image cache.
#include "car/sprite/car_sprite.h"

#include "car/sprite/car_sprite_part.h"
#include "engine/material.h"

std::shared_ptr<Material> CarSprite::CustomizeMaterialForCar(const std::string&, const MaterialMap&) {
  return nullptr;
}
void CarSprite::RebuildMaterials() {}
void CarSprite::PaintCar() {}
std::string CarSprite::MaterialSuffix(const Component*) { return {}; }
void CarSprite::ActivatePart(const CarSpritePart&) {}
void CarSprite::DeactivatePart(const CarSpritePart&) {}
void CarSprite::SetMaterial(const std::string&) {}
Coroutine CarSprite::ExternSwapCarPart(std::shared_ptr<CarPart>) { co_return; }
void CarSprite::ExternChangeColor(Color, const std::string&) {}
void CarSprite::ExternChangeColor(const CarColor&) {}
void CarSprite::ApplyColorChange() {}
void CarSprite::ExternSetPaintTexture(const std::string&, std::shared_ptr<Texture>) {}
void CarSprite::CheckCubeMap(const std::string&) {}
void CarSprite::EnsureCubeMapForScene(int32_t) {}
void CarSprite::OnCubemapLoaded() {}
std::shared_ptr<Cubemap> CarSprite::GetCubemap() const { return nullptr; }
void CarSprite::SetWrap(const CarWrap&) {}
void CarSprite::AttachGraphicsWrap() {}
void CarSprite::AttachBytesAsWrap(std::span<const uint8_t>) {}
void CarSprite::GetImageCallback(ImageCacheManager::ImageCacheData&) {}
void CarSprite::RemoveWrapImageRequest() {}
void CarSprite::ShowWindshieldGfx(int32_t) {}
void CarSprite::SetFresnelPowerRange(float, float, float) {}
