/*
 * Keeps a process-wide table of shaders by name, and the property values each material holds.
 * Registering fills the table, while finding only reads it and leaves no entry behind for an
 * unknown name. A material reads values from its own maps alone; its shader only says which
 * properties are declared.
 */
#include "engine/material.h"

#include <algorithm>

namespace {

std::map<std::string, std::shared_ptr<Shader>>& Shaders() {
  static std::map<std::string, std::shared_ptr<Shader>> shaders;
  return shaders;
}

}  // namespace

Shader::Shader(std::string shaderName, std::vector<std::string> declared) {
  name = std::move(shaderName);
  for (auto& property : declared) AddProperty(property);
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  const auto it = Shaders().find(name);
  return it == Shaders().end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(const std::string& name,
                                         const std::vector<std::string>& properties) {
  if (name.empty()) return nullptr;
  // A new name gets a null slot here, filled on the next line. A known name keeps its object, so
  // materials already sharing it see the added properties.
  auto& slot = Shaders()[name];
  if (!slot) slot = std::make_shared<Shader>(name);
  for (const auto& property : properties) slot->AddProperty(property);
  return slot;
}

bool Shader::HasProperty(const std::string& property) const {
  return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

void Shader::AddProperty(const std::string& property) {
  if (!property.empty() && !HasProperty(property)) properties_.push_back(property);
}

std::shared_ptr<Texture2D> Cubemap::GetFace(CubemapFace face) const {
  const auto index = static_cast<size_t>(face);
  // A negative face value turns into a huge size_t, so this one comparison rejects both ends of
  // the range.
  return index < faces_.size() ? faces_[index] : nullptr;
}

void Cubemap::SetFace(CubemapFace face, std::shared_ptr<Texture2D> texture) {
  const auto index = static_cast<size_t>(face);
  if (index < faces_.size()) faces_[index] = std::move(texture);
}

Material::Material(std::shared_ptr<Shader> materialShader) : shader(std::move(materialShader)) {}

bool Material::HasProperty(const std::string& property) const {
  // Presence of the key counts, not the value: a float set to 0 or a texture set to null still
  // makes the property exist.
  return colors_.count(property) || floats_.count(property) || textures_.count(property) ||
         (shader && shader->HasProperty(property));
}

Color Material::GetColor(const std::string& property) const {
  const auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

void Material::SetColor(const std::string& property, Color value) { colors_[property] = value; }

float Material::GetFloat(const std::string& property) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  const auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  textures_[property] = std::move(texture);
}
