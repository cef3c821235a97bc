// The two messages a camera clip could carry to its listeners: one object reference each.
// Nothing in the game sends or reads them yet.
#pragma once

#include <any>

struct AnimationCompleteMsg {
  std::any obj;
};

struct AnimationSignalMsg {
  std::any obj;
};
