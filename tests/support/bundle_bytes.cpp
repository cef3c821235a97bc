/*
 * Packs manifests into bundle bytes, serves them over HTTP and runs frames until a transfer ends.
 * Bytes from MakeBundleBytes go to Serve, and Url gives the address to load them from; a path
 * requested before Serve gets 404. The request handler and the test's own calls share the bundles
 * and counts, so one mutex guards both.
 */
#include "tests/support/bundle_bytes.h"

#include <chrono>

#include "tests/support/temp_dir.h"

namespace testsupport {

std::string MakeBundleBytes(nlohmann::ordered_json manifest, const std::vector<ZipEntry>& files) {
  // Values already present are kept, so a test can pack a wrong format or version.
  if (!manifest.contains("format")) manifest["format"] = "velocare-bundle";
  if (!manifest.contains("formatVersion")) manifest["formatVersion"] = 1;
  std::vector<ZipEntry> entries{{"manifest.json", manifest.dump()}};
  entries.insert(entries.end(), files.begin(), files.end());
  TempDir folder;
  const auto path = folder.path() / "bundle.zip";
  WriteZip(path, entries);
  return ReadFileText(path);
}

bool RunUntilDone(Engine& engine, const std::shared_ptr<AssetBundleTransfer>& transfer) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!transfer->isDone()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    engine.RunFrame();
  }
  return true;
}

nlohmann::ordered_json ManyObjectManifest(int objects, bool renderers) {
  using Json = nlohmann::ordered_json;
  // Breadth first: object n's children are 10n+1 .. 10n+10.
  std::vector<Json> nodes(static_cast<size_t>(objects));
  // Children have higher numbers than their parent, so counting down finishes them first. With 12
  // objects, object 1 takes 11 and the root then takes 1 to 10. At least one object is needed, for
  // the root.
  for (int n = objects - 1; n >= 0; --n) {
    Json node = {{"name", "Object" + std::to_string(n)},
                 {"layer", n % 32},
                 {"position", {n * 0.5, 1.0, -n * 0.25}},
                 {"rotation", {0.0, n * 3.0, 0.0}}};
    if (renderers) {
      node["components"] = Json::array(
          {Json{{"type", "MeshFilter"},
                {"bounds", {{"center", {0.0, 0.5, 0.0}}, {"size", {1.0, 1.0, 2.0}}}}},
           Json{{"type", "MeshRenderer"},
                {"materials", {"Material" + std::to_string(n % 4)}}}});
    }
    Json children = Json::array();
    for (int c = 10 * n + 1; c <= 10 * n + 10 && c < objects; ++c) {
      children.push_back(std::move(nodes[static_cast<size_t>(c)]));
    }
    if (!children.empty()) node["children"] = std::move(children);
    nodes[static_cast<size_t>(n)] = std::move(node);
  }
  Json assets = Json::array();
  // Without renderers this adds nothing; the four names match n % 4 above.
  for (int m = 0; renderers && m < 4; ++m) {
    assets.push_back(Json{{"name", "Material" + std::to_string(m)},
                          {"type", "Material"},
                          {"shader", "Velocare/CarPaint"},
                          {"colors", {{"_Color", {m * 0.25, 0.5, 0.5, 1.0}}}}});
  }
  assets.push_back(Json{{"name", "Tree"}, {"type", "GameObject"}, {"object", std::move(nodes[0])}});
  return Json{{"name", "many"}, {"mainAsset", "Tree"}, {"assets", std::move(assets)}};
}

BundleServer::BundleServer() {
  server_.SetScript([this](const HttpServer::Request& request) {
    // "/a?v=3" becomes "/a"; without a query, find gives npos and the whole target is kept.
    const std::string path = request.target.substr(0, request.target.find('?'));
    std::lock_guard lock(mutex_);
    // Counted before the lookup, so 404s count too.
    ++counts_[path];
    const auto it = bundles_.find(path);
    if (it == bundles_.end()) return HttpServer::Reply{404, "not found", {}};
    return HttpServer::Reply{200, it->second, {{"Content-Type", "application/octet-stream"}}};
  });
}

void BundleServer::Serve(const std::string& path, std::string bytes) {
  std::lock_guard lock(mutex_);
  bundles_[path] = std::move(bytes);
}

std::string BundleServer::Url(const std::string& path, int version) const {
  // The handler drops the query, so all versions of a path share one bundle and one count.
  return server_.Url(path) + "?v=" + std::to_string(version);
}

size_t BundleServer::RequestsFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace testsupport
