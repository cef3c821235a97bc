/*
 * Builds the static data libraries, keeps them in one registry and sends loads, clearing and
 * object-id look-ups through it. Both load paths first wait for background unpacks, then walk the
 * registry: one reads each file in turn on the calling thread, the other lists the files it finds
 * and passes them on with the worker pool. An object id is split at its separator; the name part
 * picks the library and the number part the record that the object is built around.
 */
#include "staticdata/static_data_library_manager.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/data_folder.h"
#include "foundation/archive_unpacker.h"
#include "records/store_file.h"
#include "staticdata/inventory_catalogue_services.h"
#include "staticdata/static_data_error.h"
#include "staticdata/store_file_loading.h"

namespace {

// Holding a pointer rather than the manager itself lets OnApplicationQuit destroy the instance and
// a later SharedInstance build a new one.
std::unique_ptr<StaticDataLibraryManager>& Instance() {
  static std::unique_ptr<StaticDataLibraryManager> instance;
  return instance;
}

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A signed decimal 32-bit integer with surrounding blanks and one leading sign allowed.
std::optional<int32_t> ParseObjectNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts a minus sign of its own, so without this digit test "--7" and "+-7" would
  // parse. It also turns away a lone sign and a blank after the sign.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  int64_t magnitude = 0;
  // Parsing in 64 bits leaves room for the magnitude 2147483648, so "-2147483648" is accepted
  // while "2147483648" fails the range test below. Longer numbers that overflow 64 bits set `ec`,
  // and "7x" stops before the end of the text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

}  // namespace

StaticDataLibraryManager& StaticDataLibraryManager::SharedInstance() {
  std::unique_ptr<StaticDataLibraryManager>& instance = Instance();
  // The pointer is set only after the constructor returns, so nothing the constructor runs may
  // call SharedInstance: it would find null and start a second construction.
  if (!instance) instance = std::make_unique<StaticDataLibraryManager>();
  return *instance;
}

void StaticDataLibraryManager::OnApplicationQuit() {
  Instance().reset();
}

StaticDataLibraryManager::StaticDataLibraryManager() {
  // Each library answers to its type's name and reads the store file named for its record type.
#define VELOCARE_LIBRARY_CREATE(Name, Accessor, access)                               \
  Accessor##_ = std::make_unique<Name##StaticDataLibrary>(                            \
      #Name, std::string(records::StoreFileNameOf<Name##StaticDataLibrary::Mini>())); \
  AddStaticDataLibrary(*Accessor##_);
  // The order of this list becomes the registry order, which loads and name look-ups follow. The
  // expansion must come before the part fusion library, which is built from two of the libraries
  // made here.
  VELOCARE_STATIC_DATA_LIBRARIES(VELOCARE_LIBRARY_CREATE)
#undef VELOCARE_LIBRARY_CREATE
  partFusion_ =
      std::make_unique<::PartFusionStaticDataLibrary>(*CarPartLibrary_, *EnginePartLibrary_);
  InstallInventoryCatalogueServices();
}

std::optional<Error> StaticDataLibraryManager::PopulateAllLibrariesFromLocalStores() {
  // The files of an unpack still being put in place are read once they are.
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  for (IStaticDataLibrary* library : registry_) {
    if (std::optional<Error> error = library->DataPopulator()->PopulateLibraryFromLocalFile()) {
      return error;
    }
  }
  return std::nullopt;
}

std::optional<Error> StaticDataLibraryManager::PopulateAllLibrariesFromLocalStores(
    WorkerPool& workers) {
  ArchiveUnpacker::WaitForBackgroundUnpacks();
  std::vector<StoreFileLoad> loads;
  loads.reserve(registry_.size());
  for (IStaticDataLibrary* library : registry_) {
    std::filesystem::path path = DataFolder::Path() / library->DataPopulator()->GetLocalFileName();
    std::error_code ec;
    // With an error code the call does not throw; a path that cannot be checked counts as absent
    // and is left out.
    if (!std::filesystem::exists(path, ec)) continue;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest value of its type, so it is replaced by 0; the file
    // stays in the list.
    if (ec) size = 0;
    // The reader owns its path because it runs after this iteration's local is gone.
    loads.push_back({library,
                     [path = std::move(path)](std::vector<uint8_t>& bytes) {
                       return AbstractStaticDataPopulator::ReadLocalFile(path, bytes);
                     },
                     size});
  }
  return PopulateLibrariesInOrder(std::move(loads), &workers);
}

void StaticDataLibraryManager::ClearAllLibraries() {
  for (IStaticDataLibrary* library : registry_) library->ClearAllData();
}

std::any StaticDataLibraryManager::GetObjectFromObjectID(std::string_view objectId,
                                                         std::optional<Error>* formatError) const {
  const std::size_t separator = objectId.find(CompositeKeySeparator);
  // Exactly one separator is allowed: "Name_12" splits into "Name" and "12", while "Name" and
  // "A_B_12" give an empty answer and no format error.
  if (separator == std::string_view::npos ||
      objectId.find(CompositeKeySeparator, separator + 1) != std::string_view::npos) {
    return {};
  }
  const std::string_view name = objectId.substr(0, separator);
  const std::string_view number = objectId.substr(separator + 1);
  IStaticDataLibrary* library = nullptr;
  for (IStaticDataLibrary* candidate : registry_) {
    if (candidate && candidate->CanHandleJSONObjectName(name)) {
      library = candidate;
      break;
    }
  }
  if (!library) return {};
  // Parsed only once a library has accepted the name, so an unknown name with a bad number sets no
  // error. `formatError` is written in the failing case alone; a caller that reuses one must clear
  // it first.
  const std::optional<int32_t> id = ParseObjectNumber(number);
  if (!id) {
    if (formatError) {
      *formatError = StaticDataError(StaticDataErrorCode::BadObjectID,
                                     "object id " + std::string(objectId) + " has no number");
    }
    return {};
  }
  // An unknown id, or a library with text keys, yields an empty record here, which the library
  // turns into an empty object.
  return library->CreateAndPopulateStaticObjectFromMini(library->GetMiniFromIntUniqueID(*id));
}

std::optional<std::string> StaticDataLibraryManager::CurrentStaticDataVersion() const {
  return GameConstantsLibrary().GameConstants()->StoredStaticDataVersion;
}
