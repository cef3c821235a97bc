// velocare-pack: builds a static data package from human-readable rows, and prints store files
// and packages as rows again.
//
//   velocare-pack --rows DIR --out DIR [--zip FILE]
//       DIR holds one JSON file per record type, named after its store file (car.json for
//       car.records), each an array of row objects keyed by field name. Writes every store file
//       (an empty one for a type without rows) into the output folder, and with --zip the package.
//   velocare-pack --languages DIR --languages-out DIR
//       DIR holds one language file per language (English.txt first), each in the toolkit's
//       "key = value" format. Checks every line of every file (refusing, with the file and line,
//       a line without "=", a key written twice and text that is not UTF-8) and writes each as
//       the language package the game server serves: <Language>.zip holding <Language>.txt.
//   velocare-pack --dump FILE [--type NAME]
//       Prints a store file (its type from its name, or --type MiniCar) or a whole package as JSON.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/byte_reader.h"
#include "records/my_serializer.h"
#include "records/record_json.h"
#include "records/store_file.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using records::CodecStatus;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Writes through a temporary file in the same folder, so a failed write leaves the old file.
bool WriteFileAtomically(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
      return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

int Fail(const std::string& message) {
  std::cerr << "velocare-pack: " << message << "\n";
  return 1;
}

// The store file of one record type from its rows.
CodecStatus BuildStoreFile(int key, const ordered_json& rows, std::string& file) {
  if (!rows.is_array()) return CodecStatus::Error("the rows must be a JSON array");
  file = records::StoreFileHeader(static_cast<std::uint32_t>(rows.size()));
  std::size_t index = 0;
  for (const auto& row : rows) {
    std::optional<records::SerializerValue> value;
    records::MySerializer::Deserialize(key, value, {});  // a record with every default
    CodecStatus status = records::RecordFromJson(row, *value);
    if (status) status = records::AppendStoreItem(key, *value, file);
    if (!status)
      return CodecStatus::Error("row " + std::to_string(index) + ": " + status.message());
    ++index;
  }
  return CodecStatus::Ok();
}

bool WriteZip(const fs::path& path, const std::map<std::string, std::string>& entries,
              std::string& error) {
  const fs::path temporary = path.string() + ".tmp";
  int code = 0;
  zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    error = "cannot create " + temporary.string();
    return false;
  }
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
               : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      error = std::string("cannot add ") + name + ": " + zip_strerror(archive);
      zip_discard(archive);
      return false;
    }
    // A fixed time stamp keeps the package the same from build to build.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 946684800, 0);
  }
  if (zip_close(archive) != 0) {
    error = std::string("cannot write the package: ") + zip_strerror(archive);
    zip_discard(archive);
    return false;
  }
  std::error_code rename_error;
  fs::rename(temporary, path, rename_error);
  if (rename_error) error = rename_error.message();
  return !rename_error;
}

int Build(const fs::path& rows_dir, const fs::path& out_dir, const std::optional<fs::path>& zip) {
  std::map<std::string, std::string> files;
  for (int key = 0; key < records::MySerializer::kRecordTypeCount; ++key)
    files[std::string(records::StoreFileName(key))] = records::StoreFileHeader(0);

  std::error_code error;
  for (const auto& entry : fs::directory_iterator(rows_dir, error)) {
    if (entry.path().extension() != ".json") continue;
    const std::string store_name = entry.path().stem().string() + ".records";
    const int key = records::KeyForStoreFileName(store_name);
    if (key < 0) return Fail(entry.path().string() + ": no record type is stored as " + store_name);
    const auto text = ReadFile(entry.path());
    if (!text) return Fail("cannot read " + entry.path().string());
    const ordered_json rows = ordered_json::parse(*text, nullptr, false);
    if (rows.is_discarded()) return Fail(entry.path().string() + ": not valid JSON");
    if (CodecStatus status = BuildStoreFile(key, rows, files[store_name]); !status)
      return Fail(entry.path().string() + ": " + status.message());
  }
  if (error) return Fail("cannot list " + rows_dir.string() + ": " + error.message());

  fs::create_directories(out_dir, error);
  if (error) return Fail("cannot create " + out_dir.string() + ": " + error.message());
  for (const auto& [name, bytes] : files)
    if (!WriteFileAtomically(out_dir / name, bytes)) return Fail("cannot write " + name);
  if (zip) {
    std::string zip_error;
    if (!WriteZip(*zip, files, zip_error)) return Fail(zip_error);
  }
  return 0;
}

// The language the package of every build starts from, and the one a client falls back to.
constexpr const char kFirstLanguage[] = "English";

int BuildLanguages(const fs::path& dir, const fs::path& out_dir) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  if (error) return Fail("cannot list " + dir.string() + ": " + error.message());
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const bool aFirst = a.stem() == kFirstLanguage, bFirst = b.stem() == kFirstLanguage;
    return aFirst != bFirst ? aFirst : a < b;
  });
  if (files.empty() || files.front().stem() != kFirstLanguage)
    return Fail(dir.string() + " holds no " + kFirstLanguage + ".txt");
  fs::create_directories(out_dir, error);
  if (error) return Fail("cannot create " + out_dir.string() + ": " + error.message());
  for (const fs::path& file : files) {
    const auto text = ReadFile(file);
    if (!text) return Fail("cannot read " + file.string());
    if (const auto fault = ByteReader::CheckDictionary(AsBytes(*text)))
      return Fail(file.string() + ":" + std::to_string(fault->line) + ": " + fault->reason);
    const std::string name = file.filename().string();
    std::string zip_error;
    if (!WriteZip(out_dir / (file.stem().string() + ".zip"), {{name, *text}}, zip_error))
      return Fail(zip_error);
  }
  return 0;
}

CodecStatus DumpStoreFile(int key, const std::string& bytes, ordered_json& rows) {
  std::vector<records::SerializerValue> values;
  CodecStatus status = records::ReadStoreFile(key, AsBytes(bytes), values);
  rows = ordered_json::array();
  for (const auto& value : values) rows.push_back(records::RecordToJson(value));
  return status;
}

int DumpZip(const fs::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) return Fail("cannot open the package " + path.string());
  ordered_json dump = ordered_json::object();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    const std::string name = stat.name;
    const int key = records::KeyForStoreFileName(name);
    if (key < 0) {
      dump[name] = "not a store file";
      continue;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    const bool read =
        file && zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    if (file) zip_fclose(file);
    if (!read) {
      zip_close(archive);
      return Fail("cannot read " + name + " from the package");
    }
    ordered_json rows;
    if (CodecStatus status = DumpStoreFile(key, bytes, rows); !status) {
      zip_close(archive);
      return Fail(name + ": " + status.message());
    }
    dump[name] = std::move(rows);
  }
  zip_close(archive);
  std::cout << dump.dump(2) << "\n";
  return 0;
}

int Dump(const fs::path& path, const std::optional<std::string>& type) {
  if (path.extension() == ".zip" && !type) return DumpZip(path);
  const int key = type ? records::MySerializer::KeyForTypeName(*type)
                       : records::KeyForStoreFileName(path.filename().string());
  if (key < 0 || key >= records::MySerializer::kRecordTypeCount) {
    if (!type) return Fail("cannot tell the record type of " + path.string() + " (give --type)");
    std::string names;
    for (int k = 0; k < records::MySerializer::kRecordTypeCount; ++k) {
      names += k == 0 ? "" : ", ";
      names += records::MySerializer::TypeName(k);
    }
    return Fail("no record type '" + *type + "'; the types are: " + names);
  }
  const auto bytes = ReadFile(path);
  if (!bytes) return Fail("cannot read " + path.string());
  ordered_json rows;
  if (CodecStatus status = DumpStoreFile(key, *bytes, rows); !status)
    return Fail(path.string() + ": " + status.message());
  std::cout << rows.dump(2) << "\n";
  return 0;
}

int Usage() {
  std::cerr << "usage: velocare-pack --rows DIR --out DIR [--zip FILE]\n"
               "       velocare-pack --languages DIR --languages-out DIR\n"
               "       velocare-pack --dump FILE [--type NAME]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> rows, out, zip, dump, type, languages, languages_out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::optional<std::string>* target = arg == "--rows"   ? &rows
                                         : arg == "--out"  ? &out
                                         : arg == "--zip"  ? &zip
                                         : arg == "--dump" ? &dump
                                         : arg == "--type" ? &type
                                         : arg == "--languages"     ? &languages
                                         : arg == "--languages-out" ? &languages_out
                                                                    : nullptr;
    if (!target || i + 1 >= argc) return Usage();
    *target = argv[++i];
  }
  try {
    if (languages && languages_out && !rows && !out && !zip && !dump && !type)
      return BuildLanguages(*languages, *languages_out);
    if (languages || languages_out) return Usage();
    if (dump && !rows && !out && !zip) return Dump(*dump, type);
    if (rows && out && !dump && !type)
      return Build(*rows, *out, zip ? std::optional<fs::path>(*zip) : std::nullopt);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  return Usage();
}
