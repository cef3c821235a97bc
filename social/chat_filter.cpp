/*
 * Turns a fixed word table into one case-insensitive RE2 alternation and replaces each match in a
 * text with asterisks. FilteredString is the way in: it cleans the input, has FillBadWords build
 * the alternation if needed, then copies the text across match by match. Converting a word and
 * starring a match are static steps without state; the compiled alternation is all that is kept
 * between calls.
 */
#include "social/chat_filter.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>

#include "foundation/juv_log.h"
#include "foundation/utf8.h"
#include "foundation/utilities.h"

namespace {

// Our own table of words that chat does not show.
constexpr std::array<std::string_view, 32> kWords = {
    "arse",      "arsehole",  "bastard*",  "bloody",   "bollock*", "bugger*",    "bullsh?t",
    "crap*",     "crud",      "damn*",     "darn*",    "dickhead", "dimwit*",    "dipstick",
    "douche*",   "frak*",     "git",       "knobhead", "minger",   "nincompoop", "numpty",
    "pillock",   "piss*",     "plonker",   "prat",     "scumbag*", "shite",      "sod",
    "tosser",    "twat*",     "twit",      "w?nker*"};

// The search resumes behind the inserted text, so a replacement is never itself searched again.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

ChatFilter::ChatFilter() = default;
ChatFilter::~ChatFilter() = default;

std::vector<std::string> ChatFilter::TableWords() {
  std::vector<std::string> words(kWords.begin(), kWords.end());
  std::sort(words.begin(), words.end());
  return words;
}

// Quoting comes first, so the wildcards can be found in their escaped form and other punctuation
// stays literal. For example "damn*" is quoted to damn\*, becomes damn\w* and ends as \bdamn\w*\b.
std::string ChatFilter::ToRegexPattern(std::string_view word) {
  std::string pattern = RE2::QuoteMeta(re2::StringPiece(word.data(), word.size()));
  ReplaceAll(pattern, kEscapedAny, kAnyRun);
  ReplaceAll(pattern, kEscapedOne, kOneChar);
  if (pattern.starts_with(kAnyRun)) pattern.replace(0, kAnyRun.size(), kLeadingRun);
  return std::string(kFrame) + pattern + std::string(kFrame);
}

std::string ChatFilter::StarCensoredMatch(std::string_view match) {
  return std::string(Utf8CodePoints(match), '*');
}

void ChatFilter::FillBadWords() {
  if (combined_) return;
  RE2::Options options;
  options.set_case_sensitive(false);
  options.set_log_errors(false);
  std::string alternation;
  for (const std::string& word : TableWords()) {
    const std::string pattern = ToRegexPattern(word);
    // Each word is compiled alone first, so a bad one is logged and left out instead of spoiling
    // the whole alternation.
    if (!RE2(pattern, options).ok()) {
      JUVLog::Error("ChatFilter: the table word \"" + word + "\" does not compile");
      continue;
    }
    if (!alternation.empty()) alternation += '|';
    alternation += "(?:" + pattern + ")";
  }
  combined_ = std::make_unique<RE2>(alternation, options);
}

std::string ChatFilter::FilteredString(std::string_view input) {
  if (input.empty()) return {};
  std::string text = UnsupportedCharacterUtil::Fix(input);
  FillBadWords();
  const RE2& pattern = *combined_;
  std::string out;
  // Both pieces point into text, which must not change during the loop: the match offset is a
  // pointer difference.
  re2::StringPiece whole(text);
  re2::StringPiece match;
  size_t from = 0;
  bool changed = false;
  // The whole text is passed with a start offset, not a cut-off tail, so that \b at the start
  // position still sees the character before it.
  while (from <= text.size() && pattern.Match(whole, from, text.size(), RE2::UNANCHORED, &match, 1)) {
    const size_t at = static_cast<size_t>(match.data() - text.data());
    if (!changed) out.reserve(text.size());
    changed = true;
    // For "oh damn it" the match is at 3 with length 4: "oh " is copied, four asterisks follow,
    // from becomes 7, and " it" is added after the loop.
    out.append(text, from, at - from);
    out += StarCensoredMatch(std::string_view(match.data(), match.size()));
    from = at + match.size();
    if (match.empty()) {
      // A pattern never matches nothing; should one, step over one byte so the loop ends.
      if (from < text.size()) out += text[from];
      ++from;
    }
  }
  // This is the cleaned text, which may differ from the input even when no word matched.
  if (!changed) return text;
  if (from < text.size()) out.append(text, from, std::string::npos);
  return out;
}
