/*
 * Cuts the text of a resource into values in one pass and hands them out by position. A resource
 * path is checked before the file is opened, and the whole text is in memory before it is split.
 * What cannot be served gives an empty result and a warning.
 */
#include "foundation/plist.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data_folder.h"
#include "foundation/juv_log.h"

PList PList::FromResource(std::string_view resourcePath) {
  const std::filesystem::path relative(resourcePath);
  // Joining the folder with an absolute path would discard the folder, so such a path is refused
  // here.
  bool inside = !relative.empty() && relative.is_relative();
  // Refuses ".." in any position, even in "a/../b", which would end up inside again.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) {
    JUVLog::Warning("PList: resource path " + std::string(resourcePath) +
                    " is not inside the resource folder");
    return PList();
  }
  const std::filesystem::path file = DataFolder::Path() / kResourceFolder / relative;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    JUVLog::Warning("PList: no text resource " + std::string(resourcePath));
    return PList();
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return PList(text);
}

// For "a,,b" the first comma closes "a", the second finds start equal to pos and adds nothing, and
// "b" is added after the loop.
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
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string kEmpty;
  if (index >= values_.size()) {
    JUVLog::Warning("PList: no value at position " + std::to_string(index));
    return kEmpty;
  }
  return values_[index];
}
