// Widget paths of the scripted sessions: the UI driver's paths from a root ("UI Root/MenuRoot/
// HOMEVIEW/AnimatedGroup/RaceButton"), whose segments may also pick one of several siblings of
// the same name: "Name[2]" by its place among them (from 0, in tree order) and "Name{Engine}" by
// the text of a label on it or below it (exact; the first such sibling in tree order). A plain
// segment takes the first sibling of that name under which the rest of the path is found, as the
// driver's paths always did. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

namespace ScriptPath {

struct Segment {
  enum class Pick { kAny, kIndex, kLabel };
  std::string name;
  Pick pick = Pick::kAny;
  int index = 0;      // kIndex
  std::string label;  // kLabel
};

// The segments of the path; none, with the reason in `error`, when it cannot be read (an empty
// segment, an unclosed "[" or "{", an index that is not a whole number, text after the "]" or
// "}", no name before them, an empty label text).
std::optional<std::vector<Segment>> Parse(std::string_view path, std::string& error);

struct Found {
  GameObject* object = nullptr;
  // Why nothing was found: "missing: nothing at '<path>'", or an index past the siblings or a
  // label text none of them holds, naming the siblings there are.
  std::string reason;
};
// The object at a path that Parse reads (inactive objects included).
Found Find(const std::string& path);

// The object's path from its root, with "[i]" on each segment that has siblings of its name, so
// that Find comes back to this very object.
std::string UniquePathOf(const GameObject* object);

}  // namespace ScriptPath
