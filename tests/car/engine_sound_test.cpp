// The engine sound, read from the recording engine-sound player's per-frame history and from the
// induction and blow-off sources: rpm mapping, induction pitch and volume, blow-off, drive-by
// sweep, ramp-down, fade, mute and pause, and how the player is made, replaced and lost.
#include <gtest/gtest.h>

#include "car/sound/sound_services.h"
#include "tests/car/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using soundtest::ModelText;
using soundtest::RegisterEngineModel;
using soundtest::SoundTest;
using testsupport::LogCapture;
using State = REVEnginePlayer::eState;
using Induction = JUVSoundManager::InductionState;

// Hands back whatever transform a test stores in `car`, null until then. Declare it before the
// scoped install that refers to it: locals are destroyed in reverse order, so the install then
// ends while the slot still exists.
class CarSlot : public SoundServices {
 public:
  Transform* HeardCarTransform() override { return car; }
  Transform* car = nullptr;
};

class EngineSoundTest : public SoundTest {
 protected:
  // Just ids 0 and 12 get a model here. The tests rely on that: 0 serves as the fallback for an id
  // without its own model, and 33 stays without a resource.
  EngineSoundTest() {
    RegisterEngineModel(0);
    RegisterEngineModel(12);
  }
  // A loaded, running engine at effects volume `fx`.
  REVEnginePlayer& Running(bool turbo, bool supercharger, float fx = 1.0f, int id = 12) {
    // Its one frame runs before the load, so the new player has not been through a frame yet when
    // it is returned. The reference stays good only until a frame runs after the next load or
    // stop, because the player's object is destroyed then; a second call to Running() therefore
    // makes earlier references stale.
    Manager();
    JUVSoundVolume::SetMasterFXVolume(fx);
    engine.RunFrame();
    EXPECT_TRUE(manager->LoadSoundsForEngine(id, 1.0f, turbo, 0));
    manager->EnableCarSounds();
    manager->StartPlayingEngineSound(turbo, supercharger);
    return *manager->enginePlayer();
  }
  // The result of Find is dereferenced unchecked, so the name must be one the car category holds.
  JUVAudioSource& Car(std::string_view name) { return *manager->carCategory().Find(std::string(name)); }
  // The last sample of the history.
  REVEnginePlayer::Sample Last() {
    // The frame comes first because settings reach the history through a per-frame sample. Each
    // call therefore also moves time on by one frame, which matters where fades or sweeps are
    // running.
    engine.RunFrame();
    return manager->enginePlayer()->history().back();
  }
};

TEST_F(EngineSoundTest, LoadingMakesASilentPlayerOnTheHeardCarWithTheModelOfItsId) {
  CarSlot slot;
  GameObject* car = GameObject::Create("Car2");
  slot.car = car->transform();
  auto installed = ServiceSlot<SoundServices>::InstallScoped(slot);
  Manager();
  // The counter is read as a baseline, since the check below is about the one unload this load
  // adds and not about the total.
  const int64_t unloads = Resources::unloadUnusedAssetsCount();
  ASSERT_TRUE(manager->LoadSoundsForEngine(12, 7.0f, false, 0));
  REVEnginePlayer* player = manager->enginePlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->gameObject()->name(), "EngineSoundPlayer");
  EXPECT_EQ(player->transform()->parent(), car->transform());
  EXPECT_EQ(player->modelBytes(), ModelText(12));
  // The player starts at volume 0 although 7 was passed as the second argument; a loaded engine is
  // not heard until it is started.
  EXPECT_FLOAT_EQ(player->Volume, 0.0f);
  EXPECT_EQ(player->Gear, 1);
  EXPECT_EQ(Resources::unloadUnusedAssetsCount(), unloads + 1);

  // An id without its own model takes the fallback's.
  ASSERT_TRUE(manager->LoadSoundsForEngine(99, 0.5f, false, 0));
  // Id 99 ends up with the text of model 0 and the load still returns true, unlike id 33 further
  // down, whose load fails.
  EXPECT_EQ(manager->enginePlayer()->modelBytes(), ModelText(0));
}

TEST_F(EngineSoundTest, ASecondLoadReplacesThePlayerAndStoppingDestroysIt) {
  REVEnginePlayer& first = Running(false, false);
  GameObject* firstObject = first.gameObject();
  // The handle turns false once its object is destroyed, so destruction can be checked later
  // without touching the dangling pointer.
  Handle<GameObject> firstHandle = firstObject->handle();
  ASSERT_TRUE(manager->LoadSoundsForEngine(0, 1.0f, false, 0));
  // Replacement has two stages: the load pauses the old player at once, but its object lives until
  // the next frame. Reading `first` is valid here and no longer so after the RunFrame below.
  EXPECT_EQ(first.State, State::Paused);
  REVEnginePlayer* second = manager->enginePlayer();
  EXPECT_NE(second, &first);
  engine.RunFrame();
  EXPECT_FALSE(firstHandle);
  // Both players' objects carry the same name, so the lookup is made after the frame, when the old
  // one is gone and the name can mean only the second.
  EXPECT_EQ(engine.Find("EngineSoundPlayer"), second->gameObject());

  // The manager lets go of the player immediately, while the object itself can still be found
  // until a frame has run.
  manager->StopPlayingEngineSoundWithFade(true);
  EXPECT_EQ(manager->enginePlayer(), nullptr);
  engine.RunFrame();
  EXPECT_EQ(engine.Find("EngineSoundPlayer"), nullptr);
  // Without a player every engine call is harmless.
  manager->UpdateEngineSoundForRPM(3000, 1);
  manager->SetMuteForEngineSound(true);
  manager->FadeEngineVolume(0, 1);
  manager->PlayDriveByCar1();
  manager->StopDriveBys();
  // Two seconds outlast both the 1 s fade and the 1.5 s sweep, so anything those calls had started
  // would have to run to its end without a player.
  engine.RunFor(2.0);
}

TEST_F(EngineSoundTest, AMissingModelReturnsFalseAndLaterCallsKeepWorkingOnThePlayer) {
  Manager();
  LogCapture log;
  Resources::RegisterAsset("unused", [] { return std::make_shared<TextAsset>("unused", ""); });
  EXPECT_FALSE(manager->LoadSoundsForEngine(33, 1.0f, false, 0));  // id 33 has no resource here
  // An ASSERT, because the next line indexes the first error and must not run on an empty list.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("v12_exotic_model"), std::string::npos);
  REVEnginePlayer* player = manager->enginePlayer();
  // A failed load still leaves a player behind, without a model and silent. Callers that ignore
  // the false result can go on using it, as the calls below do.
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->hasModel());
  EXPECT_FLOAT_EQ(player->Volume, 0.0f);
  manager->StartPlayingEngineSound(false, false);
  // (5750.05 - 750) / 10000.1 = 0.5, so the speed is still normalised and recorded when there is
  // no model to sound.
  manager->UpdateEngineSoundForRPM(5750.05f, 0.5f);
  const auto sample = Last();
  EXPECT_EQ(sample.state, State::Running);
  EXPECT_NEAR(sample.rpm, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(sample.throttle, 0.5f);
}

TEST_F(EngineSoundTest, EngineSpeedIsNormalisedFromIdleOverItsSpanFrameByFrame) {
  REVEnginePlayer& player = Running(false, false);
  struct Case {
    float rpm;
    float normalised;
  };
  // Normalised speed is (rpm - 750) / 10000.1, held at 0 below idle. For example 2750.02 gives
  // 2000.02 / 10000.1 = 0.2, while 500 and -10 both give 0 instead of a negative value.
  const Case cases[] = {{750.0f, 0.0f}, {10750.1f, 1.0f}, {500.0f, 0.0f}, {-10.0f, 0.0f},
                        {5750.05f, 0.5f}, {2750.02f, 0.2f}};
  const size_t before = player.history().size();
  for (const Case& c : cases) {
    manager->UpdateEngineSoundForRPM(c.rpm, 0.9f);
    engine.RunFrame();
  }
  // One frame adds one sample, so case i sits at `before + i`. The ASSERT keeps the loop below
  // from indexing past the end if a frame recorded nothing.
  ASSERT_EQ(player.history().size(), before + std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].rpm);
    EXPECT_NEAR(player.history()[before + i].rpm, cases[i].normalised, 1e-6f);
    EXPECT_FLOAT_EQ(player.history()[before + i].throttle, 0.9f);
  }
}

TEST_F(EngineSoundTest, TurboAndSuperchargerPitchAndVolumeFollowTheRpmInTheirRanges) {
  // Turbo at 5000 rpm in 4000..6000: boosting, t = 0.5.
  Running(true, false, 0.8f);
  // A turbo starts out spooling, not boosting; it takes an rpm above the low limit of 4000 to
  // change the state.
  EXPECT_EQ(manager->inductionState(), Induction::TurboSpooling);
  EXPECT_EQ(manager->inductionLowRpm(), 4000);
  manager->UpdateEngineSoundForRPM(5000, 1);
  EXPECT_EQ(manager->inductionState(), Induction::TurboBoosting);
  // t = (5000 - 4000) / (6000 - 4000) = 0.5 and the pitch is 1 + t.
  EXPECT_FLOAT_EQ(Car("TurboSpool").source()->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(Car("TurboSpool").GetSourceVolume(), 0.8f * 0.5f * 0.3f);
  // The source volume is 0.8 * 0.5 * 0.3 = 0.12; the audio source below it is scaled by the
  // effects volume once more, to 0.096.
  EXPECT_FLOAT_EQ(Car("TurboSpool").source()->volume(), 0.8f * 0.5f * 0.3f * 0.8f);
  EXPECT_FLOAT_EQ(Car("Supercharger").GetSourceVolume(), 0.0f);  // not playing
  EXPECT_FLOAT_EQ(manager->lastInductionRpm(), 5000.0f);
  // Far above the range the turbo pitch stops at 2.5.
  manager->UpdateEngineSoundForRPM(12000, 1);
  // At 12000 rpm t would be 4 and the pitch 5 without the limit. The volume has a limit of its
  // own: its factor stops at 2, which gives 0.8 * 2 * 0.3 = 0.48.
  EXPECT_FLOAT_EQ(Car("TurboSpool").source()->pitch(), 2.5f);
  EXPECT_FLOAT_EQ(Car("TurboSpool").GetSourceVolume(), 0.8f * 2.0f * 0.3f);
  // Back at or below the low rpm: spooling again and silent.
  manager->UpdateEngineSoundForRPM(4000, 1);
  EXPECT_EQ(manager->inductionState(), Induction::TurboSpooling);
  EXPECT_FLOAT_EQ(Car("TurboSpool").GetSourceVolume(), 0.0f);
  // Falling out of boost only silences the loop. The source goes on playing until StopInduction.
  EXPECT_TRUE(Car("TurboSpool").IsPlaying());
  manager->StopInduction();
  EXPECT_EQ(manager->inductionState(), Induction::Off);
  EXPECT_FALSE(Car("TurboSpool").IsPlaying());
}

TEST_F(EngineSoundTest, ASuperchargedCarAt7000RpmWhinesAtPitch2Point2) {
  Running(false, true, 0.6f);
  EXPECT_EQ(manager->inductionState(), Induction::Supercharger);
  // The supercharger works over 1000..6000 rpm where the turbo had 4000..6000, so the same rpm
  // gives a different t.
  EXPECT_EQ(manager->inductionLowRpm(), 1000);
  EXPECT_EQ(manager->inductionHighRpm(), 6000);
  EXPECT_TRUE(Car("Supercharger").DoesLoop());
  manager->UpdateEngineSoundForRPM(7000, 1);
  // t = (7000 - 1000) / 5000 = 1.2 is not held to 1 above the range, so the pitch is 1 + 1.2 = 2.2
  // and the volume 0.6 / 4 * 1.2 * 0.8 = 0.144.
  EXPECT_FLOAT_EQ(Car("Supercharger").source()->pitch(), 2.2f);
  EXPECT_FLOAT_EQ(Car("Supercharger").GetSourceVolume(), 0.6f / 4.0f * 1.2f * 0.8f);
  EXPECT_EQ(manager->inductionState(), Induction::Supercharger);
}

TEST_F(EngineSoundTest, BlowOffPlaysOnlyWhileBoostingAtItsVolumeAndPitch) {
  struct Case {
    float boost;
    float volume;
    float pitch;
  };
  // There are three steps, and a value on a boundary belongs to the higher one: 0.3332 still gives
  // volume 0.7, 0.3333 already gives 0.35. More boost means a quieter and lower blow-off.
  const Case cases[] = {{0.0f, 0.7f, 1.25f},  {0.3332f, 0.7f, 1.25f}, {0.3333f, 0.35f, 1.1f},
                        {0.5f, 0.35f, 1.1f},  {0.6666f, 0.14f, 1.0f}, {1.0f, 0.14f, 1.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(JUVSoundManager::GetBlowOffVolume(c.boost), c.volume) << c.boost;
    EXPECT_FLOAT_EQ(JUVSoundManager::GetBlowOffValvePitch(c.boost), c.pitch) << c.boost;
  }
  Running(true, false);
  // A turbo that has only been started is still spooling, so the request is dropped. After 5000
  // rpm has put it into boost, the same 0.5 is heard.
  manager->PlayBlowOffValve(0.5f);  // spooling: nothing
  EXPECT_FALSE(Car("BlowOffValve").IsPlaying());
  manager->UpdateEngineSoundForRPM(5000, 1);
  // The shift sound brings the blow-off with it when the turbo boosts. Boost 0.5 falls in the
  // middle step, hence 0.35 and 1.1 at full effects volume.
  manager->PlayGearShiftStartSoundWithTurbo(true, false, 0, 0.5f, 0);
  EXPECT_TRUE(Car("ShiftPart1").IsPlaying());
  EXPECT_TRUE(Car("BlowOffValve").IsPlaying());
  EXPECT_FLOAT_EQ(Car("BlowOffValve").GetSourceVolume(), 0.35f);
  EXPECT_FLOAT_EQ(Car("BlowOffValve").source()->pitch(), 1.1f);
}

TEST_F(EngineSoundTest, BlowOffTypesChooseTheirClipAndVolume) {
  Manager();
  struct Case {
    int type;
    const char* clip;
    float volume;
  };
  // Types 0, 1 and 3 share the first clip, 2 and 4 the second. The values outside 0..4 tried here,
  // 5 and -1, take the third clip, which is also the louder one.
  const Case cases[] = {{0, "blow_off_1", 0.75f}, {1, "blow_off_1", 0.75f}, {3, "blow_off_1", 0.75f},
                        {2, "blow_off_2", 0.75f}, {4, "blow_off_2", 0.75f}, {5, "blow_off_3", 0.9f},
                        {-1, "blow_off_3", 0.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    manager->SetBlowOffValveType(c.type);
    EXPECT_EQ(Car("BlowOffValve").source()->clip->name, c.clip);
    EXPECT_FLOAT_EQ(Car("BlowOffValve").GetSourceVolume(), c.volume);
  }
  // Loading an engine with set blow-off chooses the clip; without it the clip stays.
  ASSERT_TRUE(manager->LoadSoundsForEngine(12, 1, true, 2));
  EXPECT_EQ(Car("BlowOffValve").source()->clip->name, "blow_off_2");
  // With the flag false the type 9 is ignored, and the clip chosen by the load before it remains.
  ASSERT_TRUE(manager->LoadSoundsForEngine(12, 1, false, 9));
  EXPECT_EQ(Car("BlowOffValve").source()->clip->name, "blow_off_2");
}

TEST_F(EngineSoundTest, TheDriveBySweepFallsFrom1Point2To0Point4AndEndsSilent) {
  REVEnginePlayer& player = Running(false, false, 0.5f);
  engine.RunFrame();
  const size_t start = player.history().size();
  manager->PlayDriveByCar1();
  // 1.6 s runs past the end of the 1.5 s sweep, so the last samples show the state it leaves
  // behind.
  engine.RunFor(1.6);
  // This refers to the player's live history, not a snapshot: the later `history.back()` calls see
  // the samples recorded after it.
  const auto& history = player.history();
  // The first step (t = 0) runs when the sweep starts; each frame's sample is one step on.
  const float dt = 1.0f / 60.0f;
  // 80 steps reach t = 80 / 60 = 1.33 s, which stays inside the 1.5 s sweep, where both formulas
  // hold.
  for (size_t i = 0; i < 80; ++i) {
    const float t = dt * static_cast<float>(i + 1);
    SCOPED_TRACE(i);
    EXPECT_NEAR(history[start + i].pitch, JUVSoundManager::EaseInOutCubic(t, 1.2f, -0.8f, 1.5f), 1e-4f);
    // The volume falls in a straight line from the effects volume: at t = 0.75 it is 0.5 * 0.5 =
    // 0.25, while the eased pitch is at its midpoint of 0.8.
    EXPECT_NEAR(history[start + i].volume, 0.5f * (1.0f - t / 1.5f), 1e-4f);
    if (i > 0) {
      EXPECT_LT(history[start + i].pitch, history[start + i - 1].pitch);
    }
  }
  // The arguments are time, start value, change and duration. Half-way gives 1.2 - 0.4 = 0.8 and
  // the end gives 1.2 - 0.8 = 0.4; for the linear tween, 2 + 4 * 0.5 / 2 = 3.
  EXPECT_NEAR(JUVSoundManager::EaseInOutCubic(0.75f, 1.2f, -0.8f, 1.5f), 0.8f, 1e-6f);
  EXPECT_NEAR(JUVSoundManager::EaseInOutCubic(1.5f, 1.2f, -0.8f, 1.5f), 0.4f, 1e-6f);
  EXPECT_NEAR(JUVSoundManager::LinearTween(0.5f, 2.0f, 4.0f, 2.0f), 3.0f, 1e-6f);
  EXPECT_FLOAT_EQ(history.back().volume, 0.0f);
  EXPECT_GT(history.back().pitch, 0.39f);

  // Stopping a sweep midway gives pitch 1 and the effects volume back.
  manager->PlayDriveByCar2();
  engine.RunFor(0.5);
  manager->StopDriveBys();
  // The extra half second gives a sweep that was still running time to overwrite the restored
  // pitch and volume.
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(history.back().pitch, 1.0f);
  EXPECT_FLOAT_EQ(history.back().volume, 0.5f);
}

TEST_F(EngineSoundTest, TheRampDownRunsTheEngineDownToIdleAndStops) {
  REVEnginePlayer& player = Running(false, false);
  manager->PlayRampDownSound(6000);
  engine.RunFor(6.0);
  const auto& history = player.history();
  // Starts above 1, the normalised value of full speed, so that the first sample passes. From then
  // on the engine speed may stay level or fall but not rise.
  float previous = 2.0f;
  for (const auto& sample : history) {
    EXPECT_LE(sample.rpm, previous);
    previous = sample.rpm;
  }
  // The ramp ends within 1 rpm of idle: (751 - 750) / 10000.1. That is also why a ramp asked for
  // at 751 does nothing below.
  EXPECT_LE(history.back().rpm, 1.0f / 10000.1f + 1e-7f);
  EXPECT_FLOAT_EQ(history.back().throttle, -1.0f);
  const size_t coroutines = engine.runningCoroutineCount();
  EXPECT_EQ(coroutines, 0u);

  // From idle or below nothing happens.
  manager->UpdateEngineSoundForRPM(700, 0.3f);
  manager->PlayRampDownSound(750);
  manager->PlayRampDownSound(751);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(history.back().throttle, 0.3f);
}

TEST_F(EngineSoundTest, AFadeLowersTheVolumeAtItsRateAndAlwaysEndsAtZero) {
  struct Case {
    const char* what;
    float target;
    float seconds;
    float atHalf;  // volume half-way
  };
  // The target sets the slope, not the end. From 0.8 the half-way values are (0.8 + 0) / 2 = 0.4,
  // (0.8 + 1) / 2 = 0.9 and (0.8 + 0.4) / 2 = 0.6, yet all three fades finish at 0.
  const Case cases[] = {{"to zero", 0.0f, 1.0f, 0.4f},
                        {"to a raised target", 1.0f, 1.0f, 0.9f},
                        {"to a lower target", 0.4f, 2.0f, 0.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads a new player for each case, because the fade before it left the volume at 0.
    REVEnginePlayer& player = Running(false, false, 0.8f);
    manager->FadeEngineVolume(c.target, c.seconds);
    EXPECT_TRUE(manager->fading());
    engine.RunFor(c.seconds / 2);
    // The steepest case moves 0.8 / 60 = 0.013 a frame, so the tolerance allows for about two
    // frames of offset.
    EXPECT_NEAR(manager->engineVolume(), c.atHalf, 0.03f);
    EXPECT_NEAR(player.history().back().volume, c.atHalf, 0.03f);
    // The extra 0.05 s is three frames, enough for the closing step that sets the volume to 0 and
    // clears the fading flag.
    engine.RunFor(c.seconds / 2 + 0.05);
    EXPECT_FALSE(manager->fading());
    EXPECT_FLOAT_EQ(manager->engineVolume(), 0.0f);
    EXPECT_FLOAT_EQ(player.history().back().volume, 0.0f);
  }
}

TEST_F(EngineSoundTest, AFadeOfNoTimeSilencesAtOnceAndAFadeEndsARunningSweep) {
  // NaN compares false with every number, so a plain `seconds <= 0` would let it through; it has
  // to count as no time as well.
  for (const float seconds : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(seconds);
    REVEnginePlayer& player = Running(false, false, 0.8f);
    manager->FadeEngineVolume(0.5f, seconds);
    EXPECT_FALSE(manager->fading());
    // No frame has run yet: the silence is set inside the call, and the target of 0.5 plays no
    // part.
    EXPECT_FLOAT_EQ(manager->engineVolume(), 0.0f);
    EXPECT_FLOAT_EQ(player.Volume, 0.0f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(player.history().back().volume, 0.0f);
  }
  REVEnginePlayer& player = Running(false, false, 1.0f);
  manager->PlayDriveByCar1();
  engine.RunFor(0.3);
  manager->FadeEngineVolume(0.0f, 1.0f);
  // Taken 0.3 s into a 1.5 s sweep, where the pitch would still be falling. An unchanged value 0.3
  // s later means the fade ended the sweep.
  const float pitch = player.Pitch;
  engine.RunFor(0.3);
  EXPECT_FLOAT_EQ(player.Pitch, pitch);  // the sweep stopped
}

TEST_F(EngineSoundTest, MuteAndPauseActOnThePlayer) {
  REVEnginePlayer& player = Running(false, false, 0.7f);
  manager->SetMuteForEngineSound(true);
  EXPECT_FLOAT_EQ(Last().volume, 0.0f);
  manager->SetMuteForEngineSound(false);
  EXPECT_FLOAT_EQ(Last().volume, 0.7f);
  engine.SendApplicationPause(true);
  EXPECT_EQ(Last().state, State::Paused);
  engine.SendApplicationPause(false);
  EXPECT_EQ(Last().state, State::Running);
  // A change of the effects volume reaches the engine on the next frame.
  JUVSoundVolume::SetMasterFXVolume(0.2f);
  // Must be read before Last(), which runs the frame that carries the new volume over to the
  // player.
  EXPECT_FLOAT_EQ(player.Volume, 0.7f);
  EXPECT_FLOAT_EQ(Last().volume, 0.2f);
  EXPECT_FLOAT_EQ(manager->engineVolume(), 0.2f);
  // Starting the engine sound turns the music off.
  EXPECT_FALSE(manager->musicOn());
}

TEST_F(EngineSoundTest, SteppedInductionCoroutinesEndOnTheirOwn) {
  Running(true, false, 1.0f);
  manager->UpdateEngineSoundForRPM(5000, 1);
  // Sets the state back by hand after the boost, then starts the stepped calls together, so that
  // they overlap on the same source.
  manager->SetInductionState(Induction::TurboSpooling);
  manager->SpoolUpTurboCharger(0.5f);
  manager->RollOnInduction();
  manager->SlowInduction();
  engine.RunFor(5.0);
  // Five seconds pass without a stop call, so a count of 0 means that each coroutine reached its
  // own end.
  EXPECT_EQ(engine.runningCoroutineCount(), 0u);
  EXPECT_FLOAT_EQ(Car("TurboSpool").source()->volume(), 0.0f);  // below the range: silent
  manager->EndTurboSpool();
  // No supercharger was started in this test; ending one anyway must do no harm.
  manager->EndSupercharger();
  EXPECT_FALSE(Car("TurboSpool").IsPlaying());
}

}  // namespace
