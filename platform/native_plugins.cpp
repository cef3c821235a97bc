#include "platform/native_plugins.h"

namespace {
struct NativePluginsState {
  bool hidden = false;
  int count = 0;
};
NativePluginsState& TheNativePluginsState() {
  static NativePluginsState state;
  return state;
}
}  // namespace

void NativePlugins::hideStatusBar() {
  TheNativePluginsState().hidden = true;
  ++TheNativePluginsState().count;
}

bool NativePluginsStandIn::StatusBarHidden() { return TheNativePluginsState().hidden; }

int NativePluginsStandIn::HideCount() { return TheNativePluginsState().count; }

void NativePluginsStandIn::Reset() { TheNativePluginsState() = NativePluginsState{}; }
