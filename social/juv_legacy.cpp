/*
 * Reads the first row of a small SQLite store, joins its values into one text, and splits that
 * text again into the two ids of a DeviceInfo. The reading half answers the empty text for a
 * missing store, a failed open or query and an empty result alike, so the game's half needs a
 * single check before it splits. A successful split raises a static flag, which the loading step
 * sees through the function that the install call puts in its slot.
 */
#include "social/juv_legacy.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

#include "app/loading/loading_finish_slots.h"
#include "engine/component_registry.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/system_info.h"
#include "foundation/juv_log.h"
#include "model/device_info.h"
#include "social/legacy_texts.h"

namespace {

struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

std::optional<std::vector<JUVLegacyUtil::Row>> JUVLegacyUtil::performQuery(const std::string& query,
                                                                         sqlite3* database) {
  sqlite3_stmt* raw = nullptr;
  // SQLite answers OK with a null statement for a query that is empty or only a comment, hence the
  // second test.
  if (sqlite3_prepare_v2(database, query.c_str(), static_cast<int>(query.size()), &raw, nullptr) != SQLITE_OK ||
      !raw) {
    Debug::Log(LegacyTexts::PrepareFailed);
    return std::nullopt;
  }
  // Owned from here on, so the statement is finalised before getLegacyInfo closes the database;
  // sqlite3_close refuses while a statement is still open.
  std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
  std::vector<Row> rows;
  // Anything but a row ends the loop, so an error after two rows still returns those two.
  while (sqlite3_step(raw) == SQLITE_ROW) {
    Row row;
    const int columns = sqlite3_column_count(raw);
    for (int column = 0; column < columns; ++column) {
      switch (sqlite3_column_type(raw, column)) {
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(raw, column)));
          break;
        case SQLITE_FLOAT:
          row.emplace_back(sqlite3_column_double(raw, column));
          break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
          // The text is fetched before its byte count, the order SQLite asks for, since fetching
          // may convert the value. The count also keeps zero bytes inside the text.
          row.emplace_back(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(raw, column))));
          break;
        }
        case SQLITE_NULL:
          row.emplace_back(std::monostate{});
          break;
        default:
          Debug::Log(LegacyTexts::UnknownDatatype);
          // The empty text holds the column's place, so later columns keep their index.
          row.emplace_back(std::string());
          break;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string JUVLegacyUtil::Text(const Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&value)) {
    char text[32];
    // 17 significant digits are enough to read the same double back, and the longest result, about
    // 24 characters, fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", *real);
    return text;
  }
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return "";
}

std::string JUVLegacyUtil::getLegacyInfo() {
  const std::filesystem::path path = Application::DocumentsPath() / LegacyTexts::StoreFileName;
  std::error_code error;
  // With the error code passed in, a failed check does not throw and reads as no store.
  if (!std::filesystem::exists(path, error)) return "";
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite usually hands back a handle even when opening fails, so it is owned before the result
  // is tested.
  std::unique_ptr<sqlite3, CloseDatabase> database(raw);
  if (opened != SQLITE_OK) {
    Debug::Log(LegacyTexts::OpenFailed);
    return "";
  }
  const auto rows = performQuery(std::string(LegacyTexts::Query), raw);
  if (!rows) return "";
  // The values stay out of the log: they are the player's identity.
  for (const Row& row : *rows) {
    Debug::Log(std::string(LegacyTexts::RowPrefix) + std::to_string(row.size()) + std::string(LegacyTexts::RowSuffix));
  }
  if (rows->empty()) return "";
  std::string result;
  // A null still gets its separator: "u1" and null become "u1,", which later splits into "u1" and
  // an empty hashed id.
  for (size_t i = 0; i < rows->front().size(); ++i) {
    if (i > 0) result += LegacyTexts::Separator;
    result += Text(rows->front()[i]);
  }
  return result;
}

std::string JUVGetLegacyInfo() { return JUVLegacyUtil::getLegacyInfo(); }

std::shared_ptr<DeviceInfo> JUVLegacy::GetLegacyDeviceInfoStatic() {
  const std::string text = JUVGetLegacyInfo();
  if (text.empty()) return nullptr;
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t comma = text.find(LegacyTexts::Separator, start);
    // For "u1,h1" the first pass cuts "u1" and moves start to 3; the second finds no separator and
    // takes the rest, "h1".
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + LegacyTexts::Separator.size();
  }
  if (parts.size() < 2) return nullptr;
  // The query has two columns: a third part means an id held the separator, and which of the
  // parts belong to which id cannot be told.
  if (parts.size() > 2 || parts[0].empty()) {
    JUVLog::Warning(LegacyTexts::IdentityRefused);
    return nullptr;
  }
  LegacyIdentityFound = true;
  auto info = std::make_shared<DeviceInfo>();
  info->MarkInitialised();
  info->UserID = parts[0];
  info->HashedID = parts[1];
  return info;
}

bool ApplicationUtil::getIsContentTool() {
  return ComponentRegistry::Find(std::string(LegacyTexts::ContentToolClassName)) != nullptr;
}

std::string ApplicationUtil::getRootAppPath() {
  std::string path = DataFolder::PersistentDataPath();
  // Without the setting the platform reads as 8, which gets no suffix.
  const int64_t platform = Settings::GetInt("device.platform", 8);
  if (platform == 0 || platform == 1 || platform == 7) path += LegacyTexts::RootAppPathSuffix;
  return path;
}

void InstallLegacyIdentity() {
  // Static, because the slot keeps this pointer after the function has returned.
  static JUVLegacy legacy;
  ServiceSlot<VCLegacyIdentityService>::Install(&legacy);
  // The flag is read when the loading step asks, not at installation, when it is still false.
  LoadingFinishSlotsOf().LegacyDataFound = [] { return JUVLegacy::LegacyIdentityFound; };
}
