// Driving the UI from a test, as a person would: tap, press, release, drag and type on an object
// named by its path ("Root/Panel/Button", inactive objects included). Each goes to the screen
// point at the centre of the object's box collider, so whatever covers that point takes it; the
// result says whether the object itself is what the point hits, and if not, why (missing,
// inactive, collider missing or off, covered, off screen). Events are queued for the next frames
// (a tap presses in one frame and releases in the next); the test then runs frames.
// Main thread only.
#pragma once

#include <string>

#include "engine/input.h"
#include "engine/math.h"

class GameObject;

struct UIDriveResult {
  bool delivered = false;   // the point hits the object itself
  bool injected = false;    // input was queued (at the object's point)
  std::string reason;       // empty when delivered
  GameObject* target = nullptr;
  GameObject* hit = nullptr;  // what the point hits now
  Vector2 screenPoint;
  explicit operator bool() const { return delivered; }
};

namespace UIDriver {
// Any object by path from a root, inactive ones included; null when nothing is there.
GameObject* FindByPath(const std::string& path);
// The full path of an object from its root.
std::string PathOf(const GameObject* object);
// Where a tap on the object would land and what it would hit, without injecting anything.
UIDriveResult Probe(const std::string& path);
// The same for an object found by other means; `path` names it in the reason (null: missing).
UIDriveResult Probe(GameObject* target, const std::string& path);

// Each action by path, or on an object found by other means (`path` naming it in the reason).
UIDriveResult Tap(const std::string& path, int fingerId = 0);
UIDriveResult Tap(GameObject* target, const std::string& path, int fingerId = 0);
UIDriveResult Press(const std::string& path, int fingerId = 0);
UIDriveResult Press(GameObject* target, const std::string& path, int fingerId = 0);
// Releases the finger where it is (at the object's point when it was pressed by path).
UIDriveResult Release(const std::string& path, int fingerId = 0);
UIDriveResult Release(GameObject* target, const std::string& path, int fingerId = 0);
// Press, then `frames` moves adding up to `delta` pixels, then release, one step per frame.
UIDriveResult Drag(const std::string& path, Vector2 delta, int frames = 4, int fingerId = 0);
UIDriveResult Drag(GameObject* target, const std::string& path, Vector2 delta, int frames = 4,
                   int fingerId = 0);
// Taps the object (selecting it) and types the text in the frame after the release; "\n" at the
// end submits.
UIDriveResult Type(const std::string& path, const std::string& text);
UIDriveResult Type(GameObject* target, const std::string& path, const std::string& text);
// A key pressed in the next frame and released in the one after.
void Key(KeyCode key);
// Frames a queued action needs before all its input has been consumed.
inline constexpr int kTapFrames = 2;
}  // namespace UIDriver
