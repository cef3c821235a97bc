/*
 * Loads one library from its store file in stages: the file is read whole, its bytes are decoded
 * into records, and the records are handed over. The steps that report errors come before the
 * hand-over, so a failed load leaves the library with what it had. Records decoded on a worker
 * enter at the last stage.
 */
#include "staticdata/static_data_populator.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/data_folder.h"
#include "staticdata/static_data_error.h"
#include "staticdata/store_file_loading.h"

std::optional<Error> AbstractStaticDataPopulator::ReadLocalFile(const std::filesystem::path& path,
                                                                std::vector<uint8_t>& bytes) {
  // Opened at its end so that tellg gives the size; -1 covers a failed open, while 0 is a valid
  // empty file.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) {
    return StaticDataError(StaticDataErrorCode::UnreadableFile, "cannot open " + path.string());
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return StaticDataError(StaticDataErrorCode::UnreadableFile, "cannot read " + path.string());
  }
  return std::nullopt;
}

std::optional<Error> AbstractStaticDataPopulator::PopulateLibraryFromLocalFile() {
  const std::filesystem::path path = DataFolder::Path() / GetLocalFileName();
  std::error_code ec;
  // A missing file is no error and leaves the library as it was; a path that cannot be queried
  // counts as missing too.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (std::optional<Error> error = ReadLocalFile(path, bytes)) return error;
  std::optional<Error> error = PopulateLibraryFromStoreFile(bytes);
  ReleaseStoreFileBytes(bytes);
  return error;
}

std::optional<Error> AbstractStaticDataPopulator::PopulateLibraryFromStoreFile(
    std::span<const uint8_t> storeFile) {
  std::unique_ptr<StoreFileRecords> records;
  if (std::optional<Error> error = library_->ReadStoreFileRecords(storeFile, records)) return error;
  PopulateLibraryFromStoreFileRecords(std::move(records));
  return std::nullopt;
}

void AbstractStaticDataPopulator::PopulateLibraryFromStoreFileRecords(
    std::unique_ptr<StoreFileRecords> records) {
  library_->TakeStoreFileRecords(std::move(records));
  AfterLoad(std::nullopt);
  // Comes last so that the maps index the records just taken.
  library_->UpdateMaps();
}
