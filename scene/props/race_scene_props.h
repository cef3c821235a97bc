// The race scenes' self-running decoration: fireworks (off until someone switches them on),
// stage lasers cycling through grow, straighten and fan-out phases, a strobe on for 5 of every 15
// frames, a lens flare that brightens as the camera lines up with it, the pre-race countdown bar
// looping every 10 s, and three instrument-panel pieces. Each is a component registered by type
// name for bundles and scene code. Random draws come from the engine's seedable Random. Main
// thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/gui_elements.h"
#include "engine/texture.h"

class LensFlare;
class MeshRenderer;
class ParticleSystem;
class UILabel;
class UISprite;

namespace PropTexts {
inline constexpr std::string_view FireworkTrailName = "FireworkTrail";
inline constexpr std::string_view ChallengePreRaceOpponentKey = "CHALLENGE_PRE_RACE_OPPONENT";
// The scene camera's object, which the lens flare watches.
inline constexpr std::string_view SceneCameraObjectName = "Main Camera";
}  // namespace PropTexts

class Firework : public Component {
 public:
  COMPONENT_CLONE(Firework)
  // The trail rises to the height in `duration` s and bursts into the particles.
  void fire();
  void burst();
  void Update() override;

  Handle<GameObject> trail;
  Handle<ParticleSystem> particles;
  int height = 45;
  float duration = 3.0f;
  Color colour;
  bool firing = false;
};

class FireworksManager : public Component {
 public:
  COMPONENT_CLONE(FireworksManager)
  void Start() override;
  void Update() override;
  // One launch from a child other than the last one.
  void launch();
  bool launchFireworks() const { return launchFireworks_; }
  // Also schedules the next launch 1 s from now.
  void SetLaunchFireworks(bool on);
  // The colours by child index.
  static Color ColourFor(int index);

  float nextLaunchTime = 0.0f;
  int lastIndex = 0;
  Color colour;

 private:
  bool launchFireworks_ = false;
};

class StageLasers : public Component {
 public:
  COMPONENT_CLONE(StageLasers)
  void Start() override;
  void animation1();
  void animation2();
  void animation3();

  std::vector<Handle<GameObject>> lasers;
};

class StrobeLight : public Component {
 public:
  COMPONENT_CLONE(StrobeLight)
  void Start() override;
  void Update() override;

  Handle<MeshRenderer> lightRenderer;
  int periodFrames = 15;
  int onFromCount = 1;
  int onLengthCount = 4;
  int counter = 0;
};

class LensFlareVisibilityControl : public Component {
 public:
  COMPONENT_CLONE(LensFlareVisibilityControl)
  void Start() override;
  void Update() override;

  Handle<GameObject> target;
  Handle<LensFlare> flare;
  float range = 35.0f;
};

class ChallengePreRaceController : public Component {
 public:
  COMPONENT_CLONE(ChallengePreRaceController)
  void Start() override;
  void LateUpdate() override;
  void CountDown(float seconds);
  void SetOpponentLabelText(const std::string& text);

  // A filled sprite: its fill amount is the bar.
  Handle<UISprite> progressBar;
  Handle<UILabel> opponentLabel;
  bool counting = false;
  float totalSeconds = 0.0f;
  float remainingSeconds = 0.0f;
};

class ShiftLight : public Component {
 public:
  COMPONENT_CLONE(ShiftLight)
  void Start() override;
  void TurnOnShiftLight();
  void turnOffShiftLight();

  std::shared_ptr<Texture2D> lowResolutionTexture;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Texture2D> litTexture;
};

class Countdown : public Component {
 public:
  COMPONENT_CLONE(Countdown)
  void UpdateCountdown(const std::string& text);
  Handle<GUIText> countdownText;
};

class RPMNeedle : public Component {
 public:
  COMPONENT_CLONE(RPMNeedle)
  void SetRPMNeedle(const std::string& /*text*/) {}
};

class SceneClassRegistry;

// Registers the props by type name with the engine's bundle registry, so that a bundle manifest
// may name them (once per process; start-up calls it).
void RegisterSceneProps();
// The same rows in the scene layer's registry (RegisterSceneClasses calls it).
void RegisterScenePropComponents(SceneClassRegistry& registry);
