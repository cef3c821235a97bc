// Every case of the static data program starts with no catalogue read, as in a process of its
// own: many cases read store files into the process-wide libraries without a fixture.
#include <gtest/gtest.h>

#include "tests/staticdata/store_fixture.h"

namespace {

class FreshCataloguePerTest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { storefixture::ForgetCatalogue(); }
};

const bool g_installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshCataloguePerTest);
  return true;
}();

}  // namespace
