// The two libraries whose records are named values instead of catalogue objects: the game
// settings (name -> whole number) and the game constants (name -> text). Each holds one record
// object for its whole life, created with every value zero, false or absent; every load writes
// the rows it carries into that same object by name, so a setting a later file omits keeps its
// value. Neither builds per-record objects. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "records/my_serializer.h"
#include "staticdata/abstract_static_data_library.h"
#include "staticdata/game_settings.h"
#include "staticdata/mini_library.h"

using MiniGameSettingsLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniGameSettings,
                          &MiniDataTypes::MiniGameSettings::get_property_name>;
using MiniGameConstantsLibrary =
    FieldKeyedMiniLibrary<MiniDataTypes::MiniGameConstant,
                          &MiniDataTypes::MiniGameConstant::get_property_name>;

// The text with its first character upper-cased; empty for empty text.
std::string UppercaseFirst(std::string_view text);

class GameSettingsStaticDataLibrary final
    : public AbstractStaticDataLibrary<MiniGameSettingsLibrary> {
 public:
  GameSettingsStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  // The one settings object of this library; shared so that holders outlive a dropped manager.
  const std::shared_ptr<::GameSettings>& GameSettings() const { return settings_; }
  // The row's value by its exact name; 0 with an error logged when there is no such row.
  int32_t GetGameSettingValueByPropertyName(std::string_view name) const;
  // Writes every row, in file order, into the settings object (the populator's after-load step).
  void ApplyRows();

  std::any CreateAndPopulateStaticObjectFromMini(const std::any&) const override { return {}; }

 private:
  std::shared_ptr<::GameSettings> settings_ = std::make_shared<::GameSettings>();
};

class GameConstantsStaticDataLibrary final
    : public AbstractStaticDataLibrary<MiniGameConstantsLibrary> {
 public:
  GameConstantsStaticDataLibrary(std::string jsonObjectName, std::string localFileName);

  const std::shared_ptr<::GameConstants>& GameConstants() const { return constants_; }
  // The row's value by its exact name; empty with an error logged when there is no such row.
  std::string GetGameConstantValueByPropertyName(std::string_view name) const;
  void ApplyRows();

  std::any CreateAndPopulateStaticObjectFromMini(const std::any&) const override { return {}; }

 private:
  std::shared_ptr<::GameConstants> constants_ = std::make_shared<::GameConstants>();
};

// The populator of a named-value library: its after-load step writes the rows into the held
// object.
template <class TLibrary>
class NamedValueStaticDataPopulator final : public AbstractStaticDataPopulator {
 public:
  NamedValueStaticDataPopulator(TLibrary& library, std::string localFileName)
      : AbstractStaticDataPopulator(library, std::move(localFileName)), library_(&library) {}
  void AfterLoad(const std::optional<std::string>&) override { library_->ApplyRows(); }
  static std::string UppercaseFirst(std::string_view text) { return ::UppercaseFirst(text); }

 private:
  TLibrary* library_;
};

using GameSettingsStaticDataPopulator =
    NamedValueStaticDataPopulator<GameSettingsStaticDataLibrary>;
using GameConstantsStaticDataPopulator =
    NamedValueStaticDataPopulator<GameConstantsStaticDataLibrary>;
