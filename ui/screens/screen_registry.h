// The class-name registry of the screen stack: class name -> prefab path below a fixed prefix.
// Each folder adds its rows at start-up, each with the builder of its prefab, and marks the rows
// that a deep link may open. Look-ups ignore letter case; a name equal to a registered one but
// for case is refused. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources.h"

class ScreenRegistry {
 public:
  // Prepended to every path.
  static constexpr std::string_view kPrefabPathPrefix = "UI/Screens/";

  static ScreenRegistry& SharedInstance();

  // Whether a deep link may open the row's screen (as a link's host or as a scene link's
  // overlay). Rows are not link targets unless their folder says so.
  enum class LinkTarget { kNo, kYes };

  // Adds a row; the builder (when given) is registered as the prefab at prefix + path. A name
  // already registered in any letter case, or an empty name or path, is refused with an error
  // (false).
  bool AddRow(const std::string& className, const std::string& path,
              Resources::PrefabBuilder builder = nullptr, LinkTarget linkTarget = LinkTarget::kNo);
  // Removes a row (its prefab builder stays registered).
  void RemoveRow(const std::string& className);

  // The path of the class, or "" when no row has that name in any letter case.
  const std::string& GetPrefabPathFromClassName(std::string_view className) const;
  // The class name as registered, or "".
  const std::string& RegisteredClassName(std::string_view className) const;
  bool IsRegistered(std::string_view className) const { return !GetPrefabPathFromClassName(className).empty(); }
  // Whether the row of that name (in any letter case) was added as a link target.
  bool IsLinkTarget(std::string_view className) const;
  size_t size() const { return rows_.size(); }
  // Every row's class name (as registered) and path, sorted by class name.
  std::vector<std::pair<std::string, std::string>> Rows() const;

 private:
  struct Row {
    std::string className;
    std::string path;
    bool linkTarget = false;
  };
  struct CaseInsensitiveHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept;
  };
  struct CaseInsensitiveEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  const Row* Find(std::string_view className) const;

  ScreenRegistry() { rows_.reserve(200); }
  std::unordered_map<std::string, Row, CaseInsensitiveHash, CaseInsensitiveEqual> rows_;
};
