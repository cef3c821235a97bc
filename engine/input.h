// Input: touches, the mouse and keys as the game reads them each frame, and their injection by
// tests and scripts. Injected events are queued for a coming frame and take effect in that frame's
// input phase, before the toolkit's event delivery (which runs as a consumer of this phase).
// Per engine; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the touch's previous frame
  float deltaTime = 0.0f;
  TouchPhase phase = TouchPhase::Began;
};

// Key codes as the engine numbers them (the ones the game uses).
enum class KeyCode : int {
  None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
};

class Input {
 public:
  explicit Input(Engine& engine);

  // The input of the current engine (made on first use), or null without an engine.
  static Input* Current();

  // --- What the game reads this frame ------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
  bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
  bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
  // Text typed this frame (UTF-8); "\n" stands for Return, "\b" for Backspace.
  const std::string& inputString() const { return inputString_; }
  Vector2 mousePosition() const { return mousePosition_; }
  bool mousePresent() const { return mousePresent_; }
  bool GetMouseButton(int button) const { return mouseHeld_.count(button) > 0; }
  bool GetMouseButtonDown(int button) const { return mouseDown_.count(button) > 0; }
  bool GetMouseButtonUp(int button) const { return mouseUp_.count(button) > 0; }
  float mouseScrollDelta() const { return scroll_; }
  // The axes by name: kMouseXAxis and kMouseYAxis (the mouse's movement this frame, injected as
  // axis values), kScrollWheelAxis (the scroll this frame); any other name reads 0.
  static constexpr const char* kMouseXAxis = "Mouse X";
  static constexpr const char* kMouseYAxis = "Mouse Y";
  static constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
  float GetAxis(const std::string& name) const;

  // --- Injection: each takes effect in the input phase `framesFromNow` frames after the next --
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 position, int framesFromNow = 0);
  void InjectKey(KeyCode key, bool down, int framesFromNow = 0);
  // A key pressed in one frame and released in the next.
  void InjectKeyPress(KeyCode key, int framesFromNow = 0);
  void InjectText(const std::string& utf8, int framesFromNow = 0);
  void InjectMouseMove(Vector2 position, int framesFromNow = 0);
  void InjectMouseButton(int button, bool down, int framesFromNow = 0);
  void InjectScroll(float delta, int framesFromNow = 0);
  // The mouse axes' values for one frame (added up when several arrive in one frame).
  void InjectMouseAxes(Vector2 delta, int framesFromNow = 0);
  // Frames still holding queued events.
  bool hasPendingEvents() const { return !pending_.empty(); }

  // Runs after this frame's input is in place, in registration order (the toolkit's events).
  void AddConsumer(std::function<void()> consumer) { consumers_.push_back(std::move(consumer)); }

 private:
  struct Event {
    enum class Kind { Touch, Key, Text, MouseMove, MouseButton, Scroll, MouseAxes };
    Kind kind = Kind::Touch;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vector2 position;
    float value = 0.0f;
    std::string text;
  };
  void Queue(Event event, int framesFromNow);
  void BeginFrame();

  Engine& engine_;
  std::map<int64_t, std::vector<Event>> pending_;
  std::vector<Touch> touches_;
  std::set<KeyCode> held_, down_, up_;
  std::set<int> mouseHeld_, mouseDown_, mouseUp_;
  std::string inputString_;
  Vector2 mousePosition_;
  bool mousePresent_ = false;
  float scroll_ = 0.0f;
  Vector2 mouseAxes_;
  std::vector<std::function<void()>> consumers_;
};
