// The sound manager with real streamed files in the data folder read through file addresses:
// the music kept running and faded out, low-memory devices, the preload count and its download
// steps, the themes on the music volume, delayed stream sounds on the frame timer, bad files,
// the interface-sound slot and the player's volumes at start.
#include <gtest/gtest.h>

#include <fstream>

#include "ui/interface_sounds.h"
#include "car/sound/sound_services.h"
#include "engine/data_folder.h"
#include "foundation/device_targeting_util.h"
#include "tests/car/sound_fixture.h"
#include "tests/support/device_flags_override.h"
#include "tests/support/log_capture.h"

namespace {

using soundtest::SoundTest;
using soundtest::WriteStreamFile;
using testsupport::LogCapture;

// Writes the 12 stream sounds and the music, 13 files in all. The fatal checks need a void
// function, and a failing one leaves only this helper, not the calling test.
void WriteAllStreamFiles(double seconds = 1.0) {
  for (const auto& sound : SoundNames::kStreamSounds) ASSERT_TRUE(WriteStreamFile(sound.name, seconds));
  ASSERT_TRUE(WriteStreamFile(SoundNames::kMusic, seconds));
}

// Takes the place of the game's services. It keeps each download step with its completion and runs
// neither, so the test decides when a download counts as finished.
class RecordingServices : public SoundServices {
 public:
  double PlayerSoundVolume() override { return sound; }
  double PlayerMusicVolume() override { return music; }
  bool AddSoundDownloadStep(const std::string& name, std::function<void()> completion) override {
    steps.push_back(name);
    completions.push_back(std::move(completion));
    return true;
  }
  Transform* HeardCarTransform() override { return car; }
  double sound = 1.0;
  double music = 1.0;
  std::vector<std::string> steps;
  std::vector<std::function<void()>> completions;
  Transform* car = nullptr;
};

using SoundManagerTest = SoundTest;

TEST_F(SoundManagerTest, WakingRegistersInterfaceAndCarSoundsAndStartTakesThePlayersVolumes) {
  RecordingServices services;
  services.sound = 0.25;
  services.music = 0.75;
  // Must be installed before Manager() is called, because that call runs the first frame, in which
  // the player's volumes are read. Being declared after services, the scope ends before the object
  // it points to is destroyed.
  auto installed = ServiceSlot<SoundServices>::InstallScoped(services);
  JUVSoundManager& sound = Manager();
  EXPECT_EQ(JUVSoundManager::SharedInstance(), &sound);
  EXPECT_TRUE(object->keptAcrossLoads());
  EXPECT_EQ(sound.interfaceCategory().size(), 10u);
  EXPECT_EQ(sound.carCategory().size(), 14u);
  EXPECT_EQ(sound.musicCategory().size(), 0u);
  EXPECT_EQ(sound.inductionLowRpm(), 2000);
  EXPECT_EQ(sound.inductionHighRpm(), 5712);
  EXPECT_FLOAT_EQ(JUVSoundVolume::MasterFXVolume(), 0.25f);
  EXPECT_FLOAT_EQ(JUVSoundVolume::MasterMusicVolume(), 0.75f);
  EXPECT_FALSE(JUVSoundVolume::FXVolumeChanged());
  // Interface sounds play at full own volume, car sounds wait for theirs.
  EXPECT_FLOAT_EQ(Source(sound.interfaceCategory(), "Click")->volume(), 0.25f);
  EXPECT_FLOAT_EQ(Source(sound.carCategory(), "Nitrous")->volume(), 0.0f);

  // A second manager stays idle.
  auto* second = GameObject::Create("Another")->AddComponent<JUVSoundManager>();
  engine.RunFrame();
  EXPECT_EQ(JUVSoundManager::SharedInstance(), &sound);
  EXPECT_EQ(second->interfaceCategory().size(), 0u);
}

TEST_F(SoundManagerTest, TheInterfaceSoundSlotPlaysThroughTheManagerWhileItLives) {
  Manager();
  InterfaceSounds::Get().PlayInterfaceSound();
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  EXPECT_TRUE(Source(manager->interfaceCategory(), "Click")->isPlaying());
  EXPECT_TRUE(Source(manager->interfaceCategory(), "Backward")->isPlaying());
  EXPECT_FALSE(Source(manager->interfaceCategory(), "Forward")->isPlaying());
  GameObject::Destroy(object);
  // The destroyed object is gone once this frame has run; after that the slot must no longer lead
  // to the manager.
  engine.RunFrame();
  EXPECT_EQ(JUVSoundManager::SharedInstance(), nullptr);
  EXPECT_NE(dynamic_cast<JUVSoundManager*>(&InterfaceSounds::Get()), manager);
  InterfaceSounds::Get().PlayInterfaceSound();  // the default: nothing
}

TEST_F(SoundManagerTest, TheRaceSoundSlotPlaysThroughTheManagerWhileItLives) {
  Manager();
  ServiceSlot<RaceSounds>::Get().PlayCountdownSound();
  ServiceSlot<RaceSounds>::Get().PlayGoSound();
  EXPECT_TRUE(Source(manager->interfaceCategory(), "Countdown")->isPlaying());
  EXPECT_TRUE(Source(manager->interfaceCategory(), "Go")->isPlaying());
  GameObject::Destroy(object);
  engine.RunFrame();
  // Race sounds are served by an adapter of type JUVRaceSounds and not by the manager itself, so
  // the check is for that type having left the slot.
  EXPECT_EQ(dynamic_cast<JUVRaceSounds*>(&ServiceSlot<RaceSounds>::Get()), nullptr);
  ServiceSlot<RaceSounds>::Get().PlayGoSound();  // the default: nothing
}

TEST_F(SoundManagerTest, TheMusicRestartsWhenItsClipEndsAndMusicOffFadesItOutInHalfASecond) {
  WriteAllStreamFiles(0.5);
  LoadStreams();
  JUVAudioSource* music = manager->musicSource();
  ASSERT_TRUE(music);
  EXPECT_TRUE(manager->musicOn());
  EXPECT_TRUE(music->IsPlaying());
  // The source itself does not loop. The manager starts the clip again when it ends, which is why
  // every round raises the play count.
  EXPECT_FALSE(music->DoesLoop());
  EXPECT_FLOAT_EQ(music->GetSourceVolume(), 1.0f);
  const int plays = music->source()->playCount();
  // Clips of 0.5 s end at about 0.5 s and 1.0 s, so 1.2 s must bring at least two restarts.
  engine.RunFor(1.2);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_GE(music->source()->playCount(), plays + 2);

  manager->MusicOff();
  engine.RunFor(0.25);
  // Halfway through the half-second fade the volume is 1 - 0.25 / 0.5 = 0.5. One frame moves it by
  // (1/60) / 0.5, about 0.033, so the tolerance allows for being one frame off.
  EXPECT_NEAR(music->GetSourceVolume(), 0.5f, 0.04f);
  EXPECT_TRUE(music->IsPlaying());
  engine.RunFor(0.25);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(music->GetSourceVolume(), 0.0f);
  EXPECT_FALSE(music->IsPlaying());
  engine.RunFor(1.0);
  EXPECT_FALSE(music->IsPlaying());  // off: not restarted

  manager->MusicOn();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->GetSourceVolume(), 1.0f);
}

TEST_F(SoundManagerTest, MusicOnDuringTheFadeOutKeepsTheMusicUp) {
  // The clip is longer than the whole test, so music still playing at the end was not merely
  // restarted. A fade left running would have reached zero about 0.3 s after MusicOn.
  WriteAllStreamFiles(2.0);
  LoadStreams();
  manager->MusicOff();
  engine.RunFor(0.2);
  manager->MusicOn();
  engine.RunFor(1.0);
  EXPECT_TRUE(manager->musicSource()->IsPlaying());
  EXPECT_FLOAT_EQ(manager->musicSource()->GetSourceVolume(), 1.0f);
}

TEST_F(SoundManagerTest, LowMemoryDevicesRegisterAndPlayNoMusic) {
  testsupport::DeviceFlagsOverride device;
  // Set before LoadStreams creates the manager. The music file is written all the same, so its
  // absence from the category comes from the device and not from a missing file.
  device.SetLowMemory(true);
  WriteAllStreamFiles();
  LoadStreams();
  EXPECT_EQ(manager->musicCategory().size(), 0u);
  EXPECT_EQ(manager->musicSource(), nullptr);
  EXPECT_FALSE(manager->musicOn());
  manager->MusicOn();
  EXPECT_FALSE(manager->musicOn());
  manager->MusicOff();
  EXPECT_EQ(manager->streamCategory().size(), 12u);
}

TEST_F(SoundManagerTest, PreloadCountsMissingFilesAndAddsStepsOnlyWhenAskedAndPossible) {
  Manager();
  WriteAllStreamFiles();
  // Two stream sounds and the music are removed, hence the count of 3 in the calls below.
  for (const std::string_view name : {"win", "crate_exit", "music"}) {
    std::filesystem::remove(JUVSoundManager::StreamSoundFilePath(std::string(name)));
  }
  int completed = 0;
  auto completion = [&] { ++completed; };
  EXPECT_EQ(manager->PreloadStreamSounds(true, completion), 3);  // default service: no steps

  RecordingServices services;
  auto installed = ServiceSlot<SoundServices>::InstallScoped(services);
  // The return value counts missing files whether or not steps are asked for; only the first
  // argument decides if steps are added.
  EXPECT_EQ(manager->PreloadStreamSounds(false, completion), 3);
  EXPECT_TRUE(services.steps.empty());
  EXPECT_EQ(manager->PreloadStreamSounds(true, completion), 3);
  EXPECT_EQ(services.steps, (std::vector<std::string>{"win", "crate_exit", "music"}));
  // Completes the second step alone. Each step carries the caller's completion, so it runs once
  // per finished download and not once for the whole batch.
  services.completions[1]();
  EXPECT_EQ(completed, 1);

  std::filesystem::remove_all(DataFolder::Path() / "Sounds");
  // With the whole folder gone the call still counts, giving 12 stream sounds plus the music.
  EXPECT_EQ(manager->PreloadStreamSounds(false, completion), 13);
}

TEST_F(SoundManagerTest, CityThemesFollowTheEffectsVolumeChangesOnlyAndTheMusicItsOwn) {
  WriteAllStreamFiles(3.0);
  LoadStreams();
  AudioSource* theme = Source(manager->streamCategory(), "theme_city_1");
  AudioSource* win = Source(manager->streamCategory(), "win");
  AudioSource* music = manager->musicSource()->source();
  ASSERT_TRUE(theme && win);
  EXPECT_FLOAT_EQ(theme->volume(), 1.0f);

  JUVSoundVolume::SetMasterMusicVolume(0.5f);
  // Setting a master volume does not touch the sources at once; the manager passes it on in its
  // next update.
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
  engine.RunFrame();
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_FLOAT_EQ(theme->volume(), 1.0f);  // themes wait for an effects change

  JUVSoundVolume::SetMasterFXVolume(0.8f);
  EXPECT_FLOAT_EQ(win->volume(), 1.0f);  // heard from the manager's next update
  engine.RunFrame();
  // The effects change makes the theme refresh, but the value it takes is the music volume of 0.5,
  // not the effects volume of 0.8 that the win sound gets.
  EXPECT_FLOAT_EQ(theme->volume(), 0.5f);
  EXPECT_FLOAT_EQ(win->volume(), 0.8f);
  EXPECT_FLOAT_EQ(Source(manager->interfaceCategory(), "Go")->volume(), 0.8f);
}

TEST_F(SoundManagerTest, ADelayedStreamSoundPlaysOnTheFrameItsTimerFires) {
  WriteAllStreamFiles();
  LoadStreams();
  AudioSource* win = Source(manager->streamCategory(), "win");
  ASSERT_TRUE(win);
  const double start = engine.unscaledTime();
  // The delay is in milliseconds, so 1500 is 1.5 s or 90 frames of 1/60 s. The sound may start up
  // to one frame late but never early; the 1e-9 only absorbs rounding.
  manager->PlayStreamSound("win", 1500);
  engine.RunUntil([&] { return win->isPlaying(); }, 200);
  const double waited = engine.unscaledTime() - start;
  EXPECT_GE(waited, 1.5 - 1e-9);
  EXPECT_LT(waited, 1.5 + 1.0 / 60.0 + 1e-9);

  manager->PlayWinSound();  // at once
  EXPECT_EQ(win->playCount(), 2);
}

TEST_F(SoundManagerTest, MissingEmptyOrCorruptStreamFilesWarnAndStayUnregistered) {
  WriteAllStreamFiles();
  std::filesystem::remove(JUVSoundManager::StreamSoundFilePath("lose"));
  // Opening with trunc and writing nothing leaves a file of zero bytes, which exists but holds no
  // sound. With the missing and the corrupt file, three of the 12 sounds drop out and 9 remain.
  std::ofstream(JUVSoundManager::StreamSoundFilePath("win"), std::ios::trunc).flush();
  std::ofstream(JUVSoundManager::StreamSoundFilePath("challenge"), std::ios::trunc) << "not a sound";
  LogCapture log;
  LoadStreams();
  EXPECT_EQ(manager->streamCategory().size(), 9u);
  int warnings = 0;
  for (const std::string& line : log.Warnings()) {
    if (line.starts_with("Streamed sound ")) ++warnings;
  }
  EXPECT_EQ(warnings, 3);
  const size_t errors = log.Errors().size();
  manager->PlayLoseSound();
  // Playing a sound that was never registered logs one error per call and does nothing worse, so
  // two calls add exactly two.
  manager->PlayChallengeSound();
  EXPECT_EQ(log.Errors().size(), errors + 2);
  EXPECT_TRUE(manager->musicSource()->IsPlaying());
}

TEST_F(SoundManagerTest, EffectTablesSetLoopsAsTheyPlay) {
  JUVSoundManager& sound = Manager();
  JUVSoundCategory& car = sound.carCategory();
  sound.StartPeeloutShort();
  sound.StartNitrous();
  sound.PlayNitrousHiss();
  sound.PlayCountUpSound();
  EXPECT_TRUE(Source(car, "PeeloutShort")->loop);
  EXPECT_TRUE(Source(car, "NitrousHiss")->loop);
  EXPECT_TRUE(Source(sound.interfaceCategory(), "CountUp")->loop);
  // Stopping ends both the nitrous sound and its looping hiss, then starts the closing sound.
  sound.StopNitrous();
  EXPECT_FALSE(Source(car, "Nitrous")->isPlaying());
  EXPECT_FALSE(Source(car, "NitrousHiss")->isPlaying());
  EXPECT_TRUE(Source(car, "NitrousEnd")->isPlaying());
  sound.StopCountUpSound();
  // The loop flag must be cleared along with the playing state, as it stays on the source and
  // would otherwise carry over to a later play.
  EXPECT_FALSE(Source(sound.interfaceCategory(), "CountUp")->loop);
  EXPECT_FALSE(Source(sound.interfaceCategory(), "CountUp")->isPlaying());
  // Besides raising the car sounds' own volume from 0 to 1, this resets what was running: the
  // peelout stops and loses its loop flag.
  sound.EnableCarSounds();
  EXPECT_FALSE(Source(car, "PeeloutShort")->isPlaying());
  EXPECT_FALSE(Source(car, "PeeloutShort")->loop);
  EXPECT_FLOAT_EQ(Source(car, "TireChirp")->volume(), 1.0f);
}

}  // namespace
