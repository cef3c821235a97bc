// Fills a localised pattern's placeholders "{0}" ... "{9}" with arguments, in one pass, so an
// argument that itself holds a placeholder is left as it stands. A placeholder without an
// argument becomes empty.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline std::string FormatPlaceholders(std::string_view format,
                                      std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(format[i + 1] - '0');
      if (index < args.size()) out += *(args.begin() + index);
      i += 2;
      continue;
    }
    out += format[i];
  }
  return out;
}
