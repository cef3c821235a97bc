#include "foundation/plist.h"

#include "foundation/juv_log.h"

void PList::LoadPListValues(std::string_view text) {
  size_t start = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t separatorLength = 0;
    for (const auto separator : kSeparators) {
      if (text.substr(pos, separator.size()) == separator) {
        separatorLength = separator.size();
        break;
      }
    }
    if (separatorLength == 0) {
      ++pos;
      continue;
    }
    if (pos > start) values_.emplace_back(text.substr(start, pos - start));
    pos += separatorLength;
    start = pos;
  }
  if (pos > start) values_.emplace_back(text.substr(start, pos - start));
}

const std::string& PList::Item(size_t index) const {
  static const std::string kEmpty;
  if (index >= values_.size()) {
    JUVLog::Warning("PList: no value at position " + std::to_string(index));
    return kEmpty;
  }
  return values_[index];
}
