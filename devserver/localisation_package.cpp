#include "devserver/localisation_package.h"

#include <fstream>
#include <sstream>

#include "devserver/signing.h"

namespace devserver {
namespace {

constexpr std::string_view kEnglish = "English";

}  // namespace

const std::string* LanguagePackages::For(std::string_view language) const {
  if (const auto it = zips.find(language); it != zips.end()) return &it->second;
  if (const auto it = zips.find(kEnglish); it != zips.end()) return &it->second;
  return nullptr;
}

std::variant<LanguagePackages, std::string> ReadLanguagePackages(const std::filesystem::path& folder) {
  LanguagePackages packages;
  if (folder.empty()) return packages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".zip") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in || bytes.str().empty()) return "cannot read the language package " + entry.path().string();
    packages.zips.emplace(entry.path().stem().string(), bytes.str());
  }
  if (error) return "cannot list the language packages in " + folder.string() + ": " + error.message();
  const auto english = packages.zips.find(kEnglish);
  if (english == packages.zips.end()) return "no English.zip among the language packages in " + folder.string();
  // One version covers every language the double serves, and the client fetches a language again
  // only when it changes: so it is a digest of every package (name and bytes, in name order), and
  // a change to any one language's texts reaches its players. Seven hex digits fit an int32.
  std::string digests;
  for (const auto& [language, zip] : packages.zips) digests += language + '\0' + Md5Hex(zip) + '\0';
  packages.localisationVersion = std::stoi(Md5Hex(digests).substr(0, 7), nullptr, 16);
  return packages;
}

}  // namespace devserver
