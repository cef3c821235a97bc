// The sample localisation package the double serves: a zip holding one language file of a few
// keys, built in memory with libzip.
#pragma once

#include <optional>
#include <string>

namespace devserver {

// The zip's bytes; none when libzip fails.
std::optional<std::string> LocalisationPackage();

}  // namespace devserver
