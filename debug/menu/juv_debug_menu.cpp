/*
 * Keeps one root folder and one stack of current folders for the whole process, both built on
 * first use. CD starts at the root or at the stack's top and walks down through GetChild, which
 * makes the folders that are missing. PushDir and PopDir change what CurrentDir returns; the stack
 * never loses its last entry, so its top can be read without a check.
 */
#include "debug/menu/juv_debug_menu.h"

#include "foundation/juv_log.h"
#include "foundation/log_message.h"

JUVDebugMenu::State& JUVDebugMenu::state() {
  // The root is also the stack's first entry, so relative paths work before any PushDir.
  static State made = [] {
    State s;
    s.root = std::make_shared<JUVDebugMenuFolder>("", nullptr, 0);
    s.dirStack.push_back(s.root);
    return s;
  }();
  return made;
}

JUVDebugMenu::Dir JUVDebugMenu::CD(const std::string& path, int32_t sortOrder) {
  if (path.empty()) {
    JUVLog::Warning("JUVDebugMenu.CD: an empty path stays in the current folder");
    return Dir(CurrentDir());
  }
  JUVDebugMenuFolder* folder = &CurrentDir();
  std::string_view rest = path;
  if (rest.starts_with(kPathSeparator)) {
    folder = Root().get();
    rest.remove_prefix(kPathSeparator.size());
    if (rest.empty()) return Dir(*folder);
  }
  // Every piece, an empty one between two separators included, names the next folder.
  for (;;) {
    // The sort order goes to each folder on the path, not just the last: "/Game/Sound" asks the
    // root for "Game", then that folder for "Sound", both with the same order. "Game/" ends by
    // asking for a child with an empty name.
    const size_t cut = rest.find(kPathSeparator);
    folder = &folder->GetChild(std::string(rest.substr(0, cut)), sortOrder);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + kPathSeparator.size());
  }
  return Dir(*folder);
}

void JUVDebugMenu::PushDir(std::shared_ptr<JUVDebugMenuFolder> folder) {
  if (!folder) {
    JUVLog::Warning("JUVDebugMenu.PushDir: no folder; the current folder stays");
    return;
  }
  state().dirStack.push_back(std::move(folder));
}

std::shared_ptr<JUVDebugMenuFolder> JUVDebugMenu::PopDir() {
  auto& stack = state().dirStack;
  if (stack.size() <= 1) {
    JUVLog::Warning("JUVDebugMenu.PopDir: only the root is left; it stays");
    return stack.front();
  }
  std::shared_ptr<JUVDebugMenuFolder> top = std::move(stack.back());
  stack.pop_back();
  return top;
}

JUVDebugMenuFolder& JUVDebugMenu::CurrentDir() {
  return *state().dirStack.back();
}

const std::shared_ptr<JUVDebugMenuFolder>& JUVDebugMenu::Root() {
  return state().root;
}

void JUVDebugMenu::SetRoot(std::shared_ptr<JUVDebugMenuFolder> root) {
  if (!root) {
    JUVLog::Warning("JUVDebugMenu.Root: a null root is refused");
    return;
  }
  // CurrentDir still comes from the old stack, so until that changes only paths that start with
  // the separator reach the new root.
  state().root = std::move(root);
}

void JUVDebugMenu::InstallLogTweaks() {
  LogTweaks::InstallSink(
      [](const std::string& folder, int32_t order, const std::vector<std::string>& /*labels*/) {
        Dir dir = CD(folder, order);
        dir.Dispose();
      });
}
