// Materials, paint, parts and wrap of a car sprite: the car's own copies of its material set,
// painted; the part objects shown and their disabled sub-parts hidden; the scene's cube map; the
// wrap image from the image cache.
#include <algorithm>
#include <string_view>

#include "car/assets/asset_services.h"
#include "car/assets/asset_to_download.h"
#include "car/car_parts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_fitting_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "car/sprite/car_wrap_assets_util.h"
#include "engine/material.h"
#include "engine/render.h"
#include "foundation/device_targeting_util.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "model/car_color.h"
#include "model/car_part.h"
#include "model/car_wrap.h"
#include "ui/navigation_commander.h"

namespace {

// Scene numbers as CurrentUnityScene reports them; CheckCubeMap compares against these and nothing
// else in this code does.
constexpr int32_t kNoCubeMapScene = 9;
constexpr int32_t kGarageScene = 2;
constexpr int32_t kShowroomScene = 7;

// The transform and every one below it, active or not, in pre-order.
using CarParts::CollectTransforms;
std::vector<Transform*> AllTransforms(Transform* root) {
  std::vector<Transform*> out;
  CollectTransforms(root, out);
  return out;
}

// The name under which a part's object is looked up in the body: category 12 and display 3 give
// "12", the separator, then "3". Activating, deactivating and painting all match on the whole
// name, so the body's objects must be named exactly this way.
std::string PartObjectName(const CarSpritePart& part) {
  return std::to_string(part.partCategoryID()) + std::string(CarFittingTexts::PartNameSeparator) +
         std::to_string(part.displayID());
}

// Two different mode texts both mean that no cube map goes on the materials.
bool IsNoReflectionMode(const std::string& mode) {
  return mode == CarSpriteTexts::NoneMarker || mode == CarSpriteTexts::NoReflectionMode;
}

// The set's material under the name as a key, else the one whose own name it is.
std::shared_ptr<Material> FindInSet(const MaterialMap& set, const std::string& name) {
  // A key match wins even when its entry is null; the search by material name runs only if the key
  // is absent.
  if (const auto it = set.find(name); it != set.end()) return it->second;
  for (const auto& [key, material] : set) {
    if (material && material->name == name) return material;
  }
  return nullptr;
}

}  // namespace

// Returns a private copy of one material of the set, or null when the key is absent or its entry
// is null. Painting changes only the copy, so the cached set stays as loaded for other users of
// it. Without a definition the copy comes back unpainted.
std::shared_ptr<Material> CarSprite::CustomizeMaterialForCar(const std::string& key,
                                                             const MaterialMap& set) {
  const auto found = set.find(key);
  if (found == set.end() || !found->second) return nullptr;
  auto copy = std::make_shared<Material>(*found->second);
  if (!definition) return copy;

  if (key == CarFittingTexts::PaintKey) {
    const std::string paintMaterial = definition->PaintMaterial();
    bool painted = false;
    if (!paintMaterial.empty()) {
      if (const std::shared_ptr<Material> named = FindInSet(set, paintMaterial)) {
        // The named paint replaces the copy made above, but the caller still files it under the
        // paint key, so renderers that ask for that key get it.
        copy = std::make_shared<Material>(*named);
        if (paintMaterial.find(CarFittingTexts::PaintTextureKeyA) != std::string::npos) {
          const Color c = definition->HexColor();
          // The shade is the colour scaled by its own average, so dark paints get a much darker
          // shade. For (0.9, 0.3, 0.0) the average is 0.4 and the shade is (0.36, 0.12, 0.0).
          // Alpha is fixed at 1.
          const float a = (c.r + c.g + c.b) / 3.0f;
          copy->SetColor(std::string(CarFittingTexts::PaintColorProperty), c);
          copy->SetColor(std::string(CarFittingTexts::PaintShadeProperty), Color{c.r * a, c.g * a, c.b * a, 1.0f});
        }
        painted = true;
      } else {
        JUVLog::Warning(std::string(CarFittingTexts::PaintMaterialMissingLog) + paintMaterial +
                        " set " + definition->carMaterial);
      }
    }
    // Reached when no paint material is named or the named one is not in the set: the set's own
    // paint material is tinted instead. The range from SetFresnelPowerRange is used if one was
    // set, otherwise the default values.
    if (!painted) {
      CarRenderHelper::Instance().SetCarMaterialToColor(
          copy.get(), definition->HexColor(),
          fresnelPower ? *fresnelPower : CarRenderHelper::FresnelPower{});
    }
    // Asked for before the cube map is read below, since the paint can change which map is wanted.
    // If a load is still under way, the copy gets whatever map is cached now, and OnCubemapLoaded
    // rebuilds the materials later.
    CheckCubeMap(paintMaterial);
  }

  if (!IsNoReflectionMode(definition->cubemapMode)) {
    if (const std::shared_ptr<Cubemap> cube = GetCubemap()) {
      copy->SetTexture(std::string(CarFittingTexts::CubemapProperty), cube);
    }
  }
  return copy;
}

// Replaces all the car's materials with fresh copies and puts them on the renderers. With no
// definition, or a set that is not in the cache, the present materials stay untouched.
void CarSprite::RebuildMaterials() {
  if (!definition) return;
  const auto& cache = AssetManager::materialCache();
  const auto set = cache.find(definition->carMaterial);
  if (set == cache.end()) return;
  // CustomizeMaterialForCar may start a cube map load. While this flag is up, OnCubemapLoaded and
  // ApplyColorChange do not start a second rebuild inside this one.
  rebuildingMaterials = true;
  std::map<std::string, std::shared_ptr<Material>> rebuilt;
  for (const auto& [key, material] : set->second) {
    if (std::shared_ptr<Material> copy = CustomizeMaterialForCar(key, set->second)) {
      rebuilt.emplace(key, std::move(copy));
    }
  }
  // Swapped in only once complete, and before PaintCar, which looks its materials up in
  // carMaterials.
  carMaterials = std::move(rebuilt);
  PaintCar();
  rebuildingMaterials = false;
}

// Collects the body's transforms again, then shows each part of the definition and gives its
// renderers the car's materials. ActivatePart and DeactivatePart search the list gathered here, so
// they find nothing until this has run with a body present.
void CarSprite::PaintCar() {
  GameObject* body = bodyObject.Get();
  if (!body) return;
  bodyTransforms = AllTransforms(body->transform());
  if (!definition) return;
  for (const std::shared_ptr<CarSpritePart>& part : definition->parts) {
    if (!part) continue;
    const std::string name = PartObjectName(*part);
    const std::string partMaterial = part->material();
    const bool materialOverride = !partMaterial.empty() && partMaterial != CarSpriteTexts::NoneMarker;
    for (Transform* partTransform : bodyTransforms) {
      if (partTransform->gameObject()->name() != name) continue;
      // Only the part's top object is switched on; objects below it keep their own state, so
      // sub-parts hidden by ActivatePart stay hidden.
      partTransform->gameObject()->SetActive(true);
      for (Transform* t : AllTransforms(partTransform)) {
        GameObject* object = t->gameObject();
        Renderer* renderer = object->GetComponent<Renderer>();
        if (!renderer) continue;
        std::string key = MaterialSuffix(renderer);
        const bool wasActive = object->activeSelf();
        // An inactive object is switched on just while its material is set, then put back as it
        // was.
        if (!wasActive) object->SetActive(true);
        // A part with its own material replaces only the paint; its other surfaces still go by the
        // suffix in their object names.
        if (materialOverride && key == CarFittingTexts::PaintKey) key = partMaterial;
        if (!key.empty()) {
          if (const auto it = carMaterials.find(key); it != carMaterials.end()) {
            renderer->SetMaterial(it->second);
          }
        }
        if (!wasActive) object->SetActive(false);
      }
    }
  }
}

// The text after the last underscore is the material key: "door_left_glass" gives "glass". A name
// without an underscore is the key as a whole, and one ending in an underscore gives an empty key,
// which PaintCar skips.
std::string CarSprite::MaterialSuffix(const Component* component) {
  if (!component || !component->gameObject()) return {};
  const std::string& name = component->gameObject()->name();
  const size_t underscore = name.rfind('_');
  return underscore == std::string::npos ? name : name.substr(underscore + 1);
}

// Shows the part with everything below it, then hides the sub-parts it lists as disabled. Only the
// first object with the part's name is used, and if there is none nothing changes and no camera
// event is raised.
void CarSprite::ActivatePart(const CarSpritePart& part) {
  // The transforms were collected from the body; without it they are gone too.
  if (!bodyObject) return;
  const std::string name = PartObjectName(part);
  const auto found = std::find_if(bodyTransforms.begin(), bodyTransforms.end(),
                                  [&](Transform* t) { return t->gameObject()->name() == name; });
  if (found == bodyTransforms.end()) return;
  Transform* partTransform = *found;
  partTransform->gameObject()->SetActive(true);
  if (CameraFocusEvent.hasListeners() && !skipPartChangeCameraFocus) {
    CameraFocusEvent.Raise(part.partCategoryID());
  }
  const std::vector<Transform*> below = AllTransforms(partTransform);
  // Everything is switched on first, so sub-parts hidden by an earlier call reappear unless they
  // are listed again.
  for (Transform* t : below) t->gameObject()->SetActive(true);

  const std::string disabled = part.disabledSubparts();
  if (disabled.empty() || disabled == CarSpriteTexts::NoneMarker) return;
  std::vector<std::string> entries;
  // Splits at commas and drops empty pieces: "a,,b" gives "a" and "b". At the end of the text the
  // search result is cut to the size, so the last piece is kept and the next start, size + 1, ends
  // the loop. Spaces are not trimmed.
  for (size_t start = 0; start <= disabled.size();) {
    const size_t comma = std::min(disabled.find(',', start), disabled.size());
    if (comma > start) entries.push_back(disabled.substr(start, comma - start));
    start = comma + 1;
  }
  for (Transform* t : below) {
    // The part's own object is passed over, so an entry that matches the start of its name cannot
    // hide the whole part.
    if (t == partTransform) continue;
    const std::string& objectName = t->gameObject()->name();
    // Entries are compared with the text before the first underscore, unlike MaterialSuffix, which
    // takes what follows the last one. An entry "mirror" hides "mirror_left_paint" and all below
    // it.
    const std::string lead = objectName.substr(0, objectName.find('_'));
    if (std::find(entries.begin(), entries.end(), lead) == entries.end()) continue;
    for (Transform* hidden : AllTransforms(t)) hidden->gameObject()->SetActive(false);
  }
}

void CarSprite::DeactivatePart(const CarSpritePart& part) {
  if (!bodyObject) return;
  const std::string name = PartObjectName(part);
  for (Transform* t : bodyTransforms) {
    if (t->gameObject()->name() == name) {
      t->gameObject()->SetActive(false);
      return;
    }
  }
}

void CarSprite::SetMaterial(const std::string& materialSetName) {
  if (!definition) return;
  definition->carMaterial = materialSetName;
  for (const std::shared_ptr<CarSpritePart>& part : definition->parts) {
    if (part) ActivatePart(*part);
  }
}

// Replaces the part of the same category in the definition. If the car has no part in that
// category, the parts stay as they are, yet the ground effects, the wrap and the notification
// still follow.
Coroutine CarSprite::ExternSwapCarPart(std::shared_ptr<CarPart> carPart) {
  const auto part = std::make_shared<CarSpritePart>(std::move(carPart), false);
  if (definition) {
    auto& parts = definition->parts;
    const auto old = std::find_if(parts.begin(), parts.end(), [&](const auto& p) {
      return p && p->partCategoryID() == part->partCategoryID();
    });
    if (old != parts.end()) {
      // The old part goes off before the new one comes on; if both have the same object name, the
      // reverse order would leave it hidden.
      DeactivatePart(**old);
      ActivatePart(*part);
      *old = part;
      // Runs after the definition holds the new part, since PaintCar switches on and dresses the
      // parts listed there; with the old entry still in place it would show the old part again.
      PaintCar();
    }
  }
  PositionGroundEffects();
  AttachGraphicsWrap();
  // Observers hear of the swap only after the next fixed update, not within the call.
  co_await WaitForFixedUpdate();
  NSNotificationCenter::DefaultCenter().PostNotification(CarPartSwappedNotification);
}

// Sets a free colour: the colour id is cleared to 0, and the colour and paint material are stored
// in its place. The overload taking a CarColor changes the id alone.
void CarSprite::ExternChangeColor(Color colour, const std::string& paintMaterialName) {
  if (definition) {
    definition->colourId = 0;
    definition->customColor = colour;
    definition->paintMaterialName = paintMaterialName;
  }
  ApplyColorChange();
}

void CarSprite::ExternChangeColor(const CarColor& colour) {
  if (definition) definition->colourId = colour.ID();
  ApplyColorChange();
}

void CarSprite::ApplyColorChange() {
  if (!rebuildingMaterials) RebuildMaterials();
  if (CameraFocusEvent.hasListeners()) CameraFocusEvent.Raise(CarFittingTexts::PaintCameraFocusCategory);
  // Must come after the rebuild: the wrap texture sits on the material copies, and the rebuild has
  // just replaced those.
  AttachGraphicsWrap();
  NSNotificationCenter::DefaultCenter().PostNotification(CarColorSwappedNotification);
}

// Sets the texture on whichever of the three paint materials the car has. Renderers share these
// copies, so no repainting is needed.
void CarSprite::ExternSetPaintTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  for (const std::string_view key : {CarFittingTexts::PaintKey, CarFittingTexts::PaintTextureKeyA, CarFittingTexts::PaintTextureKeyB}) {
    if (const auto it = carMaterials.find(std::string(key)); it != carMaterials.end() && it->second) {
      it->second->SetTexture(property, texture);
    }
  }
}

void CarSprite::CheckCubeMap(const std::string& paintMaterialName) {
  const int32_t scene = ServiceSlot<AssetServices>::Get().CurrentUnityScene();
  if (scene == kNoCubeMapScene || DeviceTargetingUtil::DeviceHasLowMemory()) return;
  const bool showroomPaint = paintMaterialName == CarFittingTexts::CubemapPaintName1 ||
                             paintMaterialName == CarFittingTexts::CubemapPaintName2 ||
                             paintMaterialName == CarFittingTexts::CubemapPaintName3;
  // For one of the three special paints the garage (2) asks for the showroom's map (7); in other
  // scenes, or with other paints, the current scene's own map is used.
  EnsureCubeMapForScene(showroomPaint && scene == kGarageScene ? kShowroomScene : scene);
}

void CarSprite::EnsureCubeMapForScene(int32_t scene) {
  const AssetServices& bridge = ServiceSlot<AssetServices>::Get();
  const std::shared_ptr<UnityAsset> asset = bridge.AssetCubeMap(bridge.UnitySceneToString(scene));
  if (!asset) return;
  auto job = std::make_shared<AssetToDownload>(*asset, true);
  // The wanted map is already cached, so there is no load and no notification to wait for. An
  // asset without a type compares as empty text.
  if (AssetManager::get_CachedCubeMapType() == job->assetType.value_or("")) return;
  AssetManager* manager = AssetManager::Instance();
  if (!manager) {
    JUVLog::Error("Cube map asked for without an asset manager: " + job->assetUrl());
    return;
  }
  auto& center = NSNotificationCenter::DefaultCenter();
  // Removing first keeps a single registration when a second request starts before the first has
  // finished, so one notification gives one call.
  center.RemoveObserver(&cubemapObserver, CubemapLoadedNotification);
  center.AddObserver<&CubemapObserver::OnCubemapLoaded>(&cubemapObserver, CubemapLoadedNotification);
  manager->LoadCubeMap(std::move(job));
}

void CarSprite::OnCubemapLoaded() {
  // The observer serves one load; EnsureCubeMapForScene registers it again for the next.
  NSNotificationCenter::DefaultCenter().RemoveObserver(&cubemapObserver, CubemapLoadedNotification);
  if (!rebuildingMaterials) RebuildMaterials();
  NavigationCommander::SharedInstance().HideSimpleLoadingSpinner();
}

std::shared_ptr<Cubemap> CarSprite::GetCubemap() const {
  if (!definition || IsNoReflectionMode(definition->cubemapMode)) return nullptr;
  return AssetManager::cachedCubeMap();
}

void CarSprite::SetWrap(const CarWrap& wrap) {
  if (definition) definition->wrapId = wrap.CarWrapID();
  AttachGraphicsWrap();
}

// Shows or hides the windshield graphics at once and requests the wrap image, which
// GetImageCallback puts on the paint when it arrives. Without a wrap the graphics are hidden and
// no image is requested.
void CarSprite::AttachGraphicsWrap() {
  if (!definition) return;
  const std::shared_ptr<CarWrap> wrap = definition->GetWrap();
  if (!wrap) {
    ShowWindshieldGfx(0);
    return;
  }
  ShowWindshieldGfx(wrap->WindshieldGfx());
  const std::string path = wrap->FilePath();
  if (path.empty()) return;
  // Cleared before the request, so that a callback arriving during GetImage is not overwritten.
  wrapReady = false;
  const std::string name = std::string(CarFittingTexts::WrapImagePrefix) +
                           CarWrapAssetsUtil::getWrapFilenameFromServerFilePath(path).value_or("");
  // A new request replaces the delegate of an earlier one, which is then never called.
  wrapImageDone = std::make_shared<ImageCacheManager::GetImageDone>(
      [this](ImageCacheManager::ImageCacheData& data) { GetImageCallback(data); });
  ImageCacheManager::Instance().GetImage(name, wrap->AssetVersion(), path, wrapImageDone,
                                         ImageCacheManager::MemoryAndDisk, false);
}

// Puts an image already in memory on the paint, bypassing the image cache and leaving wrapReady
// alone. Empty or undecodable bytes leave the present texture in place.
void CarSprite::AttachBytesAsWrap(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::ARGB32, true);
  if (!texture->LoadImage(bytes)) {
    JUVLog::Warning("Wrap image bytes did not decode: " + texture->lastError());
    return;
  }
  ExternSetPaintTexture(std::string(CarFittingTexts::WrapTextureProperty), std::move(texture));
}

void CarSprite::GetImageCallback(ImageCacheManager::ImageCacheData& data) {
  if (data.texture) ExternSetPaintTexture(std::string(CarFittingTexts::WrapTextureProperty), data.texture);
  // Set even when no texture came, so it means the request has ended, not that a wrap is showing.
  wrapReady = true;
}

// The image delegate holds a plain pointer to this sprite, so a pending request has to be
// withdrawn here before the sprite goes away. Calling it with no request does nothing.
void CarSprite::RemoveWrapImageRequest() {
  if (!wrapImageDone) return;
  ImageCacheManager::Instance().RemoveRequest(wrapImageDone);
  wrapImageDone.reset();
}

// Any value above 0 shows the graphics object; 0 or less hides it. A body without such an object
// is left as it is.
void CarSprite::ShowWindshieldGfx(int32_t value) {
  GameObject* body = bodyObject.Get();
  if (!body) return;
  if (GameObject* graphics = GameObjectUtil::FindChildByName(
          body->transform(), std::string(CarFittingTexts::WindshieldGraphicsName), true, true)) {
    graphics->SetActive(value > 0);
  }
}

// Only stores the range; it shows at the next rebuild, and only where the paint is tinted rather
// than taken from a named material.
void CarSprite::SetFresnelPowerRange(float low, float middle, float high) {
  if (!fresnelPower) fresnelPower = std::make_unique<CarRenderHelper::FresnelPower>();
  fresnelPower->low = low;
  fresnelPower->middle = middle;
  fresnelPower->high = high;
}
