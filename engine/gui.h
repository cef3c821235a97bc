// The immediate-mode GUI sink. Components draw in their OnGUI hook, which the engine calls once a
// frame right after the late update; nothing is drawn headless, so each label and button drawn in
// a pass is recorded (position, text and, for labels, a copy of the style) and the record of the
// last pass stays readable until the next pass starts. A test presses a button by its caption:
// the press is taken by the first button of that caption drawn in the next pass, whose call then
// answers true. Anything drawn outside a pass is refused with an error. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/texture.h"

// Space kept free inside a box, in pixels.
struct RectOffset {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

struct GUIStyleState {
  std::shared_ptr<Texture2D> background;
  Color textColor = Color::black();
};

class GUIStyle {
 public:
  GUIStyleState normal;
  // 0 is the font's own size.
  int32_t fontSize = 0;
  bool richText = false;
  RectOffset padding;
};

namespace GUI {

struct DrawnLabel {
  Rect position;
  std::string text;
  GUIStyle style;
  int64_t frame = 0;
};

struct DrawnButton {
  Rect position;
  std::string text;
  int64_t frame = 0;
};

void Label(Rect position, const std::string& text, const GUIStyle& style);
// With the default style.
void Label(Rect position, const std::string& text);
// True in the pass that takes a press of this caption.
bool Button(Rect position, const std::string& text);

// The labels and buttons of the last GUI pass of the current engine, in draw order (empty
// without one).
std::vector<DrawnLabel> drawnLabels();
std::vector<DrawnButton> drawnButtons();
// Queues a press of the button with this caption for the next pass; a press no button takes in
// that pass is dropped.
void PressButton(const std::string& text);
// GUI passes the current engine has run.
int64_t passCount();

}  // namespace GUI

// Buttons placed one under the other from the top left corner, each kButtonHeight high and
// kButtonWidth wide with kSpacing between them (the automatic layout).
namespace GUILayout {
inline constexpr float kButtonWidth = 160.0f;
inline constexpr float kButtonHeight = 30.0f;
inline constexpr float kSpacing = 4.0f;
bool Button(const std::string& text);
}  // namespace GUILayout

// The per-engine record behind GUI (Engine::Extension<GUIRecord>()); the engine opens and closes
// each pass around the OnGUI calls.
class GUIRecord {
 public:
  explicit GUIRecord(class Engine&) {}
  void BeginPass();
  void EndPass();
  bool inPass() const { return inPass_; }
  void Add(GUI::DrawnLabel label) { labels_.push_back(std::move(label)); }
  // Records the button; true when it takes this pass's press of its caption.
  bool Add(GUI::DrawnButton button);
  const std::vector<GUI::DrawnLabel>& labels() const { return labels_; }
  const std::vector<GUI::DrawnButton>& buttons() const { return buttons_; }
  void Press(std::string text) { pressesQueued_.push_back(std::move(text)); }
  int64_t passCount() const { return passes_; }

 private:
  std::vector<GUI::DrawnLabel> labels_;
  std::vector<GUI::DrawnButton> buttons_;
  std::vector<std::string> pressesQueued_;
  std::vector<std::string> presses_;
  int64_t passes_ = 0;
  bool inPass_ = false;
};
