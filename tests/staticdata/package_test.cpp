#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "foundation/atomic_file.h"
#include "foundation/write_steps.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/private_mount.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The count the package builder writes into a store file's header.
uint32_t HeaderCount(const std::string& file) {
  if (file.size() < 4) return 0;
  const auto* b = reinterpret_cast<const uint8_t*>(file.data());
  return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

class PackageTest : public testing::Test {
 protected:
  void SetUp() override {
    dataFolder = testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
  }
  std::filesystem::path dataFolder;
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
};

TEST_F(PackageTest, TheSamplePackageLoadsIntoEveryLibrary) {
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, dataFolder).has_value());
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  std::size_t total = 0;
  for (const IStaticDataLibrary* library : manager.Registry()) {
    const std::string file = ReadAll(dataFolder / library->DataPopulator()->GetLocalFileName());
    if (library == &manager.EnginePartLibrary()) {
      // Engine parts of category 67 are left out when they are read.
      EXPECT_LT(library->MiniCount(), HeaderCount(file));
    } else {
      EXPECT_EQ(library->MiniCount(), HeaderCount(file)) << library->JsonObjectName();
    }
    total += library->MiniCount();
  }
  EXPECT_GT(manager.CarLibrary().MiniCount(), 5u);
  EXPECT_GT(manager.EngineTorqueLibrary().MiniCount(), 100u);
  EXPECT_GT(total, 200u);
  EXPECT_TRUE(manager.CurrentStaticDataVersion().has_value());

  // Every settings row of the sample that names a setting is in force.
  const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(
      ReadAll(std::filesystem::path(VELOCARE_SOURCE_DIR) / "data/sample/game_settings.json"));
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  int matched = 0;
  for (const nlohmann::ordered_json& row : rows) {
    std::string name = row.at("property_name").get<std::string>();
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const GameSettingField* field = FindGameSettingField(name);
    if (!field) continue;
    ++matched;
    GameSettings expected;
    field->StoreRowValue(expected, row.at("property_value").get<int32_t>());
    EXPECT_EQ(field->Get(settings), field->Get(expected)) << name;
  }
  EXPECT_GT(matched, 20);
}

TEST_F(PackageTest, LoadingFromMemoryMatchesLoadingFromTheUnpackedFiles) {
  const std::string package = ReadAll(VELOCARE_SAMPLE_PACKAGE);
  StaticDataLibraryManager fromMemory;
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(fromMemory, storefixture::Bytes(package))
                   .has_value());
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, dataFolder).has_value());
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  for (std::size_t i = 0; i < manager.Registry().size(); ++i) {
    EXPECT_EQ(fromMemory.Registry()[i]->MiniCount(), manager.Registry()[i]->MiniCount()) << i;
  }
  EXPECT_EQ(fromMemory.GameSettingsLibrary().GameSettings()->ConnectionRetries,
            manager.GameSettingsLibrary().GameSettings()->ConnectionRetries);
}

TEST_F(PackageTest, LoadingWithWorkersMatchesLoadingOnOneThread) {
  const std::string package = ReadAll(VELOCARE_SAMPLE_PACKAGE);
  // The sample package is under the size that goes to the pool by default.
  Settings::Set("static_data.parallel_load_from_bytes", "0");
  WorkerPool workers(3);
  StaticDataLibraryManager withWorkers;
  ASSERT_FALSE(
      StaticDataPackage::PopulateAllLibraries(withWorkers, storefixture::Bytes(package), workers)
          .has_value());
  ASSERT_FALSE(
      StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(package)).has_value());
  for (std::size_t i = 0; i < manager.Registry().size(); ++i) {
    EXPECT_EQ(withWorkers.Registry()[i]->MiniCount(), manager.Registry()[i]->MiniCount()) << i;
  }
  const auto& torque = *withWorkers.EngineTorqueLibrary().GetVectorOfAllMinis();
  EXPECT_EQ(torque, *manager.EngineTorqueLibrary().GetVectorOfAllMinis());
  EXPECT_EQ(*withWorkers.CarLibrary().GetVectorOfAllMinis(),
            *manager.CarLibrary().GetVectorOfAllMinis());
  EXPECT_EQ(withWorkers.GameSettingsLibrary().GameSettings()->ConnectionRetries,
            manager.GameSettingsLibrary().GameSettings()->ConnectionRetries);
}

// The store files of the sample package, as they are in it.
std::vector<testsupport::ZipEntry> SampleEntries() {
  std::vector<testsupport::ZipEntry> entries;
  for (const auto& file : std::filesystem::directory_iterator(VELOCARE_SAMPLE_STORE_DIR)) {
    entries.push_back({file.path().filename().string(), testsupport::ReadFileText(file.path())});
  }
  return entries;
}

ino_t InodeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A package the folder already holds is not unpacked again: its note stays the file it was. A
// folder that lost a file, holds one cut short, one written since (here at its old size, under a
// new inode) or another package is unpacked again, after which the next start skips once more.
TEST_F(PackageTest, OnlyAChangedPackageOrFolderIsUnpackedAgain) {
  namespace fs = std::filesystem;
  testsupport::TempDir zipFolder;
  const fs::path sample = zipFolder.path() / "sample.zip";
  fs::copy_file(VELOCARE_SAMPLE_PACKAGE, sample);
  const fs::path note = dataFolder / "static_data.unpacked";
  const std::string car = ReadAll(std::filesystem::path(VELOCARE_SAMPLE_STORE_DIR) / "car.records");
  ASSERT_FALSE(StaticDataPackage::Unpack(sample, dataFolder).has_value());
  ASSERT_NE(InodeOf(note), 0u);

  struct Case {
    const char* what;
    std::function<void()> change;
    std::string carAfter;
  };
  std::vector<testsupport::ZipEntry> changed = SampleEntries();
  for (testsupport::ZipEntry& entry : changed) {
    if (entry.name == "car.records")
      entry.bytes = storefixture::StoreFile(std::vector{MiniDataTypes::MiniCar()});
  }
  const std::string changedCar = storefixture::StoreFile(std::vector{MiniDataTypes::MiniCar()});
  const Case cases[] = {
      {"nothing", [] {}, car},
      {"a lost file", [&] { fs::remove(dataFolder / "car.records"); }, car},
      // What a system crash can leave of a file whose bytes were not yet on disk.
      {"a file cut short", [&] { fs::resize_file(dataFolder / "car.records", car.size() / 2); }, car},
      {"an emptied file", [&] { fs::resize_file(dataFolder / "car.records", 0); }, car},
      {"a file written since",
       [&] {
         testsupport::WriteFileText(dataFolder / "car.new", std::string(car.size(), 'x'));
         fs::rename(dataFolder / "car.new", dataFolder / "car.records");
       },
       car},
      {"another package", [&] { testsupport::WriteZip(sample, changed); }, changedCar},
  };
  // A second link keeps each note's inode taken, so that a note written anew has another one.
  const fs::path kept = dataFolder / "kept-note";
  auto keep = [&] {
    fs::remove(kept);
    fs::create_hard_link(note, kept);
    return InodeOf(note);
  };
  for (const Case& c : cases) {
    ino_t before = keep();
    c.change();
    ASSERT_FALSE(StaticDataPackage::Unpack(sample, dataFolder).has_value()) << c.what;
    EXPECT_EQ(InodeOf(note) == before, std::string(c.what) == "nothing") << c.what;
    EXPECT_EQ(ReadAll(dataFolder / "car.records"), c.carAfter) << c.what;
    before = keep();
    ASSERT_FALSE(StaticDataPackage::Unpack(sample, dataFolder).has_value()) << c.what;
    EXPECT_EQ(InodeOf(note), before) << c.what << ", unpacked again";
  }
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(manager.CarLibrary().MiniCount(), 1u);
}

// What a folder holds of these store files (each "name=bytes", a missing one "name?"), and
// anything that is not a store file or the note (a folder or a file left over, "name/"), one a
// line in name order.
std::string FolderContents(const std::filesystem::path& folder,
                           const std::vector<testsupport::ZipEntry>& entries) {
  std::vector<std::string> lines;
  for (const testsupport::ZipEntry& entry : entries) {
    const std::filesystem::path path = folder / entry.name;
    lines.push_back(std::filesystem::exists(path) ? entry.name + "=" + ReadAll(path)
                                                  : entry.name + "?");
  }
  const auto& stores = records::kStoreFileNames;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    if (name == "static_data.unpacked" ||
        (file.is_regular_file() && std::find(stores.begin(), stores.end(), name) != stores.end())) {
      continue;
    }
    lines.push_back(name + "/");
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string ContentsOf(std::vector<testsupport::ZipEntry> entries) {
  std::vector<std::string> lines;
  for (const testsupport::ZipEntry& entry : entries) lines.push_back(entry.name + "=" + entry.bytes);
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Which step a child unpacking is killed after (1 for the first), and the steps done so far.
std::atomic<int> killAfterStep{0};
std::atomic<int> stepsDone{0};
void CountOrKill(std::string_view, std::string_view) {
  if (++stepsDone == killAfterStep.load()) ::raise(SIGKILL);
}

// An unpack over an earlier one killed after each step that changes the disk (a file written,
// flushed, kept, renamed, the note removed or written, a folder made or flushed), then the next
// start with the new package or with the old: what that start takes as unpacked is one package
// whole, never a mix of the two or a file half-written, and it leaves nothing of the killed
// unpack behind. (The store files here are the required ones, a new one and an unchanged one,
// so that every kind of step is met. A store file that only the new package has stays beside the
// old package, as it does after a whole unpack of the old one.)
TEST_F(PackageTest, AnUnpackKilledAfterAnyStepLeavesTheOldPackageOrTheNewNeverAMix) {
  namespace fs = std::filesystem;
  testsupport::TempDir zipFolder;
  std::vector<testsupport::ZipEntry> oldEntries;
  for (const std::string& name : StaticDataPackage::RequiredStoreFileNames()) {
    oldEntries.push_back({name, "old " + name});
  }
  std::vector<testsupport::ZipEntry> newEntries = oldEntries;
  for (size_t i = 1; i < newEntries.size(); ++i) {
    newEntries[i].bytes = "new " + newEntries[i].name;
  }
  const std::vector<std::string>& required = StaticDataPackage::RequiredStoreFileNames();
  const std::string added(*std::find_if(
      records::kStoreFileNames.begin(), records::kStoreFileNames.end(), [&](std::string_view name) {
        return std::find(required.begin(), required.end(), name) == required.end();
      }));
  newEntries.push_back({added, "new " + added});
  const fs::path oldPackage = zipFolder.path() / "old.zip";
  const fs::path newPackage = zipFolder.path() / "new.zip";
  testsupport::WriteZip(oldPackage, oldEntries);
  testsupport::WriteZip(newPackage, newEntries);
  const std::string oldContents = ContentsOf(oldEntries);
  const std::string newContents = ContentsOf(newEntries);

  auto startOver = [&] {
    for (const auto& file : fs::directory_iterator(dataFolder)) fs::remove_all(file.path());
    ASSERT_FALSE(StaticDataPackage::Unpack(oldPackage, dataFolder).has_value());
    ASSERT_EQ(FolderContents(dataFolder, oldEntries), oldContents);
  };
  // The steps of a whole unpack over the old package.
  startOver();
  killAfterStep = 0;
  stepsDone = 0;
  WriteSteps::Watch(CountOrKill);
  ASSERT_FALSE(StaticDataPackage::Unpack(newPackage, dataFolder).has_value());
  WriteSteps::Watch(nullptr);
  const int steps = stepsDone;
  ASSERT_EQ(FolderContents(dataFolder, newEntries), newContents);
  // Each store file written, flushed and renamed; the old ones kept; the note and folder.
  ASSERT_GE(steps, 3 * static_cast<int>(newEntries.size() - 1));

  for (int kill = 1; kill <= steps; ++kill) {
    for (const bool restartWithNew : {true, false}) {
      SCOPED_TRACE("killed after step " + std::to_string(kill) + " of " + std::to_string(steps) +
                   ", started again with the " + (restartWithNew ? "new" : "old") + " package");
      startOver();
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        killAfterStep = kill;
        stepsDone = 0;
        WriteSteps::Watch(CountOrKill);
        StaticDataPackage::Unpack(newPackage, dataFolder);
        ::_exit(3);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      // The next start: it clears what writers no longer running left, then the package it
      // holds unpacks (unless the folder is that package whole already), and the folder is then
      // exactly that package.
      AtomicFile::RemoveStaleTemporaries(dataFolder);
      const fs::path& package = restartWithNew ? newPackage : oldPackage;
      ASSERT_FALSE(StaticDataPackage::Unpack(package, dataFolder).has_value());
      EXPECT_EQ(FolderContents(dataFolder, restartWithNew ? newEntries : oldEntries),
                restartWithNew ? newContents : oldContents);
      // And a start after that takes it as unpacked: no step at all.
      stepsDone = 0;
      WriteSteps::Watch(CountOrKill);
      ASSERT_FALSE(StaticDataPackage::Unpack(package, dataFolder).has_value());
      WriteSteps::Watch(nullptr);
      EXPECT_EQ(stepsDone, 0);
    }
  }
}

// The start loads a package that needs unpacking from its inflated entries while the files go
// in place behind it; what reads the folder next waits for them. A folder that lost its note or a
// file is unpacked again, an unchanged one is left as it is.
TEST_F(PackageTest, AStartLoadsTheLibrariesAndUnpacksOnlyAChangedFolder) {
  namespace fs = std::filesystem;
  const fs::path note = dataFolder / "static_data.unpacked";
  const std::string package = ReadAll(VELOCARE_SAMPLE_PACKAGE);
  StaticDataLibraryManager expected;
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(expected, storefixture::Bytes(package))
                   .has_value());
  auto sameCounts = [&](const StaticDataLibraryManager& loaded) {
    for (std::size_t i = 0; i < expected.Registry().size(); ++i) {
      if (loaded.Registry()[i]->MiniCount() != expected.Registry()[i]->MiniCount()) return false;
    }
    return true;
  };
  // A second link keeps each note's inode taken, so that a note written anew has another one.
  const fs::path kept = dataFolder / "kept-note";
  struct Case {
    const char* what;
    std::function<void()> change;
    bool unpacked;
  };
  const Case cases[] = {
      {"a folder without the package",
       [&] {
         fs::remove(note);
         for (const fs::directory_entry& file : fs::directory_iterator(VELOCARE_SAMPLE_STORE_DIR)) {
           fs::remove(dataFolder / file.path().filename());
         }
       },
       true},
      {"nothing", [] {}, false},
      {"the note lost", [&] { fs::remove(note); }, true},
      {"a lost file", [&] { fs::remove(dataFolder / "car.records"); }, true},
      {"a file cut short", [&] { fs::resize_file(dataFolder / "car.records", 3); }, true},
  };
  for (const Case& c : cases) {
    ino_t before = 0;
    if (fs::exists(note)) {
      fs::remove(kept);
      fs::create_hard_link(note, kept);
      before = InodeOf(note);
    }
    c.change();
    StaticDataLibraryManager started;
    ASSERT_FALSE(StaticDataPackage::UnpackAndLoad(VELOCARE_SAMPLE_PACKAGE, started, nullptr))
        << c.what;
    EXPECT_TRUE(sameCounts(started)) << c.what;
    // Read at once: the load from the files waits for them to be in place.
    StaticDataLibraryManager fromFiles;
    ASSERT_FALSE(fromFiles.PopulateAllLibrariesFromLocalStores().has_value()) << c.what;
    EXPECT_TRUE(sameCounts(fromFiles)) << c.what;
    EXPECT_NE(InodeOf(note), 0u) << c.what;
    EXPECT_EQ(InodeOf(note) != before, c.unpacked) << c.what;
    for (const fs::directory_entry& file : fs::directory_iterator(VELOCARE_SAMPLE_STORE_DIR)) {
      EXPECT_EQ(ReadAll(dataFolder / file.path().filename()), ReadAll(file.path()))
          << c.what << ": " << file.path().filename();
    }
  }
}

TEST_F(PackageTest, APackageEntryNamedAfterAUserFileIsRefusedAndTheFileKept) {
  testsupport::TempDir zipFolder;
  for (const char* name : {"settings.conf", "prefs.sqlite"}) {
    testsupport::WriteFileText(dataFolder / name, "the user's own");
    std::vector<testsupport::ZipEntry> entries = SampleEntries();
    entries.push_back({name, "from the package"});
    testsupport::WriteZip(zipFolder.path() / "p.zip", entries);
    const std::optional<Error> error =
        StaticDataPackage::Unpack(zipFolder.path() / "p.zip", dataFolder);
    ASSERT_TRUE(error.has_value()) << name;
    EXPECT_EQ(error->IntValue(), StaticDataErrorCode::UnreadableFile);
    EXPECT_NE(error->LocalizedDescription().find(name), std::string::npos);
    EXPECT_EQ(testsupport::ReadFileText(dataFolder / name), "the user's own");
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "car.records"));
  }
}

TEST_F(PackageTest, APackageWithoutTheStoreFilesTheCatalogueNeedsIsRefusedNamingThem) {
  testsupport::TempDir zipFolder;
  std::vector<testsupport::ZipEntry> entries = SampleEntries();
  std::erase_if(entries, [](const testsupport::ZipEntry& entry) {
    return entry.name == "car.records" || entry.name == "engine.records";
  });
  testsupport::WriteZip(zipFolder.path() / "p.zip", entries);
  std::optional<Error> error = StaticDataPackage::Unpack(zipFolder.path() / "p.zip", dataFolder);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->LocalizedDescription().find("lacks car.records, engine.records"),
            std::string::npos)
      << error->LocalizedDescription();
  testsupport::WriteZip(zipFolder.path() / "empty.zip", {});
  error = StaticDataPackage::Unpack(zipFolder.path() / "empty.zip", dataFolder);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->LocalizedDescription().find("lacks car.records"), std::string::npos);
  EXPECT_EQ(testsupport::FolderNames(dataFolder), std::vector<std::string>{});
}

TEST_F(PackageTest, AReadOnlyDataFolderWithAnEarlierUnpackLoadsThatWithAWarning) {
  testsupport::PrivateMount mount;
  if (const std::string why = mount.Mount(4 << 20); !why.empty()) GTEST_SKIP() << why;
  ASSERT_FALSE(StaticDataPackage::Unpack(VELOCARE_SAMPLE_PACKAGE, mount.path()).has_value());
  // The package changed since: the new one cannot be written.
  testsupport::TempDir zipFolder;
  std::vector<testsupport::ZipEntry> entries = SampleEntries();
  for (testsupport::ZipEntry& entry : entries) {
    if (entry.name == "npc_user.records") entry.bytes = std::string("\x01\0\0\0\0\0\0\0", 8);
  }
  testsupport::WriteZip(zipFolder.path() / "new.zip", entries);
  if (const std::string why = mount.MakeReadOnly(); !why.empty()) GTEST_SKIP() << why;

  std::vector<std::string> warnings;
  Application::LogCallback previous = Application::RegisterLogCallback(
      [&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Warning) warnings.push_back(text);
      });
  const std::optional<Error> plain =
      StaticDataPackage::Unpack(zipFolder.path() / "new.zip", mount.path());
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->IntValue(), StaticDataErrorCode::CannotWrite);
  EXPECT_NE(plain->LocalizedDescription().find("Read-only file system"), std::string::npos)
      << plain->LocalizedDescription();
  EXPECT_FALSE(StaticDataPackage::UnpackOrKeepEarlier(zipFolder.path() / "new.zip", mount.path())
                   .has_value());
  Application::RegisterLogCallback(std::move(previous));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Read-only file system"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("loading the store files unpacked earlier"), std::string::npos);
}

TEST_F(PackageTest, AFolderThatCannotBeWrittenAndHoldsNoWholeEarlierSetIsAnError) {
  testsupport::PrivateMount mount;
  if (const std::string why = mount.Mount(1 << 20); !why.empty()) GTEST_SKIP() << why;
  testsupport::WriteFileText(mount.path() / "car.records", std::string(4, '\0'));
  if (const std::string why = mount.MakeReadOnly(); !why.empty()) GTEST_SKIP() << why;
  const std::optional<Error> error =
      StaticDataPackage::UnpackOrKeepEarlier(VELOCARE_SAMPLE_PACKAGE, mount.path());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), StaticDataErrorCode::CannotWrite);
}

TEST_F(PackageTest, EntriesThatLeaveTheFolderAreRefusedBeforeAnythingIsWritten) {
  testsupport::TempDir zipFolder;
  for (const char* bad : {"../escape.records", "sub/car.records", "..", "/tmp/abs.records"}) {
    testsupport::WriteZip(zipFolder.path() / "bad.zip", {{"car.records", "first"}, {bad, "evil"}});
    const std::optional<Error> error =
        StaticDataPackage::Unpack(zipFolder.path() / "bad.zip", dataFolder / "inner");
    ASSERT_TRUE(error.has_value()) << bad;
    EXPECT_EQ(error->IntValue(), StaticDataErrorCode::UnreadableFile);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "inner" / "car.records")) << bad;
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "escape.records")) << bad;
  }
}

TEST_F(PackageTest, WithWorkersABrokenEntryEndsThePassWhereItStands) {
  using namespace storefixture;
  MiniDataTypes::MiniBrand brand;
  brand.set_brand_id(4);
  testsupport::TempDir zipFolder;
  testsupport::WriteZip(zipFolder.path() / "p.zip",
                        {{std::string(records::StoreFileNameOf<MiniDataTypes::MiniCarClass>()),
                          StoreFile(std::vector{CarClassRecord(6)})},
                         {std::string(records::StoreFileNameOf<MiniDataTypes::MiniCar>()),
                          Prefix(1) + Prefix(9) + "short"},
                         {std::string(records::StoreFileNameOf<MiniDataTypes::MiniBrand>()),
                          StoreFile(std::vector{brand})}});
  const std::string package = ReadAll(zipFolder.path() / "p.zip");
  Settings::Set("static_data.parallel_load_from_bytes", "0");
  WorkerPool workers(3);
  const std::optional<Error> error =
      StaticDataPackage::PopulateAllLibraries(manager, Bytes(package), workers);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), StaticDataErrorCode::BadStoreFile);
  EXPECT_NE(manager.BrandLibrary().GetMiniObjectFromUniqueID(4), nullptr);
  EXPECT_EQ(manager.CarLibrary().GetVectorOfAllMinis(), nullptr);
  EXPECT_EQ(manager.CarClassLibrary().GetVectorOfAllMinis(), nullptr);
}

TEST_F(PackageTest, APackageThatIsNoZipIsAnError) {
  const std::string junk = "not a zip at all";
  EXPECT_TRUE(
      StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(junk)).has_value());
  storefixture::WriteFile("junk.zip", junk);
  EXPECT_TRUE(StaticDataPackage::Unpack(dataFolder / "junk.zip", dataFolder).has_value());
  EXPECT_TRUE(StaticDataPackage::Unpack(dataFolder / "missing.zip", dataFolder).has_value());
}

TEST_F(PackageTest, APackageWithNoStoreFileOfAnyLibraryIsAnErrorNotAnEmptyLoad) {
  testsupport::TempDir zipFolder;
  testsupport::WriteZip(zipFolder.path() / "other.zip", {{"readme.txt", "no records here"}});
  // An archive with no entry at all: only the end-of-directory record.
  const std::string empty = std::string("PK\x05\x06", 4) + std::string(18, '\0');
  WorkerPool workers(2);
  for (const std::string& package : {empty, testsupport::ReadFileText(zipFolder.path() / "other.zip")}) {
    ASSERT_FALSE(package.empty());
    for (const bool onWorkers : {false, true}) {
      const std::optional<Error> error =
          onWorkers ? StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(package), workers)
                    : StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(package));
      ASSERT_TRUE(error.has_value()) << package.size() << " bytes, workers " << onWorkers;
      EXPECT_EQ(error->IntValue(), StaticDataErrorCode::UnreadableFile);
      EXPECT_NE(error->LocalizedDescription().find("no store file"), std::string::npos);
    }
  }
  EXPECT_EQ(manager.CarLibrary().GetVectorOfAllMinis(), nullptr);
}

// A stored entry whose central directory claims (through its zip64 field) a size far beyond
// what the archive holds: the reader must refuse it before taking memory for that size.
std::string ZipWithClaimedSize(const std::string& name, const std::string& data,
                               uint64_t claimedSize) {
  std::string out;
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  auto u64 = [&](uint64_t v) {
    u32(static_cast<uint32_t>(v));
    u32(static_cast<uint32_t>(v >> 32));
  };
  const auto size = static_cast<uint32_t>(data.size());
  const auto nameSize = static_cast<uint32_t>(name.size());
  u32(0x04034b50);  // local header: stored, no flags
  u16(45), u16(0), u16(0), u16(0), u16(0x21), u32(0), u32(size), u32(size);
  u16(nameSize), u16(0);
  out += name + data;
  const auto directoryStart = static_cast<uint32_t>(out.size());
  u32(0x02014b50);  // central header with the uncompressed size in a zip64 field
  u16(45), u16(45), u16(0), u16(0), u16(0), u16(0x21), u32(0), u32(size), u32(0xFFFFFFFF);
  u16(nameSize), u16(12), u16(0), u16(0), u16(0), u32(0), u32(0);
  out += name;
  u16(0x0001), u16(8), u64(claimedSize);
  const auto directorySize = static_cast<uint32_t>(out.size()) - directoryStart;
  u32(0x06054b50);  // end of central directory
  u16(0), u16(0), u16(1), u16(1), u32(directorySize), u32(directoryStart), u16(0);
  return out;
}

TEST_F(PackageTest, AnEntryClaimingAHugeSizeIsAnErrorNotAnAllocation) {
  const std::string zip = ZipWithClaimedSize("car.records", "abc", uint64_t{1} << 62);
  const std::optional<Error> fromMemory =
      StaticDataPackage::PopulateAllLibraries(manager, storefixture::Bytes(zip));
  ASSERT_TRUE(fromMemory.has_value());
  EXPECT_EQ(fromMemory->IntValue(), StaticDataErrorCode::UnreadableFile);
  storefixture::WriteFile("huge.zip", zip);
  const std::optional<Error> fromFile =
      StaticDataPackage::Unpack(dataFolder / "huge.zip", dataFolder / "out");
  ASSERT_TRUE(fromFile.has_value());
  EXPECT_FALSE(std::filesystem::exists(dataFolder / "out" / "car.records"));
}

}  // namespace
