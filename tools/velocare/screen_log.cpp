/*
 * Gathers the registry's class names met on active objects and saves them as a sorted list. Look
 * walks down from the root objects through Visit, which tries each object's own name and then each
 * component through ClassOf. Both feed one set, shown_, which nothing here removes from, so names
 * seen in different frames, and those CarryOver read from a file, add up to one log.
 */
#include "tools/velocare/screen_log.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/screens/screen_registry.h"

void ScreenLog::Look() {
  // The set only grows, so a changed size is enough to tell that this look found something new.
  const size_t before = shown_.size();
  for (const GameObject* root : engine_.rootObjects()) {
    if (!root->isPrefabTemplate() && root->activeSelf()) Visit(*root);
  }
  // A failure here is told by the write at the session's end.
  if (!file_.empty() && shown_.size() != before) (void)Write(file_);
}

void ScreenLog::Visit(const GameObject& object) {
  const ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  if (const std::string& named = registry.RegisteredClassName(object.name()); !named.empty()) {
    shown_.insert(named);
  }
  for (const auto& component : object.components()) {
    if (const std::string* name = ClassOf(*component)) shown_.insert(*name);
  }
  for (const Transform* child : object.transform()->children()) {
    const GameObject& next = *child->gameObject();
    if (!next.destroyed() && next.activeSelf()) Visit(next);
  }
}

const std::string* ScreenLog::ClassOf(const Component& component) {
  // The new entry starts empty and stays so when no class is found, so a type the registry doesn't
  // know is remembered as well.
  auto [at, added] = componentClasses_.try_emplace(std::type_index(typeid(component)));
  if (added) {
    const ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    const std::string name = component.ClassName();
    if (const std::string& row = registry.RegisteredClassName(name); row == name) {
      at->second = row;
    } else {
      // A row registered under a resource name of its own (the boost screen's cells) is known
      // by the class its prefab is named after, the last element of its path.
      if (!prefabClasses_) {
        // Built once. A path without "/" is its own leaf, since rfind's npos plus 1 wraps to 0; of
        // two rows with the same leaf, the first is kept.
        prefabClasses_.emplace();
        for (const auto& [className, path] : registry.Rows()) {
          const std::string leaf = path.substr(path.rfind('/') + 1);
          if (leaf != className) prefabClasses_->emplace(leaf, className);
        }
      }
      if (const auto row = prefabClasses_->find(name); row != prefabClasses_->end()) at->second = row->second;
    }
  }
  return at->second ? &*at->second : nullptr;
}

void ScreenLog::CarryOver(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  for (std::string name; std::getline(in, name);) {
    if (!name.empty()) shown_.insert(name);
  }
}

std::optional<std::string> ScreenLog::Write(const std::filesystem::path& file) const {
  std::filesystem::path part = file;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  for (const std::string& name : shown_) out << name << '\n';
  // Closing flushes the buffer, so a write that fails only now still shows in the test below,
  // before the rename.
  out.close();
  if (!out) return "cannot write the screen log " + file.string() + ": " + std::strerror(errno);
  std::error_code error;
  std::filesystem::rename(part, file, error);
  if (error) return "cannot write the screen log " + file.string() + ": " + error.message();
  return std::nullopt;
}
