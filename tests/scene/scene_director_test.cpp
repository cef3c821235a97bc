// The scene director's small core: what is handed over takes effect on its next update, bad
// hand-overs are refused and the current ones kept; scene directions made only by their
// registered names; the director of the scene is the one alive.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "scene/camera/camera_effects.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/direction/scene_director.h"
#include "scene/scene_class_registry.h"
#include "tests/support/log_capture.h"

namespace {

struct PlainDirection : AbstractSceneDirection {
  SCENE_DIRECTION_CLASS(PlainDirection)
};

TEST(SceneDirectorTest, HandOversTakeEffectNextUpdateAndBadOnesAreRefused) {
  Engine engine;
  EXPECT_EQ(SceneDirector::Instance(), nullptr);
  GameObject* object = GameObject::Create("Director");
  auto* director = object->AddComponent<SceneDirector>();
  EXPECT_EQ(SceneDirector::Instance(), director);
  EXPECT_EQ(director->GetCameraEffects(), nullptr);  // no camera yet
  director->camera = ObjectMap::HandleOf(object->AddComponent<Camera>());
  auto* effects = object->AddComponent<CameraEffects>();
  EXPECT_EQ(director->GetCameraEffects(), effects);

  auto op = std::make_shared<EmptyCamOperator>();
  auto direction = std::make_shared<PlainDirection>();
  director->SetCamOperator(op);
  director->SetSceneDirection(direction);
  EXPECT_EQ(director->camOperator, nullptr);
  engine.RunFrame();
  EXPECT_EQ(director->camOperator, op);
  EXPECT_EQ(director->sceneDirection, direction);

  testsupport::LogCapture log;
  director->SetCamOperator(nullptr);
  director->SetSceneDirection(nullptr);
  director->SetWinningCar(3);
  director->SetWinningCar(-1);
  engine.RunFrame();
  EXPECT_EQ(director->camOperator, op);
  EXPECT_EQ(director->sceneDirection, direction);
  EXPECT_EQ(director->winningCar, SceneDirector::kNoWinningCar);
  EXPECT_EQ(log.Errors().size(), 4u);
  director->SetWinningCar(2);
  EXPECT_EQ(director->winningCar, 2);

  GameObject::Destroy(object);
  engine.RunFrame();
  EXPECT_EQ(SceneDirector::Instance(), nullptr);
}

TEST(SceneDirectorTest, DirectionsAreMadeOnlyByTheirRegisteredNames) {
  Engine engine;
  SceneClassRegistry& registry = SceneClassRegistry::SharedInstance();
  testsupport::LogCapture log;
  EXPECT_EQ(registry.MakeSceneDirection("PlainDirection"), nullptr);
  EXPECT_TRUE(registry.RegisterSceneDirection<PlainDirection>());
  EXPECT_FALSE(registry.RegisterSceneDirection<PlainDirection>());
  EXPECT_FALSE(registry.RegisterSceneDirection("Nothing", nullptr));
  EXPECT_TRUE(registry.IsSceneDirectionRegistered("PlainDirection"));
  EXPECT_EQ(registry.MakeSceneDirection("plaindirection"), nullptr);  // case counts
  const auto made = registry.MakeSceneDirection("PlainDirection");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ClassName(), "PlainDirection");
  EXPECT_NE(made, registry.MakeSceneDirection("PlainDirection"));
  EXPECT_EQ(log.Warnings().size(), 2u);
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
