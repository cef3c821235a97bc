// Sprites and their atlases, and textures as widgets. An atlas is a named set of sprites with
// their pixel sizes, made from a JSON description; it may name a replacement atlas (the
// low-memory half-resolution sets), which then answers for it. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/texture.h"
#include "engine/ui/ui_widget.h"

struct UISpriteData {
  std::string name;
  int width = 0;
  int height = 0;
  // Slice borders: left, bottom, right, top.
  Vector4 border;
};

class UIAtlas {
 public:
  explicit UIAtlas(std::string name) : name_(std::move(name)) {}
  // {"name": "Main", "sprites": [{"name": "button", "width": 120, "height": 40,
  //   "border": [4, 4, 4, 4]}]}. Malformed text gives null and an error naming the fault.
  static std::shared_ptr<UIAtlas> FromDescription(std::string_view json);

  const std::string& name() const { return active().name_; }
  // The sprite by name in this atlas, or in its replacement when it has one.
  const UISpriteData* GetSprite(const std::string& sprite) const;
  bool Contains(const std::string& sprite) const { return GetSprite(sprite) != nullptr; }
  void AddSprite(UISpriteData sprite) { sprites_[sprite.name] = std::move(sprite); }
  std::shared_ptr<UIAtlas> replacement;

 private:
  // The atlas at the end of the replacement chain (bounded, so a loop ends).
  const UIAtlas& active() const;
  std::string name_;
  std::map<std::string, UISpriteData> sprites_;
};

// The component by which an atlas prefab of the resources carries its atlas.
class UIAtlasPrefab : public Component {
 public:
  COMPONENT_CLONE(UIAtlasPrefab)
  std::shared_ptr<UIAtlas> atlas;
};

enum class UISpriteType : int { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class UISpriteFlip : int { Nothing = 0, Horizontally = 1, Vertically = 2, Both = 3 };

class UISprite : public UIWidget {
 public:
  COMPONENT_CLONE(UISprite)
  std::shared_ptr<UIAtlas> atlas;
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(std::string name);
  UISpriteType type = UISpriteType::Simple;
  UISpriteFlip flip = UISpriteFlip::Nothing;
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN gives 0.
  void SetFillAmount(float amount);
  bool fillInvert = false;
  // The sprite's data in the atlas, or null.
  const UISpriteData* GetAtlasSprite() const;
  // The sprite's own pixel size from the atlas.
  void MakePixelPerfect() override;
  std::string DumpState() const override;

 private:
  std::string spriteName_;
  float fillAmount_ = 1.0f;
};

enum class UIAspect : int { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };

class UITexture : public UIWidget {
 public:
  COMPONENT_CLONE(UITexture)
  std::shared_ptr<Texture2D> mainTexture;
  std::string material;
  UIAspect keepAspectRatio = UIAspect::Free;
  // The texture's own size.
  void MakePixelPerfect() override;
  // Keeps the aspect lock after a size change.
  void ApplyAspect();
  std::string DumpState() const override;
};
