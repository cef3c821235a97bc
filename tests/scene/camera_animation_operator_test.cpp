// Clip shots: the clip named after the operator's class is taken from the camera animation holder
// of a packed bundle and played on the camera; missing pieces play nothing; Abort stops the clip
// and replacing the shot does not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/asset_bundle.h"
#include "scene/camera/abstract_animation_cam_operator.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/scene_class_registry.h"
#include "tests/scene/camera_fixture.h"
#include "tests/support/bundle_bytes.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

using Json = nlohmann::ordered_json;

// UpdateCamera does nothing, so any camera movement in these tests comes from the clip. The
// counter shows how often the manager ended the shot.
class ChallengeRaceStartCamOperator : public AbstractAnimationCamOperator {
 public:
  CAM_OPERATOR_CLASS(ChallengeRaceStartCamOperator)
  void Cleanup() override { ++cleanups; }
  void UpdateCamera() override {}
  int cleanups = 0;
};

// No clip of this name is in the holder.
class UnknownClipCamOperator : public ChallengeRaceStartCamOperator {
 public:
  // Only the reported name differs from the parent's. The clip looked up is that name plus
  // "Animation", which the holder does not contain.
  std::string ClassName() const override { return "UnknownClipCamOperator"; }
};

class AnimationOperatorTest : public CameraScene {
 protected:
  // The holder as content packs it: an object with an Animation holding the clip shots' clips.
  void LoadHolder(bool withAnimation = true) {
    // Each position key is a time followed by x, y and z: z goes from -10 at 0 s to 10 at 2 s. The
    // empty path makes the track move the object that plays the clip, not a child.
    Json clip = {{"name", "ChallengeRaceStartCamOperatorAnimation"},
                 {"type", "AnimationClip"},
                 {"wrapMode", "Once"},
                 {"tracks", {{{"path", ""}, {"position", {{0, 0, 2, -10}, {2, 0, 2, 10}}}}}}};
    Json components = Json::array();
    // Without this component the holder can still be found by name but has no clips to offer,
    // which is a different case from having no holder.
    if (withAnimation) {
      components.push_back({{"type", "Animation"},
                            {"clips", {"ChallengeRaceStartCamOperatorAnimation"}},
                            {"playAutomatically", false}});
    }
    Json holder = {{"name", "CameraAnimationHolder"},
                   {"type", "GameObject"},
                   {"object", {{"name", "CameraAnimationHolder"}, {"components", components}}}};
    std::string error;
    bundle = AssetBundle::LoadFromMemory(
        testsupport::MakeBundleBytes(
            {{"mainAsset", "CameraAnimationHolder"}, {"assets", {clip, holder}}}),
        error);
    ASSERT_TRUE(bundle) << error;
    // Loading the bundle puts nothing in the scene; the instance made here is the holder that a
    // later test finds by name and destroys.
    ASSERT_NE(GameObject::Instantiate(bundle->mainAsset().As<GameObject>()), nullptr);
  }
  Vector3 cameraPosition() const { return cameraObject->transform()->localPosition; }

  std::shared_ptr<AssetBundle> bundle;
};

TEST_F(AnimationOperatorTest, TheClipNamedAfterTheClassPlaysOnTheCameraFromTheHolder) {
  LoadHolder();
  auto manager = MakeManager();
  auto shot = std::make_shared<ChallengeRaceStartCamOperator>();
  // The clip starts inside this call: it is already playing before any frame has run.
  manager->SetCamOperator(shot);
  EXPECT_EQ(shot->clipName, "ChallengeRaceStartCamOperatorAnimation");
  auto* animation = cameraObject->GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);  // added by its registered type name
  EXPECT_TRUE(animation->IsPlaying(shot->clipName));
  engine.RunFrames(2);  // one second of the two-second clip
  // Each frame advances half a second. Two frames reach the middle of the clip, where z is halfway
  // between -10 and 10.
  EXPECT_NEAR(cameraPosition().z, 0.0f, 1e-4f);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  // Three seconds have now passed, beyond the clip's two. A clip played once stops by itself and
  // leaves the camera at its last key.
  engine.RunFrames(4);
  EXPECT_NEAR(cameraPosition().z, 10.0f, 1e-4f);
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationOperatorTest, ReplacingTheShotLetsTheClipPlayOnAndAbortStopsIt) {
  LoadHolder();
  auto manager = MakeManager();
  auto shot = std::make_shared<ChallengeRaceStartCamOperator>();
  manager->SetCamOperator(shot);
  engine.RunFrame();
  manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
  // Replacing the shot runs its Cleanup, but that does not stop the clip. The half second played
  // before the change and the half second after it still bring z to 0.
  EXPECT_EQ(shot->cleanups, 1);
  auto* animation = cameraObject->GetComponent<Animation>();
  engine.RunFrame();
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_NEAR(cameraPosition().z, 0.0f, 1e-4f);

  manager->SetCamOperator(shot);  // the camera already has its animation: reused
  // The camera and one Animation; adding another instead of reusing the first would make three.
  EXPECT_EQ(cameraObject->components().size(), 2u);
  manager->Abort();
  EXPECT_FALSE(animation->isPlaying());
  // Abort runs Cleanup as well, so the second use of the same shot raises the count to 2.
  EXPECT_EQ(shot->cleanups, 2);
  const Vector3 stopped = cameraPosition();
  // Three more frames would carry a clip that was still running well away from the recorded
  // position.
  engine.RunFrames(3);
  EXPECT_EQ(cameraPosition(), stopped);
}

TEST_F(AnimationOperatorTest, AMissingClipLeavesTheCamerasAnimationAloneAndAddsNone) {
  LoadHolder();
  auto manager = MakeManager();
  testsupport::LogCapture log;
  manager->SetCamOperator(std::make_shared<UnknownClipCamOperator>());
  EXPECT_EQ(cameraObject->GetComponent<Animation>(), nullptr);
  EXPECT_TRUE(log.Warnings().empty());  // a missing clip reports nothing

  // A camera that plays a clip of its own keeps playing it.
  auto own = std::make_shared<AnimationClip>("own");
  // At ten seconds long, this clip cannot run out during the test, so if it stopped, the shot
  // would be the cause.
  own->SetLocalPositionKeys("", {{0.0f, {1, 0, 0}}, {10.0f, {2, 0, 0}}});
  auto* animation = cameraObject->AddComponent<Animation>();
  animation->AddClip(own, "own");
  animation->Play("own");
  manager->SetCamOperator(std::make_shared<UnknownClipCamOperator>());
  // The camera's Animation gains no clip from the failed lookup, and its own clip is not
  // interrupted.
  EXPECT_EQ(animation->GetClipCount(), 1);
  EXPECT_TRUE(animation->IsPlaying("own"));
}

TEST_F(AnimationOperatorTest, MissingHolderHolderAnimationOrCameraPlaysNothing) {
  {
    // This block has to come first: the next one loads a holder that stays in the scene.
    SCOPED_TRACE("no holder");
    testsupport::LogCapture log;
    auto manager = MakeManager();
    manager->SetCamOperator(std::make_shared<ChallengeRaceStartCamOperator>());
    EXPECT_EQ(cameraObject->GetComponent<Animation>(), nullptr);
    EXPECT_TRUE(log.Warnings().empty());
  }
  {
    SCOPED_TRACE("no camera");
    LoadHolder();
    testsupport::LogCapture log;
    CameraManager manager(nullptr, nullptr, nullptr, nullptr);
    auto shot = std::make_shared<ChallengeRaceStartCamOperator>();
    manager.SetCamOperator(shot);
    EXPECT_EQ(log.Warnings().size(), 2u);  // no camera for the set-up, none for the clip
    manager.Abort();  // nothing to stop
    // Even with no camera to act on, Abort still ends the shot through Cleanup.
    EXPECT_EQ(shot->cleanups, 1);
  }
  {
    SCOPED_TRACE("a holder without animation");
    // The holder from the block above must be gone at once, or the lookup could find it, with its
    // Animation, instead of the bare one loaded next.
    GameObject::DestroyImmediate(GameObject::Find("CameraAnimationHolder"));
    LoadHolder(false);
    testsupport::LogCapture log;
    auto manager = MakeManager();
    manager->SetCamOperator(std::make_shared<ChallengeRaceStartCamOperator>());
    EXPECT_EQ(cameraObject->GetComponent<Animation>(), nullptr);
    // A holder without an Animation is reported once, whereas having no holder at all stays
    // silent.
    EXPECT_EQ(log.Warnings().size(), 1u);
  }
}

TEST(SceneClassRegistryTest, OperatorsAndComponentTypesAreMadeOnlyByTheirRegisteredNames) {
  // This test has no fixture, so it makes its own engine before it creates a game object.
  Engine engine;
  SceneClassRegistry& registry = SceneClassRegistry::SharedInstance();
  auto empty = registry.MakeCamOperator("EmptyCamOperator");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->ClassName(), "EmptyCamOperator");
  EXPECT_NE(registry.MakeCamOperator("EmptyTimedCamOperator"), nullptr);
  {
    testsupport::LogCapture log;
    // Names must match exactly. An unknown name and an empty one both give null and one warning
    // each.
    EXPECT_EQ(registry.MakeCamOperator("emptycamoperator"), nullptr);  // case counts
    EXPECT_EQ(registry.MakeCamOperator(""), nullptr);
    EXPECT_EQ(log.Warnings().size(), 2u);
  }
  EXPECT_TRUE(registry.RegisterCamOperator<ChallengeRaceStartCamOperator>());
  {
    testsupport::LogCapture log;
    // A name can be registered once. The repeat and the null maker are both refused with an error,
    // and the first registration still works below.
    EXPECT_FALSE(registry.RegisterCamOperator<ChallengeRaceStartCamOperator>());
    EXPECT_FALSE(registry.RegisterCamOperator("Nothing", nullptr));
    EXPECT_EQ(log.Errors().size(), 2u);
  }
  auto made = registry.MakeCamOperator("ChallengeRaceStartCamOperator");
  EXPECT_NE(std::dynamic_pointer_cast<ChallengeRaceStartCamOperator>(made), nullptr);
  EXPECT_NE(made,
            registry.MakeCamOperator("ChallengeRaceStartCamOperator"));  // a new one each time

  GameObject* object = GameObject::Create("thing");
  EXPECT_NE(dynamic_cast<Animation*>(registry.AddComponent(*object, "Animation")), nullptr);
  testsupport::LogCapture log;
  EXPECT_EQ(registry.AddComponent(*object, "Camera"), nullptr);  // not a scene type
  EXPECT_EQ(log.Errors().size(), 1u);
  // Only the Animation is attached; the refused type leaves nothing behind on the object.
  EXPECT_EQ(object->components().size(), 1u);
}

}  // namespace
}  // namespace cameratest
