/*
 * Runs the race scene's decoration, with tweens for the longer movements and per-frame updates for
 * the rest. Parts kept between calls are held as handles and resolved at each use, so one that is
 * absent or gone is skipped. Fireworks are driven from above: the manager's timer picks a child,
 * sets its height and colour and fires it, and the child's firing flag bars another launch until
 * its particles stop. The lasers drive themselves, the end of one phase starting the next. One
 * type list at the end feeds both component registries.
 */
#include "scene/props/race_scene_props.h"

#include <algorithm>
#include <cmath>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/lean_tween.h"
#include "engine/localization.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/system_info.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/game_object_util.h"
#include "foundation/juv_log.h"
#include "scene/scene_class_registry.h"

namespace {

// The range of the child draw in launch(); ColourFor() names four of these indices and its default
// serves the fifth.
constexpr int kFireworkChildren = 5;
// A bound on the redraws of a launch's child index (two differing draws are all but certain).
constexpr int kMaxIndexDraws = 1000;

template <class T>
T* InChildren(const Component& owner) {
  // Only the first match is used, so further components of the type below the owner are left
  // alone.
  const auto found = owner.gameObject()->GetComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

// ---- Fireworks -----------------------------------------------------------------------------

void Firework::fire() {
  firing = true;
  ParticleSystem* burstParticles = InChildren<ParticleSystem>(*this);
  particles = ObjectMap::HandleOf(burstParticles);
  GameObject* rocket = GameObjectUtil::FindChildByName(
      transform(), std::string(PropTexts::FireworkTrailName), true, false);
  trail = rocket ? rocket->handle() : Handle<GameObject>();
  if (rocket) {
    // The last flight left the trail at the top, so it returns to its parent's origin before it is
    // shown again.
    rocket->transform()->localPosition = Vector3::zero();
    rocket->SetActive(true);
  }
  if (burstParticles) {
    // With the default 3 s flight the particles start after 2.8 s, 0.2 s before the trail arrives.
    // Delay, colour and position are set before Play() so that this burst uses them.
    burstParticles->startDelay = duration - 0.2f;
    burstParticles->startColor = colour;
    Vector3 at = burstParticles->transform()->position();
    at.y = static_cast<float>(height);
    burstParticles->transform()->SetPosition(at);
    burstParticles->Play();
  } else {
    JUVLog::Warning("Firework: no particles to burst into");
  }
  if (rocket) {
    // The callback holds a handle instead of `this`, because the component may be destroyed while
    // the trail is still rising.
    LeanTween::moveY(rocket, static_cast<float>(height), duration)
        .setEase(LeanTweenType::EaseOutSine)
        .setOnComplete([self = Handle<Firework>(ObjectMap::HandleOf(this))] {
          if (Firework* live = self.Get()) live->burst();
        });
  }
}

void Firework::burst() {
  if (GameObject* rocket = trail.Get()) rocket->SetActive(false);
}

// Polls the particles fire() picked; once they have stopped, the flag drops and
// FireworksManager::launch() may use this child again.
void Firework::Update() {
  ParticleSystem* live = particles.Get();
  if (live && !live->isPlaying()) firing = false;
}

Color FireworksManager::ColourFor(int index) {
  switch (index) {
    case 0:
      return {1.0f, 0.0f, 0.0f, 1.0f};
    case 1:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case 2:
      return {0.0f, 1.0f, 1.0f, 1.0f};
    case 3:
      return {1.0f, 0.0f, 1.0f, 1.0f};
    default:
      return {1.0f, 1.0f, 0.0f, 1.0f};
  }
}

void FireworksManager::Start() {
  lastIndex = 0;
  colour = Color::clear();
}

void FireworksManager::SetLaunchFireworks(bool on) {
  launchFireworks_ = on;
  nextLaunchTime = static_cast<float>(Time::time()) + 1.0f;
}

void FireworksManager::Update() {
  const auto now = static_cast<float>(Time::time());
  if (!launchFireworks_ || now < nextLaunchTime) return;
  launch();
  // Drawn whether or not launch() fired anything, so a launch that came to nothing waits for a new
  // time within 3 s.
  nextLaunchTime = Random::Range(now, now + 3.0f);
}

void FireworksManager::launch() {
  // Starting from the last index forces at least one draw, and the loop stops at the first
  // different one: with lastIndex 2, draws of 2, 2 and 4 choose child 4. Start() sets 0, so the
  // first launch is not from child 0.
  int index = lastIndex;
  for (int draw = 0; draw < kMaxIndexDraws && index == lastIndex; ++draw) {
    index = Random::Range(0, kFireworkChildren);
  }
  if (index == lastIndex) {
    JUVLog::Error("FireworksManager: no other child drawn; no launch");
    return;
  }
  // Stored before the checks below, so a child that is missing or still firing also counts as the
  // last one and the next launch turns to another.
  lastIndex = index;
  Transform* own = transform();
  if (index >= own->childCount()) {
    JUVLog::Warning("FireworksManager: no child " + std::to_string(index) + "; no launch");
    return;
  }
  GameObject* child = own->GetChild(index)->gameObject();
  auto found = child->GetComponentsInChildren<Firework>(true);
  Firework* firework = found.empty() ? nullptr : found.front();
  if (!firework) {
    JUVLog::Warning("FireworksManager: child " + std::to_string(index) + " has no firework");
    return;
  }
  // Leaves before the child is moved, so a firework still in flight keeps its place, height and
  // colour.
  if (firework->firing) return;
  colour = ColourFor(index);
  const Vector3 at = own->position();
  child->transform()->SetPosition({at.x + static_cast<float>(Random::Range(-10, 5)), 0.0f, at.z});
  firework->height = Random::Range(firework->height, firework->height + 10);
  firework->colour = colour;
  firework->fire();
}

// ---- Stage lasers --------------------------------------------------------------------------

void StageLasers::Start() {
  std::vector<std::string> names;
  for (int i = 0; i < transform()->childCount(); ++i) {
    names.push_back(transform()->GetChild(i)->gameObject()->name());
  }
  // The position in this list sets each laser's delay and fan angle. The order is by characters,
  // not by number: "Laser10" comes before "Laser2". The objects are then found by name, so the
  // names need to be unique in the scene.
  std::stable_sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (GameObject* laser = GameObject::Find(name)) lasers.push_back(laser->handle());
  }
  animation1();
}

void StageLasers::animation1() {
  const auto self = Handle<StageLasers>(ObjectMap::HandleOf(this));
  for (size_t i = 0; i < lasers.size(); ++i) {
    GameObject* laser = lasers[i].Get();
    if (!laser) continue;
    laser->transform()->localScale = {1.0f, 0.0f, 1.0f};
    // Starts are staggered by 0.3 s, so the last laser finishes last and its tween alone carries
    // the callback. With five lasers it starts at 1.2 s and ends the phase at 3.2 s.
    LTDescr& grow = LeanTween::scaleY(laser, 1.0f, 2.0f).setDelay(0.3f * static_cast<float>(i));
    if (i + 1 == lasers.size()) {
      grow.setOnComplete([self] {
        if (StageLasers* live = self.Get()) live->animation2();
      });
    }
  }
}

void StageLasers::animation2() {
  const auto self = Handle<StageLasers>(ObjectMap::HandleOf(this));
  for (size_t i = 0; i < lasers.size(); ++i) {
    GameObject* laser = lasers[i].Get();
    if (!laser) continue;
    // Undoes the fan of animation3(), since animation1() resets only the scale. All turns take the
    // same 2 s, so the last one can speak for the group.
    LTDescr& turn = LeanTween::rotateZ(laser, 0.0f, 2.0f).setEase(LeanTweenType::EaseOutQuad);
    if (i + 1 == lasers.size()) {
      turn.setOnComplete([self] {
        if (StageLasers* live = self.Get()) live->animation3();
      });
    }
  }
}

void StageLasers::animation3() {
  const auto self = Handle<StageLasers>(ObjectMap::HandleOf(this));
  for (size_t i = 0; i < lasers.size(); ++i) {
    GameObject* laser = lasers[i].Get();
    if (!laser) continue;
    // Steps of 15 degrees from 30: five lasers turn to 30, 15, 0, -15 and -30. The fan is centred
    // on zero only for that number.
    LTDescr& turn = LeanTween::rotateZ(laser, 30.0f - 15.0f * static_cast<float>(i), 2.0f)
                        .setEase(LeanTweenType::EaseOutQuad);
    if (i + 1 == lasers.size()) {
      turn.setOnComplete([self] {
        if (StageLasers* live = self.Get()) live->animation1();
      });
    }
  }
}

// ---- Strobe and flare ----------------------------------------------------------------------

void StrobeLight::Start() {
  lightRenderer = ObjectMap::HandleOf(InChildren<MeshRenderer>(*this));
}

void StrobeLight::Update() {
  counter += 1;
  if (MeshRenderer* live = lightRenderer.Get()) {
    // Both ends are included: with the defaults the light is on for counts 1 to 5.
    live->SetEnabled(onFromCount <= counter && counter <= onFromCount + onLengthCount);
  }
  // The reset follows the engine's frame number, not the counter, so strobes with equal periods
  // restart in the same frame. A period of zero or less skips the modulo and the counter runs on.
  if (periodFrames > 0 && Time::frameCount() % periodFrames == 0) counter = 0;
}

void LensFlareVisibilityControl::Start() {
  GameObject* camera = GameObject::Find(std::string(PropTexts::SceneCameraObjectName));
  target = camera ? camera->handle() : Handle<GameObject>();
  LensFlare* own = InChildren<LensFlare>(*this);
  flare = ObjectMap::HandleOf(own);
  // Keeps the flare dark until Update() has worked out a first brightness.
  if (own) own->color = Color::clear();
}

void LensFlareVisibilityControl::Update() {
  GameObject* camera = target.Get();
  LensFlare* live = flare.Get();
  if (!camera || !live) return;
  const Vector3 own = transform()->position();
  const Vector3 at = camera->transform()->position();
  const float dx = std::fabs(own.x - at.x);
  const float d = (own - at).magnitude();
  const float a = std::fabs(range - dx);
  const float b = d - dx;
  // The sideways offset dx cannot exceed d, so past this point a equals range - dx and b lies
  // between 0 and a, which keeps t within 0 and 1. For range 35, dx 5 and d 20, a is 30, b is 15
  // and t is 0.5.
  if (d > range) return;
  // A flare exactly `range` to the side has nothing to fade over: full brightness.
  if (a <= 0.0f)
    JUVLog::Warning("LensFlareVisibilityControl: the camera stands at the range's edge");
  const float t = a > 0.0f ? (a - b) / a : 1.0f;
  live->color = {t, t, t, 1.0f};
}

// ---- Pre-race bar and instruments ----------------------------------------------------------

void ChallengePreRaceController::Start() {
  if (UISprite* bar = progressBar.Get()) bar->SetFillAmount(1.0f);
  SetOpponentLabelText(Localization::Get(std::string(PropTexts::ChallengePreRaceOpponentKey)));
  CountDown(10.0f);
}

void ChallengePreRaceController::CountDown(float seconds) {
  totalSeconds = remainingSeconds = seconds;
  if (UISprite* bar = progressBar.Get()) bar->SetFillAmount(1.0f);
  counting = true;
}

void ChallengePreRaceController::LateUpdate() {
  if (!counting) return;
  remainingSeconds -= static_cast<float>(Time::deltaTime());
  UISprite* bar = progressBar.Get();
  // The second test guards the division: a countdown of zero seconds leaves the bar full. With 4
  // of 10 s left the fill is 0.4.
  if (remainingSeconds > 0.0f && totalSeconds > 0.0f) {
    if (bar) bar->SetFillAmount(remainingSeconds / totalSeconds);
    return;
  }
  remainingSeconds = totalSeconds;
  if (bar) bar->SetFillAmount(1.0f);
}

void ChallengePreRaceController::SetOpponentLabelText(const std::string& text) {
  if (UILabel* label = opponentLabel.Get()) label->SetText(text);
}

void ShiftLight::Start() {
  auto* gui = gameObject()->GetComponent<GUITexture>();
  if (gui) gui->texture = nullptr;
  // A 480-pixel-wide screen gets the small texture and an inset halved in position and size, so a
  // width of 64 becomes 32.
  if (Screen::width() == 480) {
    if (gui) {
      gui->pixelInset = {gui->pixelInset.x / 2.0f, gui->pixelInset.y / 2.0f,
                         gui->pixelInset.width / 2.0f, gui->pixelInset.height / 2.0f};
    }
    litTexture = lowResolutionTexture;
  } else {
    litTexture = texture;
  }
}

void ShiftLight::TurnOnShiftLight() {
  auto* gui = gameObject()->GetComponent<GUITexture>();
  if (gui && !gui->texture) gui->texture = litTexture;
}

void ShiftLight::turnOffShiftLight() {
  if (auto* gui = gameObject()->GetComponent<GUITexture>()) gui->texture = nullptr;
}

void Countdown::UpdateCountdown(const std::string& text) {
  if (GUIText* live = countdownText.Get()) live->text = text;
}

// ---- Registration --------------------------------------------------------------------------

namespace {

// Every prop type under its class name.
template <class Visit>
void ForEachProp(Visit visit) {
  // The type is passed as an explicit template argument, so the visitor must be a lambda with a
  // template parameter list. A new prop needs one row here to reach both registries.
  visit.template operator()<FireworksManager>("FireworksManager");
  visit.template operator()<Firework>("Firework");
  visit.template operator()<StageLasers>("StageLasers");
  visit.template operator()<StrobeLight>("StrobeLight");
  visit.template operator()<LensFlareVisibilityControl>("LensFlareVisibilityControl");
  visit.template operator()<ChallengePreRaceController>("ChallengePreRaceController");
  visit.template operator()<ShiftLight>("ShiftLight");
  visit.template operator()<Countdown>("Countdown");
  visit.template operator()<RPMNeedle>("RPMNeedle");
}

}  // namespace

void RegisterSceneProps() {
  // The initialiser of a function-local static runs once, so later calls register nothing again.
  static const bool registered = [] {
    ForEachProp([]<class T>(const char* name) {
      // The reader takes nothing from the manifest's JSON and reports success, so it leaves the
      // props' fields at their defaults.
      ComponentRegistry::Register<T>(
          name, [](T&, const ComponentRegistry::Json&, BundleReadContext&) { return true; });
    });
    return true;
  }();
  (void)registered;
}

void RegisterScenePropComponents(SceneClassRegistry& registry) {
  ForEachProp([&registry]<class T>(const char* name) { registry.RegisterComponent<T>(name); });
}
