// The game's camera searches: the active camera (the main one, else the first scene camera that
// is not the user interface's) and a camera by its object's name.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "foundation/game_object_util.h"

namespace {

Camera* NewCamera(const std::string& name) { return GameObject::Create(name)->AddComponent<Camera>(); }

TEST(CameraSearchTest, TheActiveCameraIsTheMainOneElseTheFirstSceneCamera) {
  Engine engine;
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), nullptr);
  Camera* root = NewCamera(GameObjectUtil::kUIRootName);
  Camera* ui = NewCamera(GameObjectUtil::kUICameraName);
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), nullptr) << "the interface's cameras are passed over";

  Camera* asleep = NewCamera("Hidden");
  asleep->gameObject()->SetActive(false);
  Camera* off = NewCamera("Off");
  off->SetEnabled(false);
  Camera* scene = NewCamera("Scene");
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), off)
      << "the first camera on an active object, in creation order, even when it is switched off";
  off->gameObject()->SetActive(false);
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), scene);

  // A main camera wins over every other, even an interface one; a switched-off one does not count.
  ui->gameObject()->SetTag(Camera::kMainCameraTag);
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), ui);
  ui->SetEnabled(false);
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), scene);
  (void)root;

  GameObject::Destroy(scene->gameObject());
  engine.RunFrame();
  EXPECT_EQ(GameObjectUtil::GetActiveCam(), nullptr);
}

TEST(CameraSearchTest, ACameraByNameMustBeEnabledOnAnActiveObject) {
  Engine engine;
  Camera* off = NewCamera("Crate");
  off->SetEnabled(false);
  EXPECT_EQ(GameObjectUtil::FindCameraByName("Crate"), nullptr);
  Camera* second = NewCamera("Crate");
  EXPECT_EQ(GameObjectUtil::FindCameraByName("Crate"), second);
  off->SetEnabled(true);
  EXPECT_EQ(GameObjectUtil::FindCameraByName("Crate"), off) << "the first in creation order";
  off->gameObject()->SetActive(false);
  EXPECT_EQ(GameObjectUtil::FindCameraByName("Crate"), second);
  EXPECT_EQ(GameObjectUtil::FindCameraByName("crate"), nullptr);
}

}  // namespace
