// Volumes, sources and categories: what a sound plays at (own volume x master volume, as of the
// last re-apply), how names are registered, and what unregistered names and missing sources do.
#include <gtest/gtest.h>

#include "car/sound/juv_sound_category.h"
#include "car/sound/juv_sound_volume.h"
#include "tests/car/sound_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using soundtest::SoundTest;
using testsupport::LogCapture;

// The cases register sounds in a category tied to the fixture's game object, then compare the
// engine's AudioSource with what the JUVAudioSource wrapper reports. The master volume is handed
// over as a function at registration and multiplied in when a volume is set or the category is
// told to reapply, so a new master value needs a second step to be heard. Log capture turns misuse
// into counted warnings and errors. The master volumes are process-wide state, which the last case
// restores when it ends.
class SoundCategoryTest : public SoundTest {
 protected:
  // The object has to be set before the first Add: a category without one returns null from Add,
  // as the loose category below shows.
  SoundCategoryTest() { category.SetSourceGameObject(object); }
  JUVSoundCategory category;
};

TEST_F(SoundCategoryTest, ANewSoundIsSilentUntilGivenAVolumeAndUsesTheCategorysSettings) {
  category.Add("Click", "Sounds/Interface/click", &JUVSoundVolume::GetMasterFXVolume);
  JUVAudioSource* click = category.Get("Click");
  ASSERT_TRUE(click);
  click->Play();
  AudioSource* source = click->source();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_FLOAT_EQ(click->GetSourceVolume(), 0.0f);
  EXPECT_FALSE(source->loop);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(source->minDistance, 1.0f);
  EXPECT_FLOAT_EQ(source->maxDistance, 500.0f);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name, "click");
  // The wrapper's name is not the key "Click", so it cannot be used to look the sound up again.
  EXPECT_EQ(click->GetName(), "SoundManager");
}

TEST_F(SoundCategoryTest, AMasterChangeIsHeardOnlyOnceTheCategoryReapplies) {
  category.Add("Click", "Sounds/Interface/click", &JUVSoundVolume::GetMasterFXVolume);
  category.SetVolume(1.0f);
  AudioSource* source = category.Get("Click")->source();
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  JUVSoundVolume::SetMasterFXVolume(0.5f);
  EXPECT_TRUE(JUVSoundVolume::FXVolumeChanged());
  // Three frames pass and the source stays at 1.0, so nothing polls the master value.
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  category.OnMasterVolumeChanged();
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  // Setting a sound's own volume reads the current master at once: 0.5 x 0.5 = 0.25, with no
  // reapply.
  category.Get("Click")->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_F(SoundCategoryTest, StopTurnsLoopingOffSoALoopDoesNotComeBack) {
  category.Add("Loop", "Sounds/Car/turbo_spool", true, &JUVSoundVolume::GetMasterFXVolume);
  JUVAudioSource* loop = category.Get("Loop");
  loop->Play();
  engine.RunFor(2.0);
  EXPECT_TRUE(loop->IsPlaying());
  category.Stop();
  EXPECT_FALSE(loop->DoesLoop());
  EXPECT_FALSE(loop->IsPlaying());
  loop->Play();
  // Without looping the clip ends within this second, which is also why playing after 2 seconds
  // above proves the loop.
  engine.RunFor(1.0);
  EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(SoundCategoryTest, AddingANameTwiceReplacesItsClipAndWarnsOnceForAClip) {
  LogCapture log;
  auto first = std::make_shared<AudioClip>("first", 1.0f);
  auto second = std::make_shared<AudioClip>("second", 2.0f);
  JUVAudioSource* entry = category.Add("Jingle", first, false, &JUVSoundVolume::GetMasterFXVolume);
  JUVAudioSource* again = category.Add("Jingle", second, true, &JUVSoundVolume::GetMasterFXVolume);
  // The entry is reused, so pointers handed out by an earlier Add stay valid and no second
  // AudioSource is attached.
  EXPECT_EQ(entry, again);
  EXPECT_EQ(category.size(), 1u);
  EXPECT_EQ(entry->source()->clip, second);
  EXPECT_TRUE(entry->DoesLoop());
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Sound added twice: Jingle"});
  EXPECT_EQ(object->GetComponentsInChildren<AudioSource>().size(), 1u);

  // By resource path, only the clip changes, quietly.
  category.Add("Jingle", "Sounds/Interface/go", false, &JUVSoundVolume::GetMasterFXVolume);
  EXPECT_EQ(entry->source()->clip->name, "go");
  // The path overload was passed false, yet the entry still loops: for a known name that argument
  // has no effect.
  EXPECT_TRUE(entry->DoesLoop());
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(SoundCategoryTest, UnregisteredNamesAndMissingSourcesAssertAndPlayNothing) {
  LogCapture log;
  EXPECT_EQ(category.Get("Nothing"), nullptr);
  category.Play("Nothing");
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("Nothing"), std::string::npos);
  EXPECT_TRUE(object->GetComponentsInChildren<AudioSource>().empty());

  // A source whose object has gone, and one without a master volume.
  GameObject* other = GameObject::Create("Other");
  JUVAudioSource gone(other->AddComponent<AudioSource>(), &JUVSoundVolume::GetMasterFXVolume);
  GameObject::DestroyImmediate(other);
  gone.Play();
  gone.SetVolume(1.0f);
  EXPECT_FALSE(gone.IsPlaying());
  EXPECT_EQ(gone.GetName(), "");
  JUVAudioSource silent(object->AddComponent<AudioSource>(), {});
  silent.SetVolume(1.0f);
  EXPECT_FLOAT_EQ(silent.GetSourceVolume(), 0.0f);
  EXPECT_FLOAT_EQ(silent.source()->volume(), 1.0f);  // untouched
  // The unregistered name accounts for two errors, so at least four come from the calls on the two
  // wrappers above.
  EXPECT_GE(log.Errors().size(), 6u);

  // A category without an object makes no sources.
  JUVSoundCategory loose;
  EXPECT_EQ(loose.Add("X", std::make_shared<AudioClip>("x", 1.0f), false,
                      &JUVSoundVolume::GetMasterFXVolume),
            nullptr);
}

TEST(SoundVolumeTest, VolumesStartFullAndAreClampedWhenSet) {
  soundtest::MasterVolumesRestorer volumes;  // the process-wide volumes go back after the case
  EXPECT_FLOAT_EQ(JUVSoundVolume::MasterFXVolume(), 1.0f);
  EXPECT_FLOAT_EQ(JUVSoundVolume::MasterMusicVolume(), 1.0f);
  EXPECT_FALSE(JUVSoundVolume::FXVolumeChanged());
  EXPECT_FALSE(JUVSoundVolume::MusicVolumeChanged());
  JUVSoundVolume::SetMasterMusicVolume(1.5f);
  EXPECT_FLOAT_EQ(JUVSoundVolume::GetMasterMusicVolume(), 1.0f);
  // 1.5 is clamped to 1.0, the value already held, and the flag is still raised; a raised flag
  // does not prove that the volume differs.
  EXPECT_TRUE(JUVSoundVolume::MusicVolumeChanged());
  // NaN compares false with both limits, so a clamp made of comparisons alone could let it
  // through; the setter turns it into silence.
  JUVSoundVolume::SetMasterFXVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(JUVSoundVolume::GetMasterFXVolume(), 0.0f);
}

}  // namespace
