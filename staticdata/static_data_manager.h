// StaticDataManager: the facade through which the game asks questions of the static data
// catalogue. It forwards to the libraries of StaticDataLibraryManager and owns the access to the
// settings in force: the game-settings library's object with the per-player override laid over
// it at every log-in. The query operations of each catalogue domain join this class with their
// libraries. One instance per process, created on first use. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/error.h"
#include "staticdata/car_catalogue_queries.h"
#include "staticdata/game_settings.h"

class StaticDataManager : public CarCatalogueQueries {
 public:
  // Gives the current per-player override text (the log-in extras' settings override), or none
  // when there are no log-in extras or no override. Installed at start-up by the player state.
  using OverrideSource = std::function<std::optional<std::string>()>;

  static StaticDataManager& SharedInstance();

  // The settings in force. Binds them first (ConfigureGameSettings) when none are held yet, so
  // this is never null, even before any static data is loaded.
  ::GameSettings& GameSettings();
  // Binds the game-settings library's object, then lays the per-player override over it. An
  // override that cannot be applied is returned; the entries before the failing one stay applied
  // and the binding stays.
  std::optional<Error> ConfigureGameSettings();
  void SetGameSettingsOverrideSource(OverrideSource source) { overrideSource_ = std::move(source); }

  // Has no effect: the facade is never cleared as a whole.
  void ClearData() {}

 private:
  StaticDataManager() = default;

  std::shared_ptr<::GameSettings> gameSettings_;
  OverrideSource overrideSource_;
};
