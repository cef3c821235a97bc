/*
 * Builds a bundle's assets from its bytes, hands them out by name and destroys them on unload.
 * LoadFromFile only reads the file; LoadFromMemory opens the archive, parses the manifest and
 * makes the assets in manifest order. One BundleReadContext runs through all of this and holds the
 * failure state, which is tested between steps instead of passing errors up. ReadObject builds an
 * object tree by recursion, with ReadComponents for each object, while other asset types go to
 * their registered readers. The bundle's entries are filled only once everything has succeeded.
 * From then on each entry's handedOut flag records whether a caller received it, which decides
 * what Unload(false) destroys.
 */
#include "engine/asset_bundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "engine/bounded_json.h"
#include "engine/bundle_archive.h"
#include "engine/bundle_read_context.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace {

using Json = nlohmann::ordered_json;

// The manifest's text itself is bounded first by json.max_depth (engine/bounded_json.h); a tree
// takes two JSON levels per object.
constexpr int kMaxTreeDepth = 64;

// A single TreeBuild serves all the trees of a bundle, so `objects` counts across them and
// maxObjects limits the whole bundle, not one tree.
struct TreeBuild {
  Engine& engine;
  BundleReadContext& context;
  std::vector<GameObject*>& roots;  // every root made, destroyed again when the open fails
  int64_t objects = 0;
  int64_t maxObjects = 0;
};

// An object without "components" is valid: a null array counts as a fault only when the context
// has failed.
bool ReadComponents(GameObject& object, const Json& node, BundleReadContext& context) {
  const Json* components = context.Array(node, "components");
  if (!components) return !context.failed();
  for (const Json& fields : *components) {
    if (!fields.is_object()) return context.Fail("a component must be an object");
    const std::string type = context.String(fields, "type");
    if (type.empty()) return context.Fail("a component has no \"type\"");
    const ComponentRegistry::Reader* reader = ComponentRegistry::Find(type);
    if (!reader) return context.Fail("unregistered component type '" + type + "'");
    context.Enter("component '" + type + "'");
    // A reader may succeed without adding a component, so the count before the call shows whether
    // there is one to enable. If it adds several, only the last takes the "enabled" value. The
    // flag is set after the reader has filled in the fields.
    const size_t before = object.components().size();
    const bool ok = (*reader)(object, fields, context) && !context.failed();
    if (ok && object.components().size() > before) {
      object.components().back()->SetEnabled(context.Bool(fields, "enabled", true));
    }
    context.Leave();
    if (!ok || context.failed()) return context.Fail("component reader failed");
  }
  return true;
}

// One object of a tree and its subtree; `parent` is null for the root.
GameObject* ReadObject(TreeBuild& build, const Json& node, Transform* parent, int depth) {
  BundleReadContext& context = build.context;
  if (!node.is_object()) {
    context.Fail("an object must be a JSON object");
    return nullptr;
  }
  // The root has depth 0, so an object at depth 64 is still accepted and one at depth 65 is
  // refused.
  if (depth > kMaxTreeDepth) {
    context.Fail("object tree deeper than " + std::to_string(kMaxTreeDepth));
    return nullptr;
  }
  // The object is counted before it is created: with a limit of 2, the third raises the count to 3
  // and fails without being made.
  if (++build.objects > build.maxObjects) {
    context.Fail("more than " + std::to_string(build.maxObjects) + " objects");
    return nullptr;
  }
  const std::string name = context.String(node, "name", "GameObject");
  context.Enter("object '" + name + "'");
  GameObject* object = build.engine.CreateGameObject(name);
  const bool active = context.Bool(node, "active", true);
  // Only roots are listed for cleanup, since children hang below them. The root is switched off
  // before any component or child is added, so the tree is assembled inactive.
  if (!parent) {
    build.roots.push_back(object);
    object->SetActive(false);
    // An active root is a template whose copies start active; an inactive one stays so in copies.
    if (active) object->MarkPrefabTemplate();
    GameObject::DontDestroyOnLoad(object);
  } else {
    // A child keeps its own active flag, but it has no components yet and joins the inactive
    // root's tree before they are read.
    object->SetActive(active);
    object->transform()->SetParent(parent, false);
  }
  object->SetLayer(context.Int(node, "layer", 0, 0, 31));
  object->SetTag(context.String(node, "tag", "Untagged"));
  Transform* transform = object->transform();
  transform->localPosition = context.Vec3(node, "position", {});
  // "quaternion" wins when a node has both keys; otherwise "rotation" is read as Euler angles,
  // with zero angles as the default.
  if (node.contains("quaternion")) {
    const Vector4 q = context.Vec4(node, "quaternion", {0, 0, 0, 1});
    transform->localRotation = Quaternion{q.x, q.y, q.z, q.w};
  } else {
    transform->localRotation = Quaternion::Euler(context.Vec3(node, "rotation", {}));
  }
  transform->localScale = context.Vec3(node, "scale", Vector3::one());
  // Components are read after the object's transform is set and before its children exist, so a
  // component reader can use the former but must not look for the latter.
  if (!context.failed()) ReadComponents(*object, node, context);
  if (!context.failed()) {
    if (const Json* children = context.Array(node, "children")) {
      for (const Json& child : *children) {
        // A null child means that the context has failed. The remaining siblings are skipped, and
        // each level above returns null in turn because it tests the same context.
        if (!ReadObject(build, child, transform, depth + 1)) break;
      }
    }
  }
  context.Leave();
  // On failure the half-built object still exists; its root is in build.roots, through which
  // LoadFromMemory destroys it.
  return context.failed() ? nullptr : object;
}

std::optional<Json> ParseManifest(const std::string& text, std::string& error) {
  if (auto deep = BoundedJson::DepthError(text, "bad bundle manifest")) {
    error = std::move(*deep);
    return std::nullopt;
  }
  // With exceptions turned off, the parser reports bad text as a discarded value, which becomes an
  // ordinary error text below.
  Json manifest = Json::parse(text, nullptr, false);
  if (manifest.is_discarded()) {
    error = "bad bundle manifest: not JSON";
    return std::nullopt;
  }
  if (!manifest.is_object()) {
    error = "bad bundle manifest: not a JSON object";
    return std::nullopt;
  }
  return manifest;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path,
                                                       std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open bundle file " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  // Kind and size are taken from the open descriptor, so they describe the file actually being
  // read even if the path is replaced meanwhile. A directory can be opened read-only, and is
  // refused here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "bundle file " + path.string() + " is not a regular file";
    return nullptr;
  }
  const auto limits = BundleArchive::Limits::FromSettings();
  // The size is tested before the buffer is allocated; a file of exactly the limit passes.
  if (info.st_size > limits.maxArchiveBytes) {
    ::close(fd);
    error = "bundle file " + path.string() + " is over the limit of " +
            std::to_string(limits.maxArchiveBytes) + " bytes";
    return nullptr;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  // One read may return fewer bytes than asked, so the loop continues from `done`, and an
  // interrupted call is repeated. A file that shrank since fstat ends the loop early and is caught
  // by the size comparison below; one that grew is read only up to the measured size.
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done != bytes.size()) {
    error = "bundle file " + path.string() + " could not be read whole";
    return nullptr;
  }
  return LoadFromMemory(std::move(bytes), error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string& error) {
  Engine* engine = Engine::Current();
  if (!engine) {
    error = "a bundle opens only inside a running engine";
    return nullptr;
  }
  const auto archive = BundleArchive::Open(std::move(bytes), BundleArchive::Limits::FromSettings(),
                                           error);
  if (!archive) return nullptr;
  if (!archive->Has(kManifestEntry)) {
    error = std::string("not a bundle: no ") + kManifestEntry;
    return nullptr;
  }
  const auto manifestText = archive->Read(kManifestEntry, error);
  if (!manifestText) return nullptr;
  const auto manifest = ParseManifest(*manifestText, error);
  if (!manifest) return nullptr;

  BundleReadContext context(*archive);
  // Declared outside the try block, so the roots made before an exception can still be destroyed
  // after it.
  std::vector<GameObject*> roots;
  TreeBuild build{*engine, context, roots, 0, Settings::GetInt("bundle.max_objects", 65536)};
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  std::string mainName;
  // An exception from a reader or a JSON access becomes a context failure, so both kinds of fault
  // leave through the same cleanup.
  try {
    if (context.String(*manifest, "format") != kFormat) {
      context.Fail(std::string("\"format\" must be \"") + kFormat + "\"");
    }
    // The default of 0 lies below the lowest accepted version, 1, so a manifest without a version
    // is refused.
    const int32_t formatVersion = context.Int(*manifest, "formatVersion", 0);
    if (!context.failed() && (formatVersion < 1 || formatVersion > kFormatVersion)) {
      context.Fail("format version " + std::to_string(formatVersion) + " is not supported (1.." +
                   std::to_string(kFormatVersion) + ")");
    }
    bundle->name_ = context.String(*manifest, "name");
    mainName = context.String(*manifest, "mainAsset");
    const Json* assets = context.Array(*manifest, "assets");
    if (!context.failed() && !assets) context.Fail("no \"assets\" array");
    // The failed test must come first: it is what keeps a null `assets` from being dereferenced.
    for (size_t i = 0; !context.failed() && i < assets->size(); ++i) {
      const Json& entry = (*assets)[i];
      if (!entry.is_object()) {
        context.Fail("asset " + std::to_string(i) + " is not an object");
        break;
      }
      const std::string assetName = context.String(entry, "name");
      const std::string type = context.String(entry, "type");
      if (context.failed()) break;
      if (assetName.empty()) {
        context.Fail("asset " + std::to_string(i) + " has no \"name\"");
        break;
      }
      // Names must be unique because Load and mainAsset's index rely on one entry per name.
      if (context.FindAsset(assetName)) {
        context.Fail("asset '" + assetName + "' is named twice");
        break;
      }
      context.Enter("asset '" + assetName + "'");
      AssetRef asset;
      if (type == "GameObject") {
        const Json* root = context.Object(entry, "object");
        if (!root && !context.failed()) context.Fail("no \"object\" tree");
        if (root) {
          GameObject* object = ReadObject(build, *root, nullptr, 0);
          if (object) asset = AssetRef::OfObject(assetName, object);
        }
      } else if (const AssetTypeRegistry::Reader* reader = AssetTypeRegistry::Find(type)) {
        asset = (*reader)(assetName, entry, context);
        if (!asset && !context.failed()) context.Fail("the reader of '" + type + "' made nothing");
      } else {
        context.Fail("unregistered asset type '" + type + "'");
      }
      context.Leave();
      // An asset is added only once it is complete. Readers of later entries can find it through
      // the shared context, whereas an entry cannot find itself or one that follows it.
      if (!context.failed()) context.AddAsset(std::move(asset));
    }
    if (!context.failed() && !mainName.empty() && !context.FindAsset(mainName)) {
      context.Fail("the main asset '" + mainName + "' is not in the bundle");
    }
  } catch (const std::exception& e) {
    context.Fail(std::string("unreadable value: ") + e.what());
  }
  // All the roots go, including those of assets that were read without fault, so a failed open
  // leaves no trees in the scene.
  if (context.failed()) {
    for (GameObject* root : roots) engine->DestroyImmediate(root);
    error = context.error();
    return nullptr;
  }
  for (const AssetRef& asset : context.assets()) {
    // The index is the size before the push: the third asset gets 2. Without a main asset mainName
    // is empty, matches no entry, and the index stays -1.
    if (asset.name() == mainName) bundle->mainIndex_ = static_cast<int>(bundle->entries_.size());
    bundle->entries_.push_back({asset, false});
  }
  return bundle;
}

AssetBundle::~AssetBundle() {
  if (!unloaded_ && Engine::Current()) Unload(false);
}

// The result refers into entries_, which Unload clears, so copy it if it must outlive the bundle's
// contents. The static empty reference stays valid throughout.
const AssetRef& AssetBundle::mainAsset() {
  static const AssetRef kNone;
  if (unloaded_ || mainIndex_ < 0) return kNone;
  Entry& entry = entries_[static_cast<size_t>(mainIndex_)];
  entry.handedOut = true;
  return entry.asset;
}

bool AssetBundle::Contains(const std::string& assetName) const {
  if (unloaded_) return false;
  for (const Entry& entry : entries_) {
    if (entry.asset.name() == assetName) return true;
  }
  return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (unloaded_) return names;
  for (const Entry& entry : entries_) names.push_back(entry.asset.name());
  return names;
}

// Marks the entry as handed out, so its tree survives Unload(false). A missing name gives the
// empty reference without a warning; only a load after Unload logs one.
const AssetRef& AssetBundle::Load(const std::string& assetName) {
  static const AssetRef kNone;
  if (unloaded_) {
    Debug::LogWarning("AssetBundle '" + name_ + "': Load of '" + assetName + "' after Unload");
    return kNone;
  }
  for (Entry& entry : entries_) {
    if (entry.asset.name() == assetName) {
      entry.handedOut = true;
      return entry.asset;
    }
  }
  return kNone;
}

// Marks every entry, even those that the typed LoadAll then filters out, so a later Unload(false)
// destroys no tree.
std::vector<AssetRef> AssetBundle::LoadAll() {
  std::vector<AssetRef> all;
  if (unloaded_) return all;
  for (Entry& entry : entries_) {
    entry.handedOut = true;
    all.push_back(entry.asset);
  }
  return all;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAsync(const std::string& assetName) {
  auto request = std::make_shared<AssetBundleRequest>();
  // The asset is taken now, so that an Unload before the next frame cannot take it away.
  request->asset_ = Load(assetName);
  if (Engine* engine = Engine::Current()) {
    // The callback holds the request by shared_ptr, so it stays alive until it is marked done even
    // if the caller drops it.
    engine->Post([request] { request->done_ = true; });
  } else {
    request->done_ = true;
  }
  return request;
}

void AssetBundle::Unload(bool unloadAllObjects) {
  if (unloaded_) return;
  // Set before anything is destroyed, so a second call, even one made during the destruction,
  // returns at once.
  unloaded_ = true;
  Engine* engine = Engine::Current();
  for (Entry& entry : entries_) {
    if (unloadAllObjects && entry.asset.asset()) entry.asset.asset()->Destroy();
    // Only object trees pass this test. A tree that was handed out is kept under Unload(false),
    // while one never handed out is destroyed in both modes.
    if (!entry.asset.Is<GameObject>() || (entry.handedOut && !unloadAllObjects)) continue;
    if (GameObject* root = entry.asset.As<GameObject>(); root && engine) {
      engine->DestroyImmediate(root);
    }
  }
  entries_.clear();
  mainIndex_ = -1;
}
