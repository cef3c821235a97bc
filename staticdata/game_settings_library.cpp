/*
 * Loads named rows into one typed object per library. Each constructor installs a populator whose
 * after-load step calls ApplyRows, which finds the field for each row name and stores the row's
 * value there. The two value getters bypass that object and look up the rows themselves, so they
 * need the row's exact name, while ApplyRows upper-cases the first character before it searches.
 */
#include "staticdata/game_settings_library.h"

#include <cctype>

#include "foundation/juv_log.h"

namespace {
constexpr std::string_view kMissingValuePrefix = "No static data value named ";
}  // namespace

std::string UppercaseFirst(std::string_view text) {
  std::string result(text);
  if (!result.empty()) {
    // std::toupper is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes from 0x80 up, hence the cast to unsigned char.
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
  }
  return result;
}

GameSettingsStaticDataLibrary::GameSettingsStaticDataLibrary(std::string jsonObjectName,
                                                             std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), localFileName) {
  // The base above gets a copy of localFileName, because the populator needs the name as well.
  SetDataPopulator(std::make_unique<GameSettingsStaticDataPopulator>(*this, localFileName));
}

int32_t GameSettingsStaticDataLibrary::GetGameSettingValueByPropertyName(
    std::string_view name) const {
  if (const MiniDataTypes::MiniGameSettings* row = GetMiniObjectFromUniqueID(name)) {
    return row->get_property_value();
  }
  JUVLog::Error(std::string(kMissingValuePrefix) + std::string(name));
  return 0;
}

void GameSettingsStaticDataLibrary::ApplyRows() {
  const auto* rows = GetVectorOfAllMinis();
  if (!rows) return;
  for (const MiniDataTypes::MiniGameSettings& row : *rows) {
    // A row named "maxCars" is looked up as "MaxCars". A row without a matching field is skipped
    // with no log.
    if (const GameSettingField* field =
            FindGameSettingField(UppercaseFirst(row.get_property_name()))) {
      field->StoreRowValue(*settings_, row.get_property_value());
    }
  }
}

GameConstantsStaticDataLibrary::GameConstantsStaticDataLibrary(std::string jsonObjectName,
                                                               std::string localFileName)
    : AbstractStaticDataLibrary(std::move(jsonObjectName), localFileName) {
  SetDataPopulator(std::make_unique<GameConstantsStaticDataPopulator>(*this, localFileName));
}

std::string GameConstantsStaticDataLibrary::GetGameConstantValueByPropertyName(
    std::string_view name) const {
  if (const MiniDataTypes::MiniGameConstant* row = GetMiniObjectFromUniqueID(name)) {
    return row->get_property_value();
  }
  JUVLog::Error(std::string(kMissingValuePrefix) + std::string(name));
  return {};
}

void GameConstantsStaticDataLibrary::ApplyRows() {
  const auto* rows = GetVectorOfAllMinis();
  if (!rows) return;
  for (const MiniDataTypes::MiniGameConstant& row : *rows) {
    // The name is optional in these rows; an absent one is searched for as empty text.
    if (const GameConstantField* field =
            FindGameConstantField(UppercaseFirst(row.get_property_name().value_or("")))) {
      (*constants_).*(field->member) = row.get_property_value();
    }
  }
}
