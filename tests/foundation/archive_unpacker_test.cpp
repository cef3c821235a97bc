/*
 * Checks that unpacking a zip into a folder either puts every permitted entry in place or changes
 * nothing there. Each fixture test starts from the same seeded folder and shared request, adjusts
 * the request, writes an archive, unpacks it, and then compares the error code, the message and
 * the exact folder listing. The refusal and failure cases lean on that listing, because a stray
 * temporary or a half-finished swap shows up there and nowhere else. The later tests cover the
 * limits read from settings and the file helper's fresh, deferred, flushed and unflushed writes,
 * along with its removal of leftover temporaries.
 */
#include "foundation/archive_unpacker.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <span>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "foundation/atomic_file.h"
#include "tests/support/private_mount.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FolderNames;
using testsupport::ReadFileText;
using testsupport::WriteFileText;
using testsupport::WriteZip;
using testsupport::ZipEntry;

// GoogleTest builds a new fixture for each test, so edits to request_ do not reach the next test.
// Inside one test they persist, and loops over cases must set again whatever a former case
// changed.
class ArchiveUnpackerTest : public testing::Test {
 protected:
  // The target is a subfolder of the temporary directory, so the archive lying beside it stays out
  // of the folder listings, and an entry that climbs out with ".." still lands where a test can
  // look for it.
  void SetUp() override {
    folder_ = dir_.path() / "data";
    fs::create_directories(folder_);
    // What an earlier unpack left, and a file of the user's that no archive may touch.
    WriteFileText(folder_ / "a.records", "old a");
    WriteFileText(folder_ / "b.records", "old b");
    WriteFileText(folder_ / "settings.conf", "user = mine\n");
    request_.archive = dir_.path() / "in.zip";
    request_.folder = folder_;
    // c.records and d.records are allowed but not present, so a test can tell a newly made file
    // from a replaced one. settings.conf is present but not allowed.
    request_.allowedNames = {"a.records", "b.records", "c.records", "d.records"};
  }

  // Writes the archive anew at request_.archive and unpacks it with the request as it stands at
  // that moment, so limits and names must be set before the call.
  std::optional<Error> Unpack(const std::vector<ZipEntry>& entries, bool store = false) {
    WriteZip(request_.archive, entries, store);
    return ArchiveUnpacker::Unpack(request_);
  }

  // The folder holds exactly what SetUp put there: no new file, no temporary left.
  void ExpectUntouched() const {
    EXPECT_EQ(ReadFileText(folder_ / "a.records"), "old a");
    EXPECT_EQ(ReadFileText(folder_ / "b.records"), "old b");
    EXPECT_EQ(ReadFileText(folder_ / "settings.conf"), "user = mine\n");
    // Comparing the whole listing catches an added file or a leftover temporary, which the three
    // content checks above would miss.
    EXPECT_EQ(FolderNames(folder_),
              (std::vector<std::string>{"a.records", "b.records", "settings.conf"}));
  }

  // An empty optional gives a fixed text instead of being dereferenced, so the result can be
  // searched or streamed whether or not there was an error.
  static std::string Description(const std::optional<Error>& error) {
    return error ? error->LocalizedDescription() : "(no error)";
  }

  testsupport::TempDir dir_;
  fs::path folder_;
  ArchiveUnpackRequest request_;
};

TEST_F(ArchiveUnpackerTest, UnpacksTheAllowedEntriesByteForByteAndLeavesNothingElse) {
  // The length is passed because the first byte is a null, at which a plain C string would end.
  // Three escaped bytes plus the eight of " payload" make 11; the space also ends the \xff escape.
  const std::string binary("\x00\x01\xff payload", 11);
  // Three situations in one archive: a file replaced by binary data, a new file with no bytes, and
  // an entry equal to what is already in place.
  WriteZip(request_.archive, {{"a.records", binary}, {"c.records", ""}, {"b.records", "old b"}});
  std::vector<std::string> unpacked;
  ASSERT_EQ(ArchiveUnpacker::Unpack(request_, &unpacked), std::nullopt);
  // Names are reported in archive order, and b.records is among them although its bytes did not
  // change.
  EXPECT_EQ(unpacked, (std::vector<std::string>{"a.records", "c.records", "b.records"}));
  EXPECT_EQ(ReadFileText(folder_ / "a.records"), binary);
  EXPECT_EQ(ReadFileText(folder_ / "b.records"), "old b");
  // An entry of no bytes must still create its file, so existence is checked rather than content.
  EXPECT_TRUE(fs::exists(folder_ / "c.records"));
  EXPECT_EQ(FolderNames(folder_),
            (std::vector<std::string>{"a.records", "b.records", "c.records", "settings.conf"}));
}

TEST_F(ArchiveUnpackerTest, UnpacksFromMemoryAndIntoAFolderNotYetMade) {
  WriteZip(request_.archive, {{"d.records", "from memory"}});
  const std::string bytes = ReadFileText(request_.archive);
  // With the path cleared, the bytes in memory are the only source the archive can come from.
  request_.archive.clear();
  // The request is given a pointer into `bytes`, so that string has to stay alive and unchanged
  // until Unpack returns.
  request_.archiveBytes = {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
  // Neither "new" nor "inner" exists yet, so both levels have to be created.
  request_.folder = folder_ / "new" / "inner";
  ASSERT_EQ(ArchiveUnpacker::Unpack(request_), std::nullopt);
  EXPECT_EQ(ReadFileText(folder_ / "new" / "inner" / "d.records"), "from memory");
}

// An archive of no entry, when no name is required: every way in returns (none waits for
// threads that were never started) and leaves the folder as it was.
TEST_F(ArchiveUnpackerTest, AnArchiveWithoutEntriesUnpacksToNothingEveryWay) {
  // The end-of-directory record alone: the whole of a zip with nothing in it.
  const std::string empty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  request_.archive.clear();
  request_.archiveBytes = {reinterpret_cast<const uint8_t*>(empty.data()), empty.size()};
  std::vector<std::string> unpacked;
  ASSERT_EQ(ArchiveUnpacker::Unpack(request_, &unpacked), std::nullopt);
  EXPECT_TRUE(unpacked.empty());
  ExpectUntouched();

  std::shared_ptr<const std::vector<ArchiveUnpacker::InflatedFile>> files;
  // Starts out holding an error, so finding it empty later proves that the callback ran and
  // reported success. Starting empty would pass even if it were never called.
  std::optional<Error> finished = Error();
  ASSERT_EQ(ArchiveUnpacker::UnpackInBackground(
                request_, files, [&](const std::optional<Error>& error) { finished = error; }),
            std::nullopt);
  // The callback writes to a local through a reference, so the wait has to come before `finished`
  // is read and before it goes out of scope.
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  // The list must be set even for no entries: callers get an empty list, not a null pointer.
  ASSERT_TRUE(files);
  EXPECT_TRUE(files->empty());
  EXPECT_EQ(finished, std::nullopt) << Description(finished);
  ExpectUntouched();
}

TEST_F(ArchiveUnpackerTest, AnEntryOfANameNotAllowedRefusesTheWholeArchive) {
  // Named after the user's own files, or leaving the folder.
  for (const char* name : {"settings.conf", "prefs.sqlite", "../escape.records", "sub/a.records",
                           "/tmp/abs.records", "A.RECORDS", ".", "..\\a.records"}) {
    // The bad name stands between two allowed ones. Code that checked each name only as it wrote
    // that entry would already have replaced a.records by the time it refused.
    const std::optional<Error> error =
        Unpack({{"a.records", "new a"}, {name, "evil"}, {"b.records", "new b"}});
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Refused) << name;
    EXPECT_EQ(error->ErrorDomain(), ArchiveErrorDomain);
    EXPECT_NE(Description(error).find("is not a name this archive may hold"), std::string::npos)
        << Description(error);
    ExpectUntouched();
    // From the data folder, "../escape.records" resolves to the temporary directory itself, which
    // ExpectUntouched does not list.
    EXPECT_FALSE(fs::exists(dir_.path() / "escape.records"));
  }
}

TEST_F(ArchiveUnpackerTest, WithoutTheFolderPartEntriesAreCheckedAndWrittenUnderTheirLastName) {
  request_.nameWithoutFolder = true;
  request_.requiredNames = {"c.records"};
  std::vector<std::string> unpacked;
  WriteZip(request_.archive, {{"pkg/", ""}, {"pkg/c.records", "c"}, {"pkg/v2/d.records", "d"}});
  ASSERT_EQ(ArchiveUnpacker::Unpack(request_, &unpacked), std::nullopt);
  // "pkg/v2/d.records" comes out as d.records however deep it lay, and the folder entry "pkg/" is
  // neither written nor reported.
  EXPECT_EQ(unpacked, (std::vector<std::string>{"c.records", "d.records"}));
  EXPECT_EQ(ReadFileText(folder_ / "c.records"), "c");
  EXPECT_FALSE(fs::exists(folder_ / "pkg"));

  // A required name is looked for without the folder part too; unsafe folder parts still refuse.
  for (const std::vector<ZipEntry>& entries :
       {std::vector<ZipEntry>{{"pkg/d.records", "d"}},
        std::vector<ZipEntry>{{"pkg/c.records", "c"}, {"../pkg/a.records", "x"}},
        std::vector<ZipEntry>{{"pkg/c.records", "c"}, {"pkg/./a.records", "x"}}}) {
    // The successful unpack above left these two files, which ExpectUntouched would count as
    // strays. Removing a file that is already gone is no error, so the later rounds pass here too.
    fs::remove(folder_ / "c.records");
    fs::remove(folder_ / "d.records");
    // The first archive lacks the required c.records. The other two have it, and their second
    // entry ends in the allowed name a.records, so only its ".." or "." folder part can be the
    // cause of the refusal.
    const std::optional<Error> error = Unpack(entries);
    ASSERT_TRUE(error) << entries.back().name;
    EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Refused);
    ExpectUntouched();
  }
}

TEST_F(ArchiveUnpackerTest, IntoOneFileEveryEntryReplacesTheLastAndTheLastWins) {
  request_.everyEntryAs = "English.loc";
  // Entries are not matched against the allowed names in this mode: first.txt and second.txt go
  // through with the list empty.
  request_.allowedNames.clear();
  std::vector<std::string> unpacked;
  WriteZip(request_.archive, {{"loc/", ""}, {"loc/first.txt", "first"}, {"second.txt", "second"}});
  ASSERT_EQ(ArchiveUnpacker::Unpack(request_, &unpacked), std::nullopt);
  // The target is reported once, although two entries were written to it.
  EXPECT_EQ(unpacked, (std::vector<std::string>{"English.loc"}));
  EXPECT_EQ(ReadFileText(folder_ / "English.loc"), "second");
  // The listing is in byte order, which puts the capital E ahead of the lower-case names.
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"English.loc", "a.records",
                                                            "b.records", "settings.conf"}));

  // Unsafe entry names, a damaged earlier entry, an archive of folders only and a target that is
  // no plain name are refused, and the file in place stays.
  WriteZip(request_.archive, {{"a.txt", "payload of a"}, {"b.txt", "b"}}, /*store=*/true);
  // The entries are stored uncompressed, so the payload text can be found in the zip. Changing one
  // letter keeps every length and offset valid but no longer matches the recorded CRC. The damaged
  // entry is the first, whose content the second would have replaced anyway, and the archive must
  // still be refused.
  std::string damaged = ReadFileText(request_.archive);
  damaged[damaged.find("payload of a")] = 'P';
  // A non-empty `raw` is written as the archive itself, and `entries` is then ignored.
  struct Case {
    std::vector<ZipEntry> entries;
    std::string target = "English.loc";
    std::string raw;
  };
  const std::vector<Case> cases = {
      {{{"a.txt", "x"}, {"../b.txt", "y"}}, "English.loc", ""},
      {{{"/abs.txt", "x"}}, "English.loc", ""},
      {{{"only/", ""}}, "English.loc", ""},
      {{{"a.txt", "x"}}, "../English.loc", ""},
      {{}, "English.loc", damaged},
  };
  for (const Case& c : cases) {
    request_.everyEntryAs = c.target;
    if (c.raw.empty()) {
      WriteZip(request_.archive, c.entries);
    } else {
      WriteFileText(request_.archive, c.raw);
    }
    const std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
    ASSERT_TRUE(error) << c.target;
    // "second" is what the successful unpack above left, so each refusal must leave exactly that.
    // The cases fail for different reasons, so no particular error code is expected.
    EXPECT_EQ(ReadFileText(folder_ / "English.loc"), "second") << Description(error);
  }
}

TEST_F(ArchiveUnpackerTest, BoundsAreCheckedOnTheClaimsBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    ArchiveLimits limits;
    std::vector<ZipEntry> entries;
    const char* message;
  };
  // 4 << 20 is 4,194,304 bytes. Deflate shrinks a run of zeros by roughly a thousand to one, far
  // past the default ratio of 200.
  const std::string mebibytesOfZeros(4 << 20, '\0');
  ArchiveLimits fewEntries;
  fewEntries.maxEntries = 2;
  ArchiveLimits smallEntries;
  smallEntries.maxEntryBytes = 1000;
  ArchiveLimits smallTotal;
  // Two entries of 1000 bytes make 2000 and fit; the third brings the sum to 3000, so the message
  // names c.records as the place where the bound broke.
  smallTotal.maxTotalBytes = 2500;
  // Each case tightens one bound at most and keeps the defaults for the others, so the message
  // expected can come from that bound alone.
  const Case cases[] = {
      {"entry count", fewEntries, {{"a.records", "1"}, {"b.records", "2"}, {"c.records", "3"}},
       "holds 3 entries, over the limit of 2"},
      // The last entry is the one over the bound: the first ones must not have been written.
      {"entry size", smallEntries,
       {{"a.records", "new a"}, {"b.records", "new b"}, {"c.records", std::string(1001, 'x')}},
       "entry 'c.records' claims 1001 bytes, over the limit of 1000"},
      {"total size", smallTotal,
       {{"a.records", std::string(1000, 'a')},
        {"b.records", std::string(1000, 'b')},
        {"c.records", std::string(1000, 'c')}},
       "claims more than 2500 bytes in all (at entry 'c.records')"},
      // A few kilobytes that would inflate to megabytes: a zip bomb.
      {"compression ratio", ArchiveLimits{}, {{"a.records", "x"}, {"d.records", mebibytesOfZeros}},
       "over the compression ratio limit of 200"},
  };
  for (const Case& c : cases) {
    // The limits are replaced as a whole, so a bound tightened for one case does not carry over to
    // the next.
    request_.limits = c.limits;
    const std::optional<Error> error = Unpack(c.entries);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Refused) << c.what;
    EXPECT_NE(Description(error).find(c.message), std::string::npos) << Description(error);
    ExpectUntouched();
  }
}

TEST_F(ArchiveUnpackerTest, ABadCrcInALaterEntryLeavesTheEarlierFilesAsTheyWere) {
  WriteZip(request_.archive,
           {{"a.records", "new a"}, {"b.records", "new b"}, {"c.records", "payload of c"}},
           /*store=*/true);
  std::string zip = ReadFileText(request_.archive);
  // Storing the entries keeps this text readable in the archive; compressed, it could not be
  // searched for.
  const size_t at = zip.find("payload of c");
  ASSERT_NE(at, std::string::npos);
  // One byte changes in place, so the zip's structure stays intact and only the checksum of
  // c.records disagrees. The two entries before it are good, which shows that nothing goes in
  // place until every entry has been verified.
  zip[at] = 'P';
  WriteFileText(request_.archive, zip);
  const std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
  ASSERT_TRUE(error);
  // Damaged data is Unreadable, whereas an intact archive that breaks a rule on names or limits is
  // Refused.
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Unreadable);
  EXPECT_NE(Description(error).find("entry 'c.records'"), std::string::npos) << Description(error);
  ExpectUntouched();
}

TEST_F(ArchiveUnpackerTest, UnreadableArchivesAreErrorsNamingTheFileAndTheReason) {
  request_.archive = dir_.path() / "missing.zip";
  std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Unreadable);
  EXPECT_NE(Description(error).find("missing.zip"), std::string::npos) << Description(error);
  // The start of the system's text for ENOENT, so the message has to carry the operating system's
  // reason and not just the path.
  EXPECT_NE(Description(error).find("No such file"), std::string::npos)
      << Description(error);

  WriteZip(dir_.path() / "whole.zip", {{"a.records", std::string(5000, 'z')}});
  const std::string whole = ReadFileText(dir_.path() / "whole.zip");
  // Three ways to be no zip: plain text, a real archive cut in half, which loses the directory
  // stored at its end, and a file of no bytes.
  for (const std::string& junk : {std::string("not a zip at all"), whole.substr(0, whole.size() / 2),
                                  std::string()}) {
    request_.archive = dir_.path() / "junk.zip";
    WriteFileText(request_.archive, junk);
    error = ArchiveUnpacker::Unpack(request_);
    ASSERT_TRUE(error) << junk.size();
    EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Unreadable);
    ExpectUntouched();
  }
}

TEST_F(ArchiveUnpackerTest, AnArchiveWithoutTheRequiredNamesIsRefusedNamingThem) {
  request_.requiredNames = {"a.records", "c.records", "d.records"};
  std::optional<Error> error = Unpack({{"a.records", "new a"}, {"b.records", "new b"}});
  ASSERT_TRUE(error);
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::Refused);
  // Only the missing names are listed, in the order of requiredNames; a.records is in the archive
  // and so is left out.
  EXPECT_NE(Description(error).find("lacks c.records, d.records"), std::string::npos)
      << Description(error);
  ExpectUntouched();
  // An archive without entries is fine when nothing is required, but here it lacks all three
  // names.
  error = Unpack({});
  ASSERT_TRUE(error);
  EXPECT_NE(Description(error).find("lacks a.records, c.records, d.records"), std::string::npos)
      << Description(error);
  ExpectUntouched();
}

TEST_F(ArchiveUnpackerTest, ASwapThatFailsMidwayIsUndone) {
  // b.records cannot be replaced (a folder stands there), so a.records, swapped just before it,
  // must get its old bytes back and d.records, new, must go again.
  fs::remove(folder_ / "b.records");
  // The folder has content, so neither renaming a file onto it nor a plain remove can clear the
  // way.
  fs::create_directories(folder_ / "b.records" / "inside");
  WriteZip(request_.archive, {{"a.records", "new a"}, {"d.records", "new d"}, {"b.records", "x"}});
  const std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::CannotWrite);
  EXPECT_NE(Description(error).find("b.records"), std::string::npos) << Description(error);
  EXPECT_EQ(ReadFileText(folder_ / "a.records"), "old a");
  // d.records is absent because the undo took it away again; the b.records listed here is the
  // blocking folder.
  EXPECT_EQ(FolderNames(folder_),
            (std::vector<std::string>{"a.records", "b.records", "settings.conf"}));
}

TEST_F(ArchiveUnpackerTest, SixProcessesUnpackingIntoOneFolderAtOnceAllSucceed) {
  std::vector<ZipEntry> entries;
  for (const char* name : {"a.records", "b.records", "c.records", "d.records"}) {
    // Each file is 200,000 copies of its own first letter, so a short write or bytes from another
    // file would show in the comparison. All six processes write the same content, so it does not
    // matter whose swap comes last.
    entries.push_back({name, std::string(200'000, name[0])});
  }
  WriteZip(request_.archive, entries);
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A pipe reports its end only when every write end is closed. A child that kept its
      // inherited copy would block in the read below forever.
      close(go[1]);
      char byte;
      (void)!read(go[0], &byte, 1);  // all start together when the pipe closes
      // _exit ends the child here, so it neither continues the parent's loop nor runs the test
      // program's exit handlers. Status 1 stands for an error from Unpack.
      _exit(ArchiveUnpacker::Unpack(request_) ? 1 : 0);
    }
    children.push_back(pid);
  }
  close(go[0]);
  // Closing the parent's write end is what releases the children, so it must come before the waits
  // below.
  close(go[1]);
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED is tested as well because a child killed by a signal has no meaningful exit
    // status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  for (const ZipEntry& entry : entries) {
    EXPECT_EQ(ReadFileText(folder_ / entry.name), entry.bytes) << entry.name;
  }
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"a.records", "b.records", "c.records",
                                                            "d.records", "settings.conf"}));
}

TEST_F(ArchiveUnpackerTest, AFullFolderIsAnErrorWithTheSystemsReasonAndTheOldFilesStay) {
  testsupport::PrivateMount mount;
  // 256 << 10 is 262,144 bytes. Mount returns a reason when it cannot mount, and the test is then
  // skipped rather than failed.
  if (const std::string why = mount.Mount(256 << 10); !why.empty()) GTEST_SKIP() << why;
  request_.folder = mount.path();
  // The old file has to be written before Fill, which leaves no room for it afterwards.
  WriteFileText(mount.path() / "a.records", "old a");
  mount.Fill();
  WriteZip(request_.archive, {{"a.records", std::string(100'000, 'n')}, {"b.records", "new"}});
  const std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::CannotWrite);
  EXPECT_NE(Description(error).find("No space left on device"), std::string::npos)
      << Description(error);
  EXPECT_NE(Description(error).find(mount.path().string()), std::string::npos)
      << Description(error);
  EXPECT_EQ(ReadFileText(mount.path() / "a.records"), "old a");
  // "filler" is what Fill left. Neither b.records nor any temporary may remain beside it.
  EXPECT_EQ(FolderNames(mount.path()), (std::vector<std::string>{"a.records", "filler"}));
}

// In the background the files go in place as Unpack puts them, after the bytes were handed out;
// a folder that fills up meanwhile keeps its old files, and the failure is what `finished` hears.
TEST_F(ArchiveUnpackerTest, InTheBackgroundTheBytesComeFirstAndTheFilesOrAFailureAfter) {
  testsupport::PrivateMount mount;
  // A failed mount is only noted here, because the first case needs no mount and should run
  // regardless.
  const bool mounted = mount.Mount(256 << 10).empty();
  struct Case {
    const char* what;
    bool full;
  };
  for (const Case c : {Case{"a folder with room", false}, Case{"a full folder", true}}) {
    if (c.full && !mounted) GTEST_SKIP() << "no private mount for the full folder";
    if (c.full) {
      request_.folder = mount.path();
      WriteFileText(mount.path() / "a.records", "old a");
      mount.Fill();
    }
    WriteZip(request_.archive,
             {{"a.records", std::string(100'000, 'n')}, {"c.records", "new c"}});
    std::shared_ptr<const std::vector<ArchiveUnpacker::InflatedFile>> files;
    std::optional<Error> finished = Error();
    // Even for the full folder the call itself reports no error: the write failure arrives only
    // through the callback.
    ASSERT_EQ(ArchiveUnpacker::UnpackInBackground(
                  request_, files, [&](const std::optional<Error>& error) { finished = error; }),
              std::nullopt)
        << c.what;
    // The files are examined before the wait, since the inflated bytes must be ready as soon as
    // the call returns.
    ASSERT_EQ(files->size(), 2u) << c.what;
    EXPECT_EQ((*files)[0].name, "a.records");
    EXPECT_EQ(std::string((*files)[0].bytes.begin(), (*files)[0].bytes.end()),
              std::string(100'000, 'n'));
    EXPECT_EQ(std::string((*files)[1].bytes.begin(), (*files)[1].bytes.end()), "new c");
    // From here on the writing is over, so both `finished` and the folder can be examined.
    ArchiveUnpacker::WaitForBackgroundUnpacks();
    if (c.full) {
      ASSERT_TRUE(finished) << c.what;
      EXPECT_EQ(finished->IntValue(), ArchiveErrorCode::CannotWrite);
      EXPECT_NE(Description(finished).find("No space left on device"), std::string::npos)
          << Description(finished);
      EXPECT_EQ(ReadFileText(mount.path() / "a.records"), "old a");
      EXPECT_EQ(FolderNames(mount.path()), (std::vector<std::string>{"a.records", "filler"}));
    } else {
      EXPECT_EQ(finished, std::nullopt) << Description(finished);
      EXPECT_EQ(ReadFileText(folder_ / "a.records"), std::string(100'000, 'n'));
      EXPECT_EQ(ReadFileText(folder_ / "c.records"), "new c");
      EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"a.records", "b.records",
                                                                "c.records", "settings.conf"}));
    }
  }
}

TEST_F(ArchiveUnpackerTest, AReadOnlyFolderIsAnErrorWithTheSystemsReason) {
  testsupport::PrivateMount mount;
  if (const std::string why = mount.Mount(1 << 20); !why.empty()) GTEST_SKIP() << why;
  WriteFileText(mount.path() / "a.records", "old a");
  // The old file is written first, since nothing can be created once the mount is read-only. The
  // mount is not filled, so lack of room cannot be the reason reported.
  if (const std::string why = mount.MakeReadOnly(); !why.empty()) GTEST_SKIP() << why;
  request_.folder = mount.path();
  WriteZip(request_.archive, {{"a.records", "new a"}});
  const std::optional<Error> error = ArchiveUnpacker::Unpack(request_);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->IntValue(), ArchiveErrorCode::CannotWrite);
  EXPECT_NE(Description(error).find("Read-only file system"), std::string::npos)
      << Description(error);
  EXPECT_EQ(ReadFileText(mount.path() / "a.records"), "old a");
}

TEST(ArchiveLimitsTest, BoundsComeFromSettingsAndRefuseNonsense) {
  // Only this value is usable. Zero, a negative number and a word must each fall back to the
  // default of their own field without spoiling the 7 read here.
  Settings::Set("test_archive.max_entries", "7");
  Settings::Set("test_archive.max_entry_bytes", "0");
  Settings::Set("test_archive.max_total_bytes", "-5");
  Settings::Set("test_archive.max_compression_ratio", "lots");
  const ArchiveLimits limits = ArchiveLimits::FromSettings("test_archive");
  const ArchiveLimits defaults;
  EXPECT_EQ(limits.maxEntries, 7u);
  EXPECT_EQ(limits.maxEntryBytes, defaults.maxEntryBytes);
  EXPECT_EQ(limits.maxTotalBytes, defaults.maxTotalBytes);
  EXPECT_EQ(limits.maxCompressionRatio, defaults.maxCompressionRatio);
}

TEST(AtomicFileLeftoversTest, TemporariesOfWritersNoLongerRunningAreRemoved) {
  testsupport::TempDir dir;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Until it is reaped, an exited child still holds its process id. After this wait the id belongs
  // to no running process, which is what marks its temporaries as stale.
  waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(getpid());
  fs::create_directories(dir.path() / "saves");
  // The temporary name carries the writer's process id after ".tmp-". This one is a folder with
  // something inside, so it has to be removed with its content.
  fs::create_directories(dir.path() / (".unpack.tmp-" + dead + "-0") / "old");
  WriteFileText(dir.path() / "saves" / (".big.json.tmp-" + dead + "-3"), "half");
  // This process is still running, so its temporary may be in use and must stay.
  WriteFileText(dir.path() / (".prefs.tmp-" + alive + "-1"), "being written");
  WriteFileText(dir.path() / "saves" / "big.json", "kept");
  WriteFileText(dir.path() / ".hidden.tmp-notapid-1", "kept");
  // Two are counted: the unpack folder, as one with its content, and the file inside "saves",
  // which shows that subfolders are searched too.
  EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(dir.path()), 2u);
  EXPECT_EQ(FolderNames(dir.path()),
            (std::vector<std::string>{".hidden.tmp-notapid-1", ".prefs.tmp-" + alive + "-1",
                                      "saves"}));
  EXPECT_EQ(FolderNames(dir.path() / "saves"), (std::vector<std::string>{"big.json"}));
}

TEST(AtomicFileBatchTest, DeferredWritesHoldTheirBytesAndFlushReportsWhatIsMissing) {
  testsupport::TempDir dir;
  const std::string text = "store file bytes";
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<fs::path> written;
  for (const char* name : {"a.records", "b.records", "empty.records"}) {
    written.push_back(dir.path() / name);
    const auto content = std::string(name) == "empty.records" ? std::span<const uint8_t>() : bytes;
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteFreshDeferred(written.back(), content, &error)) << error;
  }
  std::string error;
  EXPECT_TRUE(AtomicFile::FlushFiles(written, &error)) << error;
  EXPECT_EQ(ReadFileText(written[0]), text);
  EXPECT_EQ(ReadFileText(written[2]), "");
  // A fresh file never replaces one that exists; a file that went is a flush failure naming it.
  EXPECT_FALSE(AtomicFile::WriteFreshDeferred(written[0], {}, &error));
  EXPECT_EQ(ReadFileText(written[0]), text);
  fs::remove(written[1]);
  // `written` still lists the removed b.records, so one missing file fails the flush of the whole
  // batch.
  EXPECT_FALSE(AtomicFile::FlushFiles(written, &error));
  EXPECT_NE(error.find("b.records"), std::string::npos) << error;
}

// A fresh file in an open folder holds its bytes, never replaces a file that exists, and leaves
// nothing behind when it cannot be written; flushing a file that is not there fails naming it; an
// unflushed write replaces the whole file.
TEST(AtomicFileBatchTest, FreshFilesInAnOpenFolderAndUnflushedReplacements) {
  testsupport::TempDir dir;
  // The names passed below are resolved against this descriptor; O_DIRECTORY makes the open fail
  // if the path is not a folder.
  const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::string text = "store file bytes";
  const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::string error;
  EXPECT_TRUE(AtomicFile::WriteFreshAt(folder, "a.records", bytes, &error)) << error;
  EXPECT_TRUE(AtomicFile::WriteFreshAt(folder, "empty.records", {}, &error)) << error;
  EXPECT_EQ(ReadFileText(dir.path() / "a.records"), text);
  EXPECT_EQ(ReadFileText(dir.path() / "empty.records"), "");
  // The refused write carries no bytes, so if it had opened the file with truncation, the
  // comparison below would find it empty.
  EXPECT_FALSE(AtomicFile::WriteFreshAt(folder, "a.records", {}, &error));
  EXPECT_NE(error.find("a.records"), std::string::npos) << error;
  EXPECT_EQ(ReadFileText(dir.path() / "a.records"), text);
  EXPECT_FALSE(AtomicFile::WriteFreshAt(folder, "missing/b.records", bytes, &error));
  EXPECT_TRUE(AtomicFile::FlushAt(folder, "a.records", &error)) << error;
  EXPECT_FALSE(AtomicFile::FlushAt(folder, "b.records", &error));
  EXPECT_NE(error.find("b.records"), std::string::npos) << error;
  ::close(folder);

  const fs::path note = dir.path() / "note";
  ASSERT_TRUE(AtomicFile::WriteUnflushed(note, bytes, &error)) << error;
  ASSERT_TRUE(AtomicFile::WriteUnflushed(note, bytes.first(5), &error)) << error;
  // The second write has 5 bytes against the 16 of the first. Overwriting in place without cutting
  // the file would leave the old tail behind "store".
  EXPECT_EQ(ReadFileText(note), "store");
  EXPECT_FALSE(AtomicFile::WriteUnflushed(dir.path() / "missing" / "note", bytes, &error));
  EXPECT_EQ(FolderNames(dir.path()),
            (std::vector<std::string>{"a.records", "empty.records", "note"}));
}

}  // namespace
