// Asset bundles: the manifest and the readers of every asset and component type it names (object
// trees, textures, meshes, materials, cube maps, animation clips, atlases, ...). The input is the
// manifest; the bundle around it also holds a small image and a text under the names the seeds
// use. A bundle that opens has every asset its manifest names, and unloads cleanly.
#include <string>

#include "engine/asset_bundle.h"
#include "engine/engine.h"
#include "engine/texture.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/zip_in_memory.h"

namespace {

std::string SmallImage() {
  Texture2D texture(4, 4);
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  return {png.begin(), png.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  static Engine& engine = *new Engine();
  static const std::string image = SmallImage();
  const std::string bytes =
      fuzz::ZipInMemory({{AssetBundle::kManifestEntry, std::string(fuzz::Text(data, size))},
                         {"a.png", image},
                         {"b.png", image},
                         {"c.txt", "some text"}});
  std::string error;
  const std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromMemory(bytes, error);
  if (!bundle) {
    fuzz::Check(!error.empty(), "a refused bundle names no reason");
    return 0;
  }
  for (const std::string& name : bundle->GetAllAssetNames()) {
    fuzz::Check(bundle->Contains(name) && static_cast<bool>(bundle->Load(name)),
                "a named asset does not load");
  }
  bundle->mainAsset();
  bundle->LoadAll();
  bundle->Unload(true);
  engine.RunFrame();
  return 0;
}
