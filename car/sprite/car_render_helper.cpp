/*
 * Walks the object tree of an instantiated car and sets the layers, shadow flags, materials and
 * race shaders of its parts. A part is recognised by its object's name, and the test also demands
 * a live shared material with a live shader, so code behind a passed test uses renderer and
 * material without checking again. Making the single instance fills a process-wide set of textures
 * and shaders, which the racing pass later reads. That pass first settles the paint's reflection
 * and colour for the whole car, then carries both down the tree.
 */
#include "car/sprite/car_render_helper.h"

#include <deque>
#include <memory>

#include "car/car_parts.h"
#include "car/sprite/car_render_texts.h"
#include "engine/layer_mask.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/state_reset.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"
#include "model/car_color.h"
#include "model/car_color_business_extension.h"

namespace {

using CarParts::Text;

// A function-local static is built on first use, so it doesn't depend on the order in which static
// objects of different files are initialised.
CarRenderHelper::Shared& SharedState() {
  static CarRenderHelper::Shared shared;
  return shared;
}

std::unique_ptr<CarRenderHelper>& HelperSlot() {
  static std::unique_ptr<CarRenderHelper> helper;
  return helper;
}
// The helper finds its layers, textures and shaders when first made: a test case makes it again
// with the ones that case registered.
const bool g_renderHelperResetAdded = ProcessState::AddReset([] {
  // Both must go: the constructor looks up just what is still null, so a new helper over the old
  // state would keep the earlier textures and shaders. References taken from Instance() before a
  // reset dangle afterwards.
  HelperSlot().reset();
  SharedState() = {};
});

// Deeper trees than any car bundle holds are cut off with an error.
constexpr int kMaxDepth = 256;

std::shared_ptr<Texture> ReflectionTexture(std::string_view name) {
  return Resources::Load<Texture>(
      DeviceTargetingUtil::GetTexturePath(CarRenderTexts::ReflectionTextureFolder, name));
}

std::shared_ptr<Shader> FindShader(std::string_view name) {
  auto shader = Shader::Find(Text(name));
  if (!shader) JUVLog::Warning("Race shader not found: " + Text(name));
  return shader;
}

// Materials without the property are left alone. A null value is meaningful: it takes the texture
// out of the slot.
void SetIfPresent(Material& material, std::string_view property, std::shared_ptr<Texture> value) {
  if (material.HasProperty(Text(property))) material.SetTexture(Text(property), std::move(value));
}

Renderer* RendererOf(Transform* part) {
  return part && part->gameObject() ? part->gameObject()->GetComponent<Renderer>() : nullptr;
}

// A shared_ptr can still hold an engine object that has been destroyed, hence the destroyed()
// tests beside the null tests for both material and shader.
bool HasShadedMaterial(Transform* part) {
  const Renderer* renderer = RendererOf(part);
  if (!renderer) return false;
  const std::shared_ptr<Material> material = renderer->sharedMaterial();
  return material && !material->destroyed() && material->shader && !material->shader->destroyed();
}

// Darkens the middle of the 0 to 1 range and keeps its ends: 0.5 becomes 0.125, while 0 and 1
// stay.
float Cubed(float value) {
  return value * value * value;
}

}  // namespace

CarRenderHelper& CarRenderHelper::Instance() {
  std::unique_ptr<CarRenderHelper>& helper = HelperSlot();
  if (!helper) helper.reset(new CarRenderHelper());
  return *helper;
}

CarRenderHelper::CarRenderHelper() {
  carLayer = LayerMask::NameToLayer(Text(CarRenderTexts::CarLayerName));
  skipLayer = LayerMask::NameToLayer(Text(CarRenderTexts::SkipLayerName));
  Shared& shared = SharedState();
  if (!shared.reflection) shared.reflection = ReflectionTexture(CarRenderTexts::ReflectionTextureName);
  if (!shared.alternateReflection) {
    shared.alternateReflection = ReflectionTexture(CarRenderTexts::AlternateReflectionTextureName);
  }
  // racePaint stands for the whole group: when it is null, the five shaders are looked up
  // together.
  if (!shared.racePaint) {
    const bool simple = DeviceTargetingUtil::getIfShouldUseSimpleRaceShaders();
    shared.racePaint = FindShader(simple ? CarRenderTexts::RacePaintSimpleShader : CarRenderTexts::RacePaintShader);
    // Override paints take the simple paint shader on every device, whatever `simple` says;
    // plastic likewise has a single shader.
    shared.overridePaint = FindShader(CarRenderTexts::RacePaintSimpleShader);
    shared.plastic = FindShader(CarRenderTexts::RacePlasticShader);
    shared.window = FindShader(simple ? CarRenderTexts::RaceWindowSimpleShader : CarRenderTexts::RaceWindowShader);
    shared.glass = FindShader(simple ? CarRenderTexts::RaceGlassSimpleShader : CarRenderTexts::RaceGlassShader);
  }
}

const CarRenderHelper::Shared& CarRenderHelper::shared() {
  return SharedState();
}

void CarRenderHelper::InitPropertiesRecursive(Transform* transform, int32_t layer) {
  if (!transform || !transform->gameObject()) return;
  // Walked with an explicit stack so that a deep tree cannot exhaust the call stack.
  std::deque<Transform*> pending{transform};
  // Taking from the back while pushing children in reverse visits the tree depth first, in child
  // order. The skip-layer test comes before the children are pushed, which is what leaves a whole
  // subtree untouched.
  while (!pending.empty()) {
    Transform* current = pending.back();
    pending.pop_back();
    GameObject* object = current->gameObject();
    if (object->layer() == skipLayer) continue;
    object->SetLayer(layer == -1 ? carLayer : layer);
    if (Renderer* renderer = object->GetComponent<Renderer>()) {
      renderer->castShadows = false;
      renderer->receiveShadows = false;
      renderer->useLightProbes = false;
    }
    const auto& children = current->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
  }
}

// The weights add up to 0.9999, so white comes out just below 1. Alpha plays no part.
float CarRenderHelper::ColorToGrayValue(Color colour) {
  return 0.2989f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
}

// The colour is set even when the material has no fresnel property. The strength runs linearly
// from low to middle for greys up to 0.5 and from middle to high above. With the default strengths
// a grey of 0.75 gives 1.3 + 0.5 * 0.9 = 1.75, and every grey up to 0.5 gives 1.3.
void CarRenderHelper::SetCarMaterialToColor(Material* material, Color colour,
                                            const FresnelPower& fresnel) {
  if (!material) return;
  material->SetColor(colour);
  const std::string property = Text(CarRenderTexts::FresnelProperty);
  if (!material->HasProperty(property)) return;
  const float grey = ColorToGrayValue(colour);
  const float strength =
      grey > 0.5f ? fresnel.middle + ((grey - 0.5f) / 0.5f) * (fresnel.high - fresnel.middle)
                  : fresnel.low + (grey / 0.5f) * (fresnel.middle - fresnel.low);
  material->SetFloat(property, strength);
}

void CarRenderHelper::SetCarMaterialWithUVMap(Transform* transform,
                                              std::shared_ptr<Texture> texture) {
  if (!transform) return;
  const std::string property = Text(CarRenderTexts::WrapTextureProperty);
  std::shared_ptr<Material> wrap;
  std::deque<Transform*> pending{transform};
  while (!pending.empty()) {
    Transform* current = pending.front();
    pending.pop_front();
    for (Transform* child : current->children()) pending.push_back(child);
    if (!partHasMaterialSuffix(current, CarRenderTexts::WrapSuffix)) continue;
    Renderer* renderer = RendererOf(current);
    if (!renderer->sharedMaterial()->HasProperty(property)) continue;
    // The first matching part supplies the material that the later ones then share. Its old
    // texture is destroyed unless it is the very one passed in, which would otherwise be dead
    // before it is set again. If no part matches, nothing is changed.
    if (!wrap) {
      wrap = renderer->material();
      const std::shared_ptr<Texture> previous = wrap->GetTexture(property);
      if (previous && previous != texture) previous->Destroy();
      wrap->SetTexture(property, texture);
    }
    renderer->SetMaterial(wrap);
  }
}

// The marker may stand anywhere in the override's name, whereas the three named overrides must
// match exactly. Any other override uses the paint's own colour with each channel cubed and alpha
// kept. With no override, paintColour stays unused, because the paint keeps the colour its
// material has.
void CarRenderHelper::SetCarMaterialsForRacingRecursive(Transform* transform,
                                                        const CarColor& colour) {
  const Shared& shared = SharedState();
  const std::string& override = colour.OverrideMaterial();
  const std::shared_ptr<Texture>& paintReflection =
      override.find(CarRenderTexts::AlternateReflectionMarker) != std::string::npos
          ? shared.alternateReflection
          : shared.reflection;
  Color paintColour;
  if (!override.empty()) {
    if (override == CarRenderTexts::CopperOverride) {
      paintColour = Color{0.7f, 0.48f, 0.29f, 1.0f};
    } else if (override == CarRenderTexts::ChromeOverride) {
      paintColour = Color{1.0f, 1.0f, 1.0f, 1.0f};
    } else if (override == CarRenderTexts::GoldOverride) {
      paintColour = Color{1.0f, 0.71f, 0.035f, 1.0f};
    } else {
      const Color own = BusinessExtension::CarColorBusinessExtension::Color(colour);
      paintColour = Color{Cubed(own.r), Cubed(own.g), Cubed(own.b), own.a};
    }
  }
  ApplyRaceShaders(transform, colour, paintReflection, paintColour, 0);
}

// The first matching test decides, so order matters for tyres, which are known by prefix:
// "Tire_Paint" gets the plastic shader and "Tire_Metallic" is treated as metal. The root has depth
// 0; parts down to depth 256 are handled and deeper ones are logged and left.
void CarRenderHelper::ApplyRaceShaders(Transform* transform, const CarColor& colour,
                                       const std::shared_ptr<Texture>& paintReflection,
                                       Color paintColour, int depth) {
  if (!transform) return;
  if (depth > kMaxDepth) {
    JUVLog::Error("Car tree deeper than " + std::to_string(kMaxDepth) + " left as it is");
    return;
  }
  const Shared& shared = SharedState();
  // Called only inside a matched branch, where the name test has already proved that a renderer
  // exists.
  const auto material = [transform] { return RendererOf(transform)->material(); };
  if (partIsUsingMetallicMat(transform)) {
    const auto m = material();
    // Metal keeps its shader and just loses its cube map.
    SetIfPresent(*m, CarRenderTexts::CubeMapProperty, nullptr);
  } else if (partIsUsingPlasticSatinMat(transform) || partIsUsingPlasticShinyMat(transform) ||
             partIsUsingTireMat(transform)) {
    material()->shader = shared.plastic;
  } else if (partIsUsingPaintMat(transform)) {
    const auto m = material();
    if (colour.OverrideMaterial().empty()) {
      m->shader = shared.racePaint;
    } else {
      m->shader = shared.overridePaint;
      m->SetColor(paintColour);
    }
    // Paint alone follows the colour's choice of reflection; window, glass and carbon fibre use
    // the standard one.
    SetIfPresent(*m, CarRenderTexts::ReflectionProperty, paintReflection);
  } else if (partIsUsingWindowMat(transform)) {
    const auto m = material();
    m->shader = shared.window;
    SetIfPresent(*m, CarRenderTexts::ReflectionProperty, shared.reflection);
  } else if (partIsUsingGlassMat(transform)) {
    const auto m = material();
    m->shader = shared.glass;
    SetIfPresent(*m, CarRenderTexts::ReflectionProperty, shared.reflection);
  } else if (partIsUsingCarbonFiberMat(transform)) {
    const auto m = material();
    // Carbon fibre takes the normal race paint shader even when the car's paint has an override.
    m->shader = shared.racePaint;
    SetIfPresent(*m, CarRenderTexts::ReflectionProperty, shared.reflection);
  }
  // Children are visited even when this object matched nothing, since plain grouping objects can
  // hold parts.
  for (Transform* child : transform->children()) {
    ApplyRaceShaders(child, colour, paintReflection, paintColour, depth + 1);
  }
}

// The material test runs first and also rejects a null part or one without an object, so reading
// the name after it is sound.
bool CarRenderHelper::partHasMaterialSuffix(Transform* part, std::string_view suffix) {
  return HasShadedMaterial(part) && part->gameObject()->name().ends_with(suffix);
}
bool CarRenderHelper::partHasMaterialPrefix(Transform* part, std::string_view prefix) {
  return HasShadedMaterial(part) && part->gameObject()->name().starts_with(prefix);
}
bool CarRenderHelper::partIsUsingPaintMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::PaintSuffix);
}
bool CarRenderHelper::partIsUsingWindowMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::WindowSuffix);
}
bool CarRenderHelper::partIsUsingGlassMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::GlassSuffix);
}
bool CarRenderHelper::partIsUsingCarbonFiberMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::CarbonFiberSuffix);
}
bool CarRenderHelper::partIsUsingMetallicMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::MetallicSuffix);
}
bool CarRenderHelper::partIsUsingPlasticSatinMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::PlasticSatinSuffix);
}
bool CarRenderHelper::partIsUsingPlasticShinyMat(Transform* part) {
  return partHasMaterialSuffix(part, CarRenderTexts::PlasticShinySuffix);
}
bool CarRenderHelper::partIsUsingTireMat(Transform* part) {
  return partHasMaterialPrefix(part, CarRenderTexts::TirePrefix);
}
