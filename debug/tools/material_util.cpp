/*
 * Hands car painting and grey conversion to CarRenderHelper, passing the three stored fresnel
 * powers with each paint, and sets the light probe flag on renderers.
 */
#include "debug/tools/material_util.h"

#include "car/sprite/car_render_helper.h"
#include "engine/game_object.h"
#include "engine/render.h"

// Only stores the powers; they take effect at the next SetCarMaterialToColor call.
void MaterialUtil::SetFresnelPowerRange(float black, float middle, float white) {
  fresnelPowerBlack = black;
  fresnelPowerMiddle = middle;
  fresnelPowerWhite = white;
}

void MaterialUtil::SetCarMaterialToColor(Material* material, Color colour) const {
  CarRenderHelper::Instance().SetCarMaterialToColor(
      material, colour, {fresnelPowerBlack, fresnelPowerMiddle, fresnelPowerWhite});
}

float MaterialUtil::ColorToGrayValue(Color colour) {
  return CarRenderHelper::ColorToGrayValue(colour);
}

void MeshUtil::SetChildrenToUseLightProbes(GameObject* object, bool use) {
  if (!object) return;
  for (Renderer* renderer : object->GetComponentsInChildren<Renderer>(true)) renderer->useLightProbes = use;
}
