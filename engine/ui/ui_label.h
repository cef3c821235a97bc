// UILabel and the font metrics it measures with. No font file is read: each font name has metrics
// that tests and start-up set (line height, advance per code point, a default advance, all for a
// given size and scaled by the label's font size). The printed size is the widest line by the line
// count times the line height; text wraps at the label's width unless it resizes freely, and then
// the widget takes the printed size. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_widget.h"

struct UIFontMetrics {
  float size = 16.0f;  // the font size the numbers below are for
  float lineHeight = 16.0f;
  float defaultAdvance = 8.0f;
  std::map<char32_t, float> advances;
  // Characters the font has; empty means every one.
  std::set<char32_t> characters;
};

namespace UIFont {
void SetMetrics(const std::string& font, UIFontMetrics metrics);
// {"size": 16, "lineHeight": 18, "defaultAdvance": 8, "advances": {"W": 12}}. Malformed text gives
// false and an error; the font keeps what it had.
bool SetMetricsFromDescription(const std::string& font, std::string_view json);
// The font's metrics; an unknown font warns once and gets the defaults above.
const UIFontMetrics& Metrics(const std::string& font);
bool HasCharacter(const std::string& font, char32_t c);
}  // namespace UIFont

// UTF-8 to code points; a malformed sequence becomes U+FFFD and sets `valid` false.
std::u32string DecodeUtf8(std::string_view text, bool* valid = nullptr);
std::string EncodeUtf8(std::u32string_view text);

enum class UILabelOverflow : int { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
enum class UILabelAlignment : int { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
enum class UILabelEffect : int { None = 0, Shadow = 1, Outline = 2 };

class UILabel : public UIWidget {
 public:
  COMPONENT_CLONE(UILabel)

  const std::string& text() const { return text_; }
  // Raises onTextChanged with the new text when it differs.
  void SetText(const std::string& text);
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  UILabelOverflow overflow() const { return overflow_; }
  void SetOverflow(UILabelOverflow overflow);
  UILabelAlignment alignment = UILabelAlignment::Automatic;
  UILabelEffect effectStyle = UILabelEffect::None;
  Color effectColor = Color::black();
  // 0: no limit.
  int maxLineCount = 0;
  // Colour tags ([FF8000] ... [-]) are kept in the text but not measured.
  bool supportEncoding = true;

  // The text as printed: wrapped, clamped, without colour tags.
  std::string processedText() const;
  Vector2 printedSize() const;
  // The size any text would print at with this label's font and size, on one line per line
  // break (no wrapping, colour tags not measured when encoding is on).
  Vector2 CalculatePrintedSize(std::string_view text) const;
  // The font size after ShrinkContent has shrunk it to fit.
  int finalFontSize() const;

  // Remeasures and applies the size rules (resize freely, resize height).
  void UpdateNGUIText();
  void ForceFontRefresh() { UpdateNGUIText(); }
  void MakePixelPerfect() override;
  // Remeasures every label under the object.
  static void ForceCorrectSizeLabels(GameObject* root);

  std::vector<std::function<void(const std::string&)>> onTextChanged;

  std::string DumpState() const override;

 private:
  struct Printed {
    std::vector<std::u32string> lines;
    Vector2 size;
    int fontSize = 0;
  };
  Printed Print() const;
  Printed PrintAt(const std::u32string& visible, int size, bool wrap) const;

  std::string text_;
  std::string font_;
  int fontSize_ = 16;
  UILabelOverflow overflow_ = UILabelOverflow::ShrinkContent;
};
