/*
 * Holds the registered model classes in one process-wide table keyed by name, and answers
 * questions about a class's properties and ancestry from it.
 */
#include "foundation/model_class.h"

#include <algorithm>
#include <map>

namespace {
// Built on first use, so a class registered from another file's static initialiser finds the table
// ready.
std::map<std::string, ModelClass, std::less<>>& Classes() {
  static std::map<std::string, ModelClass, std::less<>> classes;
  return classes;
}
}  // namespace

const ModelProperty* ModelClass::Find(std::string_view propertyName) const {
  for (const ModelProperty& property : properties) {
    if (property.name == propertyName) return &property;
  }
  return nullptr;
}

bool ModelClass::IsA(std::string_view className) const {
  if (name == className) return true;
  return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) {
    if (b == className) return true;
    const ModelClass* base = ModelRegistry::Find(b);
    // Bases are followed by name through the registry; an unregistered base matches by its own
    // name alone.
    return base && base != this && base->IsA(className);
  });
}

void ModelRegistry::Register(ModelClass modelClass) {
  std::string name = modelClass.name;
  Classes().insert_or_assign(std::move(name), std::move(modelClass));
}

const ModelClass* ModelRegistry::Find(std::string_view name) {
  const auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : &it->second;
}
