// The scene layer's own rows of the class-name registry: every concrete camera operator a bridge
// step may make by name, and the component types scene code adds by name.
#include "engine/animation.h"
#include "scene/camera/abstract_animation_cam_operator.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/camera/empty_timed_cam_operator.h"
#include "scene/scene_class_registry.h"

void RegisterSceneClasses(SceneClassRegistry& registry) {
  registry.RegisterComponent<Animation>(std::string(AbstractAnimationCamOperator::kClipNameSuffix));

  registry.RegisterCamOperator<EmptyCamOperator>();
  registry.RegisterCamOperator<EmptyTimedCamOperator>();
}
