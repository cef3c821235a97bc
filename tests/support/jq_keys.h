// The key order of a JSON object as jq reads it from the object's text (`jq -c keys_unsorted`):
// an outside check that a body's text keeps its entries in the order they were added.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"

namespace testsupport {

// The keys of the object's text in its own order, as a compact JSON array text, e.g.
// ["teamID","status"].
inline std::string JqKeysUnsorted(const nlohmann::ordered_json& object) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "body.json";
  std::ofstream(file) << object.dump();
  const std::string command = "jq -c keys_unsorted " + file.string();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run jq");
  std::string out;
  char buffer[512];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  if (pclose(pipe) != 0) throw std::runtime_error("jq failed on " + object.dump());
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace testsupport
