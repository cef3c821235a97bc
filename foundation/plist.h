// A small reader that splits a text resource into a list of value texts: the text is cut at
// every line break, tab, comma and semicolon, and empty pieces are dropped. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class PList {
 public:
  // The separators, tried at each position in this order (so "\r\n" is one separator).
  static constexpr std::string_view kSeparators[] = {"\r\n", "\n", "\t", ",", ";"};

  PList() = default;
  // Reads the values of a text asset's text.
  explicit PList(std::string_view text) { LoadPListValues(text); }
  // Reads the values of the text resource at that path below the resource folder (kResourceFolder
  // in the data folder). A path that leaves the folder, or a resource that cannot be read, gives
  // an empty list with a warning.
  static PList FromResource(std::string_view resourcePath);
  static constexpr std::string_view kResourceFolder = "Resources";

  // Appends the non-empty pieces of the text, in order.
  void LoadPListValues(std::string_view text);

  // The value at that position; the empty text past the end.
  const std::string& Item(size_t index) const;
  const std::vector<std::string>& GetValues() const { return values_; }

 private:
  std::vector<std::string> values_;
};
