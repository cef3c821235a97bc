/*
 * Finds game objects by a written path and writes the path of a given object. Parse cuts the path
 * into segments, each a name with an optional [index] or {label text}, and Find hands them to
 * Search, which goes down the object tree one segment per level. UniquePathOf goes the other way,
 * from an object up to its root. Both directions count same-named siblings through Candidates and
 * Named, which is what makes an index written by one mean the same object to the other. Inactive
 * objects are included throughout.
 */
#include "tools/velocare/script_paths.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_label.h"

namespace {

using ScriptPath::Segment;

// How many label texts of one sibling a refusal names, and how long each may be.
constexpr size_t kMostLabelsNamed = 3;
constexpr size_t kMostLabelBytes = 40;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The objects a segment chooses among: the roots (prefab templates left out) or the children
// of an object (destroyed ones left out), in tree order.
std::vector<GameObject*> Candidates(const GameObject* parent) {
  std::vector<GameObject*> objects;
  if (!parent) {
    // Without a current engine the list is simply empty, so a search ends as nothing found.
    if (const Engine* engine = Engine::Current()) {
      for (GameObject* root : engine->rootObjects()) {
        if (!root->isPrefabTemplate()) objects.push_back(root);
      }
    }
    return objects;
  }
  for (const Transform* child : parent->transform()->children()) {
    if (!child->gameObject()->destroyed()) objects.push_back(child->gameObject());
  }
  return objects;
}

std::vector<GameObject*> Named(const std::vector<GameObject*>& objects, const std::string& name) {
  std::vector<GameObject*> named;
  for (GameObject* object : objects) {
    if (object->name() == name) named.push_back(object);
  }
  return named;
}

// The texts of the labels on the object and below it, in tree order (inactive ones included).
std::vector<std::string> LabelTexts(const GameObject* object) {
  std::vector<std::string> texts;
  for (const UILabel* label : object->GetComponentsInChildren<UILabel>(true)) {
    texts.push_back(label->text());
  }
  return texts;
}

// The label may sit anywhere below the object, and its whole text must match exactly, letter case
// included.
bool HoldsLabel(const GameObject* object, const std::string& text) {
  for (const std::string& shown : LabelTexts(object)) {
    if (shown == text) return true;
  }
  return false;
}

std::string PathOf(const GameObject* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

// "under 'UI Root/MenuRoot'" or "among the roots".
std::string Where(const GameObject* parent) {
  return parent ? "under " + Quoted(PathOf(parent)) : std::string("among the roots");
}

// The siblings of a label pick as the refusal names them: "[0] 'Engine', [1] 'Tyres', [2] no
// label".
std::string LabelList(const std::vector<GameObject*>& named) {
  std::string text;
  for (size_t i = 0; i < named.size(); ++i) {
    if (!text.empty()) text += ", ";
    text += "[" + std::to_string(i) + "] ";
    std::vector<std::string> labels = LabelTexts(named[i]);
    // Labels without text are dropped before counting, so a sibling that has only those is listed
    // as "no label" and they don't use up the places of the ones shown.
    std::erase(labels, std::string());
    if (labels.empty()) {
      text += "no label";
      continue;
    }
    for (size_t j = 0; j < labels.size() && j < kMostLabelsNamed; ++j) {
      std::string shown = labels[j];
      if (shown.size() > kMostLabelBytes) shown = shown.substr(0, kMostLabelBytes) + "...";
      text += (j == 0 ? "" : " ") + Quoted(shown);
    }
    if (labels.size() > kMostLabelsNamed) text += " ...";
  }
  return text;
}

// Holds references to the path and its segments, so both must outlive the search. The refusal is
// shared by all levels of the recursion and is of use only when the whole walk finds nothing.
struct Search {
  const std::string& path;
  const std::vector<Segment>& segments;
  std::string refusal;  // why the first pick that found no sibling found none

  // Depth first with backtracking: each object that fits this segment is tried in tree order until
  // the rest of the path is found below one. With two roots named "A" of which only the second has
  // a "B", "A/B" finds that "B". The caller must pass a valid `at`; Find's 0 is one, since a
  // parsed path has at least one segment.
  GameObject* Walk(const GameObject* parent, size_t at) {
    const Segment& segment = segments[at];
    const std::vector<GameObject*> named = Named(Candidates(parent), segment.name);
    std::vector<GameObject*> picks;
    switch (segment.pick) {
      case Segment::Pick::kAny:
        picks = named;
        break;
      case Segment::Pick::kIndex:
        // The index counts only the siblings with this name, not all of them. Parse has refused
        // negative ones, so the cast keeps the value. With two objects named "Cell", "Cell[5]" is
        // refused with the range "([0] to [1])".
        if (static_cast<size_t>(segment.index) < named.size()) {
          picks.push_back(named[static_cast<size_t>(segment.index)]);
        } else if (!named.empty() && refusal.empty()) {
          refusal = Quoted(path) + ": " + std::to_string(named.size()) + " " +
                    (named.size() == 1 ? "object is" : "objects are") + " named " +
                    Quoted(segment.name) + " " + Where(parent) + " ([0]" +
                    (named.size() > 1 ? " to [" + std::to_string(named.size() - 1) + "]" : "") +
                    "), not [" + std::to_string(segment.index) + "]";
        }
        break;
      case Segment::Pick::kLabel:
        for (GameObject* object : named) {
          if (HoldsLabel(object, segment.label)) picks.push_back(object);
        }
        // Set only when objects of that name exist and none fits; a name that isn't there at all
        // leads to Find's plain "missing" text. The first refusal stays, even if other branches
        // fail later for reasons of their own.
        if (picks.empty() && !named.empty() && refusal.empty()) {
          refusal = Quoted(path) + ": no " + Quoted(segment.name) + " " + Where(parent) +
                    " has a label " + Quoted(segment.label) + "; their labels: " +
                    LabelList(named);
        }
        break;
    }
    for (GameObject* pick : picks) {
      // The last segment was matched, so the first object that fits is the answer, even if more
      // would.
      if (at + 1 == segments.size()) return pick;
      if (GameObject* found = Walk(pick, at + 1)) return found;
    }
    return nullptr;
  }
};

}  // namespace

std::optional<std::vector<Segment>> ScriptPath::Parse(std::string_view path, std::string& error) {
  const std::string quoted = Quoted(path);
  std::vector<Segment> segments;
  size_t start = 0;
  while (true) {
    // A segment ends at a "/" outside its braces: a label text may hold one.
    size_t end = start;
    bool inLabel = false;
    // "Row{a/b}/Icon" gives "Row{a/b}" and "Icon". A brace that is never closed takes in the rest
    // of the path and is refused further down.
    while (end < path.size() && (inLabel || path[end] != '/')) {
      if (path[end] == '{') inLabel = true;
      if (path[end] == '}') inLabel = false;
      ++end;
    }
    const std::string_view text = path.substr(start, end - start);
    // Catches an empty path as well as a slash at the start, at the end or doubled.
    if (text.empty()) {
      error = "the path " + quoted + " has an empty segment";
      return std::nullopt;
    }
    Segment segment;
    // Whichever bracket comes first decides the kind of pick. Without one, open is npos and the
    // name below becomes the whole segment.
    const size_t open = text.find_first_of("[{");
    segment.name = std::string(text.substr(0, open));
    if (open != std::string_view::npos) {
      const char opener = text[open];
      const char close = opener == '[' ? ']' : '}';
      const size_t shut = text.find(close, open + 1);
      const std::string piece = "the segment " + Quoted(text) + " of the path " + quoted;
      if (open == 0) {
        error = piece + " names no object before its '" + opener + "'";
        return std::nullopt;
      }
      if (shut == std::string_view::npos) {
        error = piece + " does not close its '" + opener + "'";
        return std::nullopt;
      }
      // The first closing bracket has to be the segment's last character, so only one pick is
      // possible: "Cell[1][2]" and "Cell[1]x" are both refused.
      if (shut + 1 != text.size()) {
        error = piece + " goes on after its '" + close + "'";
        return std::nullopt;
      }
      const std::string_view inside = text.substr(open + 1, shut - open - 1);
      if (close == ']') {
        int index = 0;
        const auto [last, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // Each test catches something different: ec a text that is no number or one too large for
        // an int, `last` what follows the digits, as in "1x", and the sign test "-1", which reads
        // as a number.
        if (inside.empty() || ec != std::errc() || last != inside.data() + inside.size() ||
            index < 0) {
          error = piece + " takes a whole number from 0 to " +
                  std::to_string(std::numeric_limits<int32_t>::max()) + " between '[' and ']'";
          return std::nullopt;
        }
        segment.pick = Segment::Pick::kIndex;
        segment.index = index;
      } else {
        if (inside.empty()) {
          error = piece + " has an empty label text";
          return std::nullopt;
        }
        segment.pick = Segment::Pick::kLabel;
        segment.label = std::string(inside);
      }
    }
    segments.push_back(std::move(segment));
    // A path ending in "/" doesn't stop here: its slash lies before the end, so another round
    // starts with an empty segment and refuses it.
    if (end == path.size()) return segments;
    start = end + 1;
  }
}

ScriptPath::Found ScriptPath::Find(const std::string& path) {
  std::string error;
  const auto segments = Parse(path, error);
  if (!segments) return {nullptr, error};
  Search search{path, *segments, {}};
  if (GameObject* found = search.Walk(nullptr, 0)) return {found, {}};
  // The refusal goes first because it tells what was there instead; the plain text is left for a
  // name that was met nowhere on the way.
  if (!search.refusal.empty()) return {nullptr, search.refusal};
  return {nullptr, "missing: nothing at " + Quoted(path)};
}

// Climbs to the root, putting each segment in front of the path so far. A null object gives an
// empty path.
std::string ScriptPath::UniquePathOf(const GameObject* object) {
  std::string path;
  for (const GameObject* at = object; at;) {
    const Transform* parent = at->transform()->parent();
    const GameObject* up = parent ? parent->gameObject() : nullptr;
    const std::vector<GameObject*> named = Named(Candidates(up), at->name());
    std::string segment = at->name();
    // An index is written only where the name alone is ambiguous: the second of three "Cell"
    // siblings becomes "Cell[1]", a single one stays "Cell". The positions come from the same list
    // Walk indexes, so they hold only until same-named siblings are added, removed or reordered.
    if (named.size() > 1) {
      for (size_t i = 0; i < named.size(); ++i) {
        if (named[i] == at) segment += "[" + std::to_string(i) + "]";
      }
    }
    path = path.empty() ? segment : segment + "/" + path;
    at = up;
  }
  return path;
}
