// The engine half of the sound manager: the engine-sound player of the heard car, its induction
// (supercharger whine, turbo spool), the blow-off valve at shifts, the drive-by sweep, the
// ramp-down at the finish and the timed fade.
#include <algorithm>
#include <cmath>

#include "car/car_parts.h"
#include "car/sound/juv_sound_manager.h"
#include "car/sound/sound_names.h"
#include "car/sound/sound_services.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "race/engine_sound_helper.h"

namespace {

// Idle is both the zero of the scale handed to the engine player and the speed the ramp-down
// settles at, so changing it moves both.
constexpr float kIdleRpm = 750.0f;
constexpr float kRpmSpan = 10000.1f;
constexpr float kDriveBySeconds = 1.5f;
constexpr float kStepSeconds = 0.1f;

using CarParts::Text;

using CarParts::FrameTime;

}  // namespace

// The bounds decide where the induction becomes audible and how steeply its pitch climbs. high
// must lie above low, or UpdateInductionSoundForRPM only logs a warning.
void JUVSoundManager::SetInductionRange(int32_t low, int32_t high) {
  inductionLowRpm_ = low;
  inductionHighRpm_ = high;
}

// The handle is cleared along with the object, so enginePlayer() finds nothing until the next load
// and a second call returns at once.
void JUVSoundManager::DestroyEnginePlayer() {
  REVEnginePlayer* player = enginePlayer();
  if (!player) return;
  player->State = REVEnginePlayer::eState::Paused;
  GameObject::Destroy(player->gameObject());
  enginePlayer_ = {};
}

// Replaces the existing player with a new one in gear 1 at volume 0. StartPlayingEngineSound later
// gives it a volume and sets it running, so loading has to come first.
bool JUVSoundManager::LoadSoundsForEngine(int32_t engineSoundId, float level, bool setBlowOff,
                                          int32_t blowOffType) {
  DestroyEnginePlayer();
  if (setBlowOff) SetBlowOffValveType(blowOffType);
  level = std::clamp(level, 0.0f, 1.0f);
  (void)level;
  const std::string model = EngineSoundHelper().GetEngineSoundNameForEngineSoundID(engineSoundId);

  GameObject* object = GameObject::Create(Text(SoundNames::kEnginePlayerObject));
  if (Transform* car = ServiceSlot<SoundServices>::Get().HeardCarTransform()) {
    object->transform()->SetParent(car, false);
  }
  REVEnginePlayer* player = object->AddComponent<REVEnginePlayer>();
  // Stored before the model is loaded, so that after a failed load the silent player is still
  // known and the next DestroyEnginePlayer removes it.
  enginePlayer_ = ObjectMap::HandleOf(player);

  std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(model);
  if (!asset) {
    JUVLog::Error("Engine sound model missing from the resources: " + model);
    player->Volume = 0.0f;
    player->Gear = 1;
    return false;
  }
  // The bytes are copied out and the asset released before the unload, since an asset that is
  // still referenced would not count as unused.
  const std::string bytes = asset->bytes();
  asset.reset();
  Resources::UnloadUnusedAssets();
  player->LoadModelFileData(bytes);
  player->Volume = 0.0f;
  player->Gear = 1;
  return true;
}

// Takes the master effects volume once into engineVolume_, which the mute, the fade and the
// induction then work from. With both flags set the turbo starts last, so its state and its range
// of 4000 to 6000 replace the supercharger's, while both loops go on playing and follow that
// range.
void JUVSoundManager::StartPlayingEngineSound(bool turbo, bool supercharger, int32_t) {
  MusicOff();
  engineVolume_ = JUVSoundVolume::MasterFXVolume();
  if (supercharger) StartSupercharger();
  if (turbo) StartTurboSpool();
  if (REVEnginePlayer* player = enginePlayer()) {
    player->Volume = engineVolume_;
    player->State = REVEnginePlayer::eState::Running;
  }
}

// The induction gets the raw speed, the player a fraction above idle: 5750 rpm gives 5000 /
// 10000.1, about 0.5, and anything below 750 gives 0.
void JUVSoundManager::UpdateEngineSoundForRPM(float rpm, float throttle) {
  UpdateInduction(rpm);
  if (REVEnginePlayer* player = enginePlayer()) {
    player->Rpm = std::max(0.0f, (rpm - kIdleRpm) / kRpmSpan);
    player->Throttle = throttle;
  }
}

// Muting leaves engineVolume_ alone, so unmuting returns to the level a fade has reached and not
// to the master volume.
void JUVSoundManager::SetMuteForEngineSound(bool mute) {
  if (REVEnginePlayer* player = enginePlayer()) player->Volume = mute ? 0.0f : engineVolume_;
}

void JUVSoundManager::OnApplicationPause(bool paused) {
  if (REVEnginePlayer* player = enginePlayer()) {
    player->State = paused ? REVEnginePlayer::eState::Paused : REVEnginePlayer::eState::Running;
  }
}

// The induction loops belong to car_ and not to the player, so they are stopped before the check
// that returns when there is no player.
void JUVSoundManager::StopPlayingEngineSoundWithFade(bool) {
  StopInduction();
  if (!enginePlayer()) return;
  StopFade();
  DestroyEnginePlayer();
}

// --- Fade and ramp-down ----------------------------------------------------------------------

void JUVSoundManager::FadeEngineVolume(float target, float seconds) {
  StopFade();
  // Written as a negation so that NaN takes this branch too, along with zero and negative times,
  // and does not reach the division below. Clearing fading_ also ends an EngineFade that is
  // waiting for its next frame.
  if (!(seconds > 0.0f)) {
    fading_ = false;
    engineVolume_ = 0.0f;
    if (REVEnginePlayer* player = enginePlayer()) player->Volume = 0.0f;
    return;
  }
  fading_ = true;
  fadeTime_ = seconds;
  // Volume lost per second: going from 1 to 0 in 2 seconds gives 0.5, so a frame of 0.1 seconds
  // takes off 0.05.
  fadeRate_ = (engineVolume_ - target) / seconds;
  StartCoroutine(EngineFade(), kEngineFade);
}

Coroutine JUVSoundManager::EngineFade() {
  while (fading_) {
    const float dt = FrameTime();
    fadeTime_ -= dt;
    // Looked up again each frame, because the player can be destroyed while the coroutine waits;
    // engineVolume_ is still run down in that case.
    REVEnginePlayer* player = enginePlayer();
    if (fadeTime_ <= 0.0001f || engineVolume_ <= 0.0f) {
      fading_ = false;
      engineVolume_ = 0.0f;
      if (player) player->Volume = 0.0f;
    } else {
      engineVolume_ -= fadeRate_ * dt;
      if (player) player->Volume = engineVolume_;
    }
    co_await NextFrame();
  }
}

void JUVSoundManager::PlayRampDownSound(float rpm) { StartCoroutine(RampDown(rpm), kRampDown); }

// Each frame closes a share of the gap to idle equal to twice the frame time. At 60 frames a
// second that is one thirtieth, so 6000 rpm first drops to 5825. The gap shrinks without reaching
// zero, hence the stop within 1 rpm of idle, here after a little over four seconds. The clamp
// keeps a frame longer than half a second from overshooting below idle.
Coroutine JUVSoundManager::RampDown(float rpm) {
  while (rpm > kIdleRpm + 1.0f) {
    const float t = std::clamp(2.0f * FrameTime(), 0.0f, 1.0f);
    rpm = rpm + (kIdleRpm - rpm) * t;
    UpdateEngineSoundForRPM(rpm, -1.0f);
    co_await NextFrame();
  }
}

// --- Drive-by sweep --------------------------------------------------------------------------

void JUVSoundManager::PlayDriveByCar1() { StartCoroutine(DriveBySweep(), kDriveBySweep); }
void JUVSoundManager::PlayDriveByCar2() { StartCoroutine(DriveBySweep(), kDriveBySweep); }

// The pitch eases from 1.2 to 0.4 while the level falls evenly from 1 to 0; at 0.75 seconds they
// are 0.8 and 0.5. Both are worked out before t advances, so t is still below the duration and the
// level cannot turn negative.
Coroutine JUVSoundManager::DriveBySweep() {
  float t = 0.0f;
  while (t < kDriveBySeconds) {
    const float pitch = EaseInOutCubic(t, 1.2f, -0.8f, kDriveBySeconds);
    const float level = 1.0f - t / kDriveBySeconds;
    t += FrameTime();
    if (REVEnginePlayer* player = enginePlayer()) {
      player->Pitch = pitch;
      player->Volume = JUVSoundVolume::MasterFXVolume() * level;
    }
    co_await NextFrame();
  }
  // The last pass still leaves a small level, so silence is set explicitly. The pitch stays
  // lowered until a stop call restores it.
  if (REVEnginePlayer* player = enginePlayer()) player->Volume = 0.0f;
}

// Puts back the pitch and volume that the sweep changed and ends the sweep, which would otherwise
// overwrite them on its next frame.
void JUVSoundManager::StopDriveBys() {
  if (REVEnginePlayer* player = enginePlayer()) {
    player->Pitch = 1.0f;
    player->Volume = JUVSoundVolume::MasterFXVolume();
  }
  StopCoroutine(kDriveBySweep);
}

void JUVSoundManager::StopDriveByCar1() {
  if (REVEnginePlayer* player = enginePlayer()) {
    player->Pitch = 1.0f;
    player->Volume = JUVSoundVolume::MasterFXVolume();
  }
}

void JUVSoundManager::StopDriveByCar2() { StopDriveByCar1(); }

void JUVSoundManager::StopFade() { StopCoroutine(kDriveBySweep); }

float JUVSoundManager::LinearTween(float t, float start, float change, float duration) {
  return change * t / duration + start;
}

// The first half follows t cubed and the second half its mirror image. Both give start + change /
// 2 at half the duration, so the curve has no jump there. duration must not be 0.
float JUVSoundManager::EaseInOutCubic(float t, float start, float change, float duration) {
  t /= duration / 2.0f;
  if (t < 1.0f) return change / 2.0f * t * t * t + start;
  t -= 2.0f;
  return change / 2.0f * (t * t * t + 2.0f) + start;
}

// --- Blow-off valve --------------------------------------------------------------------------

void JUVSoundManager::PlayGearShiftStartSoundWithTurbo(bool hasTurbo, bool, int32_t, float boost,
                                                       int32_t) {
  PlayShiftPart();
  if (hasTurbo) PlayBlowOffValve(boost);
}

// Sounds only in TurboBoosting, which UpdateInduction enters above the lower bound of the range,
// so a shift at low revs makes no blow-off.
void JUVSoundManager::PlayBlowOffValve(float boost) {
  if (inductionState_ != InductionState::TurboBoosting) return;
  JUVAudioSource* valve = car_.Get(Text(SoundNames::kBlowOffValve.name));
  if (!valve) return;
  valve->SetVolume(GetBlowOffVolume(boost));
  valve->SetPitch(GetBlowOffValvePitch(boost));
  valve->Play();
}

// The bands fall as boost rises: 0.2 gives 0.7, 0.5 gives 0.35 and 0.8 gives 0.14.
// GetBlowOffValvePitch uses the same limits, so a change to them belongs in both.
float JUVSoundManager::GetBlowOffVolume(float boost) {
  const float volume = boost < 0.3333f ? 1.0f : boost < 0.6666f ? 0.5f : 0.2f;
  return volume * 0.7f;
}

float JUVSoundManager::GetBlowOffValvePitch(float boost) {
  return boost < 0.3333f ? 1.25f : boost < 0.6666f ? 1.1f : 1.0f;
}

// Types 0, 1 and 3 share the first clip, 2 and 4 the second, and any other value takes the third
// at 0.9. The volume set here lasts until PlayBlowOffValve sets its own for a shift.
void JUVSoundManager::SetBlowOffValveType(int32_t type) {
  JUVAudioSource* valve = car_.Get(Text(SoundNames::kBlowOffValve.name));
  if (!valve) return;
  size_t clip = 2;
  float volume = 0.9f;
  if (type == 0 || type == 1 || type == 3) {
    clip = 0;
    volume = 0.75f;
  } else if (type == 2 || type == 4) {
    clip = 1;
    volume = 0.75f;
  }
  valve->LoadAudioFile(Text(SoundNames::kBlowOffClips[clip]));
  valve->SetVolume(volume);
}

// --- Induction -------------------------------------------------------------------------------

void JUVSoundManager::StartSupercharger(int32_t) {
  if (JUVAudioSource* loop = car_.Get(Text(SoundNames::kSupercharger.name))) {
    loop->SetLoop(true);
    // The loop starts silent; UpdateInductionSoundForRPM raises the volume later, and only for a
    // loop that is already playing.
    loop->SetVolume(0.0f);
    loop->Play();
  }
  SetInductionRange(1000, 6000);
  SetInductionState(InductionState::Supercharger);
}

void JUVSoundManager::StartTurboSpool() {
  if (JUVAudioSource* loop = car_.Get(Text(SoundNames::kTurboSpool.name))) {
    loop->SetLoop(true);
    loop->SetVolume(0.0f);
    loop->Play();
  }
  SetInductionRange(4000, 6000);
  SetInductionState(InductionState::TurboSpooling);
}

void JUVSoundManager::StopInduction() { SetInductionState(InductionState::Off); }

// Off is the only state that touches the loops here; the others are just recorded for
// UpdateInduction and the blow-off valve to act on.
void JUVSoundManager::SetInductionState(InductionState state) {
  inductionState_ = state;
  if (state != InductionState::Off) return;
  for (const SoundNames::Entry& sound : {SoundNames::kSupercharger, SoundNames::kTurboSpool}) {
    if (JUVAudioSource* loop = car_.Get(Text(sound.name))) {
      loop->Stop();
      loop->SetVolume(0.0f);
    }
  }
}

// At or below the lower bound both loops are muted but not stopped, so they can return with the
// revs without a restart. The turbo also drops back to TurboSpooling there, which keeps the
// blow-off valve quiet.
void JUVSoundManager::UpdateInduction(float rpm) {
  if (rpm > static_cast<float>(inductionLowRpm_)) {
    switch (inductionState_) {
      case InductionState::Supercharger:
        UpdateInductionSoundForRPM(rpm, 0.6f);
        break;
      case InductionState::TurboSpooling:
      case InductionState::TurboBoosting:
        SetInductionState(InductionState::TurboBoosting);
        UpdateInductionSoundForRPM(rpm, 0.3f);
        break;
      case InductionState::Off:
      case InductionState::Unused:
        break;
    }
    return;
  }
  if (inductionState_ == InductionState::TurboBoosting) {
    SetInductionState(InductionState::TurboSpooling);
  }
  for (const SoundNames::Entry& sound : {SoundNames::kSupercharger, SoundNames::kTurboSpool}) {
    if (JUVAudioSource* loop = car_.Get(Text(sound.name))) loop->SetVolume(0.0f);
  }
}

// t is the place in the range, 0 at the lower bound, 1 at the upper and at most 2 beyond it. With
// engine volume 1 and a range of 4000 to 6000, 5000 rpm gives t = 0.5, and at level 0.3 the spool
// gets pitch 1.5 and volume 0.15. A supercharger on 1000 to 6000 at 3500 rpm and level 0.6 also
// has t = 0.5 and gets pitch 1.5 and volume 0.25 * 0.5 * 0.8 = 0.1.
void JUVSoundManager::UpdateInductionSoundForRPM(float rpm, float level) {
  const float span = static_cast<float>(inductionHighRpm_ - inductionLowRpm_);
  // Equal bounds would divide by zero below, and reversed ones would flip the sign of t.
  if (span <= 0.0f) {
    JUVLog::Warning("Induction range is empty; the induction sound stays as it is");
    return;
  }
  const float t = std::min(2.0f, (rpm - static_cast<float>(inductionLowRpm_)) / span);
  const float volume = engineVolume_;
  if (JUVAudioSource* whine = car_.Get(Text(SoundNames::kSupercharger.name))) {
    whine->SetPitch(1.0f + t);
    whine->SetVolume(whine->IsPlaying() ? volume / 4.0f * t * std::min(level + 0.2f, 1.0f) : 0.0f);
  }
  if (JUVAudioSource* spool = car_.Get(Text(SoundNames::kTurboSpool.name))) {
    spool->SetPitch(std::min(2.5f, 1.0f + t));
    spool->SetVolume(spool->IsPlaying() ? volume * t * level : 0.0f);
  }
  lastInductionRpm_ = rpm;
}

// --- Stepped induction -----------------------------------------------------------------------

void JUVSoundManager::RollOnInduction() { StartCoroutine(RollOnInductionSteps()); }
void JUVSoundManager::SpoolUpTurboCharger(float x) { StartCoroutine(SpoolUpTurboChargerSteps(x)); }
void JUVSoundManager::SlowInduction() { StartCoroutine(SlowInductionSteps()); }

Coroutine JUVSoundManager::RollOnInductionSteps() {
  while (true) {
    UpdateInductionSoundForRPM(lastInductionRpm_ * 0.75f, 1.0f);
    co_await WaitForSeconds(kStepSeconds);
    if (inductionStep_ > 1.0f) co_return;
    inductionStep_ += 0.1f;
  }
}

// x is a place in the range: 0.5 between 4000 and 6000 asks for 5000 rpm. The state is checked
// again after each wait, so the steps end once UpdateInduction moves on to TurboBoosting or
// StopInduction switches it off.
Coroutine JUVSoundManager::SpoolUpTurboChargerSteps(float x) {
  while (inductionState_ == InductionState::TurboSpooling) {
    const float rpm = static_cast<float>(inductionLowRpm_) +
                      x * static_cast<float>(inductionHighRpm_ - inductionLowRpm_);
    UpdateInductionSoundForRPM(rpm, 0.3f);
    co_await WaitForSeconds(kStepSeconds);
    if (inductionStep_ > 1.0f) co_return;
    inductionStep_ += 0.1f;
  }
}

Coroutine JUVSoundManager::SlowInductionSteps() {
  while (true) {
    UpdateInductionSoundForRPM(lastInductionRpm_ * 0.75f, 0.1f);
    co_await WaitForSeconds(kStepSeconds);
    if (inductionStep_ > 0.3f) break;
    inductionStep_ += 0.05f;
  }
  for (const SoundNames::Entry& sound : {SoundNames::kSupercharger, SoundNames::kTurboSpool}) {
    if (JUVAudioSource* loop = car_.Get(Text(sound.name))) loop->SetVolume(0.0f);
  }
}

// Stops the loop but leaves inductionState_ as it is; later updates find the loop not playing and
// hold its volume at 0.
void JUVSoundManager::EndSupercharger() {
  if (JUVAudioSource* loop = car_.Get(Text(SoundNames::kSupercharger.name))) loop->Stop();
}

void JUVSoundManager::EndTurboSpool() {
  if (JUVAudioSource* loop = car_.Get(Text(SoundNames::kTurboSpool.name))) loop->Stop();
}
