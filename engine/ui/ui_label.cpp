/*
 * Turns label text into measured lines: UTF-8 is decoded to code points, colour tags are dropped,
 * and PrintAt breaks and measures the result with the font's metrics. Metrics live in one registry
 * shared by all labels and keyed by font name, with a fallback for unknown names. Nothing of the
 * layout is cached, so each query for size, lines or final font size prints again. The text, font,
 * size and overflow setters finish by letting the self-sizing overflow modes fit the widget to the
 * new print.
 */
#include "engine/ui/ui_label.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/bounded_json.h"
#include "engine/dump_format.h"
#include "engine/log.h"

namespace {

struct FontRegistry {
  std::map<std::string, UIFontMetrics> fonts;
  // Names already reported as lacking metrics, so a label printed over and over logs its font
  // once.
  std::set<std::string> warned;
  UIFontMetrics fallback;
};

FontRegistry& Fonts() {
  static FontRegistry registry;
  return registry;
}

bool IsHex(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Drops [RRGGBB] and [-] colour tags.
std::u32string StripTags(const std::u32string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'[') {
      if (i + 2 < s.size() && s[i + 1] == U'-' && s[i + 2] == U']') {
        i += 2;
        continue;
      }
      if (i + 7 < s.size() && s[i + 7] == U']') {
        bool hex = true;
        for (size_t k = 1; k <= 6; ++k) hex = hex && IsHex(s[i + k]);
        if (hex) {
          // Skips seven of the tag's eight characters; the loop's own increment takes the last.
          i += 7;
          continue;
        }
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

// ---- UTF-8 -----------------------------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view text, bool* valid) {
  std::u32string out;
  out.reserve(text.size());
  bool ok = true;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ok = false;
      ++i;
      continue;
    }
    // A sequence running past the end becomes a single U+FFFD and ends the decoding. The check
    // also keeps the loop below within the text.
    if (i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ok = false;
      break;
    }
    bool good = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) {
        good = false;
        break;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    // The smallest code point each length may carry, indexed by continuation bytes. It refuses
    // overlong forms: C0 80 would decode to 0, below the 0x80 a two-byte form needs.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!good || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ok = false;
      // Only the lead byte is skipped, so the bytes after it get their own chance: E2 41 42 gives
      // U+FFFD, "A", "B".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  if (valid) *valid = ok;
  return out;
}

// The reverse of DecodeUtf8, with the length chosen by magnitude: 0x20AC is below 0x10000 and
// takes three bytes, E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---- Fonts -----------------------------------------------------------------------------------

void UIFont::SetMetrics(const std::string& font, UIFontMetrics metrics) {
  auto clean = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
  // PrintAt divides by the size, so it must be finite and above zero. The negated comparison also
  // catches NaN.
  if (!(metrics.size > 0.0f) || !std::isfinite(metrics.size)) metrics.size = 16.0f;
  metrics.lineHeight = clean(metrics.lineHeight);
  metrics.defaultAdvance = clean(metrics.defaultAdvance);
  for (auto& [c, advance] : metrics.advances) advance = clean(advance);
  // Replaces earlier metrics of the same name. Labels using the font are not touched: those that
  // size themselves keep their old dimensions until they are fitted again, for example by
  // ForceCorrectSizeLabels.
  Fonts().fonts[font] = std::move(metrics);
}

bool UIFont::SetMetricsFromDescription(const std::string& font, std::string_view json) {
  // Nesting depth is checked on the raw text before the parser sees it.
  if (const auto deep = BoundedJson::DepthError(json, "font description of '" + font + "'")) {
    Debug::LogError(*deep);
    return false;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below
  // before any key is read.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  // A missing key takes its fallback and is no error; a key of the wrong type clears ok, and later
  // calls then return their fallbacks too.
  auto number = [&](const char* key, float fallback, bool& ok) {
    if (!doc.contains(key)) return fallback;
    if (!doc[key].is_number()) ok = false;
    return ok ? doc[key].get<float>() : fallback;
  };
  if (doc.is_discarded() || !doc.is_object()) {
    Debug::LogError("font description of '" + font + "' is not a JSON object");
    return false;
  }
  bool ok = true;
  // Filled in locally and registered only at the end, so a malformed description leaves the font's
  // present metrics as they were.
  UIFontMetrics m;
  // The size is read first because the other defaults derive from it: a description with only a
  // size of 20 gets a line height of 20 and a default advance of 10.
  m.size = number("size", m.size, ok);
  m.lineHeight = number("lineHeight", m.size, ok);
  m.defaultAdvance = number("defaultAdvance", m.size * 0.5f, ok);
  if (doc.contains("advances")) {
    if (!doc["advances"].is_object()) ok = false;
    else {
      for (const auto& [key, value] : doc["advances"].items()) {
        bool validKey = true;
        const std::u32string cps = DecodeUtf8(key, &validKey);
        // A key must be exactly one code point, which may be several bytes long.
        if (!validKey || cps.size() != 1 || !value.is_number()) {
          ok = false;
          break;
        }
        m.advances[cps[0]] = value.get<float>();
      }
    }
  }
  if (!ok) {
    Debug::LogError("font description of '" + font + "' is malformed; metrics kept");
    return false;
  }
  SetMetrics(font, std::move(m));
  return true;
}

// The reference points into the registry. std::map does not move its entries when others are
// added, so registering another font leaves it valid.
const UIFontMetrics& UIFont::Metrics(const std::string& font) {
  auto& registry = Fonts();
  const auto it = registry.fonts.find(font);
  if (it != registry.fonts.end()) return it->second;
  if (registry.warned.insert(font).second) {
    Debug::LogWarning("font '" + font + "' has no metrics; the default ones are used");
  }
  return registry.fallback;
}

bool UIFont::HasCharacter(const std::string& font, char32_t c) {
  const UIFontMetrics& m = Metrics(font);
  // An empty character set means the font's coverage is not restricted.
  return m.characters.empty() || m.characters.count(c) > 0;
}

// ---- UILabel ---------------------------------------------------------------------------------

void UILabel::SetText(const std::string& text) {
  if (text == text_) return;
  bool valid = true;
  // Decoded only to warn; the text is stored with its bytes as given.
  DecodeUtf8(text, &valid);
  if (!valid) Debug::LogWarning("UILabel text is not UTF-8; malformed bytes print as U+FFFD");
  text_ = text;
  // The widget is resized before it is marked and before the handlers run, so they see dimensions
  // that match the new text.
  UpdateNGUIText();
  MarkAsChanged();
  // Copied: a handler may change the list.
  const auto handlers = onTextChanged;
  for (const auto& handler : handlers) {
    if (handler) handler(text_);
  }
}

void UILabel::SetFont(std::string font) {
  font_ = std::move(font);
  UpdateNGUIText();
}

void UILabel::SetFontSize(int size) {
  fontSize_ = std::max(0, size);
  UpdateNGUIText();
}

void UILabel::SetOverflow(UILabelOverflow overflow) {
  overflow_ = overflow;
  UpdateNGUIText();
}

// Lays the text out at one font size. Metrics are given for the font's own size and scaled to the
// one asked for: at size 32, a font of size 16 has its advances and line height doubled. Wrapping
// uses the widget's current width, and the line limits are applied after the breaking.
UILabel::Printed UILabel::PrintAt(const std::u32string& visible, int size, bool wrap) const {
  const UIFontMetrics& m = UIFont::Metrics(font_);
  const float scale = static_cast<float>(size) / m.size;
  const float lineHeight = m.lineHeight * scale;
  auto advance = [&](char32_t c) {
    const auto it = m.advances.find(c);
    return (it == m.advances.end() ? m.defaultAdvance : it->second) * scale;
  };
  const float limit = static_cast<float>(width());
  Printed p;
  p.fontSize = size;
  std::u32string line;
  float lineWidth = 0.0f;
  auto finish = [&] {
    p.lines.push_back(line);
    p.size.x = std::max(p.size.x, lineWidth);
    line.clear();
    lineWidth = 0.0f;
  };
  // Greedy wrap by words; a word wider than the line breaks between code points, and every line
  // takes at least one code point, so a zero width still ends.
  size_t i = 0;
  while (i < visible.size()) {
    const char32_t c = visible[i];
    if (c == U'\n') {
      finish();
      ++i;
      continue;
    }
    if (!wrap) {
      line.push_back(c);
      lineWidth += advance(c);
      ++i;
      continue;
    }
    // The next piece is either one space or a whole word up to the next space or line break.
    size_t end = i;
    float wordWidth = 0.0f;
    if (c == U' ') {
      end = i + 1;
      wordWidth = advance(c);
    } else {
      while (end < visible.size() && visible[end] != U' ' && visible[end] != U'\n') {
        wordWidth += advance(visible[end]);
        ++end;
      }
    }
    if (lineWidth + wordWidth <= limit || line.empty()) {
      if (c != U' ' && wordWidth > limit && line.empty()) {
        // Break the long word: as many code points as fit, at least one.
        float w = 0.0f;
        // With advances of 10 and a width of 50, "abcdefgh" fills one line with "abcde"; "fgh" is
        // then measured anew as a word of its own.
        size_t k = i;
        while (k < end && (k == i || w + advance(visible[k]) <= limit)) w += advance(visible[k++]);
        line.append(visible, i, k - i);
        lineWidth += w;
        i = k;
        if (i < end) finish();
        continue;
      }
      if (c == U' ' && line.empty() && !p.lines.empty()) {
        ++i;  // a space that starts a wrapped line is dropped
        continue;
      }
      line.append(visible, i, end - i);
      lineWidth += wordWidth;
      i = end;
    } else if (c == U' ') {
      // A space that does not fit is used up by the line break it causes.
      ++i;
      finish();
    } else {
      // Trailing spaces of the finished line do not count.
      while (!line.empty() && line.back() == U' ') {
        lineWidth -= advance(U' ');
        line.pop_back();
      }
      finish();
    }
  }
  // Closes the last line even if it is empty, so text ending in a line break has one more empty
  // line.
  finish();
  if (overflow_ == UILabelOverflow::ClampContent && wrap && lineHeight > 0.0f) {
    // Counts whole lines only, and at least one: a height of 50 with lines of 20 keeps two.
    const auto fit = static_cast<size_t>(std::max(1.0f, std::floor(static_cast<float>(height()) / lineHeight)));
    if (p.lines.size() > fit) p.lines.resize(fit);
  }
  if (maxLineCount > 0 && p.lines.size() > static_cast<size_t>(maxLineCount)) {
    p.lines.resize(static_cast<size_t>(maxLineCount));
  }
  // The width is measured again because the widest line may be among those just cut.
  p.size.x = 0.0f;
  for (const auto& l : p.lines) {
    float w = 0.0f;
    for (char32_t ch : l) w += advance(ch);
    p.size.x = std::max(p.size.x, w);
  }
  p.size.y = static_cast<float>(p.lines.size()) * lineHeight;
  // Empty text still has one empty line, but takes up no space.
  if (visible.empty()) p.size = {};
  return p;
}

UILabel::Printed UILabel::Print() const {
  std::u32string visible = DecodeUtf8(text_);
  if (supportEncoding) visible = StripTags(visible);
  // ResizeFreely takes its width from the text, so that width cannot be a wrap limit as well.
  const bool wrap = overflow_ != UILabelOverflow::ResizeFreely;
  Printed p = PrintAt(visible, fontSize_, wrap);
  if (overflow_ == UILabelOverflow::ShrinkContent) {
    // Each pass tests the layout of the size before it and prints one size smaller only if that
    // did not fit. The text is wrapped afresh each time, since smaller letters break differently.
    // Size 1 is kept even if it is still too big.
    for (int size = fontSize_ - 1; size >= 1; --size) {
      if (p.size.x <= static_cast<float>(width()) && p.size.y <= static_cast<float>(height())) break;
      p = PrintAt(visible, size, wrap);
    }
  }
  return p;
}

// The lines as laid out, with breaks added by wrapping, tags stripped when encoding is on, and
// lines beyond the limits gone.
std::string UILabel::processedText() const {
  const Printed p = Print();
  std::u32string joined;
  for (size_t i = 0; i < p.lines.size(); ++i) {
    if (i) joined.push_back(U'\n');
    joined += p.lines[i];
  }
  return EncodeUtf8(joined);
}

Vector2 UILabel::printedSize() const { return Print().size; }

// Measures other text with this label's font settings, unwrapped and at the set font size, so
// neither the widget's width nor shrinking affects the result.
Vector2 UILabel::CalculatePrintedSize(std::string_view text) const {
  std::u32string visible = DecodeUtf8(text);
  if (supportEncoding) visible = StripTags(visible);
  return PrintAt(visible, fontSize_, false).size;
}

int UILabel::finalFontSize() const { return Print().fontSize; }

// Sizes are rounded up so the box is never smaller than the text. ResizeHeight leaves the width
// alone, because the wrapping depends on it; the remaining modes keep their dimensions.
void UILabel::UpdateNGUIText() {
  if (overflow_ == UILabelOverflow::ResizeFreely) {
    const Vector2 size = Print().size;
    SetDimensions(std::ceil(size.x), std::ceil(size.y));
  } else if (overflow_ == UILabelOverflow::ResizeHeight) {
    SetHeight(std::ceil(Print().size.y));
  }
}

void UILabel::MakePixelPerfect() {
  // Measured once before any dimension changes, since the print itself depends on the current
  // width and height.
  const Vector2 size = Print().size;
  if (overflow_ == UILabelOverflow::ResizeHeight) {
    SetHeight(std::ceil(size.y));
  } else {
    SetDimensions(std::ceil(size.x), std::ceil(size.y));
  }
}

void UILabel::ForceCorrectSizeLabels(GameObject* root) {
  if (!root) return;
  for (UILabel* label : root->GetComponentsInChildren<UILabel>(true)) label->UpdateNGUIText();
}

// Shows the stored text with its tags next to the printed size, which is laid out for this call.
std::string UILabel::DumpState() const {
  const Vector2 printed = printedSize();
  return WidgetState() + " text=" + DumpFormat::Quoted(text_) + " font=" + (font_.empty() ? "-" : font_) + "/" +
         std::to_string(fontSize_) + " printed=" + DumpFormat::Number(printed.x) + "x" +
         DumpFormat::Number(printed.y) + " overflow=" + std::to_string(static_cast<int>(overflow_));
}
