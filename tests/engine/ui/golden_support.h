// Compares text with a golden file under tests/engine/ui/golden (or another folder of the source
// tree); with VELOCARE_UPDATE_GOLDEN set in the environment, rewrites the file instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void ExpectGolden(const std::string& name, const std::string& actual,
                         const std::string& folder = "tests/engine/ui/golden") {
  const std::string path = std::string(VELOCARE_SOURCE_DIR) + "/" + folder + "/" + name;
  if (std::getenv("VELOCARE_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (run with VELOCARE_UPDATE_GOLDEN=1)";
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}
