// Bundle files for tests: a manifest and its files zipped as the packer would write them, and a
// loopback server that serves bundles by path and counts the requests for each.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/bundle_transfer.h"
#include "engine/engine.h"
#include "tests/support/http_server.h"
#include "tests/support/zip_writer.h"

namespace testsupport {

// The bundle's bytes: manifest.json (with "format" and "formatVersion" added when missing) and
// the files, in order.
std::string MakeBundleBytes(nlohmann::ordered_json manifest, const std::vector<ZipEntry>& files = {});

// Runs frames until the transfer is done; false after a minute of real time (a transfer over
// loopback may take many virtual frames on a busy machine, so frames are not the bound).
bool RunUntilDone(Engine& engine, const std::shared_ptr<AssetBundleTransfer>& transfer);

// A manifest whose main asset "Tree" is a tree of `objects` objects (a root with children of
// children, ten to a level), each named "Object<n>"; with `renderers`, each has a mesh filter and
// a renderer of one of four materials.
nlohmann::ordered_json ManyObjectManifest(int objects, bool renderers = false);

// Serves each registered path (the request target without its query) with 200 and the bytes;
// anything else gets 404.
class BundleServer {
 public:
  BundleServer();
  void Serve(const std::string& path, std::string bytes);
  std::string Url(const std::string& path, int version) const;
  size_t RequestsFor(const std::string& path) const;
  HttpServer& http() { return server_; }

 private:
  HttpServer server_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> bundles_;
  std::map<std::string, size_t> counts_;
};

}  // namespace testsupport
