// The one place that plays sound: interface clicks and jingles, car effects, the streamed themes
// and jingles loaded from the data folder, the background music (kept running and faded out),
// and the engine of the heard car through the engine-sound player with its induction, blow-off,
// drive-by, ramp-down and fade. A component on a kept object of the first scene; the first one
// to wake is the instance, later ones stay idle. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/interface_sounds.h"
#include "car/sound/juv_race_sounds.h"
#include "car/sound/juv_sound_category.h"
#include "engine/coroutine.h"
#include "engine/game_object.h"
#include "engine/rev_engine_player.h"
#include "foundation/slot_installation.h"
#include "foundation/unity_timer.h"

class JUVSoundManager : public Component, public InterfaceSounds {
 public:
  enum class InductionState { Off = 0, Supercharger = 1, TurboSpooling = 2, Unused = 3, TurboBoosting = 4 };

  static JUVSoundManager* SharedInstance();

  // The file a streamed sound is read from (and that its download step writes).
  static std::string StreamSoundFilePath(const std::string& name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  std::string ClassName() const override { return "JUVSoundManager"; }

  // --- Interface sounds -------------------------------------------------------------------
  void PlayInterfaceSound() override;
  void PlayInterfaceSoundForwards() override;
  void PlayInterfaceSoundBackwards() override;
  void PlayNotificationSound();
  void PlayBetReceievedSound();
  void PlayPinksBetReceivedSound();
  void PlayFoulSound();
  void PlayGoSound();
  void PlayCountdownSound();
  void PlayCountUpSound();
  void StopCountUpSound();

  // --- Car effect sounds ------------------------------------------------------------------
  void StartPeeloutLong();
  void StartPeeloutShort();
  void StopPeelout();
  void StartNitrous();
  void PlayNitrousHiss();
  void StopNitrous();
  void PlayPerfectLaunchSkidLong();
  void PlayPerfectLaunchSkidShort();
  void PlayTireChirp();
  void PlayRevlimiter();
  void EndRevlimiter();
  void PlayRevLimiterWarningSound();
  void PlayShiftPart();
  void PlayShiftPart2();
  void StopAllCarSoundsExceptEngine();
  void EnableCarSounds();

  // --- Streamed sounds and music ----------------------------------------------------------
  void MusicOn();
  void MusicOff();
  // Counts the streamed files missing from the data folder; with addLoadSteps each missing one
  // also gets a download step (when the game can add one) that calls the completion.
  int PreloadStreamSounds(bool addLoadSteps, std::function<void()> completion);
  void LoadStreamSounds();
  void PlayStreamSound(const std::string& name);
  void PlayStreamSound(const std::string& name, int delayMs);
  void PlayChallengeSound();
  void PlayLoseSound();
  void PlayWinSound();

  // --- Engine sound -----------------------------------------------------------------------
  // Makes a new engine player on the heard car for the engine sound id. False, with an error
  // logged, when the engine's model is not in the resources: the player then stays without a
  // model (and silent), and the caller skips the rest of its engine start-up.
  bool LoadSoundsForEngine(int32_t engineSoundId, float level, bool setBlowOff,
                           int32_t blowOffType);
  void StartPlayingEngineSound(bool turbo, bool supercharger, int32_t unused = 0);
  void UpdateEngineSoundForRPM(float rpm, float throttle);
  void SetMuteForEngineSound(bool mute);
  void StopPlayingEngineSoundWithFade(bool unused = false);
  // Fades the engine to 0 over the time, at the rate that would reach the target; a time of 0
  // or less silences it at once.
  void FadeEngineVolume(float target, float seconds);
  void StopFade();
  void PlayRampDownSound(float rpm);
  void PlayGearShiftStartSoundWithTurbo(bool hasTurbo, bool unused1, int32_t unused2, float boost,
                                        int32_t unused3);
  void PlayBlowOffValve(float boost);
  void SetBlowOffValveType(int32_t type);
  static float GetBlowOffVolume(float boost);
  static float GetBlowOffValvePitch(float boost);
  void SetInductionState(InductionState state);
  void UpdateInduction(float rpm);
  void UpdateInductionSoundForRPM(float rpm, float level);
  void StartSupercharger(int32_t unused = 0);
  void StartTurboSpool();
  void StopInduction();
  void PlayDriveByCar1();
  void PlayDriveByCar2();
  void StopDriveBys();
  void StopDriveByCar1();
  void StopDriveByCar2();
  void RollOnInduction();
  void SpoolUpTurboCharger(float x);
  void SlowInduction();
  void EndSupercharger();
  void EndTurboSpool();
  static float LinearTween(float t, float start, float change, float duration);
  static float EaseInOutCubic(float t, float start, float change, float duration);

  // --- State, for the race and for tests --------------------------------------------------
  JUVSoundCategory& interfaceCategory() { return interface_; }
  JUVSoundCategory& carCategory() { return car_; }
  JUVSoundCategory& musicCategory() { return music_; }
  JUVSoundCategory& streamCategory() { return stream_; }
  JUVAudioSource* musicSource() const { return musicSource_; }
  bool musicOn() const { return musicOn_; }
  REVEnginePlayer* enginePlayer() const { return enginePlayer_.Get(); }
  float engineVolume() const { return engineVolume_; }
  bool fading() const { return fading_; }
  InductionState inductionState() const { return inductionState_; }
  int32_t inductionLowRpm() const { return inductionLowRpm_; }
  int32_t inductionHighRpm() const { return inductionHighRpm_; }
  float lastInductionRpm() const { return lastInductionRpm_; }

  static constexpr const char* kMusicFade = "MusicFade";
  static constexpr const char* kDriveBySweep = "DriveBySweep";
  static constexpr const char* kEngineFade = "EngineFade";
  static constexpr const char* kRampDown = "RampDown";

 private:
  void AdjustMasterVolume();
  // Sets the loop flag (when given) and plays the sound of the category.
  void Play(JUVSoundCategory& category, std::string_view name, std::optional<bool> loop = {});
  void Stop(JUVSoundCategory& category, std::string_view name, std::optional<bool> loop = {});
  void SetInductionRange(int32_t low, int32_t high);
  void DestroyEnginePlayer();

  Coroutine MusicFade(float rate);
  Coroutine LocalSoundLoad(std::string name, bool playAtOnce, JUVSoundCategory* category,
                           JUVSoundVolume::GetMasterVolumeDelegate masterVolume);
  Coroutine DriveBySweep();
  Coroutine EngineFade();
  Coroutine RampDown(float rpm);
  Coroutine RollOnInductionSteps();
  Coroutine SpoolUpTurboChargerSteps(float x);
  Coroutine SlowInductionSteps();

  bool active_ = false;
  std::optional<SlotInstallation<InterfaceSounds>> interfaceSlot_;
  JUVRaceSounds raceSounds_{*this};
  std::optional<SlotInstallation<RaceSounds>> raceSoundsSlot_;
  JUVSoundCategory interface_;
  JUVSoundCategory music_;
  JUVSoundCategory car_;
  JUVSoundCategory stream_;
  JUVAudioSource* musicSource_ = nullptr;
  float musicVolumeTarget_ = 1.0f;
  bool musicOn_ = false;
  std::vector<UnityTimerToken> delayedSounds_;

  Handle<REVEnginePlayer> enginePlayer_;
  int32_t inductionLowRpm_ = 2000;
  int32_t inductionHighRpm_ = 5712;
  float engineVolume_ = 0.0f;
  InductionState inductionState_ = InductionState::Off;
  float lastInductionRpm_ = 0.0f;
  float inductionStep_ = 0.0f;
  bool fading_ = false;
  float fadeRate_ = 0.0f;
  float fadeTime_ = 0.0f;
};
