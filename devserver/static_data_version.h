// The version a static data package carries: its game constant storedStaticDataVersion, which the
// client keeps as its own once it has loaded the package. The double announces this version, so
// that a client holding the same package does not download it again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The package's stored version; none when the package is no readable zip, has no game constant
// store file, or carries no storedStaticDataVersion row (or an empty one).
std::optional<std::string> PackageStaticDataVersion(std::string_view package);

}  // namespace devserver
