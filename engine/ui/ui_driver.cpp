/*
 * Turns a request on a UI object into touches, text and keys queued on the engine's Input with
 * frame offsets. The path overloads look the object up and pass it to the pointer overloads, which
 * ask Probe for a screen point and a verdict, queue their touches if there is a point, and log a
 * failed verdict through Report. The verdict describes the moment of the call, before the queued
 * frames run. A finger put down by Press has its point remembered until Release takes it up again.
 */
#include "engine/ui/ui_driver.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "engine/system_info.h"

namespace {

// The event system is ensured before anything is queued, so that injected touches are delivered
// even if no UICamera has woken yet.
Input* CurrentInput() {
  UICamera::EnsureEventSystem();
  return Input::Current();
}

}  // namespace

// "A/B/C" splits into the root name "A" and the rest "B/C", which goes to Transform::Find. Root
// names may repeat: when one root named "A" lacks the rest, the search goes on to the next.
GameObject* UIDriver::FindByPath(const std::string& path) {
  Engine* engine = Engine::Current();
  if (!engine || path.empty()) return nullptr;
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* root : engine->rootObjects()) {
    if (root->name() != first || root->isPrefabTemplate()) continue;
    if (slash == std::string::npos) return root;
    if (Transform* found = root->transform()->Find(path.substr(slash + 1))) return found->gameObject();
  }
  return nullptr;
}

std::string UIDriver::PathOf(const GameObject* object) {
  if (!object) return "";
  std::string path = object->name();
  for (const Transform* t = object->transform()->parent(); t; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

UIDriveResult UIDriver::Probe(const std::string& path) { return Probe(FindByPath(path), path); }

UIDriveResult UIDriver::Probe(GameObject* target, const std::string& path) {
  UIDriveResult r;
  r.target = target;
  if (!r.target) {
    r.reason = "missing: nothing at '" + path + "'";
    return r;
  }
  auto* box = r.target->GetComponent<BoxCollider>();
  if (!box) {
    r.reason = "no collider on '" + path + "'";
    return r;
  }
  r.screenPoint = UIRoot::WorldToScreen(r.target->transform()->TransformPoint(box->center));
  // Set once a point is known and ahead of the checks below. The actions queue input on this flag,
  // not on the verdict, so a covered or inactive object still has the touch land at its point.
  r.injected = true;
  r.hit = UICamera::Raycast(r.screenPoint);
  // The specific causes are tested before the hit comparison, because an inactive object would
  // fail that too and be reported as merely covered or not hit.
  if (!r.target->activeInHierarchy()) {
    r.reason = "inactive: '" + path + "'";
  } else if (!box->enabled()) {
    r.reason = "collider off on '" + path + "'";
  } else if (r.screenPoint.x < 0 || r.screenPoint.y < 0 ||
             r.screenPoint.x > static_cast<float>(Screen::width()) ||
             r.screenPoint.y > static_cast<float>(Screen::height())) {
    r.reason = "off screen: '" + path + "'";
  } else if (r.hit != r.target) {
    r.reason = r.hit ? "covered by '" + PathOf(r.hit) + "'" : "not hit (clipped out?)";
  } else {
    r.delivered = true;
  }
  return r;
}

namespace {
// Points keyed by finger id. Another Press with the same finger overwrites its point; Tap and Drag
// do not use the map, since they queue their own release.
std::map<int, Vector2>& PressedAt() {
  static std::map<int, Vector2> points;
  return points;
}

UIDriveResult Report(UIDriveResult r, const char* action) {
  if (!r.delivered) Debug::LogWarning(std::string("UIDriver::") + action + ": " + r.reason);
  return r;
}
}  // namespace

UIDriveResult UIDriver::Tap(const std::string& path, int fingerId) {
  return Tap(FindByPath(path), path, fingerId);
}

UIDriveResult UIDriver::Tap(GameObject* target, const std::string& path, int fingerId) {
  UIDriveResult r = Probe(target, path);
  if (r.injected) {
    Input* input = CurrentInput();
    input->InjectTouch(fingerId, TouchPhase::Began, r.screenPoint, 0);
    input->InjectTouch(fingerId, TouchPhase::Ended, r.screenPoint, 1);
  }
  return Report(r, "Tap");
}

UIDriveResult UIDriver::Press(const std::string& path, int fingerId) {
  return Press(FindByPath(path), path, fingerId);
}

UIDriveResult UIDriver::Press(GameObject* target, const std::string& path, int fingerId) {
  UIDriveResult r = Probe(target, path);
  if (r.injected) {
    CurrentInput()->InjectTouch(fingerId, TouchPhase::Began, r.screenPoint, 0);
    PressedAt()[fingerId] = r.screenPoint;
  }
  return Report(r, "Press");
}

UIDriveResult UIDriver::Release(const std::string& path, int fingerId) {
  return Release(FindByPath(path), path, fingerId);
}

UIDriveResult UIDriver::Release(GameObject* target, const std::string& path, int fingerId) {
  UIDriveResult r = Probe(target, path);
  Vector2 at = r.screenPoint;
  // The remembered point wins over the fresh probe, so the finger comes up where it went down even
  // if the object has since moved or vanished. The verdict still describes the object as it is
  // now.
  if (auto it = PressedAt().find(fingerId); it != PressedAt().end()) {
    at = it->second;
    PressedAt().erase(it);
    r.injected = true;
  }
  if (r.injected) CurrentInput()->InjectTouch(fingerId, TouchPhase::Ended, at, 0);
  return Report(r, "Release");
}

UIDriveResult UIDriver::Drag(const std::string& path, Vector2 delta, int frames, int fingerId) {
  return Drag(FindByPath(path), path, delta, frames, fingerId);
}

UIDriveResult UIDriver::Drag(GameObject* target, const std::string& path, Vector2 delta, int frames,
                             int fingerId) {
  UIDriveResult r = Probe(target, path);
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
    Debug::LogWarning("UIDriver::Drag: a non-finite delta is taken as zero");
    delta = {};
  }
  // At least one move is made, which also keeps the divisor below above zero.
  frames = std::max(1, frames);
  if (r.injected) {
    Input* input = CurrentInput();
    input->InjectTouch(fingerId, TouchPhase::Began, r.screenPoint, 0);
    for (int i = 1; i <= frames; ++i) {
      // Positions are measured from the start point, so rounding does not build up. A delta of
      // (40, 0) over 4 frames gives +10, +20, +30 and +40 at offsets 1 to 4, with the release at
      // offset 5.
      const float f = static_cast<float>(i) / static_cast<float>(frames);
      input->InjectTouch(fingerId, TouchPhase::Moved, r.screenPoint + delta * f, i);
    }
    input->InjectTouch(fingerId, TouchPhase::Ended, r.screenPoint + delta, frames + 1);
  }
  return Report(r, "Drag");
}

UIDriveResult UIDriver::Type(const std::string& path, const std::string& text) {
  return Type(FindByPath(path), path, text);
}

UIDriveResult UIDriver::Type(GameObject* target, const std::string& path, const std::string& text) {
  UIDriveResult r = Tap(target, path);
  // The tap takes offsets 0 and 1, so offset 2 puts the text after the release, when the tap has
  // had its chance to select the field.
  if (r.injected) CurrentInput()->InjectText(text, kTapFrames);
  return r;
}

void UIDriver::Key(KeyCode key) {
  if (Input* input = CurrentInput()) input->InjectKeyPress(key, 0);
}
