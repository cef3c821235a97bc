// The engine's own manifest types: textures and text assets here, the render types in
// engine/bundle_render_readers.cpp.
#include <span>

#include "engine/bundle_render_readers.h"
#include "engine/component_registry.h"
#include "engine/text_asset.h"
#include "engine/texture.h"

namespace {

using Json = nlohmann::ordered_json;

// Null from this reader means no texture was made; where the fault is found here, the reason has
// been put in the context first.
std::shared_ptr<Texture2D> ReadTexture(const std::string& name, const Json& entry,
                                       BundleReadContext& context) {
  const std::string file = context.String(entry, "file");
  if (file.empty()) {
    context.Fail("a texture needs a \"file\"");
    return nullptr;
  }
  const auto bytes = context.ReadFile(file);
  if (!bytes) return nullptr;
  // The 1x1 size is only a start: LoadImage decodes the file's bytes into the texture and so
  // settles its real size.
  auto texture = std::make_shared<Texture2D>(1, 1);
  if (!texture->LoadImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()})) {
    context.Fail("image '" + file + "': " + texture->lastError());
    return nullptr;
  }
  texture->name = name;
  return texture;
}

std::shared_ptr<TextAsset> ReadTextAsset(const std::string& name, const Json& entry,
                                         BundleReadContext& context) {
  // Presence decides, not content: an empty "text" still makes an asset, and when both fields are
  // given "file" is never read.
  if (entry.contains("text")) return std::make_shared<TextAsset>(name, context.String(entry, "text"));
  const std::string file = context.String(entry, "file");
  if (file.empty()) {
    context.Fail("a text asset needs a \"file\" or a \"text\"");
    return nullptr;
  }
  auto bytes = context.ReadFile(file);
  if (!bytes) return nullptr;
  return std::make_shared<TextAsset>(name, std::move(*bytes));
}

}  // namespace

// Ends by calling the render side's registration, so one call to this function registers both sets
// of types.
void RegisterEngineBundleTypes() {
  AssetTypeRegistry::Register<Texture2D>("Texture2D", ReadTexture);
  AssetTypeRegistry::Register<TextAsset>("TextAsset", ReadTextAsset);
  RegisterRenderBundleTypes();
}
