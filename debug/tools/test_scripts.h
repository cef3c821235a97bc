// Small components of the test and tool scenes: the on-screen frame-rate meter (measures from one
// second after its start, shows the rate, its low, high and average in one GUI button that
// resets them), the local notification test page (three GUI buttons; the third quits), and an
// empty button test. Nothing in the game's screens makes them. Main thread only.
#pragma once

#include <string>

#include "engine/game_object.h"

class OnScreenFPS : public Component {
 public:
  COMPONENT_CLONE(OnScreenFPS)
  // The frame rate the meter asks the engine for, and the interval it falls back to.
  static constexpr int kTargetFrameRate = 99;
  static constexpr float kDefaultInterval = 0.5f;
  static constexpr float kInitialLowest = 99.9f;
  static constexpr float kStartDelay = 1.0f;

  void Start() override;
  void SetRefresher() { refreshing = true; }
  void Update() override;
  void Refresh();
  void ResetHiLow();
  void OnGUI() override;
  // The button's caption.
  std::string Caption() const;

  std::string fpsText;
  std::string averageText;
  float updateInterval = kDefaultInterval;
  float accumulatedTime = 0.0f;
  float frameCount = 0.0f;
  float timeLeft = 0.0f;
  float totalTime = 0.0f;
  float totalFrames = 0.0f;
  float fps = 0.0f;
  float highestFps = 0.0f;
  float lowestFps = kInitialLowest;
  bool refreshing = false;
};

class TestLocalNotification : public Component {
 public:
  COMPONENT_CLONE(TestLocalNotification)
  void NotificationReceived(const std::string& /*text*/) {}
  void OnGUI() override;
};

class PlaneButtonTest : public Component {
 public:
  COMPONENT_CLONE(PlaneButtonTest)
};
