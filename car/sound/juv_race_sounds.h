// JUVRaceSounds: the races' sound interface (RaceSounds) played by the sound manager. The sound
// manager owns one and installs it when it wakes, so races below this layer reach the manager
// without knowing it. Main thread only.
#pragma once

#include "race/race_services.h"

class JUVSoundManager;

class JUVRaceSounds : public RaceSounds {
 public:
  explicit JUVRaceSounds(JUVSoundManager& manager) : manager_(manager) {}

  void LoadSoundsForEngine(int32_t engineSoundID, float volume, bool hasTurbo,
                           int32_t blowOffStage) override;
  void EnableCarSounds() override;
  void StartPlayingEngineSound(bool hasTurbo, bool hasSuperCharger,
                               int32_t superChargerStage) override;
  void StopPlayingEngineSoundWithFade(bool fade) override;
  void StopAllCarSoundsExceptEngine() override;
  void StopInduction() override;
  void SetMuteForEngineSound(bool mute) override;
  void UpdateEngineSoundForRPM(float rpm, float throttle) override;
  void PlayRampDownSound(float rpm) override;
  void FadeEngineVolume(float target, float seconds) override;
  void PlayCountdownSound() override;
  void PlayGoSound() override;
  void PlayFoulSound() override;
  void StartNitrous() override;
  void StopNitrous() override;
  void PlayNitrousHiss() override;
  void StartPeeloutLong() override;
  void StartPeeloutShort() override;
  void StopPeelout() override;
  void PlayPerfectLaunchSkidLong() override;
  void PlayPerfectLaunchSkidShort() override;
  void PlayTireChirp() override;
  void PlayShiftPart2() override;
  void PlayRevLimiterWarningSound() override;
  void PlayBlowOffValve(float level) override;
  void PlayGearShiftStartSoundWithTurbo(bool hasTurbo, bool unused, int32_t blowOffStage,
                                        float level, int32_t direction) override;

 private:
  JUVSoundManager& manager_;
};
