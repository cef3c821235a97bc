// StaticDataLibraryManager: the one owner and registry of the static data libraries. Creates
// every library in its fixed order, keeps each behind a typed accessor, populates all registered
// libraries from their store files in registration order, clears them, resolves object ids
// ("<object name>_<id>") and gives the static data version held. One instance per run, created on
// first use and dropped at application quit. Main thread only.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/error.h"
#include "staticdata/static_data_libraries.h"

class WorkerPool;

class StaticDataLibraryManager {
 public:
  // Created on first access; a new, empty manager after OnApplicationQuit.
  static StaticDataLibraryManager& SharedInstance();
  // Drops the shared instance. References to it and its libraries are no longer valid.
  static void OnApplicationQuit();

  StaticDataLibraryManager();
  StaticDataLibraryManager(const StaticDataLibraryManager&) = delete;
  StaticDataLibraryManager& operator=(const StaticDataLibraryManager&) = delete;

#define VELOCARE_LIBRARY_ACCESSOR(Name, Accessor, access) \
  access:                                                 \
  Name##StaticDataLibrary& Accessor() const {             \
    return *Accessor##_;                                  \
  }
  VELOCARE_STATIC_DATA_LIBRARIES(VELOCARE_LIBRARY_ACCESSOR)
#undef VELOCARE_LIBRARY_ACCESSOR

 public:
  // Built from the body-part and engine-part libraries; not in the registry.
  ::PartFusionStaticDataLibrary& PartFusionStaticDataLibrary() const {
    return *partFusion_;
  }

  // Appends to the registry, without a duplicate test.
  void AddStaticDataLibrary(IStaticDataLibrary& library) {
    registry_.push_back(&library);
  }
  const std::vector<IStaticDataLibrary*>& Registry() const {
    return registry_;
  }

  // Loads every registered library from its store file in the persistent data folder, in
  // registration order. Absent files are skipped. The first read failure ends the pass and is
  // returned: the libraries before it keep their new records, those after it are not loaded.
  // An unpack of this process still putting files in place in the background is waited for
  // first (ArchiveUnpacker::WaitForBackgroundUnpacks).
  std::optional<Error> PopulateAllLibrariesFromLocalStores();
  // The same, with the store files read and decoded ahead on the workers; each library still
  // takes its records on this thread, in order, and the result and errors are the same.
  std::optional<Error> PopulateAllLibrariesFromLocalStores(WorkerPool& workers);
  // Drops every registered library's built objects; records stay.
  void ClearAllLibraries();

  // The catalogue object of an object id, or empty: a wrong number of parts, an unknown object
  // name or an unknown id. A number part that does not parse sets `formatError`.
  std::any GetObjectFromObjectID(std::string_view objectId,
                                 std::optional<Error>* formatError = nullptr) const;

  // The game constants' StoredStaticDataVersion as loaded; none when no file provided it.
  std::optional<std::string> CurrentStaticDataVersion() const;

  // Preference keys meant for a kept static data version; nothing reads or writes them.
  static std::string_view StaticDataVersionUserDefaultKey() {
    return "StaticDataVersion";
  }
  static std::string_view StaticDataVersionUserDefaultDictionaryKey() {
    return "StaticDataVersionDictionary";
  }

 private:
#define VELOCARE_LIBRARY_MEMBER(Name, Accessor, access) \
  std::unique_ptr<Name##StaticDataLibrary> Accessor##_;
  VELOCARE_STATIC_DATA_LIBRARIES(VELOCARE_LIBRARY_MEMBER)
#undef VELOCARE_LIBRARY_MEMBER
  std::unique_ptr<::PartFusionStaticDataLibrary> partFusion_;
  std::vector<IStaticDataLibrary*> registry_;
};
