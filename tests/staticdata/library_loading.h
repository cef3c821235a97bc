// Loads a library of the static data tests from a store file of the given records, written by
// the records codec, through the library's populator as start-up does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/staticdata/store_fixture.h"

namespace storefixture {

template <class Library, class R>
void Load(Library& library, const std::vector<R>& rows) {
  const std::string file = StoreFile(rows);
  ASSERT_FALSE(library.DataPopulator()->PopulateLibraryFromStoreFile(Bytes(file)));
}

}  // namespace storefixture
