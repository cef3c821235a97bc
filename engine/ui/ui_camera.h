// UICamera and the toolkit's event delivery. In the input phase of each frame the touches (and the
// mouse as touch -1) are hit-tested against the box colliders of active objects: the collider
// under the point with the highest panel depth, then widget depth, wins (among equals the later
// enabled), and becomes the last hit. Events go to every enabled UIEventHandler component of the
// object hit:
//   touch-down: OnPress(true) (and OnSelect to the newly selected object);
//   moves: past the drag threshold OnDragStart once, then OnDrag(delta in pixels) each frame it
//     moves;
//   touch-up: OnPress(false), then OnDragEnd if it was a drag, else OnClick when released over
//     the pressed object, then OnDoubleClick for a second click within the interval;
//   the mouse also gives OnHover(true/false) as the object under it changes.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

class BoxCollider;

// Choices of this toolkit.
// Two clicks on one object at most this far apart (unscaled seconds) make a double click.
inline constexpr float kUIDoubleClickInterval = 0.25f;
// A pressed touch becomes a drag once it has moved this many pixels in total.
inline constexpr float kUIDragThresholdPixels = 10.0f;

// The toolkit's events; a component implements the ones it wants.
class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  virtual void OnPress(bool /*pressed*/) {}
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  virtual void OnHover(bool /*over*/) {}
  virtual void OnSelect(bool /*selected*/) {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vector2 /*delta*/) {}
  virtual void OnDragEnd() {}
  virtual void OnScroll(float /*delta*/) {}
};

// Callbacks for an object's events, for code that is not itself a component on it.
class UIEventListener : public Component, public UIEventHandler {
 public:
  COMPONENT_CLONE(UIEventListener)
  static UIEventListener* Get(GameObject* object);
  std::function<void(GameObject*, bool)> onPress, onHover, onSelect;
  std::function<void(GameObject*)> onClick, onDoubleClick, onDragStart, onDragEnd;
  std::function<void(GameObject*, Vector2)> onDrag;
  std::function<void(GameObject*, float)> onScroll;
  void OnPress(bool pressed) override { if (onPress) onPress(gameObject(), pressed); }
  void OnClick() override { if (onClick) onClick(gameObject()); }
  void OnDoubleClick() override { if (onDoubleClick) onDoubleClick(gameObject()); }
  void OnHover(bool over) override { if (onHover) onHover(gameObject(), over); }
  void OnSelect(bool selected) override { if (onSelect) onSelect(gameObject(), selected); }
  void OnDragStart() override { if (onDragStart) onDragStart(gameObject()); }
  void OnDrag(Vector2 delta) override { if (onDrag) onDrag(gameObject(), delta); }
  void OnDragEnd() override { if (onDragEnd) onDragEnd(gameObject()); }
  void OnScroll(float delta) override { if (onScroll) onScroll(gameObject(), delta); }
};

// A screen-resize listener stays registered while its token lives.
class UIResizeToken {
 public:
  UIResizeToken() = default;
  explicit UIResizeToken(std::shared_ptr<std::function<void()>> fn) : fn_(std::move(fn)) {}
  // A copied component must register for itself: copies of a token are empty.
  UIResizeToken(const UIResizeToken&) {}
  UIResizeToken& operator=(const UIResizeToken&) {
    fn_.reset();
    return *this;
  }
  UIResizeToken(UIResizeToken&&) = default;
  UIResizeToken& operator=(UIResizeToken&&) = default;
  void Reset() { fn_.reset(); }

 private:
  std::shared_ptr<std::function<void()>> fn_;
};

class UICamera : public Component {
 public:
  COMPONENT_CLONE(UICamera)

  // One touch as the toolkit follows it.
  struct MouseOrTouch {
    int id = 0;
    Vector2 pos;         // pixels
    Vector2 delta;       // this frame
    Vector2 totalDelta;  // since the press
    Handle<GameObject> pressed;
    Handle<GameObject> current;
    bool dragStarted = false;
    bool ignored = false;  // began while multi-touch was off and another finger was down
  };
  struct RaycastHit {
    Handle<GameObject> object;
    BoxCollider* collider = nullptr;
    Vector3 point;
  };

  // The static screen-resize multicast, raised when the screen size changes (seen in the next
  // input phase) and by RaiseScreenResize.
  static UIResizeToken AddScreenResizeListener(std::function<void()> listener);
  static void RaiseScreenResize();

  // The first UI camera made that is still there, enabled and on an active object; null when
  // there is none.
  static UICamera* First();

  static int touchCount();
  // The touch being handled, or the last one handled; null before any.
  static const MouseOrTouch* currentTouch();
  static const RaycastHit& lastHit();
  static GameObject* selectedObject();
  static void SetSelectedObject(GameObject* object);
  static GameObject* hoveredObject();
  // Under the mouse, or pressed by a touch that is still over it.
  static bool IsHighlighted(GameObject* object);
  static bool allowMultiTouch;

  // The object whose collider wins at a screen point, or null; fills the hit when given.
  static GameObject* Raycast(Vector2 pixel, RaycastHit* hit = nullptr);
  // Sends one event to the enabled handlers of an object.
  static void Notify(GameObject* object, const std::function<void(UIEventHandler&)>& event);

  // Makes sure this engine delivers toolkit events (a UICamera does it when it wakes).
  static void EnsureEventSystem();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
