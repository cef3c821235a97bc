/*
 * Hands each race sound call straight to the sound manager and keeps no state but the reference to
 * it. The manager holds this object as a member, so the reference stays good for the object's
 * whole life. Nothing is queued or checked on the way, which leaves the order of load, start,
 * update and stop to the caller.
 */
#include "car/sound/juv_race_sounds.h"

#include "car/sound/juv_sound_manager.h"

// The manager's bool result is dropped, as this method returns nothing. By the manager's contract,
// false means the engine's model was not found and the player stays silent.
void JUVRaceSounds::LoadSoundsForEngine(int32_t engineSoundID, float volume, bool hasTurbo,
                                        int32_t blowOffStage) {
  manager_.LoadSoundsForEngine(engineSoundID, volume, hasTurbo, blowOffStage);
}
// Car effects are created at own volume 0, so this has to run before peelouts, nitrous or shifts
// can be heard.
void JUVRaceSounds::EnableCarSounds() { manager_.EnableCarSounds(); }
void JUVRaceSounds::StartPlayingEngineSound(bool hasTurbo, bool hasSuperCharger,
                                            int32_t superChargerStage) {
  manager_.StartPlayingEngineSound(hasTurbo, hasSuperCharger, superChargerStage);
}
void JUVRaceSounds::StopPlayingEngineSoundWithFade(bool fade) {
  manager_.StopPlayingEngineSoundWithFade(fade);
}
void JUVRaceSounds::StopAllCarSoundsExceptEngine() { manager_.StopAllCarSoundsExceptEngine(); }
void JUVRaceSounds::StopInduction() { manager_.StopInduction(); }
void JUVRaceSounds::SetMuteForEngineSound(bool mute) { manager_.SetMuteForEngineSound(mute); }
void JUVRaceSounds::UpdateEngineSoundForRPM(float rpm, float throttle) {
  manager_.UpdateEngineSoundForRPM(rpm, throttle);
}
void JUVRaceSounds::PlayRampDownSound(float rpm) { manager_.PlayRampDownSound(rpm); }
void JUVRaceSounds::FadeEngineVolume(float target, float seconds) {
  manager_.FadeEngineVolume(target, seconds);
}
// Countdown, go and foul play from the manager's interface category, so they are heard without
// EnableCarSounds and are not cut off by StopAllCarSoundsExceptEngine.
void JUVRaceSounds::PlayCountdownSound() { manager_.PlayCountdownSound(); }
void JUVRaceSounds::PlayGoSound() { manager_.PlayGoSound(); }
void JUVRaceSounds::PlayFoulSound() { manager_.PlayFoulSound(); }
void JUVRaceSounds::StartNitrous() { manager_.StartNitrous(); }
void JUVRaceSounds::StopNitrous() { manager_.StopNitrous(); }
void JUVRaceSounds::PlayNitrousHiss() { manager_.PlayNitrousHiss(); }
void JUVRaceSounds::StartPeeloutLong() { manager_.StartPeeloutLong(); }
void JUVRaceSounds::StartPeeloutShort() { manager_.StartPeeloutShort(); }
void JUVRaceSounds::StopPeelout() { manager_.StopPeelout(); }
void JUVRaceSounds::PlayPerfectLaunchSkidLong() { manager_.PlayPerfectLaunchSkidLong(); }
void JUVRaceSounds::PlayPerfectLaunchSkidShort() { manager_.PlayPerfectLaunchSkidShort(); }
void JUVRaceSounds::PlayTireChirp() { manager_.PlayTireChirp(); }
void JUVRaceSounds::PlayShiftPart2() { manager_.PlayShiftPart2(); }
void JUVRaceSounds::PlayRevLimiterWarningSound() { manager_.PlayRevLimiterWarningSound(); }
void JUVRaceSounds::PlayBlowOffValve(float level) { manager_.PlayBlowOffValve(level); }
void JUVRaceSounds::PlayGearShiftStartSoundWithTurbo(bool hasTurbo, bool unused,
                                                     int32_t blowOffStage, float level,
                                                     int32_t direction) {
  manager_.PlayGearShiftStartSoundWithTurbo(hasTurbo, unused, blowOffStage, level, direction);
}
