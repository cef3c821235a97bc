/*
 * Stores the screen rows in one hash map whose keys match without regard to ASCII letter case.
 * AddRow validates a row, stores it and hands its prefab builder to Resources under the prefixed
 * path. The name queries go through Find and answer from the row it returns, falling back to one
 * shared empty string or false.
 */
#include "ui/screens/screen_registry.h"

#include <algorithm>

#include "foundation/juv_log.h"
#include "foundation/string_x.h"

namespace {

// Must outlive the callers' references, since the string look-ups return it by reference on a
// miss.
const std::string kEmpty;

}  // namespace

// Folds case before mixing, because the map needs names that compare equal to hash alike: "Shop"
// and "SHOP" must reach the same bucket.
size_t ScreenRegistry::CaseInsensitiveHash::operator()(std::string_view s) const noexcept {
  // FNV-1a over the lower-cased bytes.
  size_t h = 1469598103934665603ull;
  for (const char c : s) {
    h ^= static_cast<unsigned char>(StringX::AsciiLower(c));
    h *= 1099511628211ull;
  }
  return h;
}

bool ScreenRegistry::CaseInsensitiveEqual::operator()(std::string_view a,
                                                      std::string_view b) const noexcept {
  return StringX::EqualsIgnoringAsciiCase(a, b);
}

ScreenRegistry& ScreenRegistry::SharedInstance() {
  static ScreenRegistry registry;
  return registry;
}

bool ScreenRegistry::AddRow(const std::string& className, const std::string& path,
                            Resources::PrefabBuilder builder, LinkTarget linkTarget) {
  if (className.empty() || path.empty()) {
    JUVLog::Error("ScreenRegistry: a row needs a class name and a path (\"" + className + "\", \"" +
                  path + "\")");
    return false;
  }
  // The first registration wins, and the message shows its spelling so a clash by case alone can
  // be recognised.
  if (const Row* existing = Find(className)) {
    JUVLog::Error("ScreenRegistry: \"" + className + "\" is already registered as \"" +
                  existing->className + "\"");
    return false;
  }
  rows_.emplace(className, Row{className, path, linkTarget == LinkTarget::kYes});
  if (builder) Resources::RegisterPrefab(std::string(kPrefabPathPrefix) + path, std::move(builder));
  return true;
}

void ScreenRegistry::RemoveRow(const std::string& className) {
  // Searches with a string_view through the transparent hash and erases by iterator. References
  // handed out earlier for this row dangle afterwards.
  if (auto it = rows_.find(std::string_view(className)); it != rows_.end()) rows_.erase(it);
}

const ScreenRegistry::Row* ScreenRegistry::Find(std::string_view className) const {
  auto it = rows_.find(className);
  return it == rows_.end() ? nullptr : &it->second;
}

const std::string& ScreenRegistry::GetPrefabPathFromClassName(std::string_view className) const {
  const Row* row = Find(className);
  return row ? row->path : kEmpty;
}

const std::string& ScreenRegistry::RegisteredClassName(std::string_view className) const {
  const Row* row = Find(className);
  return row ? row->className : kEmpty;
}

std::vector<std::pair<std::string, std::string>> ScreenRegistry::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.reserve(rows_.size());
  for (const auto& [key, row] : rows_) rows.emplace_back(row.className, row.path);
  // Map order is unspecified, so sorting is what makes the result repeatable.
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool ScreenRegistry::IsLinkTarget(std::string_view className) const {
  const Row* row = Find(className);
  return row && row->linkTarget;
}
