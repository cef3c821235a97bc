// CarRenderHelper: prepares the render state of an instantiated car: layers and shadow flags,
// paint colour with a matching fresnel strength, the wrap texture shared by every wrap part, and
// the race shaders by part. A renderer's part is told by its object's name (suffixes and the
// tire prefix of CarRenderTexts). The shared reflection textures and race shaders are looked up
// once per run. Singleton; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/material.h"

class CarColor;

class CarRenderHelper {
 public:
  // The fresnel strengths of dark, middle-grey and white paint.
  struct FresnelPower {
    float low = 1.3f;
    float middle = 1.3f;
    float high = 2.2f;
  };

  static CarRenderHelper& Instance();

  int32_t carLayer = -1;
  int32_t skipLayer = -1;

  // The tree on the layer (-1: the car layer) without shadows or light probes; an object on the
  // skip layer keeps its settings, and so does everything below it.
  void InitPropertiesRecursive(Transform* transform, int32_t layer);
  void SetCarMaterialToColor(Material* material, Color colour, const FresnelPower& fresnel);
  static float ColorToGrayValue(Color colour);
  // One material instance carrying the texture for every wrap part (breadth first from the
  // transform); the wrap texture it held before is destroyed.
  void SetCarMaterialWithUVMap(Transform* transform, std::shared_ptr<Texture> texture);
  void SetCarMaterialsForRacingRecursive(Transform* transform, const CarColor& colour);

  static bool partIsUsingPaintMat(Transform* part);
  static bool partIsUsingWindowMat(Transform* part);
  static bool partIsUsingGlassMat(Transform* part);
  static bool partIsUsingCarbonFiberMat(Transform* part);
  static bool partIsUsingMetallicMat(Transform* part);
  static bool partIsUsingPlasticSatinMat(Transform* part);
  static bool partIsUsingPlasticShinyMat(Transform* part);
  static bool partIsUsingTireMat(Transform* part);
  // False unless the object has a renderer with a material that has a shader; then whether the
  // object's name ends (begins) with the text.
  static bool partHasMaterialSuffix(Transform* part, std::string_view suffix);
  static bool partHasMaterialPrefix(Transform* part, std::string_view prefix);

  // The shared resources, for tests and the car assembly.
  struct Shared {
    std::shared_ptr<Texture> reflection;
    std::shared_ptr<Texture> alternateReflection;
    std::shared_ptr<Shader> racePaint;
    std::shared_ptr<Shader> overridePaint;
    std::shared_ptr<Shader> plastic;
    std::shared_ptr<Shader> window;
    std::shared_ptr<Shader> glass;
  };
  static const Shared& shared();

 private:
  CarRenderHelper();
  void ApplyRaceShaders(Transform* transform, const CarColor& colour,
                        const std::shared_ptr<Texture>& paintReflection, Color paintColour,
                        int depth);
};
