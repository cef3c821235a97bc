// Audio: clips decoded from real sound files read through file addresses (and refused when the
// address or the bytes are bad), sources that keep playing state on the frame clock, and the
// engine-sound player's per-frame history.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio_clip.h"
#include "engine/audio_listener.h"
#include "engine/audio_source.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/rev_engine_player.h"
#include "engine/web_request.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/sound_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EngineLogCapture;
using testsupport::SoundFormat;

// Runs frames until the transfer ends or the limit of 10 is reached, and returns the request
// either way. That is why callers check isDone() before they trust the result.
std::shared_ptr<WebRequest> ReadThrough(Engine& engine, const std::string& url) {
  auto request = WebRequest::Get(url);
  engine.RunUntil([&] { return request->isDone(); }, 10);
  return request;
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// request made right after sees all of it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AudioClipTest, RealFilesReadThroughFileAddressesGiveTheirLengthRateAndName) {
  Engine engine;
  const fs::path folder = DataFolder::Path() / "Sounds";
  // The sounds go under the data folder because file addresses outside it are refused, as the next
  // test shows.
  ASSERT_TRUE(testsupport::WriteTone(folder / "theme.ogg", 1.5, 8000, SoundFormat::OggVorbis));
  ASSERT_TRUE(testsupport::WriteTone(folder / "click.wav", 0.25, 11025, SoundFormat::Wav));

  auto ogg = ReadThrough(engine, "file://" + (folder / "theme.ogg").string());
  ASSERT_TRUE(ogg->isDone());
  EXPECT_EQ(ogg->error(), "");
  EXPECT_FLOAT_EQ(ogg->progress(), 1.0f);
  // The two flags are 3D and streamed, in that order: false and true here come back as threeD
  // false and streamed true below.
  auto clip = AudioClip::FromTransfer(*ogg, false, true);
  ASSERT_TRUE(clip);
  // The clip is named after the file in the address, without folder or extension.
  EXPECT_EQ(clip->name, "theme");
  EXPECT_NEAR(clip->length, 1.5f, 1e-3f);
  EXPECT_EQ(clip->frequency, 8000);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_TRUE(clip->streamed);
  EXPECT_FALSE(clip->threeD);

  // The scheme is matched without regard to case.
  auto wav = ReadThrough(engine, "FILE://" + (folder / "click.wav").string());
  auto click = AudioClip::FromTransfer(*wav, true, false);
  ASSERT_TRUE(click);
  // 0.25 s at 11025 Hz is 2756.25 samples, and a file holds whole ones: 2756 last 0.249977 s,
  // which is off by about 2e-5. The tolerance has to allow for that.
  EXPECT_NEAR(click->length, 0.25f, 1e-4f);
  EXPECT_EQ(click->frequency, 11025);
}

TEST(AudioClipTest, BadAddressesAndBadBytesGiveAnErrorAndNoClip) {
  Engine engine;
  const fs::path root = DataFolder::Path();
  WriteBytes(root / "Sounds" / "empty.ogg", "");
  WriteBytes(root / "Sounds" / "corrupt.ogg", "OggS this is not a sound file at all");
  testsupport::TempDir outside;
  ASSERT_TRUE(testsupport::WriteTone(outside.path() / "real.wav", 0.5, 8000, SoundFormat::Wav));
  // Begins with the data folder's own path, so a plain prefix comparison would let it through. The
  // two parent steps then climb out of Sounds and out of the data folder itself.
  const std::string escape = (root / "Sounds" / ".." / ".." / outside.path().filename() / "real.wav").string();

  struct Case {
    const char* what;
    std::string url;
    // Tells two kinds of failure apart. If true, the address is refused or cannot be read and the
    // request carries an error; if false, the bytes arrive without an error and it is the decoding
    // that fails.
    bool transferFails;
  };
  const Case cases[] = {
      {"missing file", "file://" + (root / "Sounds" / "none.ogg").string(), true},
      {"outside the data folder", "file://" + (outside.path() / "real.wav").string(), true},
      {"dot-dot out of the data folder", "file://" + escape, true},
      {"relative path", "file://Sounds/theme.ogg", true},
      {"a folder", "file://" + root.string(), true},
      {"empty file", "file://" + (root / "Sounds" / "empty.ogg").string(), false},
      {"corrupt file", "file://" + (root / "Sounds" / "corrupt.ogg").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture per case, so that a line logged for an earlier address cannot satisfy the
    // check for this one.
    EngineLogCapture log;
    auto request = ReadThrough(engine, c.url);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error().empty(), !c.transferFails) << request->error();
    // Both kinds of failure end the same way for the caller: a null clip and a line in the log.
    EXPECT_EQ(AudioClip::FromTransfer(*request, false, true), nullptr);
    EXPECT_TRUE(log.Said("No audio clip from"));
  }

  // The file exists and could be read, so the error comes from the method: file addresses do not
  // take a POST.
  auto post = WebRequest::Post("file://" + (root / "Sounds" / "empty.ogg").string(), "x");
  engine.RunUntil([&] { return post->isDone(); }, 10);
  EXPECT_NE(post->error(), "");
}

TEST(AudioClipTest, FileAddressCompletesOnAFrameAndRunsItsCallbackThere) {
  Engine engine;
  const fs::path path = DataFolder::Path() / "Sounds" / "a.wav";
  ASSERT_TRUE(testsupport::WriteTone(path, 0.1, 8000, SoundFormat::Wav));
  auto request = WebRequest::Get("file://" + path.string());
  // Even a small local file is not done on return, which leaves the caller time to attach its
  // callback.
  EXPECT_FALSE(request->isDone());
  // Starts at a value no frame count has, so a callback that does not run fails the comparison
  // below.
  int64_t calledInFrame = -1;
  request->OnDone([&](const WebRequest&) { calledInFrame = engine.frameCount(); });
  engine.RunFrame();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(calledInFrame, engine.frameCount());
  // A plain WAV header is 44 bytes, so more than that means samples came through as well.
  EXPECT_GT(request->text().size(), 44u);
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // With a virtual clock each frame is exactly 0.1 s long, so the play times below follow from the
  // number of frames and not from the speed of the machine.
  AudioSourceTest() : engine(EngineOptions{ClockMode::Virtual, 0.1}) {}
  AudioSource* Source(float clipLength) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // A clip made from a name and a length holds no sound, which is enough for the playing state
    // tested here.
    source->clip = std::make_shared<AudioClip>("clip", clipLength);
    return source;
  }
  Engine engine;
};

TEST_F(AudioSourceTest, AOneShotStopsOnceItsClipHasPlayedAndALoopWrapsRound) {
  AudioSource* once = Source(0.35f);
  AudioSource* looped = Source(0.35f);
  looped->loop = true;
  once->Play();
  looped->Play();
  engine.RunFrame();
  EXPECT_NEAR(once->time(), 0.1f, 1e-5f);
  engine.RunFrames(2);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 0.3f, 1e-5f);
  // The fourth frame brings both to 0.4 s, past the 0.35 s clip. The one-shot stops and goes back
  // to 0, while the loop carries the rest over: 0.4 - 0.35 = 0.05.
  engine.RunFrame();
  EXPECT_FALSE(once->isPlaying());
  EXPECT_FLOAT_EQ(once->time(), 0.0f);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), 0.05f, 1e-5f);
}

TEST_F(AudioSourceTest, PitchSpeedsThePlayAndTheTimeScaleDoesNot) {
  AudioSource* fast = Source(1.0f);
  fast->SetPitch(2.0f);
  fast->Play();
  AudioSource* plain = Source(1.0f);
  plain->Play();
  // A scale of 0 freezes scaled time, yet the sources must go on playing, as their clock is the
  // unscaled one.
  engine.SetTimeScale(0.0);
  engine.RunFrames(6);  // 1.2 s of the clip at pitch 2, 0.6 s at pitch 1
  EXPECT_FALSE(fast->isPlaying());
  EXPECT_TRUE(plain->isPlaying());
}

TEST_F(AudioSourceTest, SettingsAreKeptAndClampedAndPlayNeedsAClip) {
  auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  // Without a clip this does nothing and raises no fault.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->playOnAwake);
  EXPECT_FLOAT_EQ(source->minDistance, 1.0f);
  EXPECT_FLOAT_EQ(source->maxDistance, 500.0f);
  // Volume is held to 0..1 at both ends, so 1.7 becomes 1 and -1 becomes 0.
  source->SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  // A pitch that is not a number reads back as 1, which keeps it out of the sums for the play
  // time.
  source->SetPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(source->pitch(), 1.0f);

  // Play on awake starts a source whose object becomes active with a clip.
  GameObject* object = GameObject::Create("Later");
  // Made inactive before the source is added, so that the clip is already in place at the moment
  // the object wakes.
  object->SetActive(false);
  auto* later = object->AddComponent<AudioSource>();
  later->clip = std::make_shared<AudioClip>("c", 1.0f);
  object->SetActive(true);
  EXPECT_TRUE(later->isPlaying());
  // Deactivating the object stops the sound too.
  object->SetActive(false);
  EXPECT_FALSE(later->isPlaying());

  auto* listener = GameObject::Create("Camera")->AddComponent<AudioListener>();
  listener->SetEnabled(false);
  EXPECT_FALSE(listener->enabled());
}

TEST(REVEnginePlayerTest, KeepsOneSamplePerFrameOfWhatWasSetLast) {
  Engine engine;
  auto* player = GameObject::Create("Engine")->AddComponent<REVEnginePlayer>();
  // Empty model data is refused with false, and nothing is thrown.
  EXPECT_FALSE(player->LoadModelFileData(""));
  EXPECT_TRUE(player->LoadModelFileData("model bytes"));
  EXPECT_EQ(player->modelBytes(), "model bytes");
  // Two values within one frame: the sample taken at that frame holds just the later one, 0.2.
  player->Rpm = 0.1f;
  player->Rpm = 0.2f;
  player->State = REVEnginePlayer::eState::Running;
  engine.RunFrame();
  // The volume changes after the first sample was taken, so that sample keeps the default of 1 and
  // the second one shows 0.5.
  player->Volume = 0.5f;
  player->Gear = 3;
  engine.RunFrame();
  ASSERT_EQ(player->history().size(), 2u);
  EXPECT_FLOAT_EQ(player->history()[0].rpm, 0.2f);
  EXPECT_EQ(player->history()[0].state, REVEnginePlayer::eState::Running);
  EXPECT_FLOAT_EQ(player->history()[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(player->history()[1].volume, 0.5f);
  EXPECT_EQ(player->history()[1].gear, 3);
  EXPECT_EQ(player->history()[1].frame, player->history()[0].frame + 1);
}

}  // namespace
