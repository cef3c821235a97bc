// velocare-bundle: packs one asset bundle from a description file and the images it names.
//
//   velocare-bundle --description FILE --out FILE [--no-verify]
//       FILE is a bundle manifest (docs/protocol.md, "Asset bundles") whose file names are paths
//       relative to the description's folder. Every string under a key "file" and every string of
//       an array under a key "files" is such a name; the file goes into the bundle under the same
//       name. The bundle is then opened as the client would open it (unless --no-verify), so a
//       description naming an unregistered type or a missing asset fails here, and written
//       atomically. The types it knows are the engine's and the race-scene props' (scene/props/).
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/atomic_file.h"
#include "engine/asset_bundle.h"
#include "engine/bundle_archive.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "scene/props/race_scene_props.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

int Fail(const std::string& message) {
  std::cerr << "velocare-bundle: " << message << "\n";
  return 1;
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  out = content.str();
  return static_cast<bool>(in) || in.eof();
}

void CollectFiles(const Json& value, std::vector<std::string>& files) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "file" && it->is_string()) files.push_back(it->get<std::string>());
      if (it.key() == "files" && it->is_array()) {
        for (const Json& name : *it) {
          if (name.is_string()) files.push_back(name.get<std::string>());
        }
      }
      CollectFiles(*it, files);
    }
  } else if (value.is_array()) {
    for (const Json& item : value) CollectFiles(item, files);
  }
}

struct Packed {
  std::string bytes;
  std::string error;
};

// The zip in memory: the manifest first, then the files in the order they are named.
Packed Pack(const Json& manifest, const fs::path& folder) {
  Packed packed;
  std::vector<std::string> files;
  CollectFiles(manifest, files);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError) : nullptr;
  if (!archive) {
    packed.error = std::string("cannot make a zip: ") + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    if (buffer) zip_source_free(buffer);
    return packed;
  }
  zip_source_keep(buffer);
  std::vector<std::string> contents;  // alive until the archive is written
  contents.reserve(files.size() + 1);
  contents.push_back(manifest.dump(2) + "\n");
  std::vector<std::string> names{AssetBundle::kManifestEntry};
  std::set<std::string> seen{AssetBundle::kManifestEntry};
  for (const std::string& name : files) {
    if (!seen.insert(name).second) continue;
    if (std::string why = BundleArchive::CheckEntryName(name); !why.empty()) {
      packed.error = why;
      break;
    }
    std::string bytes;
    if (!ReadFile(folder / name, bytes)) {
      packed.error = "cannot read " + (folder / name).string();
      break;
    }
    names.push_back(name);
    contents.push_back(std::move(bytes));
  }
  for (size_t i = 0; packed.error.empty() && i < names.size(); ++i) {
    zip_source_t* source = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
    if (!source || zip_file_add(archive, names[i].c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      if (source) zip_source_free(source);
      packed.error = std::string("cannot add ") + names[i] + ": " + zip_strerror(archive);
    }
  }
  if (!packed.error.empty()) {
    zip_discard(archive);
    zip_source_free(buffer);
    return packed;
  }
  if (zip_close(archive) != 0) {
    packed.error = std::string("cannot write the zip: ") + zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(buffer);
    return packed;
  }
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    packed.bytes.resize(stat.size);
    if (zip_source_read(buffer, packed.bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
      packed.error = "cannot read the zip back";
    zip_source_close(buffer);
  } else {
    packed.error = "cannot read the zip back";
  }
  zip_source_free(buffer);
  return packed;
}

// Opens the bundle as the client would, in an engine of its own with a throw-away data folder.
std::string Verify(const std::string& bytes) {
  const fs::path data = fs::temp_directory_path() / ("velocare-bundle-" + std::to_string(::getpid()));
  DataFolder::Configure(data);
  Debug::SetConsoleEnabled(false);
  std::string error;
  {
    Engine engine;
    RegisterSceneProps();
    auto bundle = AssetBundle::LoadFromMemory(bytes, error);
    if (bundle) bundle->Unload(true);
  }
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path description;
  fs::path out;
  bool verify = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--description" && i + 1 < argc) {
      description = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--no-verify") {
      verify = false;
    } else {
      return Fail("usage: velocare-bundle --description FILE --out FILE [--no-verify]");
    }
  }
  if (description.empty() || out.empty())
    return Fail("usage: velocare-bundle --description FILE --out FILE [--no-verify]");
  std::string text;
  if (!ReadFile(description, text)) return Fail("cannot read " + description.string());
  Json manifest = Json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object())
    return Fail(description.string() + " is not a JSON object");
  if (!manifest.contains("format")) manifest["format"] = AssetBundle::kFormat;
  if (!manifest.contains("formatVersion")) manifest["formatVersion"] = AssetBundle::kFormatVersion;
  const Packed packed = Pack(manifest, description.parent_path());
  if (!packed.error.empty()) return Fail(description.string() + ": " + packed.error);
  if (verify) {
    if (std::string error = Verify(packed.bytes); !error.empty())
      return Fail(description.string() + ": " + error);
  }
  if (!out.parent_path().empty()) {
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
  }
  std::string writeError;
  if (!AtomicFile::Write(out,
                         {reinterpret_cast<const uint8_t*>(packed.bytes.data()), packed.bytes.size()},
                         &writeError)) {
    return Fail("cannot write " + out.string() + ": " + writeError);
  }
  return 0;
}
