// The race-scene props on the virtual clock: fireworks switched on by the test (launch order,
// busy children skipped, heights, the trail's rise and burst), the stage lasers' phases and final
// angles, an empty laser holder, the strobe's frames, the lens flare within and beyond its range,
// the pre-race bar looping every 10 s, the shift light at 480 and 1024 pixels wide, the second
// tween kit's eases and cancels, and the props' type-name rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/gui_elements.h"
#include "engine/lean_tween.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "scene/props/race_scene_props.h"
#include "scene/scene_class_registry.h"

namespace {

// The fixture owns the virtual-clock engine and two helpers, one that steps whole frames and one
// that builds child objects. Tests build their objects first and run one frame before checking
// them, because the props do their set-up on that first frame.
class PropsTest : public ::testing::Test {
 public:
  // A step of 1/64 s is exact in binary, so adding frame times gathers no rounding error and half
  // and whole seconds fall exactly on a frame.
  static EngineOptions Options() {
    EngineOptions options;
    options.virtualFrameSeconds = 1.0 / 64.0;
    return options;
  }
  // The time is rounded to the nearest frame, so short waits differ slightly from their argument:
  // 0.9 s is 57.6 frames and runs 58, or 0.906 s. Work out the frame count before moving a wait
  // closer to a deadline.
  void RunSeconds(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 64.0));
    for (int i = 0; i < frames; ++i) engine.RunFrame();
  }
  // Static so that FireworkRig, which is not a fixture, can use it too. Passing false keeps the
  // child's local transform, so a new child sits at its parent's origin.
  static GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
  }
  Engine engine{Options()};
};

// A manager with five children, each holding a firework with its trail and its particles.
struct FireworkRig {
  FireworksManager* manager = nullptr;
  std::vector<Firework*> fireworks;
  explicit FireworkRig(bool withParticles = true) {
    GameObject* root = GameObject::Create("Fireworks");
    // The root is moved along z only, so a world y read by the tests can be compared directly with
    // a firework's height.
    root->transform()->SetPosition({0.0f, 0.0f, 700.0f});
    manager = root->AddComponent<FireworksManager>();
    for (int i = 0; i < 5; ++i) {
      GameObject* slot = PropsTest::Child(root, "Slot" + std::to_string(i));
      GameObject* holder = PropsTest::Child(slot, "Firework");
      fireworks.push_back(holder->AddComponent<Firework>());
      // The trail starts hidden, so a test that finds it active knows that firing switched it on.
      PropsTest::Child(holder, std::string(PropTexts::FireworkTrailName))->SetActive(false);
      if (withParticles) {
        auto* particles = PropsTest::Child(holder, "Burst")->AddComponent<ParticleSystem>();
        particles->loop = false;
        particles->duration = 1.0f;
      }
    }
  }
};

TEST_F(PropsTest, FireworksNeverRepeatAChildSkipBusyOnesAndOnlyGrowHigher) {
  FireworkRig rig;
  engine.RunFrame();
  // A fixed seed makes the sequence of picks the same on each run.
  Random::InitState(11);
  std::vector<int> order;
  std::vector<int> launches(5, 0);
  for (int n = 0; n < 60; ++n) {
    rig.manager->launch();
    order.push_back(rig.manager->lastIndex);
    launches[rig.manager->lastIndex] += 1;
    // Freeing the children after each launch keeps the busy rule out of this loop, so only the ban
    // on repeats and the growth in height are tested here.
    for (Firework* f : rig.fireworks) f->firing = false;
  }
  // The ban covers the first launch as well: it may not pick child 0.
  EXPECT_NE(order.front(), 0);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]) << i;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Heights start at 45 and gain at most 9 a launch, so 12 launches allow up to 153. For a child
    // that was not launched the two bounds meet, and its height must be exactly 45.
    EXPECT_GE(rig.fireworks[i]->height, 45);
    EXPECT_LE(rig.fireworks[i]->height, 45 + 9 * launches[i]);
    if (launches[i] > 0) {
      EXPECT_EQ(rig.fireworks[i]->colour, FireworksManager::ColourFor(i));
    }
  }
  // A child still firing is skipped: nothing about it changes.
  for (Firework* f : rig.fireworks) f->firing = true;
  // With all five busy, the result does not depend on which child the random pick lands on.
  const int before = rig.fireworks[0]->height;
  const Color colour = rig.manager->colour;
  rig.manager->launch();
  EXPECT_EQ(rig.manager->colour, colour);
  EXPECT_EQ(rig.fireworks[0]->height, before);
}

TEST_F(PropsTest, FireworksLaunchOnlyWhenSwitchedOnAndTheTrailBurstsAtItsHeight) {
  FireworkRig rig;
  engine.RunFrame();
  RunSeconds(5.0);
  for (Firework* f : rig.fireworks) EXPECT_FALSE(f->firing);  // off: nothing set it
  rig.manager->SetLaunchFireworks(true);
  const float switched = static_cast<float>(Time::time());
  EXPECT_FLOAT_EQ(rig.manager->nextLaunchTime, switched + 1.0f);
  // This runs 58 frames, 0.906 s after the switch, just short of the 1 s deadline. The next wait
  // adds 13 frames and reaches 1.109 s, just past it.
  RunSeconds(0.9);
  for (Firework* f : rig.fireworks) EXPECT_FALSE(f->firing);
  RunSeconds(0.2);
  // Read the index only after the launch, since it names the child that was last picked.
  Firework* fired = rig.fireworks[rig.manager->lastIndex];
  ASSERT_TRUE(fired->firing);
  const float now = static_cast<float>(Time::time());
  // The launch happened a few frames before this reading, so the lower bound allows 0.1 s of
  // slack.
  EXPECT_GE(rig.manager->nextLaunchTime, now - 0.1f);
  EXPECT_LE(rig.manager->nextLaunchTime, now + 3.0f);
  GameObject* trail = fired->trail.Get();
  ASSERT_NE(trail, nullptr);
  EXPECT_TRUE(trail->activeSelf());
  ParticleSystem* burst = fired->particles.Get();
  ASSERT_NE(burst, nullptr);
  EXPECT_FLOAT_EQ(burst->startDelay, 2.8f);
  EXPECT_FLOAT_EQ(burst->transform()->position().y, static_cast<float>(fired->height));
  // Switching off stops further launches during the wait, while the firework already in the air
  // must still finish its rise.
  rig.manager->SetLaunchFireworks(false);
  RunSeconds(3.1);
  EXPECT_FALSE(trail->activeSelf());  // burst
  EXPECT_NEAR(trail->transform()->position().y, static_cast<float>(fired->height), 1e-3f);
}

TEST_F(PropsTest, AFireworkWithoutParticlesStillRisesAndBursts) {
  FireworkRig rig(false);
  engine.RunFrame();
  // Firing the child directly bypasses the manager, so neither its switch nor its launch timer
  // matters here.
  rig.fireworks[2]->fire();
  RunSeconds(3.1);
  EXPECT_FALSE(rig.fireworks[2]->trail.Get()->activeSelf());
}

TEST_F(PropsTest, StageLasersGrowInTurnThenStraightenThenFanOut) {
  GameObject* holder = GameObject::Create("StageLasers");
  // The children are created out of order on purpose: the list must come out sorted by name, or
  // the checks by index below would read the wrong laser.
  for (const char* name : {"Laser2", "Laser0", "Laser1"}) Child(holder, name);
  auto* lasers = holder->AddComponent<StageLasers>();
  engine.RunFrame();  // Start
  ASSERT_EQ(lasers->lasers.size(), 3u);
  EXPECT_EQ(lasers->lasers[0].Get()->name(), "Laser0");
  auto scale = [&](int i) { return lasers->lasers[i].Get()->transform()->localScale.y; };
  // Euler angles are read as 0 to 360, so a laser at -0.01 degrees would show as 359.99. Folding
  // values above 180 to negative ones lets the comparison with 0 work.
  auto angle = [&](int i) {
    const float z = lasers->lasers[i].Get()->transform()->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  // 35 frames is 0.547 s, before the third laser's start; the next 10 bring the time to 0.703 s,
  // after it.
  RunSeconds(0.55);
  EXPECT_GT(scale(0), 0.0f);
  EXPECT_FLOAT_EQ(scale(2), 0.0f);  // the third starts 0.6 s after the first
  RunSeconds(0.15);
  EXPECT_GT(scale(2), 0.0f);
  RunSeconds(2.0);  // 2.7 s: all grown, straightening
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(scale(i), 1.0f);
  RunSeconds(3.95);  // 6.65 s: past the fan-out
  // The final angles are 15 degrees apart, and they still hold when the first laser has already
  // shrunk back for the next cycle.
  EXPECT_NEAR(angle(0), 30.0f, 0.05f);
  EXPECT_NEAR(angle(1), 15.0f, 0.05f);
  EXPECT_NEAR(angle(2), 0.0f, 0.05f);
  EXPECT_LT(scale(0), 0.2f);  // the cycle begins again
}

TEST_F(PropsTest, AnEmptyLaserHolderAnimatesNothing) {
  GameObject::Create("StageLasers")->AddComponent<StageLasers>();
  RunSeconds(5.0);
  EXPECT_EQ(LeanTween::tweensRunning(), 0u);
}

TEST_F(PropsTest, TheStrobeIsOnWhileItsCounterReadsOneToFive) {
  GameObject* strobe = GameObject::Create("Strobe");
  auto* renderer = Child(strobe, "Bulb")->AddComponent<MeshRenderer>();
  auto* light = strobe->AddComponent<StrobeLight>();
  engine.RunFrame();
  int on = 0;
  // 45 frames are three whole cycles of 15, so the total of 15 lit frames holds whatever frame the
  // loop starts on.
  for (int frame = 0; frame < 45; ++frame) {
    engine.RunFrame();
    // On multiples of 15 the counter is not compared with the renderer, but such a frame still
    // counts towards the total.
    const int counter = Time::frameCount() % 15 == 0 ? 0 : light->counter;
    if (Time::frameCount() % 15 != 0) {
      EXPECT_EQ(renderer->enabled(), counter >= 1 && counter <= 5) << counter;
    }
    on += renderer->enabled();
  }
  EXPECT_EQ(on, 15);  // 5 of every 15 frames
}

TEST_F(PropsTest, TheFlareBrightensAsTheCameraLinesUpAndHoldsBeyondItsRange) {
  GameObject* camera = GameObject::Create(std::string(PropTexts::SceneCameraObjectName));
  GameObject* holder = GameObject::Create("FlareHolder");
  auto* flare = Child(holder, "Flare")->AddComponent<LensFlare>();
  holder->AddComponent<LensFlareVisibilityControl>();
  engine.RunFrame();
  struct Case {
    Vector3 camera;
    float expected;
  };
  // Brightness falls with the camera's distance minus its distance along the x axis, over 15
  // units. At (20, 5, 0) the distance is 20.616, the excess 0.616 and the brightness about 0.959.
  const float offAxis = (15.0f - (std::sqrt(425.0f) - 20.0f)) / 15.0f;
  // The order matters. The camera at 40 is on the axis and would give 1 if it were in range, so
  // only the off-axis value left by the case before it shows that the flare was held.
  const Case cases[] = {{{20.0f, 0.0f, 0.0f}, 1.0f},
                        {{20.0f, 5.0f, 0.0f}, offAxis},
                        {{40.0f, 0.0f, 0.0f}, offAxis},  // beyond the range: kept
                        {{35.0f, 0.0f, 0.0f}, 1.0f}};
  for (const Case& c : cases) {
    camera->transform()->SetPosition(c.camera);
    engine.RunFrame();
    EXPECT_NEAR(flare->color.r, c.expected, 1e-4f);
    EXPECT_FLOAT_EQ(flare->color.a, 1.0f);
  }
}

TEST_F(PropsTest, ThePreRaceBarLoopsEveryTenSeconds) {
  GameObject* view = GameObject::Create("PreRace");
  auto* bar = Child(view, "Bar")->AddComponent<UISprite>();
  bar->type = UISpriteType::Filled;
  auto* label = Child(view, "Opponent")->AddComponent<UILabel>();
  auto* controller = view->AddComponent<ChallengePreRaceController>();
  controller->progressBar = ObjectMap::HandleOf(bar);
  controller->opponentLabel = ObjectMap::HandleOf(label);
  engine.RunFrame();
  EXPECT_EQ(label->text(), std::string(PropTexts::ChallengePreRaceOpponentKey));
  RunSeconds(5.0);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
  // 634 frames have now run, 9.906 s, which leaves the bar about 0.01 full. The next 13 pass the
  // 10 s mark, and the refilled bar reads about 0.99.
  RunSeconds(4.9);
  EXPECT_LT(bar->fillAmount(), 0.02f);
  RunSeconds(0.2);
  EXPECT_GT(bar->fillAmount(), 0.97f);  // full again
  RunSeconds(5.0);
  EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.03f);
}

TEST_F(PropsTest, TheShiftLightHalvesItsInsetOnA480PixelScreen) {
  const auto low = std::make_shared<Texture2D>(32, 16);
  const auto normal = std::make_shared<Texture2D>(64, 32);
  for (int width : {480, 1024}) {
    SCOPED_TRACE(width);
    // The resolution must be set before the frame that starts the component, since the inset and
    // the lit texture are chosen from it.
    Screen::SetResolution(width, 320);
    GameObject* object = GameObject::Create("ShiftLight");
    auto* gui = object->AddComponent<GUITexture>();
    gui->texture = normal;
    gui->pixelInset = {10.0f, 20.0f, 64.0f, 32.0f};
    auto* light = object->AddComponent<ShiftLight>();
    light->lowResolutionTexture = low;
    light->texture = normal;
    engine.RunFrame();
    // Unlit means no texture at all, so start-up clears the one assigned above.
    EXPECT_EQ(gui->texture, nullptr);
    const float f = width == 480 ? 0.5f : 1.0f;
    EXPECT_FLOAT_EQ(gui->pixelInset.width, 64.0f * f);
    EXPECT_FLOAT_EQ(gui->pixelInset.x, 10.0f * f);
    EXPECT_EQ(light->litTexture, width == 480 ? low : normal);
    light->TurnOnShiftLight();
    EXPECT_EQ(gui->texture, light->litTexture);
    light->turnOffShiftLight();
    EXPECT_EQ(gui->texture, nullptr);
  }
}

TEST_F(PropsTest, TheSecondKitEasesDelaysAndCancels) {
  GameObject* a = GameObject::Create("A");
  int done = 0;
  LeanTween::moveY(a, 10.0f, 1.0f).setDelay(0.5f).setEase(LeanTweenType::Linear).setOnComplete([&] {
    ++done;
  });
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 0.0f);
  RunSeconds(0.5);
  // One frame moves the object 10/64, about 0.16, so the tolerance of 0.2 allows for a tween that
  // is one frame out.
  EXPECT_NEAR(a->transform()->position().y, 5.0f, 0.2f);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 10.0f);
  EXPECT_EQ(done, 1);
  // At half time the quadratic ease gives 1 - 0.5 * 0.5 = 0.75 and the sine ease gives sin(45
  // degrees).
  EXPECT_NEAR(LeanTween::Ease(LeanTweenType::EaseOutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(LeanTween::Ease(LeanTweenType::EaseOutSine, 0.5f), 0.70710678f, 1e-6f);
  LeanTween::rotateZ(a, 90.0f, 1.0f).setOnComplete([&] { ++done; });
  EXPECT_TRUE(LeanTween::isTweening(a));
  // The move has already ended, so the rotation is the one tween left to cancel. Its callback must
  // not run, and the count stays at 1.
  EXPECT_EQ(LeanTween::cancel(a), 1);
  RunSeconds(2.0);
  EXPECT_EQ(done, 1);
  LeanTween::scaleY(a, 2.0f, 1.0f).setOnComplete([&] { ++done; });
  GameObject::Destroy(a);
  RunSeconds(2.0);
  EXPECT_EQ(done, 1);  // a destroyed object's tween ends without its callback
}

TEST_F(PropsTest, PropsAreRegisteredByTypeName) {
  // Registration has to come first, as the lookups below expect each name in both registries.
  RegisterSceneProps();
  for (const char* name :
       {"FireworksManager", "Firework", "StageLasers", "StrobeLight", "LensFlareVisibilityControl",
        "ChallengePreRaceController", "ShiftLight", "Countdown", "RPMNeedle"}) {
    EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    EXPECT_TRUE(SceneClassRegistry::SharedInstance().IsComponentRegistered(name)) << name;
  }
  GameObject* object = GameObject::Create("Countdown");
  auto* text = object->AddComponent<GUIText>();
  auto* countdown = object->AddComponent<Countdown>();
  countdown->countdownText = ObjectMap::HandleOf(text);
  // No frame has run since the countdown was added, so the text must be written by the call
  // itself.
  countdown->UpdateCountdown("3");
  EXPECT_EQ(text->text, "3");
}

}  // namespace
