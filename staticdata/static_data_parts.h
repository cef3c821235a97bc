// What the static data's sources share in their code: the libraries' manager, and a library's
// records or an empty set when it has none.
#pragma once

#include "staticdata/static_data_library_manager.h"

namespace StaticDataParts {

inline StaticDataLibraryManager& Libraries() { return StaticDataLibraryManager::SharedInstance(); }

template <class Records>
const Records& RecordsOr(const Records* records) {
  static const Records none;
  return records ? *records : none;
}

}  // namespace StaticDataParts
