#include "platform/native_plugins.h"

namespace {
struct State {
  bool hidden = false;
  int count = 0;
};
State& TheState() {
  static State state;
  return state;
}
}  // namespace

void NativePlugins::hideStatusBar() {
  TheState().hidden = true;
  ++TheState().count;
}

bool NativePluginsStandIn::StatusBarHidden() { return TheState().hidden; }

int NativePluginsStandIn::HideCount() { return TheState().count; }

void NativePluginsStandIn::Reset() { TheState() = State{}; }
