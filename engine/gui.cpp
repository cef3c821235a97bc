/*
 * Routes the GUI calls into the current engine's GUIRecord. Drawing goes through PassRecord, which
 * logs and gives null when there is no engine, no record or no open pass, and a refused button
 * then answers false. The readers look the record up themselves and return an empty list or 0
 * without one.
 */
#include "engine/gui.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

void GUIRecord::BeginPass() {
  labels_.clear();
  buttons_.clear();
  // Takes the presses queued so far; one queued during the pass waits in pressesQueued_ for the
  // next.
  presses_ = std::move(pressesQueued_);
  pressesQueued_.clear();
  ++passes_;
  inPass_ = true;
}

void GUIRecord::EndPass() {
  inPass_ = false;
  presses_.clear();
}

bool GUIRecord::Add(GUI::DrawnButton button) {
  const auto press = std::find(presses_.begin(), presses_.end(), button.text);
  buttons_.push_back(std::move(button));
  if (press == presses_.end()) return false;
  // One press serves one button: with two presses of a caption queued, the first two buttons drawn
  // with it both answer true. The search runs before the push because the push moves the text
  // away.
  presses_.erase(press);
  return true;
}

namespace {

GUIRecord* PassRecord(const char* what, const std::string& text) {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  if (!record || !record->inPass()) {
    Debug::LogError(std::string(what) + " outside OnGUI: \"" + text + "\" not drawn");
    return nullptr;
  }
  return record;
}

}  // namespace

namespace GUI {

void Label(Rect position, const std::string& text, const GUIStyle& style) {
  if (GUIRecord* record = PassRecord("GUI.Label", text))
    record->Add(DrawnLabel{position, text, style, Engine::Current()->frameCount()});
}

bool Button(Rect position, const std::string& text) {
  GUIRecord* record = PassRecord("GUI.Button", text);
  return record && record->Add(DrawnButton{position, text, Engine::Current()->frameCount()});
}

std::vector<DrawnButton> drawnButtons() {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  return record ? record->buttons() : std::vector<DrawnButton>{};
}

void PressButton(const std::string& text) {
  Engine* engine = Engine::Current();
  if (engine) engine->Extension<GUIRecord>().Press(text);
}

void Label(Rect position, const std::string& text) {
  Label(position, text, GUIStyle{});
}

std::vector<DrawnLabel> drawnLabels() {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  return record ? record->labels() : std::vector<DrawnLabel>{};
}

int64_t passCount() {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  return record ? record->passCount() : 0;
}

}  // namespace GUI

namespace GUILayout {

bool Button(const std::string& text) {
  Engine* engine = Engine::Current();
  GUIRecord* record = engine ? engine->FindExtension<GUIRecord>() : nullptr;
  // The row is the count of buttons already recorded in this pass, including those drawn through
  // GUI::Button. With two recorded, the next one starts at y = 2 * (30 + 4) = 68.
  const float row = record ? static_cast<float>(record->buttons().size()) : 0.0f;
  return GUI::Button({0.0f, row * (kButtonHeight + kSpacing), kButtonWidth, kButtonHeight}, text);
}

}  // namespace GUILayout
