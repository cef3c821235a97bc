#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/store_file_loading.h"
#include "tests/staticdata/store_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace storefixture;

// The store files of brand 4 and part category 5.
void WriteBrandAndPartCategory() {
  MiniDataTypes::MiniBrand brand;
  brand.set_brand_id(4);
  WriteStore(std::vector{brand});
  MiniDataTypes::MiniPartCategory category;
  category.set_part_category_id(5);
  WriteStore(std::vector{category});
}

class LibraryManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseTempDataFolder();
    Debug::SetConsoleEnabled(false);
  }
  StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
};

TEST_F(LibraryManagerTest, RegistersTheLibrariesInTheirFixedOrder) {
  const std::vector<IStaticDataLibrary*>& registry = manager.Registry();
  ASSERT_EQ(registry.size(), 55u);
  EXPECT_EQ(registry.front(), &manager.DriversChallengeRewardLibrary());
  EXPECT_EQ(registry[3], &manager.CarLibrary());
  EXPECT_EQ(registry[13], &manager.GameSettingsLibrary());
  EXPECT_EQ(registry[32]->JsonObjectName(), "FilteredWord");
  EXPECT_EQ(registry[33], &manager.GameConstantsLibrary());
  EXPECT_EQ(registry[44], &manager.OfflineNotificationLibrary());
  EXPECT_EQ(registry[45], &manager.BoostPackageLibrary());
  EXPECT_EQ(registry.back(), &manager.InventoryLimitLibrary());
  EXPECT_EQ(&manager.PartFusionStaticDataLibrary().CarPartLibrary(), &manager.CarPartLibrary());
  // Every library reads the store file of its own record type, and answers to its own name.
  std::set<std::string> files, names;
  for (IStaticDataLibrary* library : registry) {
    files.insert(library->DataPopulator()->GetLocalFileName());
    names.insert(library->JsonObjectName());
  }
  EXPECT_EQ(files.size(), 55u);
  // The award library answers to the award type texts, whose default is "Mission": only the
  // mission library, registered first, resolves that name.
  EXPECT_EQ(names.size(), 54u);
  EXPECT_EQ(manager.MissionAwardLibrary().JsonObjectName(), "Mission");
  EXPECT_EQ(manager.CarLibrary().DataPopulator()->GetLocalFileName(),
            records::StoreFileNameOf<MiniDataTypes::MiniCar>());
}

// Loads on this thread alone, or with the store files read and decoded ahead on workers (these
// store files are small: the pool is used from any size).
class LibraryManagerPassTest : public LibraryManagerTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    LibraryManagerTest::SetUp();
    Settings::Set("static_data.parallel_load_from_bytes", "0");
  }
  void TearDown() override { Settings::Unset("static_data.parallel_load_from_bytes"); }
  std::optional<Error> Populate() {
    return GetParam() ? manager.PopulateAllLibrariesFromLocalStores(workers)
                      : manager.PopulateAllLibrariesFromLocalStores();
  }
  WorkerPool workers{3};
};

INSTANTIATE_TEST_SUITE_P(OnOneThreadAndWithWorkers, LibraryManagerPassTest, testing::Bool());

TEST_P(LibraryManagerPassTest, ABrokenFileEndsThePassWhereItStands) {
  MiniDataTypes::MiniDriversChallengeReward reward;
  reward.set_car_class_id(2);
  reward.set_round_id(3);
  WriteStore(std::vector{reward});
  WriteBrandAndPartCategory();
  WriteFile(records::StoreFileNameOf<MiniDataTypes::MiniCar>(), Prefix(1) + Prefix(9) + "short");
  WriteStore(std::vector{CarClassRecord(6)});

  const std::optional<Error> error = Populate();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), StaticDataErrorCode::BadStoreFile);
  EXPECT_NE(manager.DriversChallengeRewardLibrary().GetMiniObjectFromUniqueID("2_3"), nullptr);
  EXPECT_NE(manager.BrandLibrary().GetMiniObjectFromUniqueID(4), nullptr);
  EXPECT_NE(manager.PartCategoryLibrary().GetMiniObjectFromUniqueID(5), nullptr);
  EXPECT_EQ(manager.CarLibrary().GetVectorOfAllMinis(), nullptr);
  EXPECT_EQ(manager.CarClassLibrary().GetVectorOfAllMinis(), nullptr);

  // Mended, the next pass loads everything.
  WriteStore(std::vector<MiniDataTypes::MiniCar>(2));
  EXPECT_FALSE(Populate().has_value());
  EXPECT_EQ(manager.CarLibrary().MiniCount(), 2u);
  EXPECT_NE(manager.CarClassLibrary().GetMiniObjectFromUniqueID(6), nullptr);
}

// Store files under the size the pool pays for are read on the calling thread, with workers at
// hand; from that size (the setting, or its default) they may go to the workers.
TEST_F(LibraryManagerTest, StoreFilesUnderTheParallelSizeAreReadOnTheCallingThread) {
  EXPECT_FALSE(LoadsOnWorkers(kParallelLoadFromBytes - 1));
  EXPECT_TRUE(LoadsOnWorkers(kParallelLoadFromBytes));
  WriteStore(std::vector{CarClassRecord(6)});
  MiniDataTypes::MiniBrand brand;
  brand.set_brand_id(4);
  WriteStore(std::vector{brand});
  WorkerPool workers{3};
  const std::thread::id caller = std::this_thread::get_id();
  for (const char* setting : {"", "1000000"}) {
    if (*setting) Settings::Set("static_data.parallel_load_from_bytes", setting);
    std::mutex mutex;
    std::vector<std::thread::id> readers;
    std::vector<StoreFileLoad> loads;
    for (IStaticDataLibrary* library :
         {static_cast<IStaticDataLibrary*>(&manager.CarClassLibrary()),
          static_cast<IStaticDataLibrary*>(&manager.BrandLibrary())}) {
      const std::string name = library->DataPopulator()->GetLocalFileName();
      loads.push_back({library,
                       [&mutex, &readers, name](std::vector<uint8_t>& bytes) {
                         {
                           const std::lock_guard lock(mutex);
                           readers.push_back(std::this_thread::get_id());
                         }
                         return AbstractStaticDataPopulator::ReadLocalFile(
                             DataFolder::Path() / name, bytes);
                       },
                       // Just under the size: the pass stays on this thread.
                       static_cast<uint64_t>(*setting ? 999999 : kParallelLoadFromBytes - 1) / 2});
    }
    ASSERT_FALSE(PopulateLibrariesInOrder(std::move(loads), &workers).has_value()) << setting;
    EXPECT_EQ(readers, (std::vector{caller, caller})) << setting;
    EXPECT_NE(manager.BrandLibrary().GetMiniObjectFromUniqueID(4), nullptr) << setting;
    EXPECT_NE(manager.CarClassLibrary().GetMiniObjectFromUniqueID(6), nullptr) << setting;
  }
  Settings::Unset("static_data.parallel_load_from_bytes");
  Settings::Set("static_data.parallel_load_from_bytes", "10");
  EXPECT_TRUE(LoadsOnWorkers(10));
  EXPECT_FALSE(LoadsOnWorkers(9));
  Settings::Unset("static_data.parallel_load_from_bytes");
}

// While the next library's file is still with a worker, the calling thread reads the files after
// it instead of waiting. Here a file read on the worker is held until the file after it has been
// read, and the calling thread's first file until the worker has started one: waiting for the
// worker would hold the pass up for good. The libraries are still filled in their order.
TEST_F(LibraryManagerTest, TheCallingThreadReadsAheadWhileAWorkerHoldsTheNextFile) {
  WriteStore(std::vector{CarClassRecord(6)});
  WriteBrandAndPartCategory();
  WorkerPool workers{1};
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable read;
  const std::vector<IStaticDataLibrary*> libraries = {
      &manager.CarClassLibrary(), &manager.BrandLibrary(), &manager.PartCategoryLibrary()};
  std::vector<std::thread::id> readers(libraries.size());
  bool timedOut = false;
  const auto onWorker = [&] {
    return std::any_of(readers.begin(), readers.end(),
                       [&](std::thread::id id) { return id != std::thread::id() && id != caller; });
  };
  std::vector<StoreFileLoad> loads;
  for (std::size_t i = 0; i < libraries.size(); ++i) {
    const std::string name = libraries[i]->DataPopulator()->GetLocalFileName();
    loads.push_back({libraries[i],
                     [&, i, name](std::vector<uint8_t>& bytes) {
                       std::unique_lock lock(mutex);
                       readers[i] = std::this_thread::get_id();
                       read.notify_all();
                       std::function<bool()> until;
                       if (readers[i] != caller && i + 1 < readers.size()) {
                         until = [&, i] { return readers[i + 1] != std::thread::id(); };
                       } else if (readers[i] == caller && i == 0) {
                         until = onWorker;
                       }
                       if (until && !read.wait_for(lock, std::chrono::seconds(30), until)) {
                         timedOut = true;
                       }
                       lock.unlock();
                       return AbstractStaticDataPopulator::ReadLocalFile(DataFolder::Path() / name,
                                                                         bytes);
                     },
                     static_cast<uint64_t>(kParallelLoadFromBytes)});
  }
  ASSERT_FALSE(PopulateLibrariesInOrder(std::move(loads), &workers).has_value());
  EXPECT_FALSE(timedOut) << "a read waited for one that never came";
  EXPECT_TRUE(onWorker());
  EXPECT_NE(manager.CarClassLibrary().GetMiniObjectFromUniqueID(6), nullptr);
  EXPECT_NE(manager.BrandLibrary().GetMiniObjectFromUniqueID(4), nullptr);
  EXPECT_NE(manager.PartCategoryLibrary().GetMiniObjectFromUniqueID(5), nullptr);
}

TEST_F(LibraryManagerTest, ResolvesObjectIds) {
  MiniDataTypes::MiniCar car;
  car.set_car_id(12);
  WriteStore(std::vector{car});
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  const MiniDataTypes::MiniCar* stored = manager.CarLibrary().GetMiniObjectFromUniqueID(12);
  ASSERT_NE(stored, nullptr);

  struct Case {
    const char* id;
    bool found;
  };
  const Case cases[] = {
      {"Car_12", true},  {"Car_ 12 ", true},    {"Car_+12", true},
      {"Car_13", false}, {"car_12", false},     {"Car_1_2", false},
      {"Car12", false},  {"Nothing_12", false}, {"EngineTorque_12", false},
  };
  for (const Case& c : cases) {
    std::optional<Error> formatError;
    const std::any object = manager.GetObjectFromObjectID(c.id, &formatError);
    EXPECT_EQ(object.has_value(), c.found) << c.id;
    EXPECT_FALSE(formatError.has_value()) << c.id;
    if (c.found) {
      EXPECT_EQ(std::any_cast<std::shared_ptr<Car>>(object)->Record(), *stored) << c.id;
    }
  }
  for (const char* bad : {"Car_x", "Car_", "Car_12x", "Car_99999999999", "Car_+-1"}) {
    std::optional<Error> formatError;
    EXPECT_FALSE(manager.GetObjectFromObjectID(bad, &formatError).has_value()) << bad;
    ASSERT_TRUE(formatError.has_value()) << bad;
    EXPECT_EQ(formatError->IntValue(), StaticDataErrorCode::BadObjectID);
  }
}

TEST_F(LibraryManagerTest, AfterQuitANewEmptyManagerIsBuilt) {
  WriteStore(std::vector{CarClassRecord(6)});
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  const std::shared_ptr<GameSettings> settings = manager.GameSettingsLibrary().GameSettings();
  StaticDataLibraryManager::OnApplicationQuit();
  StaticDataLibraryManager& fresh = StaticDataLibraryManager::SharedInstance();
  EXPECT_EQ(fresh.CarClassLibrary().GetVectorOfAllMinis(), nullptr);
  EXPECT_NE(fresh.GameSettingsLibrary().GameSettings(), settings);
  settings->DailyWinLimit = 1;  // still a live object for whoever kept it
}

TEST_F(LibraryManagerTest, SettingsRowsAreWrittenByNameIntoTheOneSettingsObject) {
  const std::shared_ptr<GameSettings> settings = manager.GameSettingsLibrary().GameSettings();
  WriteStore(std::vector{
      SettingRow("raceWonTimeout", 30),          // lower-case first letter matches
      SettingRow("DAILYWINLIMIT", 5),            // capitals throughout match nothing
      SettingRow("AllowBetting", 2),             // any value but 0 is true
      SettingRow("CarBoostPercent", 15),         // the same number in a double
      SettingRow("RestoreIntervalInHours", 12),  // and in a float
      SettingRow("NoSuchSetting", 1), SettingRow("", 1), SettingRow("DailyLoseLimit", 3),
      SettingRow("DailyLoseLimit", 4),  // the later row wins
  });
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(manager.GameSettingsLibrary().GameSettings(), settings);
  EXPECT_EQ(settings->RaceWonTimeout, 30);
  EXPECT_EQ(settings->DailyWinLimit, 0);
  EXPECT_TRUE(settings->AllowBetting);
  EXPECT_EQ(settings->CarBoostPercent, 15.0);
  EXPECT_EQ(settings->RestoreIntervalInHours, 12.0f);
  EXPECT_EQ(settings->DailyLoseLimit, 4);

  // A later file writes only what it lists; clearing the libraries resets nothing.
  settings->MinRaceFinishTime = 9;
  manager.ClearAllLibraries();
  WriteStore(std::vector{SettingRow("RaceWonTimeout", 31)});
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(settings->RaceWonTimeout, 31);
  EXPECT_EQ(settings->DailyLoseLimit, 4);
  EXPECT_EQ(settings->MinRaceFinishTime, 9);
}

TEST_F(LibraryManagerTest, AFailedSettingsFileWritesNothing) {
  const std::shared_ptr<GameSettings> settings = manager.GameSettingsLibrary().GameSettings();
  WriteFile(records::StoreFileNameOf<MiniDataTypes::MiniGameSettings>(),
            StoreFile(std::vector{SettingRow("RaceWonTimeout", 30)}) + Prefix(50));
  EXPECT_TRUE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(settings->RaceWonTimeout, 0);
  EXPECT_EQ(manager.GameSettingsLibrary().GetVectorOfAllMinis(), nullptr);
}

TEST_F(LibraryManagerTest, ValuesByNameAndTheStaticDataVersion) {
  testsupport::LogCapture log;
  EXPECT_EQ(manager.CurrentStaticDataVersion(), std::nullopt);
  WriteStore(std::vector{SettingRow("RaceWonTimeout", 30)});
  WriteStore(std::vector{ConstantRow("StoredStaticDataVersion", "4.61"),
                         ConstantRow("redirectUrl", "https://example.invalid/r"),
                         ConstantRow("NoSuchConstant", "x")});
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(manager.CurrentStaticDataVersion(), "4.61");
  const GameConstants& constants = *manager.GameConstantsLibrary().GameConstants();
  EXPECT_EQ(constants.RedirectUrl, "https://example.invalid/r");
  EXPECT_EQ(constants.AppUrl, std::nullopt);

  const GameSettingsStaticDataLibrary& settings = manager.GameSettingsLibrary();
  EXPECT_EQ(settings.GetGameSettingValueByPropertyName("RaceWonTimeout"), 30);
  EXPECT_EQ(log.Errors().size(), 0u);
  EXPECT_EQ(settings.GetGameSettingValueByPropertyName("raceWonTimeout"), 0);
  EXPECT_EQ(manager.GameConstantsLibrary().GetGameConstantValueByPropertyName("NoSuchConstant"),
            "x");
  EXPECT_EQ(manager.GameConstantsLibrary().GetGameConstantValueByPropertyName("Missing"), "");
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"No static data value named raceWonTimeout",
                                                    "No static data value named Missing"}));
  // Named-value libraries build no per-record objects.
  EXPECT_FALSE(manager.GetObjectFromObjectID("GameSettings_1").has_value());
}

class FacadeTest : public LibraryManagerTest {};

TEST_F(FacadeTest, SettingsAreTheLibrarysObjectEvenBeforeAnyLoad) {
  StaticDataManager& facade = StaticDataManager::SharedInstance();
  GameSettings& settings = facade.GameSettings();
  EXPECT_EQ(&settings, manager.GameSettingsLibrary().GameSettings().get());
  EXPECT_EQ(settings.ConnectionRetries, 0);
}

TEST_F(FacadeTest, TheOverrideIsLaidOverTheLoadedSettingsAtEachConfiguration) {
  WriteStore(std::vector{SettingRow("DailyWinLimit", 3), SettingRow("RaceWonTimeout", 20)});
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  StaticDataManager& facade = StaticDataManager::SharedInstance();
  std::optional<std::string> overrideText = R"({"dailywinlimit": 5})";
  facade.SetGameSettingsOverrideSource([&] { return overrideText; });

  // The first read configures.
  EXPECT_EQ(facade.GameSettings().DailyWinLimit, 5);
  EXPECT_EQ(facade.GameSettings().RaceWonTimeout, 20);

  overrideText = R"({"RaceWonTimeout": 30})";
  EXPECT_FALSE(facade.ConfigureGameSettings().has_value());
  EXPECT_EQ(facade.GameSettings().DailyWinLimit, 5);
  EXPECT_EQ(facade.GameSettings().RaceWonTimeout, 30);
  // Seen through the library as well.
  EXPECT_EQ(manager.GameSettingsLibrary().GameSettings()->RaceWonTimeout, 30);

  overrideText = R"({"DailyLoseLimit": 2, "ConnectionRetries": 0.5, "DailyWinLimit": 7})";
  const std::optional<Error> error = facade.ConfigureGameSettings();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->IntValue(), StaticDataErrorCode::BadOverrideValue);
  EXPECT_EQ(facade.GameSettings().DailyLoseLimit, 2);
  EXPECT_EQ(facade.GameSettings().DailyWinLimit, 5);

  overrideText = std::nullopt;
  EXPECT_FALSE(facade.ConfigureGameSettings().has_value());
  // Loading the file again writes what it lists over the override.
  ASSERT_FALSE(manager.PopulateAllLibrariesFromLocalStores().has_value());
  EXPECT_EQ(facade.GameSettings().DailyWinLimit, 3);
  EXPECT_EQ(facade.GameSettings().DailyLoseLimit, 2);
}

}  // namespace
