/*
 * Keeps display settings in a record attached to the current engine, which the public getters and
 * setters reach through a pointer to the member they want. Without an engine a read falls back to
 * the default and a write is dropped, and both log an error. Nothing here acts on a stored value,
 * and only the anti-aliasing level is checked before it is stored.
 */
#include "engine/display_settings.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

struct DisplayState {
  // Has to be spelled out, because the constructor below suppresses the implicit one and
  // ReadDisplaySetting builds a record without an engine.
  DisplayState() = default;
  explicit DisplayState(Engine&) {}
  int32_t antiAliasing = 0;
  int32_t targetFrameRate = -1;
  bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
};

// The engine's settings, or null (with an error) without an engine.
DisplayState* TheDisplayState() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("Display settings without an engine");
    return nullptr;
  }
  return &engine->Extension<DisplayState>();
}

template <class T>
T ReadDisplaySetting(T DisplayState::*field) {
  // Takes its values from the member initialisers, so the defaults are written in one place only.
  static const DisplayState defaults;
  const DisplayState* state = TheDisplayState();
  return state ? state->*field : defaults.*field;
}

template <class T>
void WriteDisplaySetting(T DisplayState::*field, T value) {
  if (DisplayState* state = TheDisplayState()) state->*field = value;
}

}  // namespace

int32_t QualitySettings::antiAliasing() {
  return ReadDisplaySetting(&DisplayState::antiAliasing);
}

void QualitySettings::SetAntiAliasing(int32_t level) {
  // Checked before the engine is looked up. A level of 3 leaves the stored level as it was.
  if (level != 0 && level != 2 && level != 4 && level != 8) {
    Debug::LogWarning("QualitySettings: no anti-aliasing level " + std::to_string(level));
    return;
  }
  WriteDisplaySetting(&DisplayState::antiAliasing, level);
}

int32_t Application::targetFrameRate() {
  return ReadDisplaySetting(&DisplayState::targetFrameRate);
}
void Application::SetTargetFrameRate(int32_t framesPerSecond) {
  // Stored as given: no range is checked, so 0 and negative rates are kept too.
  WriteDisplaySetting(&DisplayState::targetFrameRate, framesPerSecond);
}

bool Screen::autorotateToPortrait() {
  return ReadDisplaySetting(&DisplayState::portrait);
}
void Screen::SetAutorotateToPortrait(bool on) {
  WriteDisplaySetting(&DisplayState::portrait, on);
}
bool Screen::autorotateToPortraitUpsideDown() {
  return ReadDisplaySetting(&DisplayState::portraitUpsideDown);
}
void Screen::SetAutorotateToPortraitUpsideDown(bool on) {
  WriteDisplaySetting(&DisplayState::portraitUpsideDown, on);
}
bool Screen::autorotateToLandscapeLeft() {
  return ReadDisplaySetting(&DisplayState::landscapeLeft);
}
void Screen::SetAutorotateToLandscapeLeft(bool on) {
  WriteDisplaySetting(&DisplayState::landscapeLeft, on);
}
bool Screen::autorotateToLandscapeRight() {
  return ReadDisplaySetting(&DisplayState::landscapeRight);
}
void Screen::SetAutorotateToLandscapeRight(bool on) {
  WriteDisplaySetting(&DisplayState::landscapeRight, on);
}
