// The crate processes over a crate scene of the test's own: the cameras, stage and entrance each
// process sets, the clip each completes on (the enter process on the entrance, one frame after
// it stops), the door-opened notice of the open, the crate material swapped only when it changes,
// a material the screen lacks, and an aborted open whose late callbacks change nothing.
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/material.h"
#include "engine/render.h"
#include "store/mystery/mystery_box_crate_processes.h"
#include "store/mystery/mystery_box_helper.h"
#include "store/mystery/mystery_box_texts.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

namespace X = MysteryBoxTexts;

// Runs the four crate processes against a hand-built scene whose clips have known lengths, so the
// virtual time of completion reveals which clip a process waits for. Host supplies the scene, the
// selected box and the material table, and records the boxes it is asked to show. CrateRun listens
// to one process and counts its completions and door-opened notices; it has to exist before Start,
// because a process may complete inside that call. The small helpers build the child objects,
// clips and named materials that Host is made of.
GameObject* Child(GameObject* parent, const std::string& name) {
  GameObject* child = GameObject::Create(name);
  if (parent) child->transform()->SetParent(parent->transform(), false);
  return child;
}

// Nothing plays until asked, because automatic play is off. The clips carry only a name and a
// length, which is enough to time a completion.
Animation* WithClips(GameObject& object, std::vector<std::pair<std::string_view, float>> clips) {
  auto* animation = object.AddComponent<Animation>();
  animation->playAutomatically = false;
  for (const auto& [name, seconds] : clips) {
    auto clip = std::make_shared<AnimationClip>(std::string(name));
    clip->SetLength(seconds);
    animation->AddClip(clip, std::string(name));
  }
  return animation;
}

std::shared_ptr<Material> Named(const std::string& name) {
  auto material = std::make_shared<Material>();
  material->name = name;
  return material;
}

// The crate screen's part the processes use, over a small crate scene.
class Host : public MysteryBoxCrateHost {
 public:
  // The entrance hangs under the crate root, the root under the stage, and the stage and opening
  // camera under the main object. The selection camera stands alone, so it can be switched
  // independently of the rest.
  Host() {
    GameObject* selection = GameObject::Create("CrateSelectionCamera");
    scene.crateSelectionCamera = ObjectMap::HandleOf(selection->AddComponent<Camera>());
    GameObject* main = GameObject::Create("MysteryBoxScene");
    GameObject* opening = Child(main, "CrateOpeningCamera");
    scene.crateOpeningCamera = ObjectMap::HandleOf(opening->AddComponent<Camera>());
    // The camera clips outlast the crate's own (2.0 against 1.2 for the open, 1.5 against 0.6 for
    // the close), so finishing on the wrong clip would show as finishing too early.
    WithClips(*opening, {{X::CameraOpenClip, 2.0f}, {X::CameraCloseClip, 1.5f}});
    GameObject* stage = Child(main, "CrateStage");
    scene.crateStage = stage->handle();
    GameObject* root = Child(stage, "Crate");
    scene.crateRoot = root->handle();
    WithClips(*root, {{X::CrateEnterClip, 3.0f}, {X::CrateExitClip, 0.8f}, {X::CrateOpenClip, 1.2f},
                      {X::CrateCloseClip, 0.6f}});
    GameObject* entrance = Child(root, "Entrance");
    scene.crateEntrance = entrance->handle();
    WithClips(*entrance, {{"Drop", 0.5f}});
    GameObject* part = root;
    for (size_t i = 0; i < 4; ++i) {
      // Part0 goes under the crate root, Part1 and Part2 under Part0, and Part3 under Part2, since
      // `part` still holds the previous one when i is 3.
      part = Child(i == 0 || i == 3 ? part : scene.crateParts[0].Get(), "Part" + std::to_string(i));
      part->AddComponent<Renderer>()->SetSharedMaterial(Named("CrateOld"));
      scene.crateParts[i] = part->handle();
    }
    materials = {{"CrateGold", Named("CrateGold")}, {"CrateOld", Named("CrateOld")}};
  }
  const CrateScene& CrateSceneObjects() const override { return scene; }
  std::shared_ptr<MysteryBox> SelectedMysteryBox() const override { return box; }
  const MaterialTable& MysteryBoxMaterialsDictionary() const override { return materials; }
  void UpdateUIForMysteryBox(const std::shared_ptr<MysteryBox>& shown) override { updated.push_back(shown); }

  // Reads the object's own flag, not whether its parents are active, so it shows what a process
  // set on that very object.
  bool Active(const Handle<GameObject>& o) const { return o.Get() && o.Get()->activeSelf(); }
  bool Active(const Handle<Camera>& c) const { return c.Get() && c.Get()->gameObject()->activeSelf(); }
  std::string PartMaterial(size_t i) const {
    return scene.crateParts[i].Get()->GetComponent<Renderer>()->sharedMaterial()->name;
  }

  CrateScene scene;
  MaterialTable materials;
  std::shared_ptr<MysteryBox> box;
  std::vector<std::shared_ptr<MysteryBox>> updated;
};

// Counts instead of flags, so a second completion or a repeated notice would fail the tests too.
struct CrateRun : NotificationObserver {
  std::shared_ptr<AbstractProcess> step;
  int completed = 0;
  int doorOpened = 0;
  void Opened(const NSNotification&) { ++doorOpened; }
  explicit CrateRun(std::shared_ptr<AbstractProcess> s) : step(std::move(s)) {
    step->ProcessProgressable().EventComplete().AddObserver(this, [this](ProgressableEvent&) { ++completed; });
    NSNotificationCenter::DefaultCenter().AddObserver<&CrateRun::Opened>(this, X::CrateDoorOpenedNotification);
  }
};

TEST_F(MysteryBoxTest, EachCrateProcessSetsItsSceneAndCompletesOnItsOwnClip) {
  Host host;
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AbstractProcess>()> make;
    bool selection, opening, entrance;
    // Both times are measured from Start and bracket the awaited clip: the open's 2.0 second clip
    // must still be running at 1.9 and be done by 2.15.
    double notBefore, doneBy;  // seconds of virtual time
    int doorOpened;
  };
  // The cases share one host and run in order, so each starts from what the last one left. The
  // exit, for example, has to switch off the entrance that the enter switched on.
  const std::vector<Case> cases = {
      {"enter, on the entrance that does not play", [&] { return std::make_shared<MysteryBoxCrateEnterProcess>(host); },
       true, false, true, 0.0, 0.05, 0},
      {"exit, on the crate's exit clip", [&] { return std::make_shared<MysteryBoxCrateExitProcess>(host); }, true, false,
       false, 0.7, 0.95, 0},
      {"open, on the camera clip", [&] { return std::make_shared<MysteryBoxCrateOpenProcess>(host); }, false, true,
       false, 1.9, 2.15, 1},
      {"close, on the camera clip", [&] { return std::make_shared<MysteryBoxCrateCloseProcess>(host); }, false, true,
       false, 1.4, 1.65, 0},
  };
  for (const Case& c : cases) {
    CrateRun run(c.make());
    run.step->Start();
    EXPECT_EQ(host.Active(host.scene.crateSelectionCamera), c.selection) << c.name;
    EXPECT_EQ(host.Active(host.scene.crateOpeningCamera), c.opening) << c.name;
    EXPECT_EQ(host.Active(host.scene.crateEntrance), c.entrance) << c.name;
    EXPECT_TRUE(host.Active(host.scene.crateStage)) << c.name;
    EXPECT_EQ(run.completed, 0) << c.name << ": never in the frame it starts";
    // The enter has no lower bound: its entrance is not playing, so it may finish on the first
    // frames.
    if (c.notBefore > 0) {
      engine.RunFor(c.notBefore);
      EXPECT_EQ(run.completed, 0) << c.name;
    }
    engine.RunFor(c.doneBy - c.notBefore);
    EXPECT_EQ(run.completed, 1) << c.name;
    EXPECT_EQ(run.doorOpened, c.doorOpened) << c.name;
    // Three seconds covers the longest clip, the crate's enter, which outlives the process that
    // started it.
    engine.RunFor(3.0);  // every clip ends before the next case
  }
  // The enter waits for the entrance's own animation, however long the crate's clip is.
  CrateRun enter(std::make_shared<MysteryBoxCrateEnterProcess>(host));
  // The close case left the entrance inactive. It is activated and its 0.5 second clip started
  // before the process, so the process finds it playing: not complete at 0.4, complete at 0.6.
  host.scene.crateEntrance.Get()->SetActive(true);
  host.scene.crateEntrance.Get()->GetComponent<Animation>()->Play("Drop");
  enter.step->Start();
  engine.RunFor(0.4);
  EXPECT_EQ(enter.completed, 0);
  engine.RunFor(0.2);
  EXPECT_EQ(enter.completed, 1);
  // Only 0.6 of this clip's 3.0 seconds have passed.
  EXPECT_TRUE(host.scene.crateRoot.Get()->GetComponent<Animation>()->IsPlaying(std::string(X::CrateEnterClip)))
      << "the crate's enter clip is not awaited";
}

TEST_F(MysteryBoxTest, TheEnterSwapsTheCrateMaterialOnlyWhenItChanges) {
  Host host;
  Json box = BoxJson(4);
  box["material"] = "CrateGold";
  host.box = Install(box);
  auto enter = std::make_shared<MysteryBoxCrateEnterProcess>(host);
  CrateRun run(enter);
  enter->Start();
  // The selected box is handed to the host during Start itself, exactly once, with no frame run.
  ASSERT_EQ(host.updated.size(), 1u);
  EXPECT_EQ(host.updated[0], host.box);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(host.PartMaterial(i), "CrateGold") << i;
  // Already worn: the renderers keep the very materials they have.
  const auto worn = host.scene.crateParts[2].Get()->GetComponent<Renderer>()->sharedMaterial();
  // This is a new object with the same name, so the pointer check that follows shows that names
  // decide whether to swap, not identity. A swap would leave the renderer holding the new object.
  enter->SwapMaterial(Named("CrateGold"));
  EXPECT_EQ(host.scene.crateParts[2].Get()->GetComponent<Renderer>()->sharedMaterial(), worn);
  // A box whose material the screen lacks keeps the crate as it is, with a warning.
  host.box->Material = "CrateMissing";
  // The lookup gives null for a name that is not in the host's table, and the enter started next
  // must cope with that.
  EXPECT_FALSE(MysteryBoxHelper::GetMysteryBoxMaterial(*host.box, host));
  auto again = std::make_shared<MysteryBoxCrateEnterProcess>(host);
  again->Start();
  EXPECT_EQ(host.PartMaterial(0), "CrateGold");
  EXPECT_TRUE(Logged("no crate material CrateMissing"));
}

TEST_F(MysteryBoxTest, AnAbortedOpenIgnoresItsLateCallbacks) {
  Host host;
  CrateRun run(std::make_shared<MysteryBoxCrateOpenProcess>(host));
  run.step->Start();
  engine.RunFor(0.5);
  // At 0.5 seconds neither the crate's open clip (1.2) nor the camera's (2.0) has ended. The 3
  // seconds that follow pass both ends, so any callback still acting would be counted.
  run.step->Abort();
  engine.RunFor(3.0);
  EXPECT_EQ(run.completed, 0);
  EXPECT_EQ(run.doorOpened, 0);
  // Without a crate in the scene the process completes at once, with a warning.
  Host bare;
  // Only the root is destroyed directly, and a frame runs before the process is made so that the
  // removal has taken effect.
  GameObject::Destroy(bare.scene.crateRoot.Get());
  engine.RunFrame(0.0);
  CrateRun exit(std::make_shared<MysteryBoxCrateExitProcess>(bare));
  exit.step->Start();
  // Counted straight after Start with no frame in between, unlike the cases with a crate, which
  // never complete in their starting frame.
  EXPECT_EQ(exit.completed, 1);
  EXPECT_TRUE(Logged("no crate to animate"));
}

}  // namespace
}  // namespace storetest
