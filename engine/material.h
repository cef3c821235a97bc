// Materials, shaders and cube maps: the render-side data a renderer carries. A material names its
// shader and holds colour, float and texture values by property name; nothing is compiled or
// drawn. Shaders are known by name once registered (at start-up, or by a bundle whose materials
// name them). Main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/color.h"
#include "engine/texture.h"

class Shader : public Asset {
 public:
  ASSET_CLONE(Shader)
  explicit Shader(std::string shaderName, std::vector<std::string> declared = {});

  // The registered shader of that name, or null (no warning: callers test for it).
  static std::shared_ptr<Shader> Find(const std::string& name);
  // Makes the named shader known and returns it; registering a known name again returns the same
  // shader, with any new property names added. An empty name gives null.
  static std::shared_ptr<Shader> Register(const std::string& name,
                                          const std::vector<std::string>& properties = {});

  // Whether the shader declares the property (materials of it then have the property).
  bool HasProperty(const std::string& property) const;
  const std::vector<std::string>& properties() const { return properties_; }
  void AddProperty(const std::string& property);

 private:
  std::vector<std::string> properties_;
};

// A cube map: six square faces (positive x, negative x, positive y, negative y, positive z,
// negative z), each a 2D texture or empty.
enum class CubemapFace { PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4, NegativeZ = 5 };

class Cubemap : public Texture {
 public:
  ASSET_CLONE(Cubemap)
  explicit Cubemap(int32_t size, TextureFormat format = TextureFormat::RGBA32, bool mipmap = false)
      : size_(size < 0 ? 0 : size), format_(format), mipmap_(mipmap) {}
  int32_t width() const override { return size_; }
  int32_t height() const override { return size_; }
  TextureFormat format() const { return format_; }
  bool mipmap() const { return mipmap_; }
  std::shared_ptr<Texture2D> GetFace(CubemapFace face) const;
  void SetFace(CubemapFace face, std::shared_ptr<Texture2D> texture);

 private:
  int32_t size_;
  TextureFormat format_;
  bool mipmap_;
  std::array<std::shared_ptr<Texture2D>, 6> faces_;
};

class Material : public Asset {
 public:
  ASSET_CLONE(Material)
  // The properties `color` and `mainTexture` stand for.
  static constexpr const char* kColorProperty = "_Color";
  static constexpr const char* kMainTextureProperty = "_MainTex";

  explicit Material(std::shared_ptr<Shader> materialShader = nullptr);
  // A new material made from another: its name, shader and every property value.
  Material(const Material& other) = default;

  // Swapping the shader keeps the values already set.
  std::shared_ptr<Shader> shader;

  // A property exists when the material holds a value for it or its shader declares it. Reading
  // one the material has no value for gives clear black, 0 or null.
  bool HasProperty(const std::string& property) const;
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color value);
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  // A null texture clears the slot; the property stays.
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);

  Color color() const { return GetColor(kColorProperty); }
  void SetColor(Color value) { SetColor(kColorProperty, value); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTextureProperty); }
  void SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(kMainTextureProperty, std::move(texture));
  }

  // Every value held, by property name (ordered), for dumps and copies.
  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};
