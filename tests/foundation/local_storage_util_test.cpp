/*
 * Exercises LocalStorageUtil against a real temporary folder: plain and LZF-compressed saves,
 * refused names, the current folder, background jobs and processes killed while saving. Helpers
 * that read and write files directly let a test compare what is on disk with what the store
 * reports. A synchronous Load has three outcomes that the tests keep apart: the stored object, a
 * default object for a missing or empty file, and nullopt for data that cannot be read or decoded.
 * The job tests add an Engine, run its frames and collect completions until the expected number
 * has arrived.
 */
#include "foundation/local_storage_util.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/engine.h"
#include "tests/support/child_process.h"
#include "tests/support/hex.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::FromHex;
using testsupport::Text;

// The defaulted comparison covers each member, so a round trip that loses one fails. Note{} is
// also the value expected for a missing or empty file.
struct Note {
  std::string title;
  int32_t count = 0;
  std::vector<std::string> tags;
  bool operator==(const Note&) const = default;
};

// The JSON library finds this function and from_json by argument-dependent lookup, so both must
// stay in Note's namespace. The order written here is the order in the file, which the exact byte
// comparison below depends on.
void to_json(nlohmann::ordered_json& json, const Note& n) {
  json = {{"title", n.title}, {"count", n.count}, {"tags", n.tags}};
}

// Throws for JSON that is not an object, such as [1,2,3], which Load is expected to turn into
// nullopt. Absent members take their defaults and unknown ones are ignored.
void from_json(const nlohmann::ordered_json& json, Note& n) {
  if (!json.is_object()) throw std::invalid_argument("Note needs an object");
  n.title = json.value("title", std::string());
  n.count = json.value("count", 0);
  n.tags = json.value("tags", std::vector<std::string>());
}

// Goes round the store to see the raw bytes. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file without using the store. The temporary stream closes at the end of the
// statement, so the text is written out before the next call reads it.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Members are initialized in declaration order, and that order matters: root_ must redirect the
// data folder before store_ asks for the shared instance, or the store could start in another
// folder.
class LocalStorageUtilTest : public ::testing::Test {
 protected:
  fs::path root_ = testsupport::UseTempDataFolder();
  LocalStorageUtil& store_ = LocalStorageUtil::SharedInstance();
  const Note note_{"Grüße", 3, {"a", "b"}};
};

TEST_F(LocalStorageUtilTest, TheRootIsTheDataFolderWithASlashAndStartUpMakesTheFolders) {
  EXPECT_EQ(store_.GetRawPersistentDataPath(), root_.string() + "/");
  EXPECT_EQ(store_.GetPath(), store_.GetRawPersistentDataPath());
  for (const auto& dir : LocalStorageUtil::FixedDirectoryNames()) {
    EXPECT_TRUE(fs::is_directory(root_ / dir)) << dir;
  }
}

TEST_F(LocalStorageUtilTest, TheUserImageFoldersFollowThePathWordsOfKindsTwoThreeAndSeven) {
  // The fixture has already started the store, so these folders have to appear when the words are
  // set, not just at start-up. Kind 7 gets only its _small folder.
  LocalStorageUtil::SetUserImagePathWords(
      [](int kind) { return "words/kind" + std::to_string(kind); });
  for (const char* dir : {"words/kind2", "words/kind3", "words/kind7_small"}) {
    EXPECT_TRUE(fs::is_directory(root_ / dir)) << dir;
  }
  EXPECT_FALSE(fs::exists(root_ / "words/kind7"));
  // The function was set through a static call, so it is put back to null instead of being left
  // for later tests in this process.
  LocalStorageUtil::SetUserImagePathWords(nullptr);
}

TEST_F(LocalStorageUtilTest, SaveAndLoadRoundTripThroughPlainUtf8Json) {
  ASSERT_TRUE(store_.Save("notes/first.json", note_));
  EXPECT_EQ(ReadText(root_ / "notes/first.json"),
            "{\"title\":\"Gr\xc3\xbc\xc3\x9f"
            "e\",\"count\":3,\"tags\":[\"a\",\"b\"]}");
  EXPECT_EQ(store_.Load<Note>("notes/first.json"), note_);

  // A second save replaces the file whole.
  const Note other{"x", 1, {}};
  ASSERT_TRUE(store_.Save("notes/first.json", other));
  EXPECT_EQ(store_.Load<Note>("notes/first.json"), other);
}

TEST_F(LocalStorageUtilTest, ACompressedSaveIsRawLzfOfTheJson) {
  ASSERT_TRUE(store_.Save("packed.lzf", note_, /*compress=*/true));
  // LoadBinary returns the bytes as stored, so the test can decompress them itself and compare the
  // JSON without going through Load.
  const auto bytes = store_.LoadBinary("packed.lzf");
  ASSERT_TRUE(bytes);
  const auto plain = LzfCodec::Decompress(*bytes);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(Text(plain.bytes), nlohmann::ordered_json(note_).dump());
  EXPECT_EQ(store_.Load<Note>("packed.lzf", /*uncompress=*/true), note_);
  // Nothing marks the file as compressed: read as plain it is not JSON.
  EXPECT_EQ(store_.Load<Note>("packed.lzf"), std::nullopt);
}

TEST_F(LocalStorageUtilTest, ReadsABlockWrittenByAnIndependentLzfImplementation) {
  // {"title":"lzfjs","count":7,"tags":["x"],"more":"lzfjs lzfjs lzfjs lzfjs"} compressed by the
  // lzfjs package (a member Note does not know, which the reader ignores).
  const auto block = FromHex(
      "1f7b227469746c65223a226c7a666a73222c22636f756e74223a372c22746167730b223a5b2278225d2c226d"
      "6f72e000250020602be0030501227d");
  // SaveBinary stores the block unchanged, so this load tests the decompressor alone. A round trip
  // would miss an error that compressor and decompressor share.
  ASSERT_TRUE(store_.SaveBinary("independent.lzf", block));
  EXPECT_EQ(store_.Load<Note>("independent.lzf", true), (Note{"lzfjs", 7, {"x"}}));
}

TEST_F(LocalStorageUtilTest, AMissingFileAndAnEmptyFileBothGiveTheDefaultObject) {
  WriteText(root_ / "empty.json", "");
  for (bool uncompress : {false, true}) {
    EXPECT_EQ(store_.Load<Note>("missing.json", uncompress), Note{});
    EXPECT_EQ(store_.Load<Note>("empty.json", uncompress), Note{});
  }
  // LoadBinary keeps apart what Load merges: nullopt for a missing file, an empty vector for an
  // empty one.
  EXPECT_EQ(store_.LoadBinary("missing.json"), std::nullopt);
  EXPECT_EQ(store_.LoadBinary("empty.json"), std::vector<uint8_t>{});
}

TEST_F(LocalStorageUtilTest, AFileThatExistsButCannotBeReadIsNullNotTheDefault) {
  fs::create_directories(root_ / "unreadable.json");  // a folder where a file is expected
  // If this gave the default object, a caller could take the entry for new and save over data that
  // it merely failed to read.
  EXPECT_EQ(store_.Load<Note>("unreadable.json"), std::nullopt);
  bool failed = false;
  EXPECT_EQ(store_.LoadBinary("unreadable.json", &failed), std::nullopt);
  EXPECT_TRUE(failed);
  // The flag still holds true from the call above, so this also checks that it is written on each
  // call. A missing file does not count as a failed read.
  store_.LoadBinary("missing.json", &failed);
  EXPECT_FALSE(failed);
}

TEST_F(LocalStorageUtilTest, CorruptDataGivesNullAndLosesNothingElse) {
  ASSERT_TRUE(store_.Save("good.json", note_));
  const struct {
    const char* what;
    std::string bytes;
    bool uncompress;
  } cases[] = {
      {"JSON cut short", R"({"title":"x","cou)", false},
      {"JSON of another shape", "[1,2,3]", false},
      {"LZF that is not valid", "\x1f{\"", true},
      {"plain JSON read as LZF", R"({"title":"x"})", true},
  };
  // The rows fail at different stages: JSON parsing, the object check in from_json and LZF
  // decoding. In the last row the first byte, { or 0x7b, is not below 0x20, so LZF takes it as a
  // back reference while there is no output yet to refer to.
  for (const auto& c : cases) {
    WriteText(root_ / "bad.json", c.bytes);
    EXPECT_EQ(store_.Load<Note>("bad.json", c.uncompress), std::nullopt) << c.what;
    EXPECT_EQ(ReadText(root_ / "bad.json"), c.bytes) << c.what << ": the file is left alone";
  }
  EXPECT_EQ(store_.Load<Note>("good.json"), note_);
}

TEST_F(LocalStorageUtilTest, AnObjectThatCannotBeWrittenLeavesTheOldFile) {
  ASSERT_TRUE(store_.Save("keep.json", note_));
  const std::string before = ReadText(root_ / "keep.json");
  // The byte 0xff never occurs in UTF-8, and the lone 0xc3 on the next line lacks its continuation
  // byte. The JSON library refuses to serialize either, so the save has to fail before the old
  // file is touched.
  EXPECT_FALSE(store_.Save("keep.json", Note{"\xff\xfe", 1, {}}));
  EXPECT_FALSE(store_.Save("keep.json", Note{"\xc3", 1, {}}, /*compress=*/true));
  EXPECT_EQ(ReadText(root_ / "keep.json"), before);
  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(root_)) {
    // Searches for the target's name with a dot in front, the form temporary files take; keep.json
    // itself does not contain it.
    EXPECT_EQ(entry.path().filename().string().find(".keep.json"), std::string::npos);
  }
}

TEST_F(LocalStorageUtilTest, AFolderThatCannotBeMadeStopsTheSave) {
  // A regular file takes the name that the saves below need as a folder, so creating that folder
  // must fail.
  WriteText(root_ / "plain.txt", "a file, not a folder");
  EXPECT_FALSE(store_.Save("plain.txt/inside.json", note_));
  EXPECT_FALSE(store_.SaveAsync("plain.txt/inside.json", note_));
  EXPECT_EQ(ReadText(root_ / "plain.txt"), "a file, not a folder");
}

TEST_F(LocalStorageUtilTest, NamesThatWouldLeaveTheDataFolderAreRefused) {
  const std::string outside = (root_.parent_path() / "velocare-outside.json").string();
  // Covers an empty name, an absolute path, climbing directly or by way of a subfolder, and an
  // embedded NUL. The last needs an explicit length, since a string built from the bare literal
  // would stop at the NUL and become the valid name a.
  const std::string names[] = {
      "",
      outside,
      "../velocare-outside.json",
      "notes/../../velocare-outside.json",
      "..",
      std::string("a\0b", 3),
  };
  for (const auto& name : names) {
    EXPECT_FALSE(LocalStorageUtil::IsSafeName(name)) << name;
    EXPECT_FALSE(store_.Save(name, note_)) << name;
    EXPECT_FALSE(store_.SaveBinary(name, Bytes("x"))) << name;
    EXPECT_FALSE(store_.MakeDir(name)) << name;
    EXPECT_FALSE(store_.Exists(name)) << name;
    EXPECT_EQ(store_.LoadBinary(name), std::nullopt) << name;
    EXPECT_FALSE(store_.Push(name)) << name;
  }
  EXPECT_FALSE(fs::exists(outside));
  // Only a whole path component of two dots climbs; a..b and ..hidden are ordinary names.
  for (const char* fine : {"a.json", "a/b/c.json", "a..b", "..hidden", "./x"}) {
    EXPECT_TRUE(LocalStorageUtil::IsSafeName(fine)) << fine;
  }
}

TEST_F(LocalStorageUtilTest, PushAndPopMoveTheCurrentFolderButExistsStaysAtTheRoot) {
  ASSERT_TRUE(store_.MakeDir("Chat/team"));
  ASSERT_TRUE(store_.Push("Chat"));
  ASSERT_TRUE(store_.Push("team"));
  EXPECT_EQ(store_.GetPath(), store_.GetRawPersistentDataPath() + "Chat/team/");
  ASSERT_TRUE(store_.SaveBinary("log.bin", Bytes("abc")));
  EXPECT_TRUE(fs::exists(root_ / "Chat/team/log.bin"));
  // SaveBinary resolved the name from the current folder, Chat/team, while Exists resolves it from
  // the root, so the bare name is not found.
  EXPECT_FALSE(store_.Exists("log.bin"));
  EXPECT_TRUE(store_.Exists("Chat/team/log.bin"));
  store_.Pop();
  EXPECT_EQ(store_.GetPath(), store_.GetRawPersistentDataPath() + "Chat/");
  store_.ResetPath();
  EXPECT_EQ(store_.GetPath(), store_.GetRawPersistentDataPath());
  EXPECT_TRUE(store_.Delete("Chat/team/log.bin"));
  EXPECT_FALSE(store_.Exists("Chat/team/log.bin"));
  EXPECT_TRUE(store_.Delete("Chat/team/log.bin")) << "deleting a missing file does nothing";
}

TEST_F(LocalStorageUtilTest, WithoutAnEngineBackgroundJobsAreRefusedNotLeftPending) {
  // A precondition: with an engine left running, the refusals below would not be put to the test.
  ASSERT_EQ(Engine::Current(), nullptr);
  // Returns false instead of queueing, because without an engine nothing would ever finish or
  // deliver the job.
  EXPECT_FALSE(store_.SaveBinaryAsync("later.bin", Bytes("x"), nullptr));
  EXPECT_FALSE(store_.LoadAsync<Note>("later.bin", nullptr, {}));
  EXPECT_EQ(store_.PendingCount(), 0u);
  EXPECT_FALSE(fs::exists(root_ / "later.bin"));
}

TEST(LocalStorageUtilCrashTest, AKillDuringASaveNeverLosesTheLastAcknowledgedSave) {
  const fs::path root = testsupport::UseTempDataFolder();
  // Large enough that a kill often lands inside a write. Each save carries its sequence number;
  // the child reports a number once Save has returned it as written.
  auto note = [](int32_t sequence) {
    // The title switches between a and b from one save to the next, so a file mixed from two
    // neighbouring saves equals neither of them.
    return Note{std::string(500'000, sequence % 2 ? 'b' : 'a'), sequence, {"save"}};
  };
  for (int round = 0; round < 5; ++round) {
    // Rounds 1 and 3 compress and the others do not, so both formats meet a kill.
    const bool compress = round % 2 == 1;
    // The child saves in an endless loop that only the kill ends. Its numbering restarts at 0 in
    // each round.
    const std::optional<int64_t> acknowledged = testsupport::KillChildAfterNumberedReports(
        [&](const std::function<void(int64_t)>& report) {
          auto& store = LocalStorageUtil::SharedInstance();
          for (int32_t i = 0;; ++i) {
            // Reports only after Save has returned true, so the parent may hold the store to each
            // number it received.
            if (store.Save("saves/big.json", note(i), compress)) report(i);
          }
        },
        3 + round);
    ASSERT_TRUE(acknowledged) << "round " << round;
    const auto loaded = LocalStorageUtil::SharedInstance().Load<Note>("saves/big.json", compress);
    ASSERT_TRUE(loaded) << "round " << round;
    // The newest acknowledged save, or the one after it if the kill came after its rename.
    EXPECT_TRUE(loaded->count == *acknowledged || loaded->count == *acknowledged + 1)
        << "round " << round << ": acknowledged " << *acknowledged << ", found " << loaded->count;
    // A correct count could sit in a damaged file. Rebuilding the note from that count and
    // comparing it whole shows that the entire body belongs to one save.
    EXPECT_EQ(*loaded, note(loaded->count)) << "round " << round;
  }
}

// Uses no fixture, because the fixture's store_ member would start the store before the leftover
// file exists.
TEST(LocalStorageUtilCrashTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
  const fs::path root = testsupport::UseTempDataFolder();
  // Supplies the id of a process that really existed and has ended. _exit leaves without running
  // the parent's exit handlers or flushing its buffers a second time.
  const pid_t killed = fork();
  if (killed == 0) _exit(0);
  // Until it is reaped, the child stays a zombie whose id still counts as a running process.
  waitpid(killed, nullptr, 0);
  fs::create_directories(root / "saves");
  const fs::path leftover = root / "saves" / (".big.json.tmp-" + std::to_string(killed) + "-0");
  std::ofstream(leftover) << "half a save";
  ASSERT_TRUE(fs::exists(leftover));
  // The call is made for its effect: starting the store is what removes the leftover.
  LocalStorageUtil::SharedInstance();
  EXPECT_FALSE(fs::exists(leftover));
}

// Background jobs need an engine: workers do the file work, the poller delivers on the main
// thread.
class LocalStorageUtilJobsTest : public LocalStorageUtilTest {
 protected:
  // Runs frames until `count` completions arrived in all (failing past a bound). The virtual
  // clock runs far ahead of the disk, so after each frame the workers finish what they have:
  // a job is then done by the poller's next check, whatever the machine's speed.
  void RunUntilDelivered(size_t count) {
    // A failed ASSERT leaves only this helper, not the calling test, so callers check the size
    // themselves or index with at().
    ASSERT_TRUE(engine_.RunUntil(
        [&] {
          engine_.workers().WaitIdle();
          // Counts all entries in delivered_, so a second wait in one test passes the running
          // total, unless the list was cleared in between.
          return delivered_.size() >= count;
        },
        600));
  }
  AsyncIOOperationCompleteDelegate Record() {
    return [this](FileDetails& job) {
      // Completions arrive on the thread that runs the frames, which is why delivered_ needs no
      // lock.
      EXPECT_EQ(std::this_thread::get_id(), mainThread_);
      EXPECT_TRUE(job.IsOperationComplete());
      // Copies the fields out, because the job is only lent to the callback by reference.
      delivered_.push_back(
          {job.fileName, job.fileData, engine_.time(), job.loadedObject, job.otherData});
    };
  }
  struct Delivery {
    std::string name;
    std::optional<std::vector<uint8_t>> data;
    double time;
    std::any object;
    std::any other;
  };

  Engine engine_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::vector<Delivery> delivered_;
};

TEST_F(LocalStorageUtilJobsTest, JobsFinishedByOneCheckAreDeliveredNewestFirstAtThatCheck) {
  const double start = engine_.time();
  store_.SaveBinaryAsync("first.bin", Bytes("one"), Record());
  store_.SaveBinaryAsync("second.bin", Bytes("two"), Record());
  EXPECT_EQ(store_.PendingCount(), 2u);
  RunUntilDelivered(2);
  ASSERT_EQ(delivered_.size(), 2u);
  EXPECT_EQ(delivered_[0].name, "second.bin");
  EXPECT_EQ(delivered_[1].name, "first.bin");
  // The first check comes 0.2 s after the poller started, within the frame that reaches it.
  EXPECT_GE(delivered_[0].time - start, LocalStorageUtil::kPollSeconds - 1e-9);
  EXPECT_LT(delivered_[0].time - start, LocalStorageUtil::kPollSeconds + 0.02);
  // Equal virtual times show that one check delivered both jobs.
  EXPECT_EQ(delivered_[0].time, delivered_[1].time);
  EXPECT_EQ(ReadText(root_ / "first.bin"), "one");
  EXPECT_EQ(ReadText(root_ / "second.bin"), "two");
  EXPECT_EQ(store_.PendingCount(), 0u);
  // With nothing pending the poller ends after one more frame.
  engine_.RunFrames(2);
  EXPECT_EQ(engine_.runningCoroutineCount(), 0u);
}

TEST_F(LocalStorageUtilJobsTest, ReadsHandBackBytesTheirContextAndDecodedObjects) {
  ASSERT_TRUE(store_.Save("note.json", note_));
  store_.LoadBinaryAsync("note.json", Record(), std::string("ctx"));
  store_.LoadBinaryAsync("absent.bin", Record(), 42);
  // This file was never written. Unlike Load, which returns a default object for a missing file,
  // the job is expected to deliver an empty std::any.
  store_.LoadAsync<Note>("note.json.copy", Record(), {});
  RunUntilDelivered(3);
  ASSERT_EQ(delivered_.size(), 3u);
  // Looks results up by name, so the test does not depend on delivery order. The map points into
  // delivered_ and must not be used after the clear() below.
  std::map<std::string, const Delivery*> byName;
  for (const auto& d : delivered_) byName[d.name] = &d;
  EXPECT_EQ(Text(*byName["note.json"]->data), nlohmann::ordered_json(note_).dump());
  EXPECT_EQ(std::any_cast<std::string>(byName["note.json"]->other), "ctx");
  EXPECT_EQ(byName["absent.bin"]->data, std::nullopt);
  EXPECT_EQ(std::any_cast<int>(byName["absent.bin"]->other), 42);
  EXPECT_FALSE(byName["note.json.copy"]->object.has_value()) << "nothing read, nothing decoded";

  delivered_.clear();
  store_.LoadAsync<Note>("note.json", Record(), {});
  RunUntilDelivered(1);
  EXPECT_EQ(std::any_cast<Note>(delivered_.at(0).object), note_);
}

TEST_F(LocalStorageUtilJobsTest, ASecondJobForAPendingNameIsDeliveredAndTheLaterWriteWins) {
  // The first body is a million bytes and the second a single one. If the two writes ran side by
  // side, the long one would probably finish last and leave its bytes in the file.
  store_.SaveBinaryAsync("same.bin", Bytes(std::string(1'000'000, 'a')), Record());
  store_.SaveBinaryAsync("same.bin", Bytes("b"), Record());
  // The probe shares only the name with the pending jobs and has no callback, so the match goes by
  // name.
  EXPECT_TRUE(store_.IsInQueue(FileDetails("same.bin", nullptr)));
  RunUntilDelivered(2);
  ASSERT_EQ(delivered_.size(), 2u);
  EXPECT_EQ(ReadText(root_ / "same.bin"), "b");
}

TEST_F(LocalStorageUtilJobsTest, SaveAsyncMakesTheFolderAndAReadAfterItSeesTheNewFile) {
  ASSERT_TRUE(store_.SaveAsync("Chat/new/conversation.json", note_));
  EXPECT_TRUE(fs::is_directory(root_ / "Chat/new")) << "made on the calling thread";
  // Entered without waiting for the save, so the read must be held back until the write of the
  // same file is done.
  store_.LoadAsync<Note>("Chat/new/conversation.json", Record(), {});
  RunUntilDelivered(1);
  EXPECT_EQ(std::any_cast<Note>(delivered_.at(0).object), note_);
}

TEST_F(LocalStorageUtilJobsTest, AJobWithARefusedNameIsDeliveredWithNothingRead) {
  // A refused name still ends in a completion, so a caller that waits for its callback is not left
  // hanging.
  store_.LoadBinaryAsync("../outside.bin", Record(), {});
  store_.SaveBinaryAsync("/tmp/velocare-never.bin", Bytes("x"), Record());
  RunUntilDelivered(2);
  for (const auto& d : delivered_) {
    if (d.name == "../outside.bin") {
      EXPECT_EQ(d.data, std::nullopt);
    }
  }
  EXPECT_FALSE(fs::exists("/tmp/velocare-never.bin"));
}

TEST_F(LocalStorageUtilJobsTest, ACallbackMayStartAnotherJob) {
  // The outer callback records nothing, so the single delivery awaited below can only be the
  // second job, started while the first was being delivered.
  store_.SaveBinaryAsync("chain-1.bin", Bytes("1"), [this](FileDetails&) {
    store_.SaveBinaryAsync("chain-2.bin", Bytes("2"), Record());
  });
  RunUntilDelivered(1);
  EXPECT_EQ(delivered_.at(0).name, "chain-2.bin");
  EXPECT_EQ(store_.PendingCount(), 0u);
}

TEST_F(LocalStorageUtilJobsTest, AJobEnteredInThePollersLastFrameIsStillDelivered) {
  store_.SaveBinaryAsync("early.bin", Bytes("1"), Record());
  RunUntilDelivered(1);
  // The list is empty and the poller is in its one last frame: this job must not be stranded.
  store_.SaveBinaryAsync("late.bin", Bytes("2"), Record());
  RunUntilDelivered(2);
  EXPECT_EQ(delivered_.at(1).name, "late.bin");
}

}  // namespace
