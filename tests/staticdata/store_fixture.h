// Store files for the static data tests, written by the records codec into the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_folder.h"
#include "records/store_file.h"
#include "records/wire_format.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace storefixture {

// The catalogue lives as long as the process: the libraries keep what they read (a cleared
// library too keeps its records and bounds) and the facade keeps its query results. A case that
// needs the catalogue a process of its own starts with (none read) calls this first.
inline void ForgetCatalogue() {
  StaticDataLibraryManager::OnApplicationQuit();
  StaticDataManager::ResetForTests();
}

// The store file of these records: the header, then each record with its length prefix.
template <class R>
std::string StoreFile(const std::vector<R>& rows) {
  std::string file;
  const records::CodecStatus status = records::WriteStoreFile(std::span<const R>(rows), file);
  if (!status) throw std::runtime_error(status.message());
  return file;
}

inline std::string Prefix(uint32_t length) {
  std::string out;
  records::AppendFixed32(out, length);
  return out;
}

inline void WriteFile(std::string_view name, const std::string& bytes) {
  std::ofstream out(DataFolder::Path() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes the records to their type's store file in the data folder.
template <class R>
void WriteStore(const std::vector<R>& rows) {
  WriteFile(records::StoreFileNameOf<R>(), StoreFile(rows));
}

inline std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline MiniDataTypes::MiniCarClass CarClassRecord(int32_t id, int32_t sortOrder = 0) {
  MiniDataTypes::MiniCarClass row;
  row.set_car_class_id(id);
  row.set_sort_order(sortOrder);
  return row;
}

inline MiniDataTypes::MiniGameSettings SettingRow(std::string name, int32_t value) {
  MiniDataTypes::MiniGameSettings row;
  row.set_property_name(std::move(name));
  row.set_property_value(value);
  return row;
}

inline MiniDataTypes::MiniPartCategory PartCategoryRow(int32_t id, int32_t parent) {
  MiniDataTypes::MiniPartCategory row;
  row.set_part_category_id(id);
  row.set_parent_part_category_id(parent);
  return row;
}

inline MiniDataTypes::MiniEnginePart EnginePartRow(int32_t id, int32_t category, int32_t stage) {
  MiniDataTypes::MiniEnginePart row;
  row.set_part_id(id);
  row.set_part_category_id(category);
  row.set_stage(stage);
  return row;
}

inline MiniDataTypes::MiniGameConstant ConstantRow(std::string name, std::string value) {
  MiniDataTypes::MiniGameConstant row;
  row.set_property_name(std::move(name));
  row.set_property_value(std::move(value));
  return row;
}

}  // namespace storefixture
