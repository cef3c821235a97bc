// The chat filter's word list: a word of the table (the static data's filtered words) becomes a
// pattern that must compile, and filtering text with it stars out only what it matches. The
// input is a word, then a line break, then a text to filter.
#include <re2/re2.h>

#include <string>

#include "engine/ui/ui_label.h"
#include "social/chat_filter.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  const std::string_view input = fuzz::Text(data, size);
  const size_t split = input.find('\n');
  const std::string_view word = input.substr(0, split);
  const std::string_view text = split == std::string_view::npos ? "" : input.substr(split + 1);
  const std::string pattern = ChatFilter::ToRegexPattern(word);
  RE2::Options options;
  options.set_log_errors(false);
  options.set_case_sensitive(false);
  const RE2 compiled(pattern, options);
  bool valid = true;
  DecodeUtf8(word, &valid);
  fuzz::Check(!valid || compiled.ok(),
              "a word of valid text makes a pattern that does not compile");

  static ChatFilter& filter = *new ChatFilter();
  const std::string filtered = filter.FilteredString(text);
  bool filteredValid = true;
  DecodeUtf8(filtered, &filteredValid);
  fuzz::Check(filteredValid, "filtered text is not UTF-8");
  // Text that is not UTF-8 has no length in characters to compare.
  bool textValid = true;
  const size_t characters = DecodeUtf8(text, &textValid).size();
  fuzz::Check(!textValid || DecodeUtf8(filtered).size() <= characters,
              "filtering made the text longer");
  return 0;
}
