/*
 * Holds the one facade and binds the game settings on first use or on request, applying the
 * player's override text to the bound object.
 */
#include "staticdata/static_data_manager.h"

#include "foundation/juv_log.h"
#include "staticdata/game_settings_override.h"
#include "staticdata/static_data_library_manager.h"

StaticDataManager& StaticDataManager::SharedInstance() {
  static StaticDataManager instance;
  return instance;
}

void StaticDataManager::ResetForTests() { SharedInstance() = StaticDataManager(); }

GameSettings& StaticDataManager::GameSettings() {
  if (!gameSettings_) {
    if (std::optional<Error> error = ConfigureGameSettings()) {
      // Logging is enough here: the binding is made before the override is tried, so the
      // dereference below holds even after a failure.
      JUVLog::Error("Game settings override not applied: " + error->LocalizedDescription());
    }
  }
  return *gameSettings_;
}

std::optional<Error> StaticDataManager::ConfigureGameSettings() {
  gameSettings_ = StaticDataLibraryManager::SharedInstance().GameSettingsLibrary().GameSettings();
  if (!overrideSource_) return std::nullopt;
  const std::optional<std::string> text = overrideSource_();
  if (!text || text->empty()) return std::nullopt;
  return ApplyGameSettingsOverride(*gameSettings_, *text);
}
