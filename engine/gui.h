// The immediate-mode GUI sink. Components draw in their OnGUI hook, which the engine calls once a
// frame right after the late update; nothing is drawn headless, so each label drawn in a pass is
// recorded (position, text and a copy of the style) and the record of the last pass stays
// readable until the next pass starts. A label drawn outside a pass is refused with an error.
// Main thread only.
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

void Label(Rect position, const std::string& text, const GUIStyle& style);
// With the default style.
void Label(Rect position, const std::string& text);

// The labels of the last GUI pass of the current engine, in draw order (empty without one).
std::vector<DrawnLabel> drawnLabels();
// GUI passes the current engine has run.
int64_t passCount();

}  // namespace GUI

// The per-engine record behind GUI (Engine::Extension<GUIRecord>()); the engine opens and closes
// each pass around the OnGUI calls.
class GUIRecord {
 public:
  explicit GUIRecord(class Engine&) {}
  void BeginPass();
  void EndPass() { inPass_ = false; }
  bool inPass() const { return inPass_; }
  void Add(GUI::DrawnLabel label) { labels_.push_back(std::move(label)); }
  const std::vector<GUI::DrawnLabel>& labels() const { return labels_; }
  int64_t passCount() const { return passes_; }

 private:
  std::vector<GUI::DrawnLabel> labels_;
  int64_t passes_ = 0;
  bool inPass_ = false;
};
