/*
 * Queues injected input by frame and turns it into the state that the getters read. The Inject
 * methods each fill an Event and pass it to Queue; the hook set in the constructor runs
 * BeginFrame, which clears the one-frame state and applies the events that are due, and then runs
 * the consumers. Held keys and buttons, the mouse position and live touches carry over between
 * frames, while down and up sets, text, scroll and axes last for one.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"

Input::Input(Engine& engine) : engine_(engine) {
  // The hook keeps a raw this, so the object must stay at its address for as long as the engine
  // runs its input hooks.
  engine_.AddInputHook([this] {
    BeginFrame();
    for (size_t i = 0; i < consumers_.size(); ++i) {
      // Copied and reached by index because a consumer may call AddConsumer, which can reallocate
      // the vector under the running function. A consumer added that way still runs in the same
      // frame, as size() is read again on each pass.
      const auto consumer = consumers_[i];
      consumer();
    }
  });
}

Input* Input::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->Extension<Input>() : nullptr;
}

// The pointer leads into touches_, so it must not be kept past the next BeginFrame, which erases
// and appends touches.
const Touch* Input::GetTouch(int index) const {
  if (index < 0 || index >= static_cast<int>(touches_.size())) return nullptr;
  return &touches_[static_cast<size_t>(index)];
}

void Input::Queue(Event event, int framesFromNow) {
  if (framesFromNow < 0) framesFromNow = 0;
  // With frameCount() at 10, a framesFromNow of 2 files the event under frame 13. Events for the
  // same frame keep the order of the calls.
  pending_[engine_.frameCount() + 1 + framesFromNow].push_back(std::move(event));
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int framesFromNow) {
  // A NaN would stay in the touch and also spoil the next deltaPosition, which is a difference of
  // positions.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Debug::LogWarning("InjectTouch: a non-finite position is taken as (0, 0)");
    position = {};
  }
  Event e;
  e.kind = Event::Kind::Touch;
  e.id = fingerId;
  e.phase = phase;
  e.position = position;
  Queue(std::move(e), framesFromNow);
}

void Input::InjectKey(KeyCode key, bool down, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::Key;
  e.id = static_cast<int>(key);
  e.down = down;
  Queue(std::move(e), framesFromNow);
}

void Input::InjectKeyPress(KeyCode key, int framesFromNow) {
  InjectKey(key, true, framesFromNow);
  // The release waits a frame so that GetKey can see the key: with both events in one frame it
  // would be in down_ and up_ but already gone from held_.
  InjectKey(key, false, framesFromNow + 1);
}

void Input::InjectText(const std::string& utf8, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::Text;
  e.text = utf8;
  Queue(std::move(e), framesFromNow);
}

void Input::InjectMouseMove(Vector2 position, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::MouseMove;
  e.position = position;
  Queue(std::move(e), framesFromNow);
}

void Input::InjectMouseButton(int button, bool down, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::MouseButton;
  e.id = button;
  e.down = down;
  Queue(std::move(e), framesFromNow);
}

void Input::InjectMouseAxes(Vector2 delta, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::MouseAxes;
  // The delta travels in the event's position field; BeginFrame adds it to mouseAxes_ and leaves
  // mousePosition_ alone.
  e.position = delta;
  Queue(std::move(e), framesFromNow);
}

float Input::GetAxis(const std::string& name) const {
  if (name == kMouseXAxis) return mouseAxes_.x;
  if (name == kMouseYAxis) return mouseAxes_.y;
  if (name == kScrollWheelAxis) return scroll_;
  return 0.0f;
}

void Input::InjectScroll(float delta, int framesFromNow) {
  Event e;
  e.kind = Event::Kind::Scroll;
  e.value = delta;
  Queue(std::move(e), framesFromNow);
}

void Input::BeginFrame() {
  // Touches that ended last frame are gone; the rest are stationary unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  const float dt = static_cast<float>(engine_.unscaledDeltaTime());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    // Reset before the events are applied, because the touch case below adds to this value.
    t.deltaPosition = {};
    t.deltaTime = dt;
  }
  down_.clear();
  up_.clear();
  mouseDown_.clear();
  mouseUp_.clear();
  inputString_.clear();
  scroll_ = 0.0f;
  mouseAxes_ = {};

  const int64_t frame = engine_.frameCount();
  std::vector<Event> events;
  // The map is sorted by frame, so the oldest batch comes first, and <= also picks up batches
  // whose frame number was passed over.
  while (!pending_.empty() && pending_.begin()->first <= frame) {
    auto& batch = pending_.begin()->second;
    events.insert(events.end(), std::make_move_iterator(batch.begin()),
                  std::make_move_iterator(batch.end()));
    pending_.erase(pending_.begin());
  }
  for (Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Touch: {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        if (e.phase == TouchPhase::Began) {
          // A finger that ended last frame has been erased by now and may begin again; one that
          // ended earlier in this same batch is still listed, so its new start is ignored.
          if (it != touches_.end()) {
            Debug::LogWarning("InjectTouch: finger " + std::to_string(e.id) + " is already down");
            break;
          }
          touches_.push_back({e.id, e.position, {}, dt, TouchPhase::Began});
          break;
        }
        if (it == touches_.end()) {
          Debug::LogWarning("InjectTouch: finger " + std::to_string(e.id) + " is not down");
          break;
        }
        // Several moves in one frame add up: x going from 10 to 14 and then to 20 gives a delta of
        // 10.
        it->deltaPosition = it->deltaPosition + (e.position - it->position);
        it->position = e.position;
        // A touch that began this frame stays Began when it also moves, so its start is not
        // hidden. An end or cancel does replace Began, since otherwise the finger would stay down.
        if (it->phase != TouchPhase::Began) it->phase = e.phase;
        else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) it->phase = e.phase;
        break;
      }
      case Event::Kind::Key: {
        const auto key = static_cast<KeyCode>(e.id);
        if (e.down) {
          // insert reports true just for a key that was not held, so a repeated down event does
          // not give a second GetKeyDown. Likewise, releasing a key that is not held leaves up_
          // alone.
          if (held_.insert(key).second) down_.insert(key);
        } else if (held_.erase(key)) {
          up_.insert(key);
        }
        break;
      }
      case Event::Kind::Text: inputString_ += e.text; break;
      case Event::Kind::MouseMove:
        mousePosition_ = e.position;
        mousePresent_ = true;
        break;
      case Event::Kind::MouseButton:
        // A button event alone marks the mouse as present, with mousePosition_ left at its last
        // value.
        mousePresent_ = true;
        if (e.down) {
          if (mouseHeld_.insert(e.id).second) mouseDown_.insert(e.id);
        } else if (mouseHeld_.erase(e.id)) {
          mouseUp_.insert(e.id);
        }
        break;
      case Event::Kind::Scroll: scroll_ += e.value; break;
      case Event::Kind::MouseAxes: mouseAxes_ = mouseAxes_ + e.position; break;
    }
  }
}
