/*
 * Binds the crate scene's objects by name and plays the crate's enter, exit, open and close steps.
 * Each step holds itself open, sets cameras and entrance through SetScene, starts its sound and
 * clips, and gives an AnimationHelper the callback from CompleteLater, which ends the step. A
 * missing scene object is logged, and a step that has no object to put its helper on completes at
 * once, so the chain is not left waiting.
 */
#include "store/mystery/mystery_box_crate_processes.h"

#include <string>

#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/render.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "store/mystery/animation_helper.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_records.h"
#include "store/mystery/mystery_box_texts.h"

namespace {

void SetActive(const Handle<GameObject>& object, bool active, const char* what) {
  if (GameObject* o = object.Get()) {
    o->SetActive(active);
  } else {
    JUVLog::Warning(std::string("Mystery-box crate: no ") + what + " in the scene");
  }
}

// Switches the camera's whole game object, so other components on that object go on and off with
// it.
void SetActive(const Handle<Camera>& camera, bool active, const char* what) {
  if (Camera* c = camera.Get()) {
    c->gameObject()->SetActive(active);
  } else {
    JUVLog::Warning(std::string("Mystery-box crate: no ") + what + " in the scene");
  }
}

Animation* AnimationOf(GameObject* object) { return object ? object->GetComponent<Animation>() : nullptr; }

// Without a sound manager the step plays silently. A delay of 0 or less takes the overload without
// a delay.
void PlaySound(std::string_view name, int delayMs = 0) {
  JUVSoundManager* sounds = JUVSoundManager::SharedInstance();
  if (!sounds) return;
  if (delayMs > 0) {
    sounds->PlayStreamSound(std::string(name), delayMs);
  } else {
    sounds->PlayStreamSound(std::string(name));
  }
}

}  // namespace

// Walks down from the instance: stage, then root, then entrance and parts, with both cameras
// looked up from the instance itself. A null parent makes the lookup warn and return null, so one
// gap shows up in everything below it: without the stage there are seven warnings, for stage,
// root, entrance and four parts, and those handles stay empty.
MysteryBoxCrateHost::CrateScene MysteryBoxCrateHost::BindCrateScene(GameObject& crateInstance) {
  CrateScene scene;
  const auto find = [](Transform* under, std::string_view name) -> GameObject* {
    Transform* found = under ? under->Find(std::string(name)) : nullptr;
    if (!found) JUVLog::Warning("Mystery-box crate: no " + std::string(name) + " in the crate scene");
    return found ? found->gameObject() : nullptr;
  };
  // Bundles carry no cameras: the named object becomes one.
  const auto camera = [&](std::string_view name) {
    GameObject* object = find(crateInstance.transform(), name);
    Camera* c = object ? object->GetComponent<Camera>() : nullptr;
    // A camera already on the object is kept, so binding the same instance again adds no second
    // one.
    if (object && !c) c = object->AddComponent<Camera>();
    return ObjectMap::HandleOf(c);
  };
  scene.crateSelectionCamera = camera(MysteryBoxTexts::CrateSelectionCameraName);
  scene.crateOpeningCamera = camera(MysteryBoxTexts::CrateOpeningCameraName);
  GameObject* stage = find(crateInstance.transform(), MysteryBoxTexts::CrateStageName);
  GameObject* root = find(stage ? stage->transform() : nullptr, MysteryBoxTexts::CrateRootName);
  GameObject* entrance = find(root ? root->transform() : nullptr, MysteryBoxTexts::CrateEntranceName);
  if (stage) scene.crateStage = stage->handle();
  if (root) scene.crateRoot = root->handle();
  if (entrance) scene.crateEntrance = entrance->handle();
  // The second and third part hang under the first, the fourth under the third.
  GameObject* parts[4] = {};
  parts[0] = find(root ? root->transform() : nullptr, MysteryBoxTexts::CratePartNames[0]);
  parts[1] = find(parts[0] ? parts[0]->transform() : nullptr, MysteryBoxTexts::CratePartNames[1]);
  parts[2] = find(parts[0] ? parts[0]->transform() : nullptr, MysteryBoxTexts::CratePartNames[2]);
  parts[3] = find(parts[2] ? parts[2]->transform() : nullptr, MysteryBoxTexts::CratePartNames[3]);
  for (size_t i = 0; i < 4; ++i) {
    if (parts[i]) scene.crateParts[i] = parts[i]->handle();
  }
  return scene;
}

// The stage is switched on for every step, while the callers choose the rest: enter and exit use
// the selection camera, open and close the opening camera, and only enter shows the entrance.
void MysteryBoxCrateProcess::SetScene(bool selectionCamera, bool openingCamera, bool entrance) {
  const auto& scene = Scene();
  SetActive(scene.crateSelectionCamera, selectionCamera, "crate selection camera");
  SetActive(scene.crateOpeningCamera, openingCamera, "crate opening camera");
  SetActive(scene.crateStage, true, "crate stage");
  SetActive(scene.crateEntrance, entrance, "crate entrance");
}

// The callback holds the process weakly, so an animation that ends after the process was destroyed
// does nothing.
std::function<void()> MysteryBoxCrateProcess::CompleteLater() {
  const std::weak_ptr<AbstractProcess> weak = weak_from_this();
  return [weak] {
    // Complete does nothing once the chain was aborted.
    if (auto self = weak.lock()) self->Complete();
  };
}

AnimationHelper* MysteryBoxCrateProcess::HelperOn(const Handle<GameObject>& object, const char* what) {
  GameObject* o = object.Get();
  if (!o) {
    JUVLog::Warning(std::string("Mystery-box crate: no ") + what + " to animate; the step goes on");
    return nullptr;
  }
  return AnimationHelper::GetAnimationHelperCreateIfDoesNotExist(*o);
}

// The first part stands for all four: if its material already has the new one's name, nothing is
// changed. The comparison is by name, so a different material object with the same name counts as
// already applied. If the first part has no renderer or material, there is nothing to compare and
// the other parts are still set.
void MysteryBoxCrateEnterProcess::SwapMaterial(const std::shared_ptr<Material>& material) {
  if (!material) return;
  const auto& parts = Scene().crateParts;
  GameObject* first = parts[0].Get();
  Renderer* firstRenderer = first ? first->GetComponent<Renderer>() : nullptr;
  const auto current = firstRenderer ? firstRenderer->sharedMaterial() : nullptr;
  if (current && current->name == material->name) return;
  for (const auto& part : parts) {
    Renderer* renderer = part.Get() ? part.Get()->GetComponent<Renderer>() : nullptr;
    if (renderer) {
      renderer->SetMaterial(material);
    } else {
      JUVLog::Warning("Mystery-box crate: a crate part without a renderer keeps its material");
    }
  }
}

void MysteryBoxCrateEnterProcess::Process() {
  // Process returns while the animation is still running, so the hold comes first; the step then
  // ends through Complete, either from the callback or from the early return below.
  HoldForCompletion();
  SetScene(true, false, true);
  // Runs before the enter clip starts, so the crate comes in already wearing the selected box's
  // material. With no box selected, the crate keeps what it had.
  if (const auto box = host_->SelectedMysteryBox()) {
    host_->UpdateUIForMysteryBox(box);
    SwapMaterial(MysteryBoxHelper::GetMysteryBoxMaterial(*box, *host_));
  }
  const auto& scene = Scene();
  if (Animation* crate = AnimationOf(scene.crateRoot.Get())) {
    crate->Play(std::string(MysteryBoxTexts::CrateEnterClip));
  } else {
    JUVLog::Warning("Mystery-box crate: no crate animation to enter with");
  }
  PlaySound(SoundNames::kCrateEnter.name);
  // The step ends with the entrance's animation, not with the crate clip started above. No clip is
  // played on the entrance here; SetScene has only made it active.
  AnimationHelper* helper = HelperOn(scene.crateEntrance, "crate entrance");
  if (!helper) {
    Complete();
    return;
  }
  helper->AddAnimationCompleteDelegate(AnimationOf(scene.crateEntrance.Get()), CompleteLater());
}

void MysteryBoxCrateExitProcess::Process() {
  HoldForCompletion();
  SetScene(true, false, false);
  const auto& scene = Scene();
  PlaySound(SoundNames::kCrateExit.name);
  AnimationHelper* helper = HelperOn(scene.crateRoot, "crate");
  if (!helper) {
    Complete();
    return;
  }
  // One clip both shows the exit and times it: its end completes the step.
  helper->PlayAndWait(AnimationOf(scene.crateRoot.Get()), std::string(MysteryBoxTexts::CrateExitClip), CompleteLater());
}

void MysteryBoxCrateOpenProcess::Process() {
  HoldForCompletion();
  SetScene(false, true, false);
  const auto& scene = Scene();
  PlaySound(SoundNames::kCrateOpenClose.name, MysteryBoxTexts::CrateOpenSoundDelayMs);
  AnimationHelper* helper = HelperOn(scene.crateRoot, "crate");
  if (!helper) {
    Complete();
    return;
  }
  const std::weak_ptr<AbstractProcess> weak = weak_from_this();
  // Two clips are started on one helper with separate jobs: the end of the crate clip announces
  // the open door, the end of the camera clip completes the step. This callback posts the
  // notification itself instead of going through Complete, so it has to check for an aborted
  // chain, or a state already left could still cause the announcement.
  helper->PlayAndWait(AnimationOf(scene.crateRoot.Get()), std::string(MysteryBoxTexts::CrateOpenClip), [weak] {
    auto self = weak.lock();
    if (self && !self->IsAborted()) {
      NSNotificationCenter::DefaultCenter().PostNotification(MysteryBoxTexts::CrateDoorOpenedNotification);
    }
  });
  Camera* camera = scene.crateOpeningCamera.Get();
  helper->PlayAndWait(AnimationOf(camera ? camera->gameObject() : nullptr), std::string(MysteryBoxTexts::CameraOpenClip),
                      CompleteLater());
}

void MysteryBoxCrateCloseProcess::Process() {
  HoldForCompletion();
  SetScene(false, true, false);
  const auto& scene = Scene();
  PlaySound(SoundNames::kCrateOpenClose.name, MysteryBoxTexts::CrateCloseSoundDelayMs);
  AnimationHelper* helper = HelperOn(scene.crateRoot, "crate");
  if (!helper) {
    Complete();
    return;
  }
  // The crate clip's end is deliberately given nothing to do, since the camera clip below
  // completes the step; closing has no door notification either.
  helper->PlayAndWait(AnimationOf(scene.crateRoot.Get()), std::string(MysteryBoxTexts::CrateCloseClip), [] {});
  Camera* camera = scene.crateOpeningCamera.Get();
  helper->PlayAndWait(AnimationOf(camera ? camera->gameObject() : nullptr), std::string(MysteryBoxTexts::CameraCloseClip),
                      CompleteLater());
}
