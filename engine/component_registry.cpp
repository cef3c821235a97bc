/*
 * Holds one table of readers for component types and another for asset types, both served by the
 * same templates, which pick the table by the reader's type. Registering, finding and listing each
 * make sure the engine's own types are entered first, so callers need no set-up call.
 */
#include "engine/component_registry.h"

#include <map>

#include "engine/log.h"

// Registers the engine's own manifest types (engine/bundle_readers.cpp).
void RegisterEngineBundleTypes();

namespace {

template <class Reader>
struct ReaderTable {
  std::map<std::string, Reader> readers;
};

// The tables, with the engine's own types entered the first time either is used.
template <class Reader>
ReaderTable<Reader>& TableOf() {
  static ReaderTable<Reader> table;
  return table;
}

// Before any other entry, so that a type registered by the game replaces the engine's.
void EnsureEngineTypes() {
  static bool entered = false;
  if (entered) return;
  // Set before the call, since registering a type comes back through Enter into this function and
  // would otherwise recurse without end.
  entered = true;
  RegisterEngineBundleTypes();
}

template <class Reader>
void Enter(const char* registry, const std::string& typeName, Reader reader) {
  // A refused registration leaves any reader already under that name in place.
  if (typeName.empty() || !reader) {
    Debug::LogError(std::string(registry) + ": a type needs a name and a reader");
    return;
  }
  EnsureEngineTypes();
  TableOf<Reader>().readers[typeName] = std::move(reader);
}

template <class Reader>
const Reader* Look(const std::string& typeName) {
  EnsureEngineTypes();
  const auto& readers = TableOf<Reader>().readers;
  const auto it = readers.find(typeName);
  // Points into the map, whose nodes do not move when other names are added; registering the same
  // name again changes the reader behind the pointer.
  return it == readers.end() ? nullptr : &it->second;
}

template <class Reader>
std::vector<std::string> Names() {
  EnsureEngineTypes();
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted, not in order of registration.
  for (const auto& [name, reader] : TableOf<Reader>().readers) names.push_back(name);
  return names;
}

}  // namespace

void ComponentRegistry::RegisterReader(const std::string& typeName, Reader reader) {
  Enter("ComponentRegistry", typeName, std::move(reader));
}
const ComponentRegistry::Reader* ComponentRegistry::Find(const std::string& typeName) {
  return Look<Reader>(typeName);
}
std::vector<std::string> ComponentRegistry::TypeNames() { return Names<Reader>(); }

void AssetTypeRegistry::RegisterReader(const std::string& typeName, Reader reader) {
  Enter("AssetTypeRegistry", typeName, std::move(reader));
}
const AssetTypeRegistry::Reader* AssetTypeRegistry::Find(const std::string& typeName) {
  return Look<Reader>(typeName);
}
std::vector<std::string> AssetTypeRegistry::TypeNames() { return Names<Reader>(); }
