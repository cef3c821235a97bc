/*
 * Supplies fixed tables and names, and builds the text of a stack report. The language table and
 * the palette are function-local statics, built at the first call and handed out by const
 * reference. The unfinished-feature report captures the stack, copies its frames into plain
 * records, has CallerReport format them and logs the result as an error.
 */
#include "foundation/torvik_constants.h"

#include "foundation/juv_log.h"
#include "foundation/stack_capture.h"

namespace {

constexpr std::string_view kIndentUnit = "  ";

}  // namespace

const TorvikConstants::LanguageTable& TorvikConstants::Languages() {
  static const LanguageTable languages = [] {
    LanguageTable table;
    // The map keeps insertion order and FallbackLanguage returns its first key, so placing another
    // language above this one changes the fallback.
    table.emplace("English", "English");
    table.emplace("French", "Français");
    table.emplace("German", "Deutsch");
    table.emplace("Spanish", "Español");
    table.emplace("Italian", "Italiano");
    table.emplace("Arabic", "العربية");
    table.emplace("Russian", "Русский");
    table.emplace("Japanese", "日本語");
    table.emplace("Chinese", "中文");
    return table;
  }();
  return languages;
}

const std::string& TorvikConstants::FallbackLanguage() {
  return Languages().begin()->first;
}

const std::array<Color, 6>& TorvikConstants::Palette() {
  static const std::array<Color, 6> palette = {{
      {0.102f, 0.243f, 0.498f, 1.0f},
      {0.0f, 0.4f, 0.407f, 1.0f},
      {0.086f, 0.352f, 0.113f, 1.0f},
      {0.509f, 0.494f, 0.101f, 1.0f},
      {0.803f, 0.243f, 0.498f, 1.0f},
      {0.6f, 0.003f, 0.0f, 1.0f},
  }};
  return palette;
}

std::string_view TorvikConstants::CampaignCityToString(int32_t city) {
  switch (city) {
    case 1:
      return "Harbor";
    case 2:
      return "Downtown";
    case 3:
      return "Industrial";
    case 4:
      return "Canyon";
    case 5:
      return "Airfield";
    default:
      return DefaultCityName;
  }
}

std::string TorvikConstants::CallerReport(const std::vector<StackFrame>& frames) {
  std::string indent(kIndentUnit);
  std::string text;
  for (const StackFrame& frame : frames) {
    // A skipped frame does not deepen the indent, so depth counts listed frames only: the first
    // gets two spaces, the third six.
    if (frame.file.empty() || frame.file.find(FrameMarker) != std::string::npos) continue;
    // substr throws when its start lies past the end; the size check gives a short path an empty
    // name instead.
    const std::string file =
        frame.file.size() > FilePrefixLength ? frame.file.substr(FilePrefixLength) : std::string();
    text += indent + "Method: " + frame.method + "\n";
    text += indent + "File: " + file + " Line: " + std::to_string(frame.line) + "\n";
    text += "\n";
    indent += kIndentUnit;
  }
  return text;
}

void TorvikConstants::ClaimFeatureNotImplemented() {
  std::vector<StackFrame> frames;
  for (const CapturedStack::Frame& frame : CapturedStack::Capture().Frames()) {
    frames.push_back({frame.name, frame.file, frame.line});
  }
  JUVLog::Error(CallerReport(frames));
}
