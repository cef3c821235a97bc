// Tapping a widget found by other means (a handle, a component), as a player would: through the
// UI driver at the centre of its collider, then the frames the tap needs. A covered, inactive,
// off-screen or collider-less widget fails the test with the reason.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_driver.h"

namespace testsupport {

// True when the tap reached the widget.
inline bool TapWidget(Engine& engine, const Component* widget) {
  if (!widget) {
    ADD_FAILURE() << "no widget to tap";
    return false;
  }
  const std::string path = UIDriver::PathOf(widget->gameObject());
  const UIDriveResult result = UIDriver::Tap(widget->gameObject(), path);
  engine.RunFrames(UIDriver::kTapFrames + 1);
  if (!result) {
    ADD_FAILURE() << "tap on " << path << " at (" << result.screenPoint.x << ", " << result.screenPoint.y
                  << "): " << result.reason << " (hit "
                  << (result.hit ? UIDriver::PathOf(result.hit) : std::string("nothing")) << ")";
  }
  return result.delivered;
}
template <class W>
bool TapWidget(Engine& engine, const Handle<W>& widget) {
  return TapWidget(engine, static_cast<const Component*>(widget.Get()));
}

}  // namespace testsupport
