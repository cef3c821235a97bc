// The names of list items and page dots: their index as text in one fixed format
// (docs/protocol.md).
#pragma once

#include <cstdio>
#include <string>

inline std::string IndexObjectName(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", index);
  return text;
}
