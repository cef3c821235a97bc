/*
 * Holds the registry in a function-local static, constructed before its first use.
 */
#include "foundation/type_extension.h"

std::vector<TypeExtension::Entry>& TypeExtension::Entries() {
  static std::vector<Entry> entries;
  return entries;
}
