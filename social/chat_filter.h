// The chat filter: every text a player types into chat and team texts passes FilteredString,
// which stars out the words of a fixed table. A table word is plain text with two wildcards: '*'
// stands for any run of letters and digits, '?' for exactly one; the word must stand alone
// (bounded by non-word characters or the text's ends). The patterns are compiled once, on the
// first filtering, and matched case-insensitively over code points in linear time, all in one
// pass over the text. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

class ChatFilter {
 public:
  // Texts of the pattern conversion: an escaped '*' becomes kAnyRun, an escaped '?' kOneChar; a
  // pattern that then begins with kAnyRun begins with kLeadingRun instead; kFrame goes on both
  // sides.
  static constexpr std::string_view kEscapedAny = "\\*";
  static constexpr std::string_view kAnyRun = "\\w*";
  static constexpr std::string_view kEscapedOne = "\\?";
  static constexpr std::string_view kOneChar = "\\w";
  static constexpr std::string_view kLeadingRun = "\\w*?";
  static constexpr std::string_view kFrame = "\\b";

  // The table as it is kept: sorted ascending.
  static std::vector<std::string> TableWords();
  // A table word as a regular-expression pattern.
  static std::string ToRegexPattern(std::string_view word);
  // As many asterisks as the matched text has code points.
  static std::string StarCensoredMatch(std::string_view match);

  // The text with unsupported characters (emoji, escapes) removed first, then every table word
  // starred out; the empty text for an empty one.
  std::string FilteredString(std::string_view text);
  // Builds the patterns when they are not built yet.
  void FillBadWords();
  bool Filled() const { return combined_ != nullptr; }

  ChatFilter();
  ~ChatFilter();
  ChatFilter(const ChatFilter&) = delete;
  ChatFilter& operator=(const ChatFilter&) = delete;

 private:
  // The table's patterns as one alternation in table order: one pass over the text finds, at
  // each place, the first pattern of the table that matches there.
  std::unique_ptr<re2::RE2> combined_;
};
