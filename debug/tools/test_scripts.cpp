/*
 * Measures the frame rate over intervals and shows it on a button; a second component draws the
 * notification test page. Start clears the figures and schedules SetRefresher, after which Update
 * runs Refresh in each frame. Refresh ends a measurement when timeLeft runs out and renews the
 * texts that Caption joins for OnGUI.
 */
#include "debug/tools/test_scripts.h"

#include <cstdio>

#include "debug/debug_texts.h"
#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/gui.h"
#include "engine/system_info.h"
#include "foundation/juv_log.h"

namespace {

namespace T = DebugTexts;

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, T::FpsNumberFormat, static_cast<double>(value));
  return text;
}

}  // namespace

void OnScreenFPS::Start() {
  Application::SetTargetFrameRate(kTargetFrameRate);
  // Zero, negative and tiny intervals are replaced, since they would end a measurement on
  // practically every frame.
  if (updateInterval < 0.0001f) updateInterval = kDefaultInterval;
  accumulatedTime = 0.0f;
  frameCount = 0.0f;
  totalTime = 0.0f;
  totalFrames = 0.0f;
  fps = 0.0f;
  fpsText.clear();
  averageText.clear();
  highestFps = 0.0f;
  lowestFps = kInitialLowest;
  timeLeft = updateInterval;
  Handle<Component> self = handle();
  // The callback holds a handle, so it does nothing if the meter is gone before the delay ends.
  Invoke([self] {
    if (auto* meter = dynamic_cast<OnScreenFPS*>(self.Get())) meter->SetRefresher();
  }, kStartDelay);
}

void OnScreenFPS::Update() {
  if (refreshing) Refresh();
}

void OnScreenFPS::Refresh() {
  const float frame = Time::deltaTime();
  timeLeft -= frame;
  accumulatedTime += Time::timeScale() * frame;
  frameCount += 1.0f;
  if (timeLeft > 0.0f) return;
  if (accumulatedTime > 0.0f) {
    fps = frameCount / accumulatedTime;
  } else {
    JUVLog::Warning("OnScreenFPS: no game time passed in the measurement (time scale 0); 0 shown");
    fps = 0.0f;
  }
  fpsText = Number(fps);
  // Adding the interval instead of assigning it carries the overshoot over: -0.02 becomes 0.48
  // with a 0.5 s interval.
  timeLeft += updateInterval;
  totalTime += accumulatedTime;
  totalFrames += frameCount;
  // Total frames over total time, so longer measurements weigh more than in a mean of the rates.
  averageText = Number(totalTime > 0.0f ? totalFrames / totalTime : 0.0f);
  accumulatedTime = 0.0f;
  frameCount = 0.0f;
  if (highestFps < fps) highestFps = fps;
  if (lowestFps > fps) lowestFps = fps;
}

// The measurement under way goes on, and averageText keeps its old value until that measurement
// ends.
void OnScreenFPS::ResetHiLow() {
  highestFps = 0.0f;
  lowestFps = kInitialLowest;
  totalTime = 0.0f;
  totalFrames = 0.0f;
}

std::string OnScreenFPS::Caption() const {
  return std::string(T::FpsCaptionRate) + fpsText + T::FpsCaptionLow + Number(lowestFps) +
         T::FpsCaptionHigh + Number(highestFps) + T::FpsCaptionAverage + averageText +
         T::FpsCaptionTime + Number(totalTime);
}

void OnScreenFPS::OnGUI() {
  const Rect place{static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2),
                   100.0f, 100.0f};
  if (GUI::Button(place, Caption())) ResetHiLow();
}

void TestLocalNotification::OnGUI() {
  GUILayout::Button(T::NotificationTestFirst);
  GUILayout::Button(T::NotificationTestSecond);
  if (GUILayout::Button(T::NotificationTestQuit)) {
    if (Engine* engine = Engine::Current()) engine->Quit();
  }
}
