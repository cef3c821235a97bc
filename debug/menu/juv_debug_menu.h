// JUVDebugMenu: the process-wide debug menu tree, a root folder and a stack of current folders.
// CD finds or makes the folders of a "/"-separated path (absolute from the root, otherwise from
// the current folder) and hands back a Dir on the last one; it never changes the stack. The
// logger's tweak registration reaches CD through InstallLogTweaks. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/menu/juv_debug_menu_item.h"

class JUVDebugMenu {
 public:
  // The local file store's separator, so a FullPath is a valid absolute CD path.
  static constexpr std::string_view kPathSeparator = "/";

  // A handle on one folder. Disposing only marks it: nothing is popped, so a handle may be let
  // go at the end of a scope without effect.
  class Dir {
   public:
    explicit Dir(JUVDebugMenuFolder& folder) : folder(&folder) {}
    void Add(std::shared_ptr<JUVDebugMenuItem> item) { folder->Add(std::move(item)); }
    void Dispose() { disposed = true; }

    JUVDebugMenuFolder* folder;
    bool disposed = false;
  };

  // An empty path gives a handle on the current folder, makes nothing and warns.
  static Dir CD(const std::string& path, int32_t sortOrder);
  static void PushDir(std::shared_ptr<JUVDebugMenuFolder> folder);
  // With only the root left the root is returned and kept, with a warning.
  static std::shared_ptr<JUVDebugMenuFolder> PopDir();
  static JUVDebugMenuFolder& CurrentDir();

  static const std::shared_ptr<JUVDebugMenuFolder>& Root();
  // A null root is refused with a warning. The folder stack is left as it is.
  static void SetRoot(std::shared_ptr<JUVDebugMenuFolder> root);

  // Hands the logger's tweak registration to CD: the logging folder with its order, the handle
  // disposed when done (the logger adds no entries).
  static void InstallLogTweaks();

 private:
  struct State {
    std::shared_ptr<JUVDebugMenuFolder> root;
    std::vector<std::shared_ptr<JUVDebugMenuFolder>> dirStack;
  };
  static State& state();
};
