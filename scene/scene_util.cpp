/*
 * Passes the ambient colour on to the engine's render settings.
 */
#include "scene/scene_util.h"

#include "engine/light.h"

void SceneUtil::SetAmbientLight(Color colour) {
  RenderSettings::SetAmbientLight(colour);
}
