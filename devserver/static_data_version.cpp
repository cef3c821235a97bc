/*
 * Opens a static data package held in memory as a zip, unpacks its game constant store file,
 * decodes the rows and returns the value of the stored version row. A step that fails ends in an
 * empty result, so a caller cannot tell a broken package from one without a version. The archive
 * reads straight from the caller's bytes, which must stay alive during the call.
 */
#include "devserver/static_data_version.h"

#include <zip.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "records/settings_records.h"
#include "records/store_file.h"

namespace devserver {
namespace {

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The client names the constant with its first letter upper-cased; the rows keep it lower.
bool IsStoredVersionName(std::string_view name) {
  return name == "storedStaticDataVersion" || name == "StoredStaticDataVersion";
}

}  // namespace

std::optional<std::string> PackageStaticDataVersion(std::string_view package) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller: freeing the source does not free the package's bytes.
  zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return std::nullopt;
  }
  // A successful open hands the source to the archive, whose discard releases it; after a failed
  // open it must be freed by hand.
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
  zip_error_fini(&error);
  if (!archive) {
    zip_source_free(source);
    return std::nullopt;
  }
  const std::string name(records::StoreFileNameOf<MiniDataTypes::MiniGameConstant>());
  const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The package is the double's own file; the bound only keeps a broken one from taking memory.
  constexpr zip_uint64_t kLimit = zip_uint64_t{16} << 20;
  // The size means something only when its valid bit is set, and it is checked before it sizes the
  // buffer below.
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE) || stat.size > kLimit) {
    return std::nullopt;
  }
  const std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(stat.size);
  const zip_int64_t read = zip_fread(file.get(), bytes.data(), stat.size);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) return std::nullopt;
  std::vector<MiniDataTypes::MiniGameConstant> constants;
  if (!records::ReadStoreFile(std::span<const std::uint8_t>(bytes), constants)) return std::nullopt;
  for (const auto& constant : constants) {
    if (!IsStoredVersionName(constant.get_property_name().value_or(""))) continue;
    const std::string& version = constant.get_property_value();
    // The first matching row decides: an empty value ends the search.
    if (version.empty()) return std::nullopt;
    return version;
  }
  return std::nullopt;
}

}  // namespace devserver
