#include "devserver/localisation_package.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace devserver {
namespace {

constexpr const char kEntryName[] = "English.txt";
// The toolkit's key-value text: one "key = value" per line.
constexpr const char kEntryText[] =
    "LOADING = Loading\nOK = OK\nRETRY = Retry\nRESTART = Restart\n"
    "// The garage's texts: the customise tree's paint category and the item status bars.\n"
    "GARAGE_PAINT_CATEGORY = Paint\nGARAGE_ACTION_PAINT = Paint\n"
    "GARAGE_PAINT_CONFIRM_TITLE = Paint the car {0}?\nGARAGE_PAINT_CONFIRM = Paint\n"
    "GARAGE_BUY = Buy\nGARAGE_INSTALL = Install\n"
    "GARAGE_BUY_TITLE_FORMAT = Buy {0} {1}?\nGARAGE_BUY_CONFIRM = Buy\n"
    "COMMON_CANCEL = Cancel\n"
    "// The world map's page captions and its first two cities.\n"
    "WORLD_MAP_ROUND_FORMAT = ROUND {0} OF {1}\nWORLD_MAP_STAGE_FORMAT = STAGE {0} OF {1}\n"
    "WORLD_MAP_CITY_0 = Harbor\nWORLD_MAP_CITY_1 = Downtown\n";

}  // namespace

std::optional<std::string> LocalisationPackage() {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) return std::nullopt;
  zip_source_keep(buffer);
  std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, zip_source_free);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (!archive) return std::nullopt;
  zip_source_t* entry = zip_source_buffer(archive, kEntryText, sizeof(kEntryText) - 1, 0);
  if (!entry || zip_file_add(archive, kEntryName, entry, ZIP_FL_ENC_UTF_8) < 0) {
    if (entry) zip_source_free(entry);
    zip_discard(archive);
    return std::nullopt;
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return std::nullopt;
  }
  if (zip_source_open(buffer) != 0) return std::nullopt;
  zip_source_seek(buffer, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  const zip_int64_t read = zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(bytes.size()));
  zip_source_close(buffer);
  if (read != size) return std::nullopt;
  return bytes;
}

}  // namespace devserver
