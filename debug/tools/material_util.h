// MaterialUtil: paints a car material in a colour with a fresnel strength that follows the
// colour's grey value between three powers (the car assembly's own rule), and MeshUtil: switches
// light probes for every renderer of an object tree. Tool scenes only. Main thread only.
#pragma once

#include "engine/color.h"

class GameObject;
class Material;

class MaterialUtil {
 public:
  float fresnelPowerBlack = 1.3f;
  float fresnelPowerMiddle = 1.3f;
  float fresnelPowerWhite = 2.2f;

  void SetFresnelPowerRange(float black, float middle, float white);
  // The main colour, and the fresnel power when the material has that property.
  void SetCarMaterialToColor(Material* material, Color colour) const;
  // 0.2989 red + 0.587 green + 0.114 blue; alpha is ignored.
  static float ColorToGrayValue(Color colour);
};

namespace MeshUtil {
// Every renderer of the object and of its children, inactive ones included.
void SetChildrenToUseLightProbes(GameObject* object, bool use);
}  // namespace MeshUtil
