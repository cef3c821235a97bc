/*
 * Writes object trees depth first, so a parent's line comes before its children's, each level two
 * spaces further in.
 */
#include "engine/ui/ui_dump.h"

#include "engine/engine.h"

namespace {

void DumpObject(const GameObject* o, int depth, std::string& out) {
  // Returning here leaves out the whole subtree of a destroyed object.
  if (o->destroyed()) return;
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += o->name();
  // The object's own flag: a child can read [on] beneath a parent that is [off].
  out += o->activeSelf() ? " [on]" : " [off]";
  for (const auto& c : o->components()) {
    if (c->destroyed()) continue;
    out += " | " + c->ClassName();
    const std::string state = c->DumpState();
    if (!state.empty()) out += " " + state;
  }
  out += '\n';
  for (const Transform* child : o->transform()->children()) DumpObject(child->gameObject(), depth + 1, out);
}

}  // namespace

std::string UIDump::Tree(const GameObject* root) {
  std::string out;
  if (root) DumpObject(root, 0, out);
  return out;
}

std::string UIDump::All() {
  std::string out;
  Engine* engine = Engine::Current();
  if (!engine) return out;
  for (const GameObject* root : engine->rootObjects()) {
    if (!root->isPrefabTemplate()) DumpObject(root, 0, out);
  }
  return out;
}
