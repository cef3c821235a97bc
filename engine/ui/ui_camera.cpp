/*
 * Turns touches and the left mouse button into press, drag, click, hover and selection events for
 * UI objects. One UIEventSystem per engine holds the state and is driven by Input through Process,
 * which handles a resize first, then the touches, then hover. Raycast picks the target from the
 * enabled colliders, and Notify delivers an event to the handlers on that object. The static
 * UICamera methods read or change the state of the current engine, and most give an empty result
 * when there is none.
 */
#include "engine/ui/ui_camera.h"

#include <algorithm>
#include <map>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/system_info.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

bool UICamera::allowMultiTouch = true;

namespace {

// The event state of one engine.
struct UIEventSystem {
  explicit UIEventSystem(Engine& engine) : engine_(engine) {
    // This registration is what makes events flow, so the system has to be constructed before
    // input can reach the UI.
    engine.Extension<Input>().AddConsumer([this] { Process(); });
    lastScreen = {Screen::width(), Screen::height()};
  }

  Engine& engine_;
  std::map<int, UICamera::MouseOrTouch> touches;
  // A copy of the latest touch, so currentTouch has an answer between input passes, after the live
  // entry has gone.
  UICamera::MouseOrTouch last;
  bool hasLast = false;
  UICamera::RaycastHit lastHit;
  // Handles and not pointers, because these objects may be destroyed between frames; Get then
  // yields null.
  Handle<GameObject> selected;
  Handle<GameObject> hovered;
  Handle<GameObject> lastClicked;
  double lastClickTime = -1.0;
  std::pair<int, int> lastScreen;
  std::vector<std::weak_ptr<std::function<void()>>> resizeListeners;
  // Every UI camera woken in this engine, in creation order.
  std::vector<Handle<UICamera>> cameras;

  void Process();
  void Began(const Touch& t);
  void Moved(const Touch& t);
  void Ended(const Touch& t, bool canceled);
  void Hover();
  void RaiseResize() {
    std::erase_if(resizeListeners, [](const auto& w) { return w.expired(); });
    // Iterates over a copy, since a listener may add others; those wait for the next resize.
    // Locking the weak pointer keeps a callback alive while it runs, even if it drops its own
    // token.
    const auto listeners = resizeListeners;
    for (const auto& weak : listeners) {
      if (auto fn = weak.lock(); fn && *fn) (*fn)();
    }
  }
  UICamera::MouseOrTouch* current = nullptr;
};

UIEventSystem* Events() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<UIEventSystem>() : nullptr;
}

void SetCurrent(UIEventSystem& s, UICamera::MouseOrTouch* touch) {
  s.current = touch;
  if (touch) {
    s.last = *touch;
    s.hasLast = true;
  }
}

void Select(UIEventSystem& s, GameObject* object) {
  GameObject* old = s.selected.Get();
  if (old == object) return;
  // Stored before the events go out, so a handler that asks for the selection sees the new object,
  // and one that selects again compares against it.
  s.selected = object ? object->handle() : Handle<GameObject>();
  if (old) UICamera::Notify(old, [](UIEventHandler& h) { h.OnSelect(false); });
  if (object) UICamera::Notify(object, [](UIEventHandler& h) { h.OnSelect(true); });
}

void UIEventSystem::Process() {
  const std::pair<int, int> screen{Screen::width(), Screen::height()};
  // Done ahead of the touches so that listeners have laid the UI out for the new size before the
  // raycasts below.
  if (screen != lastScreen) {
    lastScreen = screen;
    RaiseResize();
  }
  Input& input = engine_.Extension<Input>();
  std::vector<Touch> frameTouches = input.touches();
  // The mouse's left button acts as touch -1.
  if (input.mousePresent()) {
    const bool down = input.GetMouseButtonDown(0), up = input.GetMouseButtonUp(0);
    const bool held = input.GetMouseButton(0);
    // A mouse that moves with no button involved makes no touch; Hover deals with it.
    if (down || up || held) {
      Touch mouse;
      mouse.fingerId = -1;
      mouse.position = input.mousePosition();
      const auto it = touches.find(-1);
      // Derived from the position stored for touch -1: from x = 100 to x = 104 gives 4 and a Moved
      // phase, while no change gives Stationary.
      mouse.deltaPosition = it != touches.end() ? mouse.position - it->second.pos : Vector2{};
      mouse.phase = down ? TouchPhase::Began
                         : up ? TouchPhase::Ended
                              : (mouse.deltaPosition == Vector2{} ? TouchPhase::Stationary
                                                                  : TouchPhase::Moved);
      frameTouches.push_back(mouse);
    }
  }
  for (const Touch& t : frameTouches) {
    switch (t.phase) {
      case TouchPhase::Began: Began(t); break;
      case TouchPhase::Moved: Moved(t); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Ended(t, false); break;
      case TouchPhase::Canceled: Ended(t, true); break;
    }
  }
  if (input.mousePresent()) Hover();
  current = nullptr;
}

void UIEventSystem::Began(const Touch& t) {
  UICamera::MouseOrTouch touch;
  touch.id = t.fingerId;
  touch.pos = t.position;
  int down = 0;
  // Counted before this touch is stored, so that it does not count itself.
  for (const auto& [id, other] : touches) {
    if (!other.ignored) ++down;
  }
  touches[t.fingerId] = touch;
  UICamera::MouseOrTouch& state = touches[t.fingerId];
  if (!UICamera::allowMultiTouch && down > 0) {
    // The ignored touch stays in the map so that its later moves and its end are recognised and
    // dropped, even if the first finger has lifted by then.
    state.ignored = true;
    return;
  }
  UICamera::RaycastHit hit;
  GameObject* object = UICamera::Raycast(t.position, &hit);
  lastHit = hit;
  state.pressed = object ? object->handle() : Handle<GameObject>();
  state.current = state.pressed;
  SetCurrent(*this, &state);
  if (object) UICamera::Notify(object, [](UIEventHandler& h) { h.OnPress(true); });
  // A press on empty space passes null here and so clears the selection.
  Select(*this, object);
}

void UIEventSystem::Moved(const Touch& t) {
  auto it = touches.find(t.fingerId);
  if (it == touches.end() || it->second.ignored) return;
  UICamera::MouseOrTouch& state = it->second;
  Vector2 delta = t.deltaPosition;
  // One NaN added to totalDelta would stay there, and its comparison with the threshold would be
  // false for the rest of the touch.
  if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) delta = {};
  state.pos = t.position;
  state.delta = delta;
  state.totalDelta += delta;
  GameObject* over = UICamera::Raycast(t.position);
  state.current = over ? over->handle() : Handle<GameObject>();
  SetCurrent(*this, &state);
  GameObject* pressed = state.pressed.Get();
  if (!pressed) return;
  // totalDelta is the net displacement, so 6 pixels right and 6 back count as 0. The move that
  // crosses the threshold sends OnDragStart and then OnDrag with its own step; earlier steps are
  // not sent again.
  if (!state.dragStarted && state.totalDelta.magnitude() > kUIDragThresholdPixels) {
    state.dragStarted = true;
    UICamera::Notify(pressed, [](UIEventHandler& h) { h.OnDragStart(); });
  }
  if (state.dragStarted && (delta.x != 0.0f || delta.y != 0.0f)) {
    // The handle is resolved again because OnDragStart may have destroyed the object; Notify
    // accepts null.
    UICamera::Notify(state.pressed.Get(), [delta](UIEventHandler& h) { h.OnDrag(delta); });
  }
}

void UIEventSystem::Ended(const Touch& t, bool canceled) {
  auto it = touches.find(t.fingerId);
  if (it == touches.end()) return;
  // Copied and erased before any handler runs, so touchCount called from one no longer includes
  // this touch.
  UICamera::MouseOrTouch state = it->second;
  touches.erase(it);
  if (state.ignored) return;
  // Folds in movement since the last Moved, so handlers that read currentTouch find the final
  // position.
  if (t.position != state.pos) {
    state.delta = t.position - state.pos;
    state.totalDelta += state.delta;
    state.pos = t.position;
  }
  UICamera::RaycastHit hit;
  GameObject* over = UICamera::Raycast(t.position, &hit);
  state.current = over ? over->handle() : Handle<GameObject>();
  SetCurrent(*this, &state);
  GameObject* pressed = state.pressed.Get();
  if (!pressed) return;
  UICamera::Notify(pressed, [](UIEventHandler& h) { h.OnPress(false); });
  // A drag ends without a click, even when it is released over the object it began on.
  if (state.dragStarted) {
    UICamera::Notify(state.pressed.Get(), [](UIEventHandler& h) { h.OnDragEnd(); });
    return;
  }
  // A cancelled touch, or one released elsewhere, has had its OnPress(false) but yields no click.
  if (canceled || over != pressed) return;
  lastHit = hit;
  UICamera::Notify(pressed, [](UIEventHandler& h) { h.OnClick(); });
  const double now = engine_.unscaledTime();
  // Both clicks must hit the same object. Clicks 1 and 2 send OnClick twice and then
  // OnDoubleClick; click 3 sends OnClick alone and can pair with click 4. The small tolerance
  // admits a gap equal to the interval despite rounding.
  if (lastClicked.Get() == pressed && lastClickTime >= 0.0 &&
      now - lastClickTime <= static_cast<double>(kUIDoubleClickInterval) + 1e-6) {
    UICamera::Notify(pressed, [](UIEventHandler& h) { h.OnDoubleClick(); });
    lastClickTime = -1.0;  // a third click starts a new pair
  } else {
    lastClicked = pressed->handle();
    lastClickTime = now;
  }
}

void UIEventSystem::Hover() {
  Input& input = engine_.Extension<Input>();
  // Hover is frozen while the button is held, so dragging across other objects does not highlight
  // them.
  if (input.GetMouseButton(0)) return;
  GameObject* over = UICamera::Raycast(input.mousePosition());
  GameObject* old = hovered.Get();
  if (over == old) return;
  hovered = over ? over->handle() : Handle<GameObject>();
  if (old) UICamera::Notify(old, [](UIEventHandler& h) { h.OnHover(false); });
  if (over) UICamera::Notify(over, [](UIEventHandler& h) { h.OnHover(true); });
}

int WidgetDepth(const GameObject* object) {
  if (const auto* w = object->GetComponent<UIWidget>()) return w->depth;
  int depth = 0;
  bool any = false;
  for (const UIWidget* w : object->GetComponentsInChildren<UIWidget>()) {
    // The first depth is taken as it is, not compared with the initial 0: depths -5 and -3 give
    // -3.
    depth = any ? std::max(depth, w->depth) : w->depth;
    any = true;
  }
  return depth;
}

}  // namespace

// ---- UIEventListener -------------------------------------------------------------------------

UIEventListener* UIEventListener::Get(GameObject* object) {
  if (!object) return nullptr;
  if (auto* listener = object->GetComponent<UIEventListener>()) return listener;
  return object->AddComponent<UIEventListener>();
}

// ---- UICamera --------------------------------------------------------------------------------

UIResizeToken UICamera::AddScreenResizeListener(std::function<void()> listener) {
  UIEventSystem* s = Events();
  if (!s) return {};
  auto fn = std::make_shared<std::function<void()>>(std::move(listener));
  s->resizeListeners.push_back(fn);
  return UIResizeToken(fn);
}

void UICamera::RaiseScreenResize() {
  if (UIEventSystem* s = Events()) s->RaiseResize();
}

int UICamera::touchCount() {
  UIEventSystem* s = Events();
  if (!s) return 0;
  int count = 0;
  for (const auto& [id, t] : s->touches) {
    // Leaves out the mouse, whose id is -1.
    if (id >= 0 && !t.ignored) ++count;
  }
  return count;
}

const UICamera::MouseOrTouch* UICamera::currentTouch() {
  UIEventSystem* s = Events();
  if (!s) return nullptr;
  if (s->current) return s->current;
  return s->hasLast ? &s->last : nullptr;
}

const UICamera::RaycastHit& UICamera::lastHit() {
  static const RaycastHit none;
  UIEventSystem* s = Events();
  return s ? s->lastHit : none;
}

GameObject* UICamera::selectedObject() {
  UIEventSystem* s = Events();
  return s ? s->selected.Get() : nullptr;
}

void UICamera::SetSelectedObject(GameObject* object) {
  if (UIEventSystem* s = Events()) Select(*s, object);
}

GameObject* UICamera::hoveredObject() {
  UIEventSystem* s = Events();
  return s ? s->hovered.Get() : nullptr;
}

bool UICamera::IsHighlighted(GameObject* object) {
  UIEventSystem* s = Events();
  if (!s || !object) return false;
  if (s->hovered.Get() == object) return true;
  for (const auto& [id, t] : s->touches) {
    // A pressed object stays highlighted while the pointer is over it and loses that when the
    // pointer slides off, unless it is also the hovered one.
    if (t.pressed.Get() == object && t.current.Get() == object) return true;
  }
  return false;
}

GameObject* UICamera::Raycast(Vector2 pixel, RaycastHit* hit) {
  const Vector3 world = UIRoot::ScreenToWorld(pixel);
  BoxCollider* best = nullptr;
  int bestPanel = 0, bestWidget = 0;
  for (BoxCollider* c : BoxCollider::Enabled()) {
    if (!c->isActiveAndEnabled() || !c->ContainsXY(world)) continue;
    GameObject* object = c->gameObject();
    const UIPanel* panel = UIPanel::Find(object->transform());
    // A point that the panel clips away misses the collider, even though the collider itself
    // extends there.
    if (panel && panel->clipsChildren() && !panel->IsVisible(world)) continue;
    const int panelDepth = panel ? panel->depth : 0;
    const int widgetDepth = WidgetDepth(object);
    // Panel depth decides first, then widget depth, then the later enableOrder: panel 2 with
    // widget 0 beats panel 1 with widget 50.
    const bool wins = !best || panelDepth > bestPanel ||
                      (panelDepth == bestPanel &&
                       (widgetDepth > bestWidget ||
                        (widgetDepth == bestWidget && c->enableOrder() > best->enableOrder())));
    if (wins) {
      best = c;
      bestPanel = panelDepth;
      bestWidget = widgetDepth;
    }
  }
  // The result is reset on a miss too, so no earlier hit lingers in the caller's variable.
  if (hit) {
    *hit = {};
    if (best) {
      hit->object = best->gameObject()->handle();
      hit->collider = best;
      hit->point = world;
    }
  }
  return best ? best->gameObject() : nullptr;
}

void UICamera::Notify(GameObject* object, const std::function<void(UIEventHandler&)>& event) {
  if (!object || object->destroyed()) return;
  // Copied: a handler may add or destroy components.
  const std::vector<std::shared_ptr<Component>> components = object->components();
  for (const auto& c : components) {
    if (object->destroyed()) return;
    // Tested just before delivery, so a component that an earlier handler disabled gets no event.
    // The shared pointers in the copy keep removed components alive through the loop.
    if (!c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<UIEventHandler*>(c.get())) event(*handler);
  }
}

void UICamera::EnsureEventSystem() { Events(); }
void UICamera::Awake() {
  if (UIEventSystem* events = Events()) events->cameras.push_back(ObjectMap::HandleOf(this));
}

UICamera* UICamera::First() {
  UIEventSystem* events = Events();
  if (!events) return nullptr;
  // Dropping dead handles first is what lets the loop below use Get() without a null test.
  std::erase_if(events->cameras, [](const Handle<UICamera>& camera) { return !camera.Get(); });
  for (const Handle<UICamera>& handle : events->cameras) {
    if (UICamera* camera = handle.Get(); camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}
// Fetching the event system is enough to hook it into Input; the result is not needed.
void UICamera::OnEnable() { Events(); }
void UICamera::OnDisable() {}
