/*
 * Brings the static data into memory at start and prints it back on request. Loading resolves the
 * package path, unpacks the package and fills the shared StaticDataLibraryManager. The print
 * command loads nothing itself: it reads that same manager and the settings held by
 * StaticDataManager, so the load has to come first for its counts to mean anything.
 */
#include "tools/velocare/static_data_start.h"

#include <cstdio>
#include <string>

#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/install_paths.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"
#include "records/store_file.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "staticdata/static_data_package.h"
#include "tools/velocare/car_listing.h"

std::filesystem::path StaticDataPackagePath() {
  // The configured path is returned without checking that the file exists, so a wrong setting only
  // shows up when the package is loaded.
  if (std::optional<std::string> setting = Settings::Get("static_data.package")) return *setting;
  // When the lookup finds nothing, callers still get a concrete path beside the executable, which
  // may name a file that is not there.
  return InstallPaths::Find(records::kStaticDataPackageName)
      .value_or(InstallPaths::ExecutableFolder() / records::kStaticDataPackageName);
}

bool LoadStaticDataAtStart() {
  // The engine is not running yet: the store files are read and decoded on a pool of its size.
  WorkerPool workers(EngineOptions{}.workerThreads);
  bool unpackFailed = false;
  // An empty optional means success. unpackFailed only chooses the word in the message, telling an
  // unpacking failure from a loading one.
  if (std::optional<Error> error =
          StaticDataPackage::UnpackAndLoad(StaticDataPackagePath(),
                                           StaticDataLibraryManager::SharedInstance(), &workers,
                                           &unpackFailed)) {
    std::fprintf(stderr, "velocare: static data not %s: %s\n",
                 unpackFailed ? "unpacked" : "loaded", error->LocalizedDescription().c_str());
    return false;
  }
  return true;
}

int RunDataCommand() {
  const StaticDataLibraryManager& manager = StaticDataLibraryManager::SharedInstance();
  const std::optional<std::string> version = manager.CurrentStaticDataVersion();
  std::printf("static data %s from %s\n", version ? version->c_str() : "(no version)",
              StaticDataPackagePath().c_str());
  std::size_t total = 0;
  for (const IStaticDataLibrary* library : manager.Registry()) {
    std::printf("  %-24s %-36s %6zu\n", library->JsonObjectName().c_str(),
                library->DataPopulator()->GetLocalFileName().c_str(), library->MiniCount());
    total += library->MiniCount();
  }
  std::printf("  %zu records in %zu libraries\n", total, manager.Registry().size());

  std::printf("game settings:\n");
  const GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
  for (const GameSettingField& field : GameSettingFields()) {
    // The temporary string gives %s terminated text and lives until printf returns.
    std::printf("  %-46s %s\n", std::string(field.name).c_str(),
                FormatGameSettingValue(field.Get(settings)).c_str());
  }
  std::printf("game constants:\n");
  const GameConstants& constants = *manager.GameConstantsLibrary().GameConstants();
  for (const GameConstantField& field : GameConstantFields()) {
    // Each table row holds a pointer to a member of GameConstants, so the table decides what is
    // printed and in which order. An unset constant prints as (none), while one set to empty text
    // prints as a blank.
    const std::optional<std::string>& value = constants.*(field.member);
    std::printf("  %-46s %s\n", std::string(field.name).c_str(), value ? value->c_str() : "(none)");
  }
  PrintCatalogueCars(stdout);
  return 0;
}
