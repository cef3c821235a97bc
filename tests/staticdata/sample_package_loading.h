// Loads the sample static-data package (built from data/sample/ at build time) into the shared
// libraries, as start-up does.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_package.h"
#include "tests/support/hex.h"

namespace storefixture {

inline void LoadSamplePackage() {
  std::ifstream file(VELOCARE_SAMPLE_PACKAGE, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  ASSERT_FALSE(StaticDataPackage::PopulateAllLibraries(StaticDataLibraryManager::SharedInstance(),
                                                       testsupport::Bytes(bytes.str()))
                   .has_value());
}

}  // namespace storefixture
