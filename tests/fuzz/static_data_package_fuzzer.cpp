// The static data package beyond its unpack: the libraries filled from its store files, their
// indexes and the catalogue objects made from their records. The first byte picks a store file,
// the rest is that file; the package around it holds it alone. The libraries of a package that
// loads answer look-ups by id, make catalogue objects of what they find and rebuild their maps.
#include <iterator>
#include <string>

#include "records/store_file.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/zip_in_memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const fuzz::Picked input = fuzz::Pick(data, size);
  const std::string_view name =
      records::kStoreFileNames[input.pick % records::kStoreFileNames.size()];
  const std::string package = fuzz::ZipInMemory({{std::string(name), std::string(input.text())}});
  StaticDataLibraryManager manager;
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(package.data()), package.size());
  if (StaticDataPackage::PopulateAllLibraries(manager, bytes)) return 0;
  for (IStaticDataLibrary* library : manager.Registry()) {
    if (library->MiniCount() == 0) continue;
    for (int32_t id = -1; id < 64; ++id) {
      const std::any record = library->GetMiniFromIntUniqueID(id);
      if (record.has_value()) library->CreateAndPopulateStaticObjectFromMini(record);
    }
    library->ClearAllData();
    library->UpdateMaps();
  }
  return 0;
}
