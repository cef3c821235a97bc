// AssetBundle: a bundle of named assets opened from our bundle file (a zip holding manifest.json
// and the files it names; docs/protocol.md gives the format). Opening reads every asset at once:
// object trees become inactive template objects kept across scene loads (Instantiate them to
// use them), textures are decoded, other types are made by their registered readers
// (engine/component_registry.h). Any fault fails the whole open with a text and leaves nothing
// behind. Main thread only; an engine must be running.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle_asset.h"

class AssetBundle;

// LoadAsync's request: done at the start of the next frame, then holding the asset (or null).
class AssetBundleRequest {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const AssetRef& asset() const { return asset_; }

 private:
  friend class AssetBundle;
  bool done_ = false;
  AssetRef asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr const char* kManifestEntry = "manifest.json";
  static constexpr const char* kFormat = "velocare-bundle";
  static constexpr int kFormatVersion = 1;

  // Null with `error` set when the bytes are not a sound bundle.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string& error);
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                   std::string& error);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The manifest's bundle name.
  const std::string& name() const { return name_; }
  // The manifest's main asset; an empty reference when it names none or the bundle is unloaded.
  const AssetRef& mainAsset();
  bool Contains(const std::string& assetName) const;
  std::vector<std::string> GetAllAssetNames() const;

  // The asset by name (of any class); an empty reference when missing or unloaded.
  const AssetRef& Load(const std::string& assetName);
  // The asset by name if it is a T, else null.
  template <class T>
  AssetPtr<T> Load(const std::string& assetName) {
    return Load(assetName).template As<T>();
  }
  // Every asset, or every asset of class T, in manifest order.
  std::vector<AssetRef> LoadAll();
  template <class T>
  std::vector<AssetPtr<T>> LoadAll() {
    std::vector<AssetPtr<T>> result;
    for (const AssetRef& asset : LoadAll()) {
      if (auto typed = asset.template As<T>()) result.push_back(std::move(typed));
    }
    return result;
  }
  std::shared_ptr<AssetBundleRequest> LoadAsync(const std::string& assetName);

  // Closes the bundle. With unloadAllObjects, every object tree and asset of the bundle is
  // destroyed too (copies already instantiated stay; what they share of the bundle's assets reads
  // as destroyed); without, what was loaded stays usable and only the trees never handed out are
  // destroyed. Later loads give nothing.
  void Unload(bool unloadAllObjects);
  bool unloaded() const { return unloaded_; }

 private:
  AssetBundle() = default;
  struct Entry {
    AssetRef asset;
    bool handedOut = false;
  };
  std::string name_;
  std::vector<Entry> entries_;
  int mainIndex_ = -1;
  bool unloaded_ = false;
};
