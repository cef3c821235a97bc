// The log of the screens a scripted session showed: the screen registry's classes (every view
// and controller the game makes by class name, with their cells and parts) of which an object
// was active in a frame. An object is a class's when it carries the class's name (the factory
// names a screen after its class, in capitals) or a component of that class (a cell a list
// renamed, a part made from its prefab); a row whose name is a resource name of its own counts
// by the class its prefab is named after. tools/velocare-screens reads the logs of every script in
// tests/scripts/ to list the screens no session shows. Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>

class Engine;
class Component;
class GameObject;

class ScreenLog {
 public:
  // With a file, each look that finds a class not shown before writes the log there at once, so
  // that a session killed mid-way (as a two-client session kills one of its clients) leaves the
  // screens it reached.
  explicit ScreenLog(Engine& engine, std::filesystem::path file = {})
      : engine_(engine), file_(std::move(file)) {}

  // Takes in the classes the file already lists (a session's earlier client wrote them), so that
  // the log goes on holding them; a missing file lists none.
  void CarryOver(const std::filesystem::path& file);
  // Looks at the objects active now (after a frame).
  void Look();
  const std::set<std::string>& shown() const { return shown_; }
  // Writes the classes shown, one a line in name order, in place of the file's content at once
  // (never a part of it); the reason when the file cannot be written.
  std::optional<std::string> Write(const std::filesystem::path& file) const;

 private:
  void Visit(const GameObject& object);
  // The registry's class a component is of, or null (looked up once per type).
  const std::string* ClassOf(const Component& component);

  Engine& engine_;
  std::filesystem::path file_;
  std::set<std::string> shown_;
  std::unordered_map<std::type_index, std::optional<std::string>> componentClasses_;
  // The last path element of each row whose prefab is named apart from it -> the row's class
  // (made at the first look, when the registry is complete).
  std::optional<std::unordered_map<std::string, std::string>> prefabClasses_;
};
