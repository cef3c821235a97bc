// The replay program's table of fuzz targets: each target's libFuzzer entry point, renamed for
// this program (tests/fuzz/CMakeLists.txt), by the target's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzEntry {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
};

const std::vector<FuzzEntry>& FuzzEntries();
