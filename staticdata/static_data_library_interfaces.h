// The two interfaces through which the library manager drives every static data library alike:
// IStaticDataLibrary (a library of one record type) and IStaticDataPopulator (what connects it
// with its store file). Untyped records and objects travel as std::any holding a pointer to the
// record or a shared pointer to the object. Main thread only.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/error.h"

class IStaticDataPopulator;

// The records of one store file, read by a library's ReadStoreFileRecords and not yet taken.
class StoreFileRecords {
 public:
  virtual ~StoreFileRecords() = default;
};

class IStaticDataLibrary {
 public:
  virtual ~IStaticDataLibrary() = default;

  virtual IStaticDataPopulator* DataPopulator() const = 0;
  // Reads every record of a store file's bytes and makes them the library's records. On an error
  // the library keeps the records it had.
  virtual std::optional<Error> CreateAndPopulateMinis(std::span<const uint8_t> storeFile) = 0;
  // The two halves of CreateAndPopulateMinis. Reading the records touches nothing of the library,
  // so it may run on a worker thread while the library is in use; taking them makes them the
  // library's records (records read by another library's type are refused with an error logged).
  virtual std::optional<Error> ReadStoreFileRecords(
      std::span<const uint8_t> storeFile, std::unique_ptr<StoreFileRecords>& records) const = 0;
  virtual void TakeStoreFileRecords(std::unique_ptr<StoreFileRecords> records) = 0;
  // Does nothing in every library.
  virtual void CreateAndGetVectorOfMinis(int32_t /*count*/) {}
  // Rebuilds the id index and the library's own maps from its records.
  virtual void UpdateMaps() = 0;
  // Drops the built catalogue objects; records and maps stay.
  virtual void ClearAllData() = 0;

  // The type's object name, which resolves object ids.
  virtual const std::string& JsonObjectName() const = 0;
  // Exact, case-sensitive.
  virtual bool CanHandleJSONObjectName(std::string_view name) const {
    return name == JsonObjectName();
  }

  // Records loaded (0 before the first load).
  virtual std::size_t MiniCount() const = 0;
  // `const Record*` of the record with this key, or empty. A library answers only for its own
  // key type: integer-keyed libraries answer empty for every text and text-keyed ones for every
  // integer.
  virtual std::any GetMiniFromIntUniqueID(int32_t id) const = 0;
  virtual std::any GetMiniFromStringUniqueID(std::string_view key) const = 0;
  // Records are never deleted.
  virtual bool DeleteMiniWithIntUniqueID(int32_t /*id*/) { return false; }
  virtual bool DeleteMiniWithStringUniqueID(std::string_view /*key*/) { return false; }
  // A new catalogue object around the record given as `const Record*`; empty for an empty or
  // null record. A record of another type is an error: logged, and the answer is empty.
  virtual std::any CreateAndPopulateStaticObjectFromMini(const std::any& record) const = 0;
};

class IStaticDataPopulator {
 public:
  virtual ~IStaticDataPopulator() = default;

  // The store file's name in the persistent data folder.
  virtual const std::string& GetLocalFileName() const = 0;
  // The client never writes a store file: these do nothing.
  virtual void OverwriteLocalFileWithTemporaryAndDestroyTemporaryFile() {}
  virtual void SaveLibraryToLocalFile() {}
  virtual void SaveLibraryToLocalTemporaryFile() {}
  // Loads the library from its store file. An absent file leaves the library as it was.
  virtual std::optional<Error> PopulateLibraryFromLocalFile() = 0;
  // Loads the library from a store file's bytes (a package entry read in memory): records, then
  // AfterLoad, then UpdateMaps; on an error neither hook runs and the old records stay.
  virtual std::optional<Error> PopulateLibraryFromStoreFile(std::span<const uint8_t> storeFile) = 0;
  // The same from records the library has read already (ReadStoreFileRecords): they are taken,
  // then AfterLoad, then UpdateMaps.
  virtual void PopulateLibraryFromStoreFileRecords(std::unique_ptr<StoreFileRecords> records) = 0;
  virtual void BeforeSave() {}
  virtual void AfterSave() {}
  // Runs after each successful read, before the maps are rebuilt.
  virtual void AfterLoad(const std::optional<std::string>& /*name*/) {}
  virtual std::string GetTemporaryLocalFileName() const = 0;
};
