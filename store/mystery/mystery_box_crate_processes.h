// The crate scene's processes: the crate enters, leaves, opens and closes. Each holds the screen
// it was made for (through MysteryBoxCrateHost, which the crate screen implements), sets the
// cameras, stage and entrance, plays its clips and sound and completes from an animation
// callback; an aborted process ignores its late callbacks. The chains of the crate screen end
// with a dispatch of MysteryBoxCrateAnimationCompleteNotification (MysteryBoxCrateChains).
// Main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/abstract_process.h"
#include "engine/game_object.h"

class Camera;
class Material;
class MysteryBox;
class AnimationHelper;

// What the crate processes need of the crate screen: the bound scene objects, the selected box,
// the materials table and the box's interface refresh.
class MysteryBoxCrateHost {
 public:
  struct CrateScene {
    Handle<Camera> crateSelectionCamera;
    Handle<Camera> crateOpeningCamera;
    Handle<GameObject> crateStage;
    Handle<GameObject> crateRoot;
    Handle<GameObject> crateEntrance;
    std::array<Handle<GameObject>, 4> crateParts;
  };
  using MaterialTable = std::map<std::string, std::shared_ptr<Material>>;

  virtual ~MysteryBoxCrateHost() = default;
  // The crate scene's objects under the placed crate bundle, by their names; what is missing
  // stays empty and is logged. The two camera objects are given a camera when they have none.
  static CrateScene BindCrateScene(GameObject& crateInstance);
  virtual const CrateScene& CrateSceneObjects() const = 0;
  virtual std::shared_ptr<MysteryBox> SelectedMysteryBox() const = 0;
  virtual const MaterialTable& MysteryBoxMaterialsDictionary() const = 0;
  virtual void UpdateUIForMysteryBox(const std::shared_ptr<MysteryBox>& box) = 0;
};

// The common part: the host, the scene's flags and the completion from a callback.
class MysteryBoxCrateProcess : public AbstractProcess {
 public:
  // The host must outlive the chain or abort it first (the crate screen's states do).
  explicit MysteryBoxCrateProcess(MysteryBoxCrateHost& host) : host_(&host) {}

 protected:
  // Cameras, stage and entrance as the process's row gives them; missing objects are logged.
  void SetScene(bool selectionCamera, bool openingCamera, bool entrance);
  // Completes from a callback unless the process was aborted.
  std::function<void()> CompleteLater();
  // The helper of the object, or none (logged).
  AnimationHelper* HelperOn(const Handle<GameObject>& object, const char* what);
  const MysteryBoxCrateHost::CrateScene& Scene() const { return host_->CrateSceneObjects(); }

  MysteryBoxCrateHost* host_;
};

class MysteryBoxCrateEnterProcess : public MysteryBoxCrateProcess {
 public:
  using MysteryBoxCrateProcess::MysteryBoxCrateProcess;
  // The material goes on the four crate parts unless the first already wears one of its name.
  void SwapMaterial(const std::shared_ptr<Material>& material);

 protected:
  void Process() override;
};

class MysteryBoxCrateExitProcess : public MysteryBoxCrateProcess {
 public:
  using MysteryBoxCrateProcess::MysteryBoxCrateProcess;

 protected:
  void Process() override;
};

class MysteryBoxCrateOpenProcess : public MysteryBoxCrateProcess {
 public:
  using MysteryBoxCrateProcess::MysteryBoxCrateProcess;

 protected:
  void Process() override;
};

class MysteryBoxCrateCloseProcess : public MysteryBoxCrateProcess {
 public:
  using MysteryBoxCrateProcess::MysteryBoxCrateProcess;

 protected:
  void Process() override;
};
